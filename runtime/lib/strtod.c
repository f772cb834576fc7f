/* strtod: the number at the start of s, correctly rounded to the nearest
   float (ties to even) when it has at most 19 significant digits. Longer
   numbers keep 19, and a digit 1 after them when any dropped one is not
   zero: that can round differently from the exact value only when it lies
   within 10^-19 of it relative to a halfway point, and then by one unit in
   the last place. Reads white space, a sign, then "inf", "infinity",
   "nan" or "nan(chars)" (any case), decimal digits with an optional point
   and an exponent (e or E, a sign, digits), or "0x" and hexadecimal digits
   with a binary exponent (p or P; exact up to 16 digits). *end points
   after what was read, or is s when there is no number. A magnitude too
   large gives HUGE_VAL with the sign, and one that rounds below FLT_MIN
   and is not exact a subnormal or zero; both set errno to ERANGE.

   The digits D and the exponent E give D * 10^E = N / M * 2^k, a
   fraction of integers (one of them a power of five), exact; the long
   division N / M, one bit at a time, gives the bits of the result and the
   remainder whether more follow. The integers are little-endian arrays of
   bytes, so that every step fits int. */
#include <ctype.h>
#include <errno.h>
#include <math.h>
#include <stdlib.h>

#define BYTES 32 /* 256 bits: 5^65, the largest divisor, has 151 */
#define KEPT_DIGITS 19

/* Bytes from b[size] on are zero. */
typedef struct { unsigned char b[BYTES]; int size; } Big;

typedef struct {
    Big n;
    unsigned base; /* 10, or 16 after "0x" */
    int digits;    /* significant digits in n */
    int exponent;  /* the exponent of n's last digit: of 10, or of 2 in hex */
    int sticky;    /* a nonzero digit was dropped */
} Decimal;

static void big_set(Big *a, unsigned v)
{
    int i;

    for (i = 0; i < BYTES; ++i)
        a->b[i] = 0;
    a->b[0] = (unsigned char)v;
    a->size = 1;
}

/* a = a * by + add, by and add below 256. */
static void big_mul_add(Big *a, unsigned by, unsigned add)
{
    unsigned carry = add;
    unsigned t;
    int i;

    for (i = 0; i < a->size; ++i) {
        t = a->b[i] * by + carry;
        a->b[i] = (unsigned char)t;
        carry = t >> 8;
    }
    if (carry != 0 && a->size < BYTES)
        a->b[a->size++] = (unsigned char)carry;
}

static int big_bits(const Big *a)
{
    int i = a->size - 1;
    int bits;
    unsigned v;

    while (i >= 0 && a->b[i] == 0)
        --i;
    if (i < 0)
        return 0;
    bits = i * 8;
    for (v = a->b[i]; v != 0; v >>= 1)
        ++bits;
    return bits;
}

/* a = 2a: the step of the long division, so written for speed. */
static void big_double(Big *a)
{
    unsigned char *p = a->b;
    int n = a->size;
    unsigned t;
    unsigned carry = 0;

    while (n-- > 0) {
        t = (unsigned)*p << 1 | carry;
        *p++ = (unsigned char)t;
        carry = t >> 8;
    }
    if (carry != 0 && a->size < BYTES)
        a->b[a->size++] = 1;
}

static void big_shift_left(Big *a, int count)
{
    int bytes = count / 8;
    int i;

    if (a->size + bytes > BYTES)
        bytes = BYTES - a->size;
    if (bytes > 0) {
        for (i = a->size + bytes - 1; i >= bytes; --i)
            a->b[i] = a->b[i - bytes];
        for (; i >= 0; --i)
            a->b[i] = 0;
        a->size += bytes;
    }
    for (count %= 8; count > 0; --count)
        big_double(a);
}

static int big_compare(const Big *a, const Big *b)
{
    int n = a->size > b->size ? a->size : b->size;
    const unsigned char *p = a->b + n;
    const unsigned char *q = b->b + n;

    while (n-- > 0)
        if (*--p != *--q)
            return *p < *q ? -1 : 1;
    return 0;
}

