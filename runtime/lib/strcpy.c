/* strcpy: copies s with its zero byte; returns to. */
#include <string.h>

char *strcpy(char *to, const char *s)
{
    char *d = to;

    while ((*d++ = *s++) != 0)
        ;
    return to;
}
