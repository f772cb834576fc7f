/* vprintf: printf with the arguments of a va_list. */
#include <stdarg.h>
#include <stdio.h>

int vprintf(const char *format, va_list ap)
{
    return __format(NULL, format, ap);
}
