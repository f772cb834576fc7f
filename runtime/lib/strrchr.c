/* strrchr: the last byte of s equal to (char) c, or null; the zero byte
   at the end counts. */
#include <string.h>

char *strrchr(const char *s, int c)
{
    char wanted = c;
    const char *found = NULL;

    for (;; ++s) {
        if (*s == wanted)
            found = s;
        if (!*s)
            return (char *)found;
    }
}
