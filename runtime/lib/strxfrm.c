/* strxfrm: in the "C" locale the transformed string is s itself. Copies
   it whole when it fits into n bytes; returns its length either way. */
#include <string.h>

size_t strxfrm(char *to, const char *s, size_t n)
{
    size_t length = strlen(s);

    if (length < n)
        memcpy(to, s, length + 1);
    return length;
}
