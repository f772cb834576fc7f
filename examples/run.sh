#!/bin/sh
# The main job of the toolchain on the example programs: the compiler's
# diagnostics on a preprocessed unit, then an assembly program turned into
# S-records and run on the simulator. Usage: run.sh BINDIR
set -e
bin=$(cd "${1:-build/bin}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== nobucom examples/diagnostics.i (a unit with mistakes in it)"
status=0
(cd "$here" && "$bin/nobucom" diagnostics.i "$work/diagnostics.s") || status=$?
echo "nobucom exit status $status"

echo "== nobuas: examples/hello.s -> hello.s19"
"$bin/nobuas" -o "$work/hello.s19" "$here/hello.s"
cat "$work/hello.s19"
echo "== nobusim hello.s19"
"$bin/nobusim" --regs "$work/hello.s19"
