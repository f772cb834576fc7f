/* strtou.c, __strtou: what strtol and strtoul share. Reads the number at
   the start of s as C89 says for both: white space, an optional sign, then
   digits of the base (0: octal after "0", hexadecimal after "0x" or "0X",
   else decimal; 16 takes the "0x" too). *end points after the last digit,
   or is s when there is none. Returns the value's bits: a minus sign
   negates it in unsigned arithmetic. A magnitude beyond the type's range
   (long when is_signed, else unsigned long) sets errno to ERANGE and gives
   the range's end on the side of the sign (ULONG_MAX for unsigned). */
#include <ctype.h>
#include <errno.h>
#include <limits.h>
#include <stdlib.h>

static int digit_value(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 36;
}

unsigned long __strtou(const char *s, char **end, int base, int is_signed)
{
    const char *p = s;
    unsigned long n = 0;
    unsigned long limit;
    int negative = 0;
    int any = 0;
    int over = 0;
    int d;

    while (isspace((unsigned char)*p))
        ++p;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    if ((base == 0 || base == 16) && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && digit_value(p[2]) < 16) {
        p += 2;
        base = 16;
    } else if (base == 0) {
        base = *p == '0' ? 8 : 10;
    }
    limit = !is_signed ? ULONG_MAX : negative ? (unsigned long)LONG_MAX + 1 : LONG_MAX;
    if (base >= 2 && base <= 36) {
        for (; (d = digit_value(*p)) < base; ++p) {
            any = 1;
            if (n > (limit - d) / base)
                over = 1;
            else
                n = n * base + d;
        }
    }
    if (end)
        *end = (char *)(any ? p : s);
    if (over) {
        errno = ERANGE;
        return is_signed && negative ? 0 - limit : limit;
    }
    return negative ? 0 - n : n;
}
