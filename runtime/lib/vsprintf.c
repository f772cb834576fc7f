/* vsprintf: sprintf with the arguments of a va_list. */
#include <stdarg.h>
#include <stdio.h>

int vsprintf(char *buffer, const char *format, va_list ap)
{
    int n = __format(buffer, format, ap);

    buffer[n] = 0;
    return n;
}
