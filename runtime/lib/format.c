/* format.c, __format: the formatting of printf, sprintf, vprintf and
   vsprintf. It writes into buffer, or to the console (putchar) when buffer
   is null, and returns the number of bytes written; no zero byte is added.

   Conversions: d i o u x X c s p n %, with the flags - + space # 0, a
   width and a precision (each a number or * for an int argument). h and l
   are read and change nothing: short and long are as wide as int. e f g E
   G take a double, which the target has no code to compute with: they
   print its eight bytes in hexadecimal, most significant first
   (0x400921fb54442d18 for pi). An unknown conversion prints its letter.

   The state of one formatting is kept in variables (formatput.c): a
   formatting that an interrupt handler starts while another runs mixes
   the two. */
#include <stdarg.h>
#include <stdio.h>

#define put __format_put
#define put_repeated __format_put_repeated

static void put_text(const char *s, int n)
{
    while (n-- > 0)
        put(*s++);
}

/* One conversion's settings. */
struct spec {
    char left;       /* - */
    char zero;       /* 0 */
    char alternate;  /* # */
    char sign;       /* '+', ' ' or 0 */
    int width;
    int precision;   /* -1: none */
};

/* One field: prefix (a sign, "0x"), then zeros leading zeros, then the
   body, padded to the width with spaces, or with zeros after the prefix
   for the 0 flag. */
static void put_field(struct spec *f, const char *prefix, int prefix_length, int zeros, const char *body,
                      int body_length)
{
    int pad = f->width - prefix_length - zeros - body_length;

    if (!f->left && !f->zero)
        put_repeated(' ', pad);
    put_text(prefix, prefix_length);
    if (!f->left && f->zero)
        put_repeated('0', pad);
    put_repeated('0', zeros);
    put_text(body, body_length);
    if (f->left)
        put_repeated(' ', pad);
}

static const char digits_lower[] = "0123456789abcdef";
static const char digits_upper[] = "0123456789ABCDEF";

/* An integer conversion: n in the base; negative tells that n is the
   magnitude of a negative number. */
static void put_integer(struct spec *f, unsigned n, unsigned base, int conversion, int negative)
{
    char text[6];
    char prefix[2];
    const char *digits = conversion == 'X' ? digits_upper : digits_lower;
    int start = sizeof text;
    int prefix_length = 0;
    int zeros;

    if (negative)
        prefix[prefix_length++] = '-';
    else if (f->sign && (conversion == 'd' || conversion == 'i'))
        prefix[prefix_length++] = f->sign;
    if (f->precision >= 0)
        f->zero = 0;
    else
        f->precision = 1;
    if (conversion == 'p' || (n && f->alternate && base == 16)) {
        prefix[prefix_length++] = '0';
        prefix[prefix_length++] = conversion == 'X' ? 'X' : 'x';
    }
    while (n) {
        text[--start] = digits[n % base];
        n /= base;
    }
    zeros = f->precision - (int)(sizeof text - start);
    if (f->alternate && base == 8 && zeros <= 0 && (start == sizeof text || text[start] != '0'))
        zeros = 1;
    put_field(f, prefix, prefix_length, zeros > 0 ? zeros : 0, text + start, sizeof text - start);
}

static void put_string(struct spec *f, const char *s)
{
    int n = 0;

    if (!s)
        s = "(null)";
    while (s[n] && (f->precision < 0 || n < f->precision))
        ++n;
    f->zero = 0;
    put_field(f, "", 0, 0, s, n);
}

/* The eight bytes of a double, most significant first. */
static void put_double_bytes(struct spec *f, const unsigned char *bytes)
{
    char text[16];
    int i;

    for (i = 0; i < 8; ++i) {
        text[2 * i] = digits_lower[bytes[i] >> 4];
        text[2 * i + 1] = digits_lower[bytes[i] & 15];
    }
    put_field(f, "0x", 2, 0, text, 16);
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
    int n;

    f.left = f.zero = f.alternate = f.sign = 0;
    f.precision = -1;
    for (;; ++s) {
        if (*s == '-')
            f.left = 1;
        else if (*s == '0')
            f.zero = 1;
        else if (*s == '#')
            f.alternate = 1;
        else if (*s == '+')
            f.sign = '+';
        else if (*s == ' ' && !f.sign)
            f.sign = ' ';
        else if (*s != ' ')
            break;
    }
    s = read_count(s, &f.width, ap);
    if (f.width < 0) {
        f.left = 1;
        f.width = -f.width;
    }
    if (*s == '.') {
        s = read_count(s + 1, &f.precision, ap);
        if (f.precision < 0)
            f.precision = -1;  /* a negative * is no precision */
    }
    while (*s == 'h' || *s == 'l' || *s == 'L')
        ++s;
    switch (*s) {
    case 'd':
    case 'i':
        n = va_arg(*ap, int);
        put_integer(&f, n < 0 ? 0 - (unsigned)n : (unsigned)n, 10, *s, n < 0);
        break;
    case 'u': put_integer(&f, va_arg(*ap, unsigned), 10, 'u', 0); break;
    case 'o': put_integer(&f, va_arg(*ap, unsigned), 8, 'o', 0); break;
    case 'x':
    case 'X': put_integer(&f, va_arg(*ap, unsigned), 16, *s, 0); break;
    case 'p': put_integer(&f, (unsigned)va_arg(*ap, void *), 16, 'p', 0); break;
    case 'c': {
        char c = va_arg(*ap, int);
        f.zero = 0;
        put_field(&f, "", 0, 0, &c, 1);
        break;
    }
    case 's': put_string(&f, va_arg(*ap, char *)); break;
    case 'n': *va_arg(*ap, int *) = __format_count; break;
    case 'e':
    case 'f':
    case 'g':
    case 'E':
    case 'G':
        put_double_bytes(&f, (unsigned char *)*ap);
        *ap += 8;
        break;
    case 0: return s;  /* a "%" at the end prints nothing */
    default: put(*s); break;  /* %% and anything unknown: the character */
    }
    return s + 1;
}

int __format(char *buffer, const char *s, va_list ap)
{
    __format_to = buffer;
    __format_count = 0;
    while (*s) {
        if (*s == '%')
            s = convert(s + 1, &ap);
        else
            put(*s++);
    }
    return __format_count;
}
