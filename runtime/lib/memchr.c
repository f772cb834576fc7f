/* memchr: the first of n bytes equal to (unsigned char) c, or null. */
#include <string.h>

void *memchr(const void *block, int c, size_t n)
{
    const unsigned char *p = block;
    unsigned char wanted = c;

    for (; n; --n, ++p) {
        if (*p == wanted)
            return (void *)p;
    }
    return NULL;
}
