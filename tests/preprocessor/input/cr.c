#define A 1A#if A
yes#endiflast