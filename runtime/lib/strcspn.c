/* strcspn: the length of the start of s that holds no byte of set. */
#include <string.h>

size_t strcspn(const char *s, const char *set)
{
    size_t n = 0;

    while (s[n] && !strchr(set, s[n]))
        ++n;
    return n;
}
