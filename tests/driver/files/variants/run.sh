#!/bin/sh
# Builds main.s through nobu -v with each choice of model and formatter
# and prints the modules the driver took from L/lib and the status the
# program ends with (_word() + ___format()).
#   run.sh (nobu and nobusim on PATH, crt.s and crtend.s here)
mv crt.s crtend.s L
export NOBU_LIB=L
for options in "" --long32 wants_float.s "--long32 wants_float.s" marked.s "-mlong32 marked.s wants_float.s"; do
    nobu -v $options main.s 2>log
    status=0
    nobusim nobuout.s19 || status=$?
    echo "[$options]" $(sed -n 's/.*from the library: //p' log) "-> $status"
done
