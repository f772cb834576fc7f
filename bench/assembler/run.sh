#!/bin/sh
# Times nobuas on a generated program of 200 000 lines (1x) and 2 000 000
# lines (10x), prints lines per second and the 10x/1x time ratio, the same
# ratio for one huge line, and, when the GNU 68HC11 assembler is installed,
# its time on the same program.
# Usage: run.sh BUILDDIR
set -e
build=${1:-build-bench}
bin=$build/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now() { date +%s%N; }

# best_of COMMAND...: the shortest of three runs, in nanoseconds
best_of() {
  best=
  for run in 1 2 3; do
    start=$(now)
    "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    took=$(( $(now) - start ))
    if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
  done
  echo "$best"
}

seconds() { awk -v ns="$1" 'BEGIN { printf "%.3f", ns / 1e9 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

for scale in 1 10; do
  "$bin/asm_bench_generate" $scale nobuas "$work/p$scale.s"
  "$bin/asm_bench_generate" $scale gnu "$work/g$scale.s"
done

lines1=$(wc -l < "$work/p1.s")
lines10=$(wc -l < "$work/p10.s")
t1=$(best_of "$bin/nobuas" -o "$work/p1.s19" "$work/p1.s")
t10=$(best_of "$bin/nobuas" -o "$work/p10.s19" "$work/p10.s")
echo "nobuas 1x:  $lines1 lines in $(seconds "$t1") s, $(awk -v n="$lines1" -v ns="$t1" 'BEGIN { printf "%.0f", n / (ns / 1e9) }') lines/s"
echo "nobuas 10x: $lines10 lines in $(seconds "$t10") s, $(awk -v n="$lines10" -v ns="$t10" 'BEGIN { printf "%.0f", n / (ns / 1e9) }') lines/s"
echo "nobuas 10x/1x time ratio: $(ratio "$t10" "$t1") (linear is 10)"
tl=$(best_of "$bin/nobuas" -l -c -cre -o "$work/l1.s19" "$work/p1.s")
echo "nobuas 1x with listing, cycles and cross reference: $(seconds "$tl") s"

# One line of megabytes without a newline: it is cut into 126-character
# lines, and ten times the length must cost about ten times the time.
head -c 2000000 /dev/zero | tr '\0' '*' > "$work/line1.s"
head -c 20000000 /dev/zero | tr '\0' '*' > "$work/line10.s"
h1=$(best_of "$bin/nobuas" -o "$work/line1.s19" "$work/line1.s")
h10=$(best_of "$bin/nobuas" -o "$work/line10.s19" "$work/line10.s")
echo "nobuas one line of 2 MB: $(seconds "$h1") s, of 20 MB: $(seconds "$h10") s; time ratio $(ratio "$h10" "$h1") (linear is 10)"

peer=
for name in m68hc11-as m68hc11-elf-as; do
  if command -v $name >/dev/null 2>&1; then peer=$name; break; fi
done
if [ -n "$peer" ]; then
  g1=$(best_of "$peer" -o "$work/g1.o" "$work/g1.s")
  g10=$(best_of "$peer" -o "$work/g10.o" "$work/g10.s")
  echo "$peer 1x:  $(seconds "$g1") s; $peer/nobuas time ratio $(ratio "$g1" "$t1") (above 1: nobuas is faster)"
  echo "$peer 10x: $(seconds "$g10") s; $peer/nobuas time ratio $(ratio "$g10" "$t10")"
else
  echo "GNU 68HC11 assembler (m68hc11-as, package binutils-m68hc1x) not installed: comparison skipped"
fi

"$bin/asm_bench" --benchmark_counters_tabular=true
