/* assert.c, __assert_fail: the message of a failed assert, then abort.
   Written with putchar alone, so that a program that asserts gets no
   printf. */
#include <stdio.h>
#include <stdlib.h>

static void put_text(const char *s)
{
    while (*s)
        putchar(*s++);
}

static void put_number(unsigned n)
{
    if (n >= 10)
        put_number(n / 10);
    putchar('0' + n % 10);
}

void __assert_fail(const char *file, unsigned line, const char *expression)
{
    put_text(file);
    putchar(':');
    put_number(line);
    put_text(": assertion failed: ");
    put_text(expression);
    putchar('\n');
    abort();
}
