/*
 * Null directives and text precede a skipped group, where only conditional nesting matters.
 */
#
# 
text
#if 0
#foo
#include "nowhere.h"
#define X garbage(
#if nested
#bar
#error not reached
#endif
#!junk
# 12 "x.c" junk
#else junk
else part
#endif
