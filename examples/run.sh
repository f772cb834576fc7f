#!/bin/sh
# The main job of the toolchain on the example programs: assemble them into
# S-records and run those on the simulator. Usage: run.sh BINDIR
set -e
bin=$(cd "${1:-build/bin}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== nobuas: examples/hello.s -> hello.s19"
"$bin/nobuas" -o "$work/hello.s19" "$here/hello.s"
cat "$work/hello.s19"
echo "== nobusim hello.s19"
"$bin/nobusim" --regs "$work/hello.s19"
