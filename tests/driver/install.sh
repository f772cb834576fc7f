#!/bin/sh
# Installs the build into a scratch prefix, then compiles and runs a program
# with the installed driver from another directory: the driver finds its
# programs, startup file and headers in the prefix alone.
# Usage: install.sh BINDIR BUILDDIR FILES WORK
set -u
build=$2 files=$3 work=$4
rm -rf "$work" && mkdir -p "$work/elsewhere" || exit 1
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
export PATH=/usr/bin:/bin
unset NOBU_LIB NOBU_INCLUDE
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for program in nobu nobupp nobucom nobuas nobusim; do
  [ -x "$prefix/bin/$program" ] || fail "$program not installed"
done
for file in crt.s crtend.s long32/printf.s lib/INDEX lib/memcpy.s lib/long32/INDEX lib/float/format.s lib/long32/float/format.s \
            include/stdio.h include/hc11.h include/float.h; do
  [ -f "$prefix/share/nobu/$file" ] || fail "share/nobu/$file not installed"
done

cd "$work/elsewhere" || exit 1
cat > hello.c <<'END'
#include <stdio.h>
#include <string.h>
int main(void) {
    const char *text = "installed\n";
    unsigned i;
    for (i = 0; i < strlen(text); ++i) putchar(text[i]);
    return 0;
}
END
out=$("$prefix/bin/nobu" -v -v hello.c 2>&1)
case $out in
  *"-isystem$prefix/share/nobu/include hello.c"*"$prefix/share/nobu/crt.s hello.s $prefix/share/nobu/crtend.s"*) ;;
  *) fail "the installed driver does not use its prefix: $out" ;;
esac
"$prefix/bin/nobu" -o hello.s19 hello.c || fail "the installed driver failed"
[ "$("$prefix/bin/nobusim" hello.s19)" = installed ] || fail "the installed program did not run"
# Both models and the floating formatter, from the installed library.
cat > wide.c <<'END'
#include <stdio.h>
int main(void) {
    long big = 100000L;
    return printf("%ld %.2f\n", big * 3, 2.5) < 0;
}
END
"$prefix/bin/nobu" --long32 -o wide.s19 wide.c || fail "the installed driver failed under --long32"
[ "$("$prefix/bin/nobusim" wide.s19)" = "300000 2.50" ] || fail "the installed 32-bit program printed otherwise"
exit $failures
