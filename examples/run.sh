#!/bin/sh
# Compiles each C example with nobu and runs it on nobusim, the way a user
# does: nobu -o prog.s19 prog.c && nobusim prog.s19. The firmware examples
# run as on a board: RAM starts as garbage, the serial input arrives at
# 9600 baud, and tables.c is built for and run on the E9's memory map.
# Usage: run.sh BINDIR
set -e
bin=$(cd "${1:-build/bin}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# example NAME "NOBU OPTIONS" "NOBUSIM OPTIONS" [INPUT]
example() {
  echo "== $(echo nobu $2 -o $1.s19 examples/$1.c) && $(echo nobusim $3 $1.s19)"
  "$bin/nobu" $2 -o "$1.s19" "$here/$1.c"
  status=0
  if [ -n "$4" ]; then
    printf '%s\n' "$4" | "$bin/nobusim" $3 "$1.s19" || status=$?
  else
    "$bin/nobusim" $3 "$1.s19" </dev/null || status=$?
  fi
  echo "(exit status $status)"
}

example hello "" ""
example crc "" ""
example blink "" "--fill-ram random"
example echo "" "--fill-ram random --baud 9600" "hello, serial line"
example tables "-map=e9" "--map e9 --fill-ram random"
example crc32 "--long32" ""
