#!/bin/sh
# The code the compiler writes, measured by running it: each program of
# programs/ (self-checking: main returns 0 when its checksum is right) is
# built at the default level, at -XO2 and at -XOs, and by the peer GCC
# (m68hc11 port, -Os -fomit-frame-pointer) when ../shared/peers/m68hc11-gcc
# (or $PEER_GCC) is there, and run on nobusim with --cycles.
#
# Bytes are code and constants, counted the same for both compilers and
# without the start-up either one links in (nobu's count keeps the library
# modules the program takes, the arithmetic routines among them; GCC's
# leaves libgcc out, so the comparison is, if anything, against us):
# for nobu, section 0 of nobuas -m less the image of section 1 (the
# variables' initial bytes, which the start-up copies) less the same for a
# program whose main is one rts (then that rts added back); for GCC, the
# .text and .rodata of the program's own object file (cc.sh links it
# unrelaxed, so the sizes stay). Cycles are the whole run, start-up included.
# The table gives each build's bytes and cycles and, beside nobu's, their
# ratios to GCC's; the last line their geometric means.
# Usage: run.sh BUILDDIR
set -eu
build=${1:-build-bench}
bin=$(cd "$build/bin" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
programs=$here/programs
peer=${PEER_GCC:-$root/../shared/peers/m68hc11-gcc}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
levels="default -XO2 -XOs"

. "$here/../measure.sh"
startup=$(startup_bytes)
find_peer

results=$work/results
: > "$results"
for source in "$programs"/*.c; do
  name=$(basename "$source" .c)
  line=$name
  "$bin/nobupp" "-I$root/include" "-I$programs" "$source" "$work/$name.i"
  for level in $levels; do
    option=$level
    [ "$level" = default ] && option=
    stem=$work/$name$level
    "$bin/nobucom" $option "$work/$name.i" "$stem.s"
    env -u NOBU_LIB "$bin/nobu" -m -o "$stem.s19" "$stem.s" > "$stem.map"
    line="$line $(( $(section_bytes "$stem.map") - startup )) $(run_cycles "$stem" "$name $level")"
  done
  if [ $have_peer = yes ]; then
    stem=$work/$name-gcc
    flags="-Os -fomit-frame-pointer -I$programs"
    "$peer/bin/m68hc11-elf-gcc" -mshort $flags -c "$source" -o "$stem.o"
    "$peer/cc.sh" $flags -o "$stem.s19" "$source"
    bytes=$(m68hc11-size -A "$stem.o" | awk '$1 == ".text" || $1 ~ /^\.rodata/ { n += $2 } END { print n + 0 }')
    line="$line $bytes $(run_cycles "$stem" "$name gcc")"
  fi
  echo "$line" >> "$results"
done

awk -v peer=$have_peer '
  function ratio(a, b) { return b > 0 ? a / b : 0 }
  BEGIN {
    printf "%-10s %17s %30s %30s", "", "default", "-XO2", "-XOs"
    if (peer == "yes") printf " %17s", "gcc -Os -fomit"
    printf "\n%-10s %8s %8s", "program", "bytes", "cycles"
    for (l = 0; l < 2; l++) printf " %8s %8s %6s %6s", "bytes", "cycles", peer == "yes" ? "b/gcc" : "", peer == "yes" ? "c/gcc" : ""
    if (peer == "yes") printf " %8s %8s", "bytes", "cycles"
    printf "\n"
  }
  {
    n++
    printf "%-10s %8d %8d", $1, $2, $3
    for (l = 0; l < 3; l++) { bytes[l] += log($(2 + 2 * l)); cycles[l] += log($(3 + 2 * l)) }
    for (l = 1; l < 3; l++) {
      printf " %8d %8d", $(2 + 2 * l), $(3 + 2 * l)
      if (peer == "yes") printf " %6.2f %6.2f", ratio($(2 + 2 * l), $8), ratio($(3 + 2 * l), $9)
      else printf " %6s %6s", "", ""
    }
    if (peer == "yes") {
      printf " %8d %8d", $8, $9
      for (l = 0; l < 3; l++) { byte_ratio[l] += log(ratio($(2 + 2 * l), $8)); cycle_ratio[l] += log(ratio($(3 + 2 * l), $9)) }
    }
    printf "\n"
  }
  END {
    if (n == 0) exit
    printf "%-10s %8d %8d", "geo. mean", exp(bytes[0] / n), exp(cycles[0] / n)
    for (l = 1; l < 3; l++) {
      printf " %8d %8d", exp(bytes[l] / n), exp(cycles[l] / n)
      if (peer == "yes") printf " %6.2f %6.2f", exp(byte_ratio[l] / n), exp(cycle_ratio[l] / n)
      else printf " %6s %6s", "", ""
    }
    printf "\n"
    if (peer == "yes")
      printf "default level against gcc: %.2f x the bytes, %.2f x the cycles (geometric means)\n", exp(byte_ratio[0] / n), exp(cycle_ratio[0] / n)
  }' "$results"
