#!/bin/sh
# The lexer and interning of nobucom over a generated 4 MB unit, in MB/s,
# each with the ratio to its peer in the same run: a bare word scan of the
# same blocks, and a standard hash set of strings. Then the growth of the
# interning cost per name from 20 000 to 80 000 names that share their
# ending (1.00 is linear), beside that of the hash set.
#
# Then the whole compilation of a generated unit of about 30 000 lines and
# 1 000 functions (every statement kind, globals with initializers) from
# source to assembly: time per 1 000 lines and peak memory, beside
# gcc -fsyntax-only and gcc -S -O0 on the same file in the same run (the
# ratios: lower is better), the time at the improving level -XO2 against
# the default's, and the peak memory for 250, 500 and 1 000
# functions, which should not grow. Last, the code size and the cycles on
# nobusim of three programs (a sort, a checksum, a string search), with
# the improvements and with -XO0, so that changes to the code can be seen.
#
# Between them, the growth of the compilation time with the size of one
# table: units of N and 4N globals (with N/4 typedefs), prototypes of one
# return type, members of one struct, labels of one function, function
# bodies with a struct of their own, and pointers printed by -P beside
# typedefs; the time per item for both, and their ratio (1.00 is linear,
# 4.00 quadratic).
# Usage: run.sh BUILDDIR
set -e
build=${1:-build-bench}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$(mktemp)
work=$(mktemp -d)
trap 'rm -f "$out"; rm -rf "$work"' EXIT
"$build/bin/com_bench" --benchmark_min_time=0.5 | tee "$out"
awk '
  /^BM_/ {
    for (i = 1; i <= NF; i++) if ($i ~ /^bytes_per_second=/) {
      v = $i; sub(/bytes_per_second=/, "", v); unit = v; sub(/[0-9.]+/, "", unit); sub(/[^0-9.].*/, "", v)
      scale = unit ~ /^G/ ? 1024 : unit ~ /^M/ ? 1 : unit ~ /^k/ ? 1 / 1024 : 1 / 1048576
      speed[$1] = v * scale
    }
    for (i = 1; i <= NF; i++) if ($i ~ /^items_per_second=/) {
      v = $i; sub(/items_per_second=/, "", v); unit = v; sub(/[0-9.]+/, "", unit); sub(/[^0-9.].*/, "", v)
      scale = unit ~ /^G/ ? 1e9 : unit ~ /^M/ ? 1e6 : unit ~ /^k/ ? 1e3 : 1
      rate[$1] = v * scale
    }
  }
  END {
    printf "lexer:     %8.1f MB/s, %.2f x the word scan (%.1f MB/s)\n", speed["BM_Lexer"], speed["BM_Lexer"] / speed["BM_LexerPeerWordScan"], speed["BM_LexerPeerWordScan"]
    printf "interning: %8.1f MB/s, %.2f x the hash set (%.1f MB/s)\n", speed["BM_Intern"], speed["BM_Intern"] / speed["BM_InternPeerHashSet"], speed["BM_InternPeerHashSet"]
    small = "BM_InternSharedEnding/20000"; large = "BM_InternSharedEnding/80000"
    peer_small = "BM_InternSharedEndingPeerHashSet/20000"; peer_large = "BM_InternSharedEndingPeerHashSet/80000"
    printf "interning names with a shared ending: %.0f ns per name for 20 000, %.0f for 80 000: growth %.2f (the hash set: %.2f)\n", 1e9 / rate[small], 1e9 / rate[large], rate[small] / rate[large], rate[peer_small] / rate[peer_large]
  }' "$out"

# ---- whole compilation ----

