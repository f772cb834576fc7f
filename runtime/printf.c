/* printf.c: formatted output for programs on the 68HC11: printf on the
   serial port (SCI), sprintf into a buffer, and write.

   The instrumentation of nobucom calls them: each trace of -t goes
   through printf, and the null-pointer check of -n formats its message
   with sprintf and sends it with write. printf.s is this file compiled by
   nobucom (runtime/regenerate.sh); the driver assembles it with programs
   built with those options.

   Conversions: %d %i %u %x %X %o %c %s %p and %%, with the flags - (left
   align) and 0 (pad with zeros), a width (or * for an int argument) and,
   for %s, a precision. h is read and ignored, short being as wide as int;
   so is l in the 16-bit model, where long is too; under __LONG32__
   (long32/printf.s, which the driver takes for programs built with
   --long32) %ld %lu %lx %lX %lo take a long. %e %f %g take a double (an
   IEEE single, as float): they print its four bytes in hexadecimal, most
   significant first (0x40490fdb for pi), which is what a trace needs
   without the cost of decimal conversion. */
#include <stdarg.h>

int putchar(int c);

/* Where the bytes of one formatting go: into sprintf's buffer, or to the
   console while it is null. */
static char *destination;
static int written;

static void put(int c)
{
    if (destination)
        *destination++ = c;
    else
        putchar(c);
    ++written;
}

static void put_repeated(int c, int n)
{
    while (n-- > 0)
        put(c);
}

/* One conversion's settings. */
struct spec {
    int left;
    int zero;
    int width;
    int precision;   /* -1: none */
};

/* The text s of n bytes, padded to the width; a sign or "0x" prefix of
   prefix_length bytes at its start stays ahead of zero padding. */
static void put_field(struct spec *f, const char *s, int n, int prefix_length)
{
    int pad = f->width - n;

    if (f->zero && !f->left) {
        while (prefix_length-- > 0) {
            put(*s++);
            --n;
        }
        put_repeated('0', pad);
    } else if (!f->left) {
        put_repeated(' ', pad);
    }
    while (n-- > 0)
        put(*s++);
    if (f->left)
        put_repeated(' ', pad);
}

static const char digits_lower[] = "0123456789abcdef";
static const char digits_upper[] = "0123456789ABCDEF";

/* An integer argument's bits or magnitude, as wide as the widest one. */
#ifdef __LONG32__
typedef unsigned long number;
#else
typedef unsigned number;
#endif

/* n in the base, after the prefix text, as one field. */
static void put_number(struct spec *f, number n, unsigned base, const char *digits, const char *prefix)
{
    char text[4 + 3 * sizeof(number)];
    char reversed[3 * sizeof(number)];
    int length = 0;
    int count = 0;
    int prefix_length = 0;

    while (*prefix)
        text[length++] = *prefix++;
    prefix_length = length;
    do {
        reversed[count++] = digits[n % base];
        n /= base;
    } while (n);
    while (count > 0)
        text[length++] = reversed[--count];
    put_field(f, text, length, prefix_length);
}

/* The next argument of an unsigned conversion; wide after an l. */
static number unsigned_argument(va_list *ap, int wide)
{
#ifdef __LONG32__
    if (wide)
        return va_arg(*ap, unsigned long);
#endif
    return va_arg(*ap, unsigned);
}

static void put_signed(struct spec *f, va_list *ap, int wide)
{
    number n;
    int negative;

#ifdef __LONG32__
    if (wide) {
        long l = va_arg(*ap, long);

        negative = l < 0;
        n = negative ? 0 - (number)l : (number)l;
    } else
#endif
    {
        int i = va_arg(*ap, int);

        negative = i < 0;
        n = negative ? 0 - (unsigned)i : (unsigned)i;
    }
    put_number(f, n, 10, digits_lower, negative ? "-" : "");
}

