/* sprintf: formatted text into buffer, ended by a zero byte, which the
   count it returns leaves out. */
#include <stdarg.h>
#include <stdio.h>

int sprintf(char *buffer, const char *format, ...)
{
    va_list ap;
    int n;

    va_start(ap, format);
    n = __format(buffer, format, ap);
    va_end(ap);
    buffer[n] = 0;
    return n;
}
