deps.s: deps.c deps_local.h
