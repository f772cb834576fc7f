#!/bin/sh
# Runs every benchmark of a benchmark build. Usage: run.sh BUILDDIR
set -e
build=${1:-build-bench}
here=$(dirname "$0")
for script in "$here"/*/run.sh; do
  [ -f "$script" ] || continue
  echo "== $(basename "$(dirname "$script")")"
  sh "$script" "$build"
done
