/* strncpy: copies at most n bytes of s and fills the rest of the n with
   zero bytes; a string of n bytes or more is left without one. */
#include <string.h>

char *strncpy(char *to, const char *s, size_t n)
{
    char *d = to;

    for (; n && *s; --n)
        *d++ = *s++;
    for (; n; --n)
        *d++ = 0;
    return to;
}
