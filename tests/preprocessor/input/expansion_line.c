/* The same body, with its division by zero, is used in text and then in #if. */
#define E __LINE__ 0 1/0


E
#if E
#endif
