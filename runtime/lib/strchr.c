/* strchr: the first byte of s equal to (char) c, or null; the zero byte
   at the end counts, so strchr(s, 0) finds the end. */
#include <string.h>

char *strchr(const char *s, int c)
{
    char wanted = c;

    for (;; ++s) {
        if (*s == wanted)
            return (char *)s;
        if (!*s)
            return NULL;
    }
}