bin=$build/bin
measure() { "$bin/com_bench_measure" 3 "$@"; }
for n in 250 500 1000; do "$bin/com_bench_unit" $n "$work/unit$n.c"; done
unit=$work/unit1000.c
lines=$(wc -l < "$unit")
set -- $(measure "$bin/nobucom" "$unit" "$work/unit.s")
com_time=$1 com_peak=$2
set -- $(measure "$bin/nobucom" -XO0 "$unit" "$work/unit.s")
o0_time=$1
set -- $(measure "$bin/nobucom" -XO2 "$unit" "$work/unit.s")
o2_time=$1
echo
awk -v l="$lines" -v t="$com_time" -v p="$com_peak" -v o="$o0_time" -v o2="$o2_time" 'BEGIN {
  printf "nobucom, %d lines and 1000 functions to assembly: %.3f s, %.2f ms per 1000 lines, peak memory %d KB (-XO0: %.3f s; -XO2: %.3f s, %.2f x the default, aim: 2 or less)\n", l, t, t * 1e6 / l, p, o, o2, o2 / t
}'
# compare NAME SECONDS PEAK_KB: the peer's figures and nobucom's ratios to them
compare() {
  awk -v name="$1" -v l="$lines" -v t="$2" -v p="$3" -v c="$com_time" -v cp="$com_peak" 'BEGIN {
    printf "%s: %.3f s, %.2f ms per 1000 lines, peak memory %d KB; nobucom/%s: time %.3f, memory %.3f (lower is better; aim: 0.1 or less)\n", name, t, t * 1e6 / l, p, name, c / t, cp / p
  }'
}
if command -v gcc >/dev/null 2>&1; then
  compare "gcc -fsyntax-only" $(measure gcc -fsyntax-only -w "$unit")
  compare "gcc -S -O0" $(measure gcc -S -O0 -w -o "$work/peer.s" "$unit")
else
  echo "gcc not installed: the comparisons are skipped"
fi
peaks=""
for n in 250 500 1000; do
  set -- $(measure "$bin/nobucom" "$work/unit$n.c" "$work/unit.s")
  peaks="$peaks $2"
done
set -- $peaks
awk -v a="$1" -v b="$2" -v c="$3" 'BEGIN {
  printf "nobucom peak memory for 250, 500, 1000 functions: %d, %d, %d KB (1000/250: %.2f; flat is 1.00)\n", a, b, c, c / a
}'

# ---- table growth ----

echo
echo "table growth    items      time   us/item    items      time   us/item   growth"
for case in globals:20000 prototypes:10000 members:10000 labels:5000 scopes:10000 printed:10000; do
  kind=${case%%:*} small=${case#*:} large=$(( ${case#*:} * 4 ))
  option=""
  [ "$kind" = printed ] && option=-P
  line=$(printf '%-12s' "$kind")
  for n in $small $large; do
    "$bin/com_bench_scale" "$kind" $n "$work/scale$n.c"
    set -- $(measure "$bin/nobucom" $option "$work/scale$n.c" "$work/unit.s")
    eval "time_$n=$1"
    line="$line $(awk -v n=$n -v t=$1 'BEGIN { printf "%8d %8.3f s %8.2f", n, t, t * 1e6 / n }')"
  done
  eval "a=\$time_$small b=\$time_$large"
  echo "$line $(awk -v a=$a -v b=$b 'BEGIN { printf "%8.2f", (a > 0 ? b / a / 4 : 0) }')"
done

# ---- code quality ----

# Bytes of code and constants ($4000-$FFBF) in an S-record file.
code_bytes() {
  awk '
    function hex(s,   i, n) {
      n = 0
      for (i = 1; i <= length(s); i++) n = n * 16 + index("0123456789ABCDEF", toupper(substr(s, i, 1))) - 1
      return n
    }
    /^S1/ { a = hex(substr($0, 5, 4)); if (a >= 16384 && a < 65472) code += hex(substr($0, 3, 2)) - 3 }
    END { print code + 0 }' "$1"
}

printf '\tsect 0\n_main:\n\trts\n' > "$work/stub.s"
"$bin/nobuas" -o "$work/stub.s19" "$root/runtime/crt.s" "$work/stub.s" "$root/runtime/crtend.s" >/dev/null
startup=$(( $(code_bytes "$work/stub.s19") - 1 ))
echo
echo "program     code bytes      cycles   -XO0: code bytes      cycles"
for program in sort checksum search; do
  line=$(printf '%-8s' "$program")
  for option in "" -XO0; do
    "$bin/nobupp" "-I$root/include" "$here/programs/$program.c" "$work/p.i"
    "$bin/nobucom" $option "$work/p.i" "$work/$program.s"
    "$bin/nobuas" -o "$work/p.s19" "$root/runtime/crt.s" "$work/$program.s" "$root/runtime/crtend.s" >/dev/null
    if ! "$bin/nobusim" --cycles "$work/p.s19" 2>"$work/cycles" >/dev/null; then
      echo "$program$option: the program does not check out" >&2
      exit 1
    fi
    cycles=$(sed -n 's/^cycles=//p' "$work/cycles")
    line="$line $(printf '%10d  %10d' $(( $(code_bytes "$work/p.s19") - startup )) "$cycles")"
  done
  echo "$line"
done
