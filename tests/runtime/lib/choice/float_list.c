/* vprintf in a unit that uses floating values: the floating formatter,
   with the small printf beside it. */
#include <stdarg.h>
#include <stdio.h>

static int say(const char *format, ...)
{
    va_list ap;
    int n;

    va_start(ap, format);
    n = vprintf(format, ap);
    va_end(ap);
    return n;
}

int main(void)
{
    return say("%e\n", 1.0) + printf("%d\n", 7) != 15;
}
