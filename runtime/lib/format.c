/* format.c, __format: the formatting of printf, sprintf, vprintf and
   vsprintf. It writes into buffer, or to the console (putchar) when buffer
   is null, and returns the number of bytes written; no zero byte is added.

   Conversions: d i o u x X c s p n %, with the flags - + space # 0, a
   width and a precision (each a number or * for an int argument). h
   changes nothing (short is as wide as int); l and L do nothing either in
   the 16-bit model, where long is as wide as int, but under __LONG32__ (the
   variant in long32/, compiled with --long32) %ld %li %lu %lo %lx %lX and
   %ln take a long or unsigned long. An unknown conversion prints its
   letter.

   e f g E G take a double, an IEEE single of 4 bytes like float. The
   variant compiled with __FORMAT_FLOAT (in float/ and long32/float/, which
   nobu takes for a program whose formats print floating values) prints
   them in decimal as C says, rounded to the nearest (ties to even) from
   the value's exact digits, of which it keeps the first KEPT (40): all of
   any whole number a float holds, and far more than the 9 significant
   digits that tell floats apart. Without it they print the double's bytes in hexadecimal, most
   significant first (0x40490fdb for pi), which is all the plain formatter
   knows of them.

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

/* An integer argument's bits or magnitude: as wide as the widest integer
   argument the variant takes. */
#ifdef __LONG32__
typedef unsigned long number;
#else
typedef unsigned number;
#endif

/* The next argument of an unsigned conversion; wide after an l. */
static number unsigned_argument(va_list *ap, int wide)
{
#ifdef __LONG32__
    if (wide)
        return va_arg(*ap, unsigned long);
#endif
    return va_arg(*ap, unsigned);
}

/* The next argument of a signed conversion: its magnitude, and whether it
   is negative. */
static number signed_argument(va_list *ap, int wide, int *negative)
{
    int n;

#ifdef __LONG32__
    if (wide) {
        long l = va_arg(*ap, long);

        *negative = l < 0;
        return l < 0 ? 0 - (number)l : (number)l;
    }
#endif
    n = va_arg(*ap, int);
    *negative = n < 0;
    return n < 0 ? 0 - (unsigned)n : (unsigned)n;
}

/* An integer conversion: n in the base; negative tells that n is the
   magnitude of a negative number. */
