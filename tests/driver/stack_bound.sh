#!/bin/sh
# nobu --size's stack figure is never below what a run uses: every C test
# program, at every level of the compiler, reaches at most the reported
# figure on nobusim (its low-water mark), unless the report names a call
# through a pointer it cannot follow. The exit hook's call (set only by
# the counting support) and check.h's recursive number printer (it runs
# only when a check fails) do not count.
# Usage: stack_bound.sh BINDIR BUILDDIR FILES WORK SOURCE_DIR
set -u
bin=$1 work=$4 programs=$5/tests/programs
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
export PATH="$bin:/usr/bin:/bin"
unset NOBU_LIB NOBU_INCLUDE
failures=0
checked=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for source in "$programs"/*.c; do
  name=$(basename "$source" .c)
  for option in "" -Wf-XO0 -Wf-XO2; do
    nobu -s --size $option -I"$programs" -o "$name.s19" "$source" > report.txt 2> errors.txt || {
      fail "$name $option: nobu: $(cat errors.txt)"
      continue
    }
    unknown=$(sed -n 's/^stack .*; unknown: //p' report.txt | tr ',' '\n' | sed 's/^ *//' |
      grep -v -e '^call through pointer in _exit$' -e '^recursion in _check_number\.')
    [ -z "$unknown" ] || continue
    reported=$(awk '$1 == "stack" { print $2 == "at" ? $4 : $2 }' report.txt)
    measured=$(nobusim --max-cycles 50000000 --stack-report "$name.s19" 2>&1 >/dev/null |
      sed -n 's/^nobusim: stack: \([0-9]*\) bytes used.*/\1/p')
    if [ -z "$reported" ] || [ -z "$measured" ] || [ "$measured" -gt "$reported" ]; then
      fail "$name $option: stack reported [$reported], measured [$measured]"
    fi
    checked=$((checked + 1))
  done
done
# Most programs have no pointer calls: the check must not pass by skipping.
[ "$checked" -ge 10 ] || fail "only $checked programs checked"
exit $failures
