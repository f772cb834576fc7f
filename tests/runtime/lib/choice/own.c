/* A program with its own printf: the library adds none. */
#include <stdio.h>

int printf(const char *format, ...)
{
    while (*format)
        putchar(*format++);
    return 0;
}

int main(void)
{
    printf("own\n");
    return 0;
}
