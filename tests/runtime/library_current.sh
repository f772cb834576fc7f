#!/bin/sh
# Fails when a generated file of the library (a C module's assembly, its
# variants, INDEX) differs from what runtime/lib/regenerate.sh makes with
# the current tools, or when a variant is committed that it no longer
# makes.
#   library_current.sh LIBRARY_DIR TOOL_DIR
set -e
sh "$1/regenerate.sh" "$2" made
status=0
for made in $(cd made && find . -type f | sort); do
    diff -u "$1/${made#./}" "made/${made#./}" || status=1
done
for kept in $(cd "$1" && find long32 float -type f 2>/dev/null | sort); do
    [ -e "made/$kept" ] || { echo "$kept is made no more" >&2; status=1; }
done
exit $status