/* a -= b, where a >= b. */
static void big_subtract(Big *a, const Big *b)
{
    unsigned char *p = a->b;
    const unsigned char *q = b->b;
    unsigned borrow = 0;
    unsigned t;
    int n = b->size;

    while (n-- > 0) {
        t = *p - *q++ - borrow;
        *p++ = (unsigned char)t;
        borrow = t >> 8 & 1;
    }
    while (borrow != 0 && p < a->b + a->size)
        borrow = (*p)-- == 0;
}

static int big_is_zero(const Big *a)
{
    return big_bits(a) == 0;
}

static int same_word(const char *p, const char *lower)
{
    while (*lower != 0)
        if (tolower((unsigned char)*p++) != *lower++)
            return 0;
    return 1;
}

static int digit_value(int c, unsigned base)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (base == 16 && isxdigit(c))
        return tolower(c) - 'a' + 10;
    return -1;
}

/* A hexadecimal digit moves the point by 4 bits. */
static void take_digit(Decimal *d, int digit, int before_point)
{
    int step = d->base == 16 ? 4 : 1;

    if (d->digits == 0 && digit == 0) {
        if (!before_point)
            d->exponent -= step;
        return;
    }
    if (d->digits < (d->base == 16 ? 16 : KEPT_DIGITS)) {
        big_mul_add(&d->n, d->base, (unsigned)digit);
        ++d->digits;
        if (!before_point)
            d->exponent -= step;
    } else {
        if (digit != 0)
            d->sticky = 1;
        if (before_point && d->exponent < 20000)
            d->exponent += step;
    }
}

/* The digits, the point and the exponent (e, or p in hex); returns where
   they end, or 0 when there is no digit. */
static const char *read_decimal(const char *p, Decimal *d)
{
    int any = 0;
    int before_point = 1;
    int e = 0;
    int negative = 0;
    const char *q;

    for (;; ++p) {
        if (digit_value((unsigned char)*p, d->base) >= 0) {
            any = 1;
            if (d->exponent > -20000)
                take_digit(d, digit_value((unsigned char)*p, d->base), before_point);
        } else if (*p == '.' && before_point) {
            before_point = 0;
        } else {
            break;
        }
    }
    if (!any)
        return 0;
    if (tolower((unsigned char)*p) == (d->base == 16 ? 'p' : 'e')) {
        q = p + 1;
        if (*q == '+' || *q == '-')
            negative = *q++ == '-';
        if (isdigit((unsigned char)*q)) {
            for (; isdigit((unsigned char)*q); ++q)
                if (e < 1000)
                    e = e * 10 + (*q - '0');
            d->exponent += negative ? -e : e;
            p = q;
        }
    }
    return p;
}

/* The float of the given sign and bits (high word, low word). */
static double make_float(int negative, unsigned hi, unsigned lo)
{
    union { double f; unsigned w[2]; } u;

    u.w[0] = hi | (negative ? 0x8000 : 0);
    u.w[1] = lo;
    return u.f;
}

/* An infinity or a zero of the sign, out of range. */
static double range_error(int negative, unsigned hi)
{
    errno = ERANGE;
    return make_float(negative, hi, 0);
}

/* 5^count (count of 1 to 3): the factors of to_fraction's steps. */
static unsigned power_of_five(int count)
{
    return count >= 3 ? 125 : count == 2 ? 25 : 5;
}

/* Makes D * 10^E = D * 5^E * 2^E the fraction N / M * 2^shift with
   M <= N < 2M (N in d->n) and returns shift. The powers of five go by
   125 while three steps are left: every product still fits int. */
