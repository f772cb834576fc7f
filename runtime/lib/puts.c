/* puts: s and a newline on the console; returns 0. */
#include <stdio.h>

int puts(const char *s)
{
    while (*s)
        putchar(*s++);
    putchar('\n');
    return 0;
}
