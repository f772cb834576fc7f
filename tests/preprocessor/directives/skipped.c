/*
 * Null directives, then a false group whose contents are skipped while its nested conditional is
 * still matched.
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
#endif
#else junk
else part
#endif