static int to_fraction(Decimal *d, Big *m)
{
    int shift;
    int i;

    big_set(m, 1);
    for (i = d->exponent; i > 0; i -= 3)
        big_mul_add(&d->n, power_of_five(i), 0);
    for (i = -d->exponent; i > 0; i -= 3)
        big_mul_add(m, power_of_five(i), 0);
    shift = d->exponent + big_bits(&d->n) - big_bits(m);
    if (shift < d->exponent)
        big_shift_left(&d->n, d->exponent - shift);
    else
        big_shift_left(m, shift - d->exponent);
    if (big_compare(&d->n, m) < 0) {
        big_double(&d->n);
        --shift;
    }
    return shift;
}

/* N / M * 2^shift rounded to a float: 24 bits, fewer below the normal
   range (the subnormals have the exponent of 2^-149 for their last bit),
   and one more that rounds, with the remainder telling whether more
   follow. */
static double round_quotient(Big *n, const Big *m, int shift, int negative)
{
    int precision;
    int i;
    unsigned hi = 0;
    unsigned lo = 0;
    unsigned round;
    int inexact;

    if (shift > 127)
        return range_error(negative, 0x7F80);
    precision = shift >= -126 ? 24 : shift + 150;
    if (precision < 0)
        return range_error(negative, 0);
    for (i = 0; i <= precision; ++i) {
        hi = hi << 1 | lo >> 15;
        lo <<= 1;
        if (big_compare(n, m) >= 0) {
            big_subtract(n, m);
            lo |= 1;
        }
        big_double(n);
    }
    round = lo & 1;
    lo = lo >> 1 | hi << 15;
    hi >>= 1;
    inexact = round || !big_is_zero(n);
    if (round && (!big_is_zero(n) || (lo & 1))) {
        if (++lo == 0)
            ++hi;
    }
    if (shift < -126) {
        /* Below the normal range after rounding, and not exact. */
        if (hi < 0x80 && inexact)
            errno = ERANGE;
        return make_float(negative, hi, lo);
    }
    /* The hidden bit in hi adds one to the exponent field. */
    hi += (unsigned)(shift + 126) << 7;
    if (hi >= 0x7F80)
        return range_error(negative, 0x7F80);
    return make_float(negative, hi, lo);
}

/* D * 10^E (or D * 2^E in hex) rounded; sets errno when out of range. */
static double convert(Decimal *d, int negative)
{
    Big m;
    int binary = 0;

    if (d->sticky) {
        big_mul_add(&d->n, d->base, 1);
        ++d->digits;
        d->exponent -= d->base == 16 ? 4 : 1;
    }
    if (d->digits == 0)
        return make_float(negative, 0, 0);
    if (d->base == 16) {
        binary = d->exponent;
        d->exponent = 0;
    } else if (d->exponent + d->digits - 1 >= 39) {
        return range_error(negative, 0x7F80);
    } else if (d->exponent + d->digits <= -46) {
        return range_error(negative, 0);
    }
    return round_quotient(&d->n, &m, to_fraction(d, &m) + binary, negative);
}

double strtod(const char *s, char **end)
{
    const char *p = s;
    const char *after;
    int negative = 0;
    Decimal d;

    while (isspace((unsigned char)*p))
        ++p;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    if (same_word(p, "inf")) {
        p += same_word(p, "infinity") ? 8 : 3;
        if (end)
            *end = (char *)p;
        return make_float(negative, 0x7F80, 0);
    }
    if (same_word(p, "nan")) {
        p += 3;
        if (*p == '(') {
            for (after = p + 1; isalnum((unsigned char)*after) || *after == '_'; ++after)
                ;
            if (*after == ')')
                p = after + 1;
        }
        if (end)
            *end = (char *)p;
        return make_float(negative, 0x7FC0, 0);
    }
    big_set(&d.n, 0);
    d.base = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')
        && (isxdigit((unsigned char)p[2]) || (p[2] == '.' && isxdigit((unsigned char)p[3])))) {
        d.base = 16;
        p += 2;
    }
    d.digits = 0;
    d.exponent = 0;
    d.sticky = 0;
    after = read_decimal(p, &d);
    if (after == 0) {
        if (end)
            *end = (char *)s;
        return 0;
    }
    if (end)
        *end = (char *)after;
    return convert(&d, negative);
}
