#!/bin/sh
# A source the driver may not read is reported and skipped; the other files
# are still processed and nothing is assembled. Skipped (77) for root, whom
# no permission stops. Usage: unreadable.sh BINDIR BUILDDIR FILES WORK
set -u
bin=$1 files=$3 work=$4
[ "$(id -u)" -eq 0 ] && exit 77
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
export PATH="$bin:/usr/bin:/bin"
unset NOBU_LIB NOBU_INCLUDE
cp "$files/a.c" locked.c && cp "$files/a.c" open.c && chmod 000 locked.c
out=$(nobu -s locked.c open.c 2>&1)
status=$?
failures=0
[ $status -eq 1 ] || { echo "FAIL: status $status, not 1"; failures=1; }
[ "$out" = "nobu: can't read \`locked.c'" ] || { echo "FAIL: messages: $out"; failures=1; }
[ -f open.s ] || { echo "FAIL: open.c was not compiled"; failures=1; }
[ -f nobuout.s19 ] && { echo "FAIL: the assembler ran"; failures=1; }
exit $failures
