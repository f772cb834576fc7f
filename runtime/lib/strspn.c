/* strspn: the length of the start of s made only of bytes of set. */
#include <string.h>

size_t strspn(const char *s, const char *set)
{
    size_t n = 0;

    while (s[n] && strchr(set, s[n]))
        ++n;
    return n;
}
