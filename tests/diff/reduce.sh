#!/bin/sh
# Reduces the program of a failing seed to a small one that fails the same
# way, and writes it as a self-checking program (main returns 0 when every
# value is right) to reduced-SEED.c, or to the file named third.
#
# Usage: reduce.sh BUILD_DIR SEED [OUTPUT.c] [nobucom option, such as -XO0]
# DIFF_MODEL=long32 reduces a seed of the 32-bit model (as run_seeds.sh).
set -eu
build=$1
seed=$2
output=${3:-reduced-$seed.c}
option=${4:-}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
model=
[ "${DIFF_MODEL:-}" = long32 ] && model=--long32
exec "$build/tests/bin/diffgen" $model --reduce "$build" "$source_dir" ${option:+--option "$option"} --self-check "$seed" "$output"
