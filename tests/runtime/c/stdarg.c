/* <stdarg.h>: variable arguments of int, char (arriving as int), pointer
   and struct type, read by a sum and by a small formatter whose output the
   test compares. */
#include <stdarg.h>
#include <stdio.h>

/* Two members make the struct wider than a single int argument, so reading it with va_arg has to
   advance past the whole object to reach whatever follows it. */
struct pair {
    int first, second;
};

static int sum(int count, ...)
{
    va_list ap;
    int total = 0;

    va_start(ap, count);
    /* The test comes before the read, so a count of 0 never touches va_arg and sum(0) is 0. */
    while (count-- > 0)
        total += va_arg(ap, int);
    va_end(ap);
    return total;
}

static int pair_sum(int count, ...)
{
    va_list ap;
    struct pair p;
    int total;

    va_start(ap, count);
    /* The reads must follow the order of the call (int, struct pair, int), since va_arg has no way
       to check the type of what was passed. */
    total = va_arg(ap, int);
    p = va_arg(ap, struct pair);
    total += p.first + p.second + va_arg(ap, int);
    va_end(ap);
    /* Adding the named parameter last shows that it survived the reads: 1000 + 100 + 20 + 4 + 3
       gives the 1127 that main expects. */
    return total + count;
}

static void put_text(const char *s)
{
    while (*s)
        putchar(*s++);
}

static void put_unsigned(unsigned n, unsigned base)
{
    /* Recursing before printing puts the high digits first; n = 0 still prints one digit. The
       digit string limits base to 16. */
    if (n >= base)
        put_unsigned(n / base, base);
    putchar("0123456789abcdef"[n % base]);
}

/* %d, %u, %x, %c and %s. */
static void print(const char *format, ...)
{
    va_list ap;
    int n;

    va_start(ap, format);
    for (; *format; format++) {
        if (*format != '%') {
            putchar(*format);
            continue;
        }
        /* A letter without a case prints nothing and takes no argument. */
        switch (*++format) {
        case 'd':
            n = va_arg(ap, int);
            if (n < 0) {
                putchar('-');
                /* The negation is done in unsigned because -32768 has no positive int counterpart:
                   0u - 0x8000 is 0x8000, printed as 32768 after the minus sign. */
                put_unsigned(0u - (unsigned)n, 10);
            } else
                put_unsigned(n, 10);
            break;
        case 'u':
            put_unsigned(va_arg(ap, unsigned), 10);
            break;
        case 'x':
            put_unsigned(va_arg(ap, unsigned), 16);
            break;
        case 'c':
            putchar(va_arg(ap, int));
            break;
        case 's':
            put_text(va_arg(ap, const char *));
            break;
        }
    }
    va_end(ap);
}

int main(void)
{
    struct pair p;
    char minus_one = -1;

    p.first = 100;
    p.second = 20;
    print("%s=%d %u %x %c%c\n", "x", -32767 - 1, 65535u, 0xbeefu, 'o', 'k');
    if (sum(0) != 0 || sum(1, -5) != -5 || sum(4, 1, 2, 3, 4) != 10)
        return 1;
    /* Both arguments reach sum as int, and the char must be sign-extended on the way: -1 + 97 is
       96. */
    if (sum(2, minus_one, 'a') != 'a' - 1)
        return 2;
    if (pair_sum(3, 1000, p, 4) != 1127)
        return 3;
    return 0;
}
