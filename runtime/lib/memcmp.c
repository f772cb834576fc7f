/* memcmp: the difference of the first bytes that differ, read as
   unsigned char; 0 when the n bytes are equal. */
#include <string.h>

int memcmp(const void *a, const void *b, size_t n)
{
    const unsigned char *p = a;
    const unsigned char *q = b;

    for (; n; --n, ++p, ++q) {
        if (*p != *q)
            return *p - *q;
    }
    return 0;
}
