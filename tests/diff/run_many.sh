#!/bin/sh
# Runs the differential test over many seeds by hand, in parallel chunks of
# 50, and prints one line per failure; the failing programs are kept.
#
# Usage: run_many.sh BUILD_DIR [FIRST [COUNT [JOBS [KEEP_DIR]]]]
#   defaults: seeds 1 to 5000, 4 jobs, programs kept in diff-failures/
# To make a failing seed's program small:
#   reduce.sh BUILD_DIR SEED [OUTPUT.c] [-XO0 | -XO2 | -XOs]
set -u
build=$(cd "$1" && pwd) || exit 2
first=${2:-1}
count=${3:-5000}
jobs=${4:-4}
keep=${5:-diff-failures}
here=$(cd "$(dirname "$0")" && pwd)
chunk=50

seed=$first
last=$((first + count))
while [ "$seed" -lt "$last" ]; do
    n=$chunk
    [ $((seed + n)) -gt "$last" ] && n=$((last - seed))
    echo "$seed $n"
    seed=$((seed + n))
done | DIFF_KEEP_DIR=$keep xargs -P "$jobs" -L 1 sh "$here/run_seeds.sh" "$build" | sort -n -k 2
failures=$(ls "$keep"/seed-*.c 2>/dev/null | wc -l)
echo "seeds $first to $((last - 1)): $failures failing"
[ "$failures" -eq 0 ]
