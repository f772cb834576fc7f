#!/bin/sh
# Builds each program of this directory through nobu -v, runs it, and
# prints the formatting modules the driver chose for it.
#   run.sh NOBU NOBUSIM
set -e
for program in small precision variable address vprintf "with_asm shout.s" own; do
    set -- "$1" "$2" $program
    "$1" -v -o test.s19 "$3.c" $4 2>log
    echo "$3:" $(sed -n 's/.*from the library: //p' log | tr ' ' '\n' | grep -e printf -e format)
    "$2" test.s19 >/dev/null
done
