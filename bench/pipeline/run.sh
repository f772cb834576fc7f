#!/bin/sh
# A generated 30 000-line, 1 000-function C program from source to
# S-records through nobu, beside "gcc -c -O0" of the same file (the ratio is
# nobu's time over gcc's; the aim is 0.1 or less) and "sdcc -mhc08 -c" when
# installed; then each of nobu's children alone, with its peak memory.
# Usage: run.sh BUILDDIR
set -e
build=${1:-build-bench}
"$build/bin/pipeline_bench" "$build/bin" 5
