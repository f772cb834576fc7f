/*
 * Conditionals with junk or absent operands, and invalid #elif expressions before and after a
 * group is taken.
 */
#ifdef X junk
in
#endif
#ifdef
bare
#endif
#ifndef 3
num
#else
not
#endif
#if
empty
#endif
#define X
#ifndef X
no
#elif 1/0
no2
#else
yes
#endif
#if 0
#elif @@@
#endif
#if 1
#elif @@@
#endif
