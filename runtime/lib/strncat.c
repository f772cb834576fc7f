/* strncat: appends at most n bytes of s, then always a zero byte. */
#include <string.h>

char *strncat(char *to, const char *s, size_t n)
{
    char *d = to;

    while (*d)
        ++d;
    for (; n && *s; --n)
        *d++ = *s++;
    *d = 0;
    return to;
}
