/*
 * A repeated #else, directives without an open #if, and an #elif after #else.
 */
#if 1
one
#else
two
#else
three
#endif
#elif 1
#else
#endif
#if 0
#else
#elif 1
#endif
