#!/bin/sh
# Compiles each C example with nobu and runs it on nobusim, the way a user
# does: nobu -o prog.s19 prog.c && nobusim prog.s19. Usage: run.sh BINDIR
set -e
bin=$(cd "${1:-build/bin}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

for name in hello crc; do
  echo "== nobu -o $name.s19 examples/$name.c && nobusim $name.s19"
  "$bin/nobu" -o "$name.s19" "$here/$name.c"
  status=0
  "$bin/nobusim" "$name.s19" || status=$?
  echo "(exit status $status)"
done
