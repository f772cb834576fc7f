#!/bin/sh
# File names with blanks, quotes and shell characters go through the whole
# toolchain as single arguments. Usage: odd_names.sh BINDIR BUILDDIR FILES WORK
set -u
bin=$1 files=$3 work=$4
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
export PATH="$bin:/usr/bin:/bin"
unset NOBU_LIB NOBU_INCLUDE
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for name in 'my prog' "it's;\$x(1)&*" 'quote"d `back` \\ slash' '-dash'; do
  cp "$files/a.c" "./$name.c"
  out=$(nobu -o "./$name out.s19" "./$name.c" 2>&1) || fail "nobu on [$name]: $out"
  [ -f "$name.s" ] || fail "no assembly for [$name]"
  [ -f "$name.i" ] && fail "[$name.i] left behind"
  [ "$(nobusim "./$name out.s19")" = a ] || fail "the program of [$name] did not run"
done
# Nothing may have been created by a shell taking a name apart.
extra=$(ls | grep -v -e '\.c$' -e '\.s$' -e '\.s19$')
[ -z "$extra" ] || fail "unexpected files: $extra"
exit $failures
