#!/bin/sh
# Fails when a generated file of the library (a C module's assembly, INDEX)
# differs from what runtime/lib/regenerate.sh makes with the current tools.
#   library_current.sh LIBRARY_DIR TOOL_DIR
set -e
sh "$1/regenerate.sh" "$2" made
status=0
for made in made/* made/small/*; do
    [ -d "$made" ] || diff -u "$1/${made#made/}" "$made" || status=1
done
exit $status
