#!/bin/sh
# Cycles a call of the library's 16-bit arithmetic routines, measured on
# nobusim: a program loads the operands and calls the routine once, and the
# same program without the call is subtracted (the jsr's 6 cycles too, so
# the figure is the routine's own, its rts included). When the peer GCC
# (m68hc11 port, ../shared/peers/m68hc11-gcc or $PEER_GCC) is there, its
# libgcc routine for the same operation is measured the same way (D and X
# in, D out).
# Usage: run.sh BUILDDIR
set -eu
build=${1:-build-bench}
bin=$(cd "$build/bin" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
peer=${PEER_GCC:-$root/../shared/peers/m68hc11-gcc}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
with_gcc=no
if [ -x "$peer/cc.sh" ] && command -v m68hc11-objcopy >/dev/null 2>&1; then with_gcc=yes; fi

cycles_of() { "$bin/nobusim" --cycles "$1" 2>&1 | sed -n 's/.*cycles=//p'; }

# nobu ROUTINE D Y: the routine's cycles.
nobu() {
  for call in yes no; do
    { printf '\tsect 0\n_main\tldd #$%s\n\tldy #$%s\n' "$2" "$3"
      [ $call = yes ] && printf '\tjsr %s\n' "$1"
      printf '\tclra\n\tclrb\n\trts\n'; } > "$work/$call.s"
    env -u NOBU_LIB "$bin/nobu" -o "$work/$call.s19" "$work/$call.s"
  done
  echo $(( $(cycles_of "$work/yes.s19") - $(cycles_of "$work/no.s19") - 6 ))
}

# gcc ROUTINE D X: the peer's routine's cycles.
gcc() {
  for call in yes no; do
    { printf '\t.sect .text\n\t.globl main\nmain:\n\tldd #0x%s\n\tldx #0x%s\n' "$2" "$3"
      [ $call = yes ] && printf '\tjsr %s\n' "$1"
      printf '\tldd #0\n\trts\n'; } > "$work/g$call.s"
    "$peer/cc.sh" -o "$work/g$call.s19" "$work/g$call.s" > /dev/null
  done
  echo $(( $(cycles_of "$work/gyes.s19") - $(cycles_of "$work/gno.s19") - 6 ))
}

printf '%-8s %-6s %-6s %6s %6s\n' routine D Y nobu gcc
while read -r routine peer_routine d y; do
  ours=$(nobu "$routine" "$d" "$y")
  theirs=-
  [ $with_gcc = yes ] && [ "$peer_routine" != - ] && theirs=$(gcc "$peer_routine" "$d" "$y")
  printf '%-8s %-6s %-6s %6s %6s\n' "$routine" "$d" "$y" "$ours" "$theirs"
done <<'CASES'
__muli ___mulhi3 0012 0034
__muli ___mulhi3 0012 5678
__muli ___mulhi3 1234 5678
__muli ___mulhi3 FFF9 012C
__divi __divmodhi4 1234 0056
__divi __divmodhi4 EDCC 0056
__divi __divmodhi4 1234 FFAA
__divi __divmodhi4 EDCC FFAA
__divi - 1234 0000
__modi __divmodhi4 1234 0056
__modi __divmodhi4 EDCC 0056
__modi __divmodhi4 EDCC FFAA
__modi - 1234 0000
__lsld ___lshlhi3 ABCD 0000
__lsld ___lshlhi3 ABCD 0001
__lsld ___lshlhi3 ABCD 0003
__lsld ___lshlhi3 ABCD 0007
__lsld ___lshlhi3 ABCD 0008
__lsld ___lshlhi3 ABCD 000F
__lsld ___lshlhi3 ABCD 0010
__lsrd ___lshrhi3 ABCD 0001
__lsrd ___lshrhi3 ABCD 0007
__lsrd ___lshrhi3 ABCD 000F
__asrd ___ashrhi3 ABCD 0001
__asrd ___ashrhi3 ABCD 0003
__asrd ___ashrhi3 ABCD 0007
__asrd ___ashrhi3 ABCD 0008
__asrd ___ashrhi3 ABCD 000F
__asrd ___ashrhi3 ABCD 0010
CASES
[ $with_gcc = yes ] || echo "the peer compiler is missing ($peer, or m68hc11-objcopy of binutils-m68hc1x): no GCC figures"
