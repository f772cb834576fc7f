#!/bin/sh
# Times nobupp against the host's "cpp -P" on one generated input of a few
# megabytes, then the growth of the macro table's cost over files of 20 000,
# 80 000 and 320 000 #defines, and an input made almost only of macro
# expansions. Usage: run.sh BUILDDIR
set -e
build=${1:-build-bench}
"$build/bin/pp_bench"