static void put_integer(struct spec *f, number n, unsigned base, int conversion, int negative)
{
    char text[3 * sizeof(number)];  /* the octal digits of the widest */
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

#ifdef __FORMAT_FLOAT
/* The decimal digits of a floating value, made exactly with integer
   arithmetic: the value is m * 2^e with m of 24 bits, so its digits are
   m's, doubled e times, or multiplied by 5 -e times while the point moves
   left as often. While they are made, digit[0] is the least significant;
   only the first KEPT digits stay, and sticky tells whether a digit
   dropped below them was nonzero, which decides a tie when rounding. */
#define KEPT 40

struct decimal {
    unsigned char digit[KEPT + 6];  /* room for one product's new digits */
    int count;                      /* the digits held */
    int exponent;                   /* the power of ten of digit[0] while made */
    int point;                      /* then: the value is 0.d0 d1 d2 ... * 10^point */
    char sticky;
};

static const unsigned five_powers[] = { 1, 5, 25, 125, 625 };

/* d = d * factor + addend; 10 * factor + addend must fit an unsigned.
   This is where a conversion spends its time: the digits are walked by
   pointer, and the ones below KEPT leave in one move. */
static void multiply_add(struct decimal *d, unsigned factor, unsigned addend)
{
    unsigned carry = addend;
    unsigned char *p = d->digit;
    unsigned char *end = p + d->count;
    unsigned char *q;
    int drop;

    for (; p < end; ++p) {
        carry += *p * factor;
        *p = carry % 10;
        carry /= 10;
    }
    for (; carry; carry /= 10)
        *p++ = carry % 10;
    d->count = p - d->digit;
    drop = d->count - KEPT;
    if (drop <= 0)
        return;
    for (p = d->digit, q = p + drop; p < q; ++p)
        if (*p)
            d->sticky = 1;
    for (p = d->digit, end = p + KEPT; p < end; ++p)
        *p = p[drop];
    d->count = KEPT;
    d->exponent += drop;
}

/* The digits of the finite value whose exponent field is e, most
   significant first, without trailing zeros; a zero has none. */
static void expand(struct decimal *d, const unsigned char *bytes, int e)
{
    int i;
    unsigned char c;

    d->count = 0;
    d->exponent = 0;
    d->sticky = 0;
    multiply_add(d, 256, (bytes[1] & 0x7f) | (e ? 0x80 : 0));  /* the hidden bit, but in a subnormal */
    if (!e)
        e = 1;
    multiply_add(d, 256, bytes[2]);
    multiply_add(d, 256, bytes[3]);
    for (e -= 150; e >= 12; e -= 12)
        multiply_add(d, 4096, 0);
    if (e > 0)
        multiply_add(d, 1 << e, 0);
    for (; e <= -5; e += 5) {
        multiply_add(d, 3125, 0);
        d->exponent -= 5;
    }
    if (e < 0) {
        multiply_add(d, five_powers[-e], 0);
        d->exponent += e;
    }
    d->point = d->count + d->exponent;
    for (i = 0; i < d->count / 2; ++i) {
        c = d->digit[i];
        d->digit[i] = d->digit[d->count - 1 - i];
        d->digit[d->count - 1 - i] = c;
    }
    while (d->count && !d->digit[d->count - 1])
        --d->count;
    if (!d->count)
        d->point = 1;
}

/* Keeps n significant digits, rounded to the nearest, a tie to even; n
   below 0 leaves less than a tenth of the last place kept: zero. */
static void round_digits(struct decimal *d, int n)
{
    int i;
    int up;

    if (n >= d->count)
        return;
    if (n < 0) {
        d->count = 0;
        return;
    }
    up = d->digit[n] > 5;
    if (d->digit[n] == 5) {
        up = d->sticky || (n > 0 && (d->digit[n - 1] & 1));
        for (i = n + 1; i < d->count; ++i)
            if (d->digit[i])
                up = 1;
    }
    d->count = n;
    if (up) {
        for (i = n - 1; i >= 0 && d->digit[i] == 9; --i)
            d->digit[i] = 0;
        if (i < 0) {
            d->digit[0] = 1;
            d->count = 1;
            ++d->point;
        } else {
            ++d->digit[i];
        }
    }
    while (d->count && !d->digit[d->count - 1])
        --d->count;
}

/* The digit at index i (0: the first significant one); 0 before it and
   after the last one held. */
static int digit_at(struct decimal *d, int i)
{
    return i >= 0 && i < d->count ? d->digit[i] : 0;
}

static void put_digits(struct decimal *d, int from, int n)
{
    while (n-- > 0)
        put('0' + digit_at(d, from++));
}

/* How one floating value is written. */
struct style {
    char exponential;  /* d.ddde+xx, else ddd.ddd */
    char upper;
    int precision;     /* the digits after the point */
};

/* The characters the value takes in the style (the exponent of a float
   has two digits: its range is 1e-45 to 3.4e38). */
static int float_length(struct spec *f, struct decimal *d, struct style *s)
{
    int n = s->precision || f->alternate ? 1 + s->precision : 0;

    if (s->exponential)
        return 1 + n + 4;
    return (d->point > 0 ? d->point : 1) + n;
}

static void put_float_body(struct spec *f, struct decimal *d, struct style *s)
{
    int x = d->count ? d->point - 1 : 0;

    if (s->exponential) {
        put('0' + digit_at(d, 0));
        if (s->precision || f->alternate) {
            put('.');
            put_digits(d, 1, s->precision);
        }
        put(s->upper ? 'E' : 'e');
        put(x < 0 ? '-' : '+');
        if (x < 0)
            x = -x;
        put('0' + x / 10);
        put('0' + x % 10);
        return;
    }
    if (d->point > 0)
        put_digits(d, 0, d->point);
    else
        put('0');
    if (s->precision || f->alternate) {
        put('.');
        put_digits(d, d->point, s->precision);
    }
}

/* %e %f %g: rounds the digits as the conversion asks and chooses the style. */
static void float_style(struct spec *f, struct decimal *d, int conversion, struct style *s)
{
    int p = f->precision < 0 ? 6 : f->precision;
    int x;

    s->upper = conversion == 'E' || conversion == 'G';
    s->exponential = conversion == 'e' || conversion == 'E';
    s->precision = p;
    if (conversion == 'f') {
        round_digits(d, d->point + p);
        return;
    }
    if (s->exponential) {
        round_digits(d, p + 1);
        return;
    }
    if (p == 0)
        p = 1;
    round_digits(d, p);
    x = d->count ? d->point - 1 : 0;
    s->exponential = x < -4 || x >= p;
    s->precision = s->exponential ? p - 1 : p - 1 - x;
    if (!f->alternate) {  /* without #, %g drops the trailing zeros */
        x = s->exponential ? d->count - 1 : d->count - d->point;
        if (x < s->precision)
            s->precision = x > 0 ? x : 0;
    }
}

/* One floating argument: its 4 bytes, most significant first. */
static void put_float(struct spec *f, const unsigned char *bytes, int conversion)
{
    struct decimal d;
    struct style s;
    char prefix = bytes[0] & 0x80 ? '-' : f->sign;
    int e = ((bytes[0] & 0x7f) << 1) | (bytes[1] >> 7);
    int pad;

    if (e == 255) {  /* infinity or NaN: letters, padded with spaces */
        int nan = (bytes[1] & 0x7f) || bytes[2] || bytes[3];
        const char *text = conversion == 'E' || conversion == 'G' ? (nan ? "NAN" : "INF") : (nan ? "nan" : "inf");

        f->zero = 0;
        put_field(f, &prefix, prefix != 0, 0, text, 3);
        return;
    }
    expand(&d, bytes, e);
    float_style(f, &d, conversion, &s);
    pad = f->width - (prefix != 0) - float_length(f, &d, &s);
    if (!f->left && !f->zero)
        put_repeated(' ', pad);
    if (prefix)
        put(prefix);
    if (!f->left && f->zero)
        put_repeated('0', pad);
    put_float_body(f, &d, &s);
    if (f->left)
        put_repeated(' ', pad);
}
#else
/* The bytes of a double, most significant first. */
static void put_double_bytes(struct spec *f, const unsigned char *bytes)
{
    char text[2 * sizeof(double)];
    int i;

    for (i = 0; i < (int)sizeof(double); ++i) {
        text[2 * i] = digits_lower[bytes[i] >> 4];
        text[2 * i + 1] = digits_lower[bytes[i] & 15];
    }
    put_field(f, "0x", 2, 0, text, sizeof text);
}
#endif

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
    int negative;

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
    for (; *s == 'h' || *s == 'l' || *s == 'L'; ++s)
        if (*s == 'l')
            wide = 1;
    switch (*s) {
    case 'd':
    case 'i': {
        number n = signed_argument(ap, wide, &negative);

        put_integer(&f, n, 10, *s, negative);
        break;
    }
    case 'u': put_integer(&f, unsigned_argument(ap, wide), 10, 'u', 0); break;
    case 'o': put_integer(&f, unsigned_argument(ap, wide), 8, 'o', 0); break;
    case 'x':
    case 'X': put_integer(&f, unsigned_argument(ap, wide), 16, *s, 0); break;
    case 'p': put_integer(&f, (unsigned)va_arg(*ap, void *), 16, 'p', 0); break;
    case 'c': {
        char c = va_arg(*ap, int);
        f.zero = 0;
        put_field(&f, "", 0, 0, &c, 1);
        break;
    }
    case 's': put_string(&f, va_arg(*ap, char *)); break;
    case 'n':
#ifdef __LONG32__
        if (wide) {
            *va_arg(*ap, long *) = __format_count;
            break;
        }
#endif
        *va_arg(*ap, int *) = __format_count;
        break;
    case 'e':
    case 'f':
    case 'g':
    case 'E':
    case 'G':
#ifdef __FORMAT_FLOAT
        put_float(&f, (unsigned char *)*ap, *s);
#else
        put_double_bytes(&f, (unsigned char *)*ap);
#endif
        *ap += sizeof(double);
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
