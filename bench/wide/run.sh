#!/bin/sh
# The code of the 32-bit types, measured by running it: each program of
# programs/ (a CRC-32, a fixed-point filter in long, a float filter;
# self-checking: main returns 0 when its checksum is right) is built by
# nobu --long32 at the default level, at -O2 and at -Os, and by the peer
# GCC (m68hc11 port, -Os -mshort -fomit-frame-pointer: int 16 bits, long 32
# as ours under --long32, float IEEE single) when ../shared/peers/m68hc11-gcc
# (or $PEER_GCC) is there, and run on nobusim with --cycles.
#
# Bytes and cycles are counted as bench/opt counts them: for nobu, section
# 0 of the assembler's summary less the variables' initial bytes less the
# start-up (nobu's count keeps the library modules the program takes, the
# 32-bit and float routines among them; GCC's leaves libgcc out, so the
# comparison is, if anything, against us); for GCC, the .text and .rodata
# of the program's own object file (and, on a last line, of its whole
# image, crt0 and the libgcc routines included). Cycles are the whole run.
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
levels="default -O2 -Os"

. "$here/../measure.sh"
startup=$(startup_bytes --long32)
find_peer

results=$work/results
: > "$results"
for source in "$programs"/*.c; do
  name=$(basename "$source" .c)
  line=$name
  for level in $levels; do
    option=$level
    [ "$level" = default ] && option=
    stem=$work/$name$level
    # In the scratch directory: nobu leaves each unit's .s where it runs.
    (cd "$work" && env -u NOBU_LIB "$bin/nobu" --long32 $option -m "-I$programs" -o "$stem.s19" "$source") > "$stem.map"
    line="$line $(( $(section_bytes "$stem.map") - startup )) $(run_cycles "$stem" "$name $level")"
  done
  if [ $have_peer = yes ]; then
    stem=$work/$name-gcc
    flags="-Os -fomit-frame-pointer -I$programs"
    "$peer/bin/m68hc11-elf-gcc" -mshort $flags -c "$source" -o "$stem.o"
    "$peer/cc.sh" $flags -o "$stem.s19" "$source"
    bytes=$(m68hc11-size -A "$stem.o" | awk '$1 == ".text" || $1 ~ /^\.rodata/ { n += $2 } END { print n + 0 }')
    # The whole image too: these programs lean on libgcc's 32-bit and float routines.
    whole=$(m68hc11-size -A "$stem.elf" | awk '$1 == ".text" || $1 ~ /^\.rodata/ { n += $2 } END { print n + 0 }')
    line="$line $bytes $(run_cycles "$stem" "$name gcc") $whole"
  fi
  echo "$line" >> "$results"
done

awk -v peer=$have_peer '
  function ratio(a, b) { return b > 0 ? a / b : 0 }
  BEGIN {
    printf "%-10s %17s %30s %30s", "", "default", "-O2", "-Os"
    if (peer == "yes") printf " %17s", "gcc -Os -fomit"
    printf "\n%-10s %8s %8s", "program", "bytes", "cycles"
    for (l = 0; l < 2; l++) printf " %8s %8s %6s %6s", "bytes", "cycles", peer == "yes" ? "b/gcc" : "", peer == "yes" ? "c/gcc" : ""
    if (peer == "yes") printf " %8s %8s", "bytes", "cycles"
    printf "\n"
  }
  {
    n++
    name[n] = $1
    whole[n] = $10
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
    if (peer == "yes") {
      printf "default level against gcc: %.2f x the bytes, %.2f x the cycles (geometric means)\n", exp(byte_ratio[0] / n), exp(cycle_ratio[0] / n)
      printf "gcc with crt0 and the libgcc routines it links:"
      for (i = 1; i <= n; i++) printf " %s %d", name[i], whole[i]
      printf " bytes\n"
    }
  }' "$results"
