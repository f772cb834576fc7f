#!/bin/sh
# Builds a self-checking library test and runs it: the program is compiled,
# then the library's modules it needs are found as the driver's search
# finds them (nobuas -u lists the names still undefined, INDEX names the
# module of each) and assembled after it, before crtend.s.
#   run.sh TOOL_DIR SOURCE_DIR NAME [nobucom option]
set -e
bin=$1 source=$2 name=$3 option=$4
lib=$source/runtime/lib
"$bin/nobupp" -I"$source/include" -I"$source/tests/programs" "$name.c" "$name.i"
"$bin/nobucom" $option "$name.i" "$name.s"
modules=
while :; do
    added=
    for symbol in $("$bin/nobuas" -u crt.s "$name.s" $modules crtend.s); do
        module=$(awk -v name="$symbol" '$1 == name { print $2 }' "$lib/INDEX")
        case " $modules $added " in
        *" $lib/$module "*) ;;
        *) [ -n "$module" ] && added="$added $lib/$module" ;;
        esac
    done
    [ -n "$added" ] || break
    modules="$modules$added"
done
"$bin/nobuas" -o "$name.s19" crt.s "$name.s" $modules crtend.s
"$bin/nobusim" --max-cycles 20000000 --fill-ram random "$name.s19"