static void put_string(struct spec *f, const char *s)
{
    int n = 0;

    if (!s)
        s = "(null)";
    while (s[n] && (f->precision < 0 || n < f->precision))
        ++n;
    put_field(f, s, n, 0);
}

/* The bytes of a double, most significant first. */
static void put_double_bytes(struct spec *f, const unsigned char *bytes)
{
    char text[2 + 2 * sizeof(double)];
    int i;

    text[0] = '0';
    text[1] = 'x';
    for (i = 0; i < (int)sizeof(double); ++i) {
        text[2 + 2 * i] = digits_lower[bytes[i] >> 4];
        text[3 + 2 * i] = digits_lower[bytes[i] & 15];
    }
    put_field(f, text, sizeof text, 2);
}

/* A decimal number of the format, or an int argument for "*". */
static const char *read_count(const char *s, int *count, va_list *ap)
{
    if (*s == '*') {
        *count = va_arg(*ap, int);
        return s + 1;
    }
    *count = 0;
    while (*s >= '0' && *s <= '9')
        *count = *count * 10 + *s++ - '0';
    return s;
}

/* s points after the "%"; returns what follows the conversion. */
static const char *convert(const char *s, va_list *ap)
{
    struct spec f;
    int wide = 0;  /* an l: a long argument */

    f.left = 0;
    f.zero = 0;
    f.precision = -1;
    for (;; ++s) {
        if (*s == '-')
            f.left = 1;
        else if (*s == '0')
            f.zero = 1;
        else
            break;
    }
    s = read_count(s, &f.width, ap);
    if (f.width < 0) {
        f.left = 1;
        f.width = -f.width;
    }
    if (*s == '.')
        s = read_count(s + 1, &f.precision, ap);
    for (; *s == 'h' || *s == 'l'; ++s)
        if (*s == 'l')
            wide = 1;
    switch (*s) {
    case 'd':
    case 'i': put_signed(&f, ap, wide); break;
    case 'u': put_number(&f, unsigned_argument(ap, wide), 10, digits_lower, ""); break;
    case 'x': put_number(&f, unsigned_argument(ap, wide), 16, digits_lower, ""); break;
    case 'X': put_number(&f, unsigned_argument(ap, wide), 16, digits_upper, ""); break;
    case 'o': put_number(&f, unsigned_argument(ap, wide), 8, digits_lower, ""); break;
    case 'p': put_number(&f, va_arg(*ap, unsigned), 16, digits_lower, "0x"); break;
    case 'c': {
        char c = va_arg(*ap, int);
        put_field(&f, &c, 1, 0);
        break;
    }
    case 's': put_string(&f, va_arg(*ap, char *)); break;
    case 'e':
    case 'f':
    case 'g':
        put_double_bytes(&f, (unsigned char *)*ap);
        *ap += sizeof(double);
        break;
    case 0: return s;  /* a "%" at the end prints nothing */
    default: put(*s); break;  /* %% and anything unknown: the character */
    }
    return s + 1;
}

static int format(const char *s, va_list ap)
{
    written = 0;
    while (*s) {
        if (*s == '%')
            s = convert(s + 1, &ap);
        else
            put(*s++);
    }
    return written;
}

int printf(const char *s, ...)
{
    va_list ap;
    int n;

    va_start(ap, s);
    destination = 0;
    n = format(s, ap);
    va_end(ap);
    return n;
}

/* The text ends with a zero byte, which the count leaves out. */
int sprintf(char *buffer, const char *s, ...)
{
    va_list ap;
    int n;

    va_start(ap, s);
    destination = buffer;
    n = format(s, ap);
    *destination = 0;
    destination = 0;
    va_end(ap);
    return n;
}

/* The target has one console, the SCI: every descriptor writes to it. */
int write(int fd, const char *buffer, unsigned n)
{
    unsigned i;

    for (i = 0; i < n; ++i)
        putchar(buffer[i]);
    return n;
}
