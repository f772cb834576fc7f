/* vprintf brings the full formatter; printf stays small. */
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
    return say("%s\n", "v") + printf("%d\n", 7) != 4;
}
