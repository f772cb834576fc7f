#!/bin/sh
# Simulator speed. Usage: run.sh BUILDDIR
# The in-process benchmarks report simulated instructions per second and the
# speed relative to a real 68HC11 at 2 MHz, for the polled loop and for the
# same loop under the real-time interrupt at its fastest rate; then the whole
# nobusim program runs longer loops from S-record files, timed from outside.
set -e
build=${1:-build-bench}
bin=$build/bin
"$bin/sim_bench" --benchmark_min_time=1
echo "(x_2MHz_hc11: seconds of a real 68HC11 at a 2 MHz E-clock simulated per second)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for variant in "" --rti; do
  "$bin/sim_bench" --write-s19 "$work/loop.s19" $variant
  start=$(date +%s.%N)
  "$bin/nobusim" --cycles "$work/loop.s19" 2>"$work/cycles.txt"
  end=$(date +%s.%N)
  cycles=$(sed -n 's/^cycles=//p' "$work/cycles.txt")
  awk -v c="$cycles" -v s="$start" -v e="$end" -v v="${variant:-polled}" 'BEGIN {
    t = e - s
    printf "nobusim loop.s19 (%s): %d cycles in %.3f s = %.1f simulated MHz E-clock, %.0fx a 2 MHz 68HC11\n", v, c, t, c / t / 1e6, c / t / 2e6
  }'
done
