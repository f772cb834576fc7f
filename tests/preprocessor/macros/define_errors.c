/*
 * Malformed #undef and #define lines, with uses between them that show what is still defined.
 */
#undef
#undef 3
#undef nothing
#define X 1
#undef X
X
#undef __LINE__
__LINE__
#define
#define 3
#define f(a b) x
#define g(a,) x
#define h(a,1) x
#define o (x) x
o
#define e(
