/* strpbrk: the first byte of s that is in set, or null. */
#include <string.h>

char *strpbrk(const char *s, const char *set)
{
    for (; *s; ++s) {
        if (strchr(set, *s))
            return (char *)s;
    }
    return NULL;
}
