#!/bin/sh
# Builds each program of this directory through nobu -v, runs it, and
# prints the formatting modules the driver chose for it.
#   run.sh NOBU NOBUSIM
set -e
for program in small precision variable address vprintf "with_asm shout.s" own \
               floating float_format float_list float_plain "wrapper wrapper_log.c"; do
    set -- "$1" "$2" $program
    "$1" -v -o test.s19 "$3.c" $4 2>log
    echo "$3:" $(sed -n 's/.*from the library: //p' log | tr ' ' '\n' | grep -e printf -e format)
    "$2" test.s19 >/dev/null
done
# Under --long32 the formatter is the 32-bit one; %ld is not the small
# printf's.
for program in small long floating; do
    "$1" -v --long32 -o test.s19 "$program.c" 2>log
    echo "$program --long32:" $(sed -n 's/.*from the library: //p' log | tr ' ' '\n' | grep -e printf -e format)
    "$2" test.s19 >/dev/null
done
