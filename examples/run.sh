#!/bin/sh
# The main job of the toolchain on the example programs. Usage: run.sh BINDIR
set -e
bin=${1:-build/bin}
echo "nothing to run yet: the tools are still being built"
