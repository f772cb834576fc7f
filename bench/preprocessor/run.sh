#!/bin/sh
# Times nobupp against the host's "cpp -P" on one generated input of a few
# megabytes. Usage: run.sh BUILDDIR
set -e
build=${1:-build-bench}
"$build/bin/pp_bench"
