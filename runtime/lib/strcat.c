/* strcat: appends s to the string at to; returns to. */
#include <string.h>

char *strcat(char *to, const char *s)
{
    char *d = to;

    while (*d)
        ++d;
    while ((*d++ = *s++) != 0)
        ;
    return to;
}
