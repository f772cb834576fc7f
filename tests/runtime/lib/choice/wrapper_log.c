/* wrapper.c's formatting function. */
#include <stdarg.h>
#include <stdio.h>

/* Passes its arguments on to vprintf and returns vprintf's own character count. */
int log_line(const char *format, ...)
{
    va_list ap;
    int n;

    va_start(ap, format);
    n = vprintf(format, ap);
    va_end(ap);
    return n;
}
