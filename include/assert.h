/* assert.h: assert(e) prints "file:line: assertion failed: e" on the
   console and aborts (status 134) when e is 0. With NDEBUG defined where
   the header is included, assert does nothing and e is not evaluated.
   Each inclusion sets assert again, after NDEBUG as it is then. */
#ifdef assert
#undef assert
#endif
#ifdef NDEBUG
#define assert(e) ((void)0)
#else
void __assert_fail(const char *file, unsigned line, const char *expression);
#define assert(e) ((e) ? (void)0 : __assert_fail(__FILE__, __LINE__, #e))
#endif
