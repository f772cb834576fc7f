/* small/printf.c: printf and sprintf for programs whose every format is a
   literal that needs only the conversions d i u x X c s and %, each with
   at most the flags - and 0, a width, and h or l (which change nothing).
   nobu takes this module in place of the library's printf.s and sprintf.s
   when the compiler saw no other use in any unit ("*@printf small" marks):
   it takes less than half the room of the full formatter. What it prints
   is what the full printf prints. */
#include <stdarg.h>
#include <stdio.h>

#define put __format_put
#define put_repeated __format_put_repeated

static int format(const char *s, va_list ap)
{
    char text[5];
    const char *body;
    const char *digits;
    char *digit;
    int c, left, fill, width, length;
    unsigned n, base;
    char sign;

    __format_count = 0;
    while ((c = *s++) != 0) {
        if (c != '%') {
            put(c);
            continue;
        }
        left = 0;
        fill = ' ';
        for (;; ++s) {
            if (*s == '-')
                left = 1;
            else if (*s == '0')
                fill = '0';
            else
                break;
        }
        width = 0;
        while (*s >= '0' && *s <= '9')
            width = width * 10 + *s++ - '0';
        while (*s == 'h' || *s == 'l')
            ++s;
        if ((c = *s++) == 0)
            break;
        sign = 0;
        base = 0;
        n = 0;
        body = text;
        length = 1;
        if (c == 'd' || c == 'i') {
            n = va_arg(ap, int);
            if ((int)n < 0) {
                sign = '-';
                n = 0 - n;
            }
            base = 10;
        } else if (c == 'u' || c == 'x' || c == 'X') {
            n = va_arg(ap, unsigned);
            base = c == 'u' ? 10 : 16;
        } else if (c == 'c') {
            text[0] = va_arg(ap, int);
        } else if (c == 's') {
            body = va_arg(ap, char *);
            if (!body)
                body = "(null)";
            for (length = 0; body[length]; ++length)
                ;
        } else {
            put(c);  /* %% */
            continue;
        }
        if (base) {
            digits = c == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
            digit = text + sizeof text;
            do {
                *--digit = digits[n % base];
                n /= base;
            } while (n);
            body = digit;
            length = text + sizeof text - digit;
        }
        width -= length + (sign != 0);
        if (left || fill == ' ' || !base) {  /* %c and %s pad with spaces */
            if (!left)
                put_repeated(' ', width);
            if (sign)
                put(sign);
        } else {
            if (sign)
                put(sign);
            put_repeated('0', width);
        }
        while (length-- > 0)
            put(*body++);
        if (left)
            put_repeated(' ', width);
    }
    return __format_count;
}

int printf(const char *s, ...)
{
    va_list ap;
    int n;

    va_start(ap, s);
    __format_to = NULL;
    n = format(s, ap);
    va_end(ap);
    return n;
}

int sprintf(char *buffer, const char *s, ...)
{
    va_list ap;
    int n;

    va_start(ap, s);
    __format_to = buffer;
    n = format(s, ap);
    va_end(ap);
    buffer[n] = 0;
    return n;
}
