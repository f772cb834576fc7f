#!/bin/sh
# Differential test of a range of seeds: each generated program is
# compiled as it is, with -XO0 and at the improving levels (-XO2, -XOs),
# run on nobusim and its output compared with what the generator computed.
# One line per failure; the status is 1 when any seed failed.
#
# Usage: run_seeds.sh BUILD_DIR FIRST COUNT [KEEP_DIR]
#   KEEP_DIR (or $DIFF_KEEP_DIR) receives the program of every failing
#   seed (seed-N.c) and its expected output.
# Extra diffgen options may be given in DIFFGEN_OPTIONS. DIFF_MODEL=long32
# runs the 32-bit model: diffgen --long32, each tool with --long32 (the
# preprocessor with what nobu --long32 gives it). Seeds listed in
# known_failures.txt beside this script (known_failures_long32.txt for the
# 32-bit model; faults still open) are skipped.
set -u
build=$(cd "$1" && pwd) || exit 2
first=$2
count=$3
keep=${4:-${DIFF_KEEP_DIR:-}}
if [ -n "$keep" ]; then
    mkdir -p "$keep" && keep=$(cd "$keep" && pwd) || exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
bin=$build/bin
diffgen=$build/tests/bin/diffgen
work=$(mktemp -d "${TMPDIR:-/tmp}/diff.XXXXXX")
trap 'rm -rf "$work"' EXIT

model_diffgen="" model_pp="" model_com="" model_nobu="" known_list=$here/known_failures.txt
if [ "${DIFF_MODEL:-}" = long32 ]; then
    model_diffgen=--long32 model_pp="-D__LONG32__=1 -S1,2,2,4,4,4" model_com=--long32 model_nobu=--long32
    known_list=$here/known_failures_long32.txt
fi

failures=0
fail() {
    echo "seed $seed$variant_name: $1"
    failures=$((failures + 1))
    if [ -n "$keep" ]; then
        cp "$work/p.c" "$keep/seed-$seed.c" 2>/dev/null
        cp "$work/p.expected" "$keep/seed-$seed.expected" 2>/dev/null
    fi
}

# The first line of a file, for a failure message.
first_line() { head -n 1 "$1" | cut -c 1-160; }

run_variant() {
    option=$1
    if ! "$bin/nobucom" $model_com $option p.i p.s 2>p.err; then
        fail "nobucom failed: $(grep -v 'warning:' p.err | head -n 1 | cut -c 1-160)"
        return
    fi
    if ! env -u NOBU_LIB "$bin/nobu" $model_nobu -o p.s19 p.s >p.as; then
        fail "nobuas failed: $(first_line p.as)"
        return
    fi
    "$bin/nobusim" --max-cycles 50000000 p.s19 >p.out 2>p.simerr
    status=$?
    if [ $status -ne 0 ]; then
        fail "nobusim ended with status $status"
        return
    fi
    if ! cmp -s p.out p.expected; then
        line=$(diff p.out p.expected | head -n 1)
        fail "output differs ($line): got $(tr '\n' ' ' <p.out| cut -c 1-80), expected $(tr '\n' ' ' <p.expected | cut -c 1-80)"
    fi
}

cd "$work" || exit 2
seed=$first
last=$((first + count))
while [ "$seed" -lt "$last" ]; do
    variant_name=""
    known=$(awk -v s="$seed" '$1 == s { print $2 }' "$known_list")
    if [ -n "$known" ]; then
        echo "seed $seed skipped: open fault, see $known"
        seed=$((seed + 1))
        continue
    fi
    rm -f p.c p.expected p.i p.s p.s19
    if ! "$diffgen" $model_diffgen ${DIFFGEN_OPTIONS:-} "$seed" p.c p.expected 2>p.err; then
        fail "diffgen failed: $(first_line p.err)"
    elif ! "$bin/nobupp" $model_pp "-I$source_dir/include" p.c p.i 2>p.err; then
        fail "nobupp failed: $(first_line p.err)"
    else
        run_variant ""
        for option in -XO0 -XO2 -XOs; do
            variant_name=" ($option)"
            run_variant $option
        done
    fi
    seed=$((seed + 1))
done
[ $failures -eq 0 ] || exit 1
exit 0
