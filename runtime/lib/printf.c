/* printf: formatted output on the console (__format says what it takes).
   Returns the number of bytes sent. */
#include <stdarg.h>
#include <stdio.h>

int printf(const char *format, ...)
{
    va_list ap;
    int n;

    va_start(ap, format);
    n = __format(NULL, format, ap);
    va_end(ap);
    return n;
}
