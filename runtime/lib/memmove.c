/* memmove: copies n bytes, the blocks may overlap. When the destination
   lies above the source, the copy runs from the end so that no byte is
   overwritten before it is read. */
#include <string.h>

void *memmove(void *to, const void *from, size_t n)
{
    unsigned char *d = to;
    const unsigned char *s = from;

    if (d <= s || d >= s + n) {
        while (n--)
            *d++ = *s++;
    } else {
        d += n;
        s += n;
        while (n--)
            *--d = *--s;
    }
    return to;
}
