/* formatput.c: where the bytes of one formatting go, for the full
   formatter (format.c) and the small printf (small/printf.c): into the
   buffer of sprintf, or to the console while it is null. */
#include <stdio.h>

char *__format_to;
int __format_count;

void __format_put(int c)
{
    if (__format_to)
        *__format_to++ = c;
    else
        putchar(c);
    ++__format_count;
}

void __format_put_repeated(int c, int n)
{
    while (n-- > 0)
        __format_put(c);
}
