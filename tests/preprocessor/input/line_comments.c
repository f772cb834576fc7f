int a = 1; // after code
int b = 2 //, c = 3
;
#define TWO 2 // not in the body
int two = TWO;
#if TWO == 2 // a condition
char *s = "http://x"; char c = '/';
#endif // the end
int d = 6 / 2; /* // in a block comment */ int e;
// continued \
int not_compiled;
int f = 1 // a "*/" kept safely
;
#include "line_comment_end.h"
int g;
#if 0
// skipped: not refused
#endif
