/* strtod: the number at the start of s, correctly rounded to the nearest
   float (ties to even) when it has at most 19 significant digits. Longer
   numbers keep 19, and a digit 1 after them when any dropped one is not
   zero: that can round differently from the exact value only when it lies
   within 10^-19 of it relative to a halfway point, and then by one unit in
   the last place. Reads white space, a sign, then "inf", "infinity",
   "nan" or "nan(chars)" (any case), or decimal digits with an optional
   point and an exponent (e or E, a sign, digits). *end points after what
   was read, or is s when there is no number. A magnitude too large gives
   HUGE_VAL with the sign, a nonzero one below FLT_MIN that cannot be kept
   exactly a subnormal or zero; both set errno to ERANGE.

   The digits D and the exponent E give D * 10^E = N / M as a fraction of
   integers (one of them a power of ten), exact; the long division N / M,
   one bit at a time, gives the bits of the result and the remainder
   whether more follow. The integers are little-endian arrays of bytes, so
   that every step fits int. */
#include <ctype.h>
#include <errno.h>
#include <math.h>
#include <stdlib.h>

#define BYTES 32 /* 256 bits: 10^65, the largest divisor, has 216 */
#define KEPT_DIGITS 19

typedef struct { unsigned char b[BYTES]; } Big;

typedef struct {
    Big n;
    int digits;   /* significant digits in n */
    int exponent; /* the decimal exponent of n's last digit */
    int sticky;   /* a nonzero digit was dropped */
} Decimal;

static void big_set(Big *a, unsigned v)
{
    int i;

    for (i = 0; i < BYTES; ++i)
        a->b[i] = 0;
    a->b[0] = (unsigned char)v;
}

/* a = a * by + add, by and add below 256. */
static void big_mul_add(Big *a, unsigned by, unsigned add)
{
    unsigned carry = add;
    unsigned t;
    int i;

    for (i = 0; i < BYTES; ++i) {
        t = a->b[i] * by + carry;
        a->b[i] = (unsigned char)t;
        carry = t >> 8;
    }
}

static int big_bits(const Big *a)
{
    int i = BYTES - 1;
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

static void big_shift_left(Big *a, int count)
{
    int bytes = count / 8;
    int bits = count % 8;
    int i;
    unsigned t;

    for (i = BYTES - 1; i >= 0; --i)
        a->b[i] = i >= bytes ? a->b[i - bytes] : 0;
    if (bits != 0) {
        for (i = BYTES - 1; i > 0; --i) {
            t = (unsigned)a->b[i] << bits | a->b[i - 1] >> (8 - bits);
            a->b[i] = (unsigned char)t;
        }
        a->b[0] = (unsigned char)(a->b[0] << bits);
    }
}

static int big_compare(const Big *a, const Big *b)
{
    int i;

    for (i = BYTES - 1; i >= 0; --i)
        if (a->b[i] != b->b[i])
            return a->b[i] < b->b[i] ? -1 : 1;
    return 0;
}

static void big_subtract(Big *a, const Big *b)
{
    unsigned borrow = 0;
    unsigned t;
    int i;

    for (i = 0; i < BYTES; ++i) {
        t = a->b[i] - b->b[i] - borrow;
        a->b[i] = (unsigned char)t;
        borrow = t >> 8 & 1;
    }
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

static void take_digit(Decimal *d, int digit, int before_point)
{
    if (d->digits == 0 && digit == 0) {
        if (!before_point)
            --d->exponent;
        return;
    }
    if (d->digits < KEPT_DIGITS) {
        big_mul_add(&d->n, 10, (unsigned)digit);
        ++d->digits;
        if (!before_point)
            --d->exponent;
    } else {
        if (digit != 0)
            d->sticky = 1;
        if (before_point && d->exponent < 20000)
            ++d->exponent;
    }
}

/* The digits, the point and the exponent; returns where they end, or 0
   when there is no digit. */
static const char *read_decimal(const char *p, Decimal *d)
{
    int any = 0;
    int before_point = 1;
    int e = 0;
    int negative = 0;
    const char *q;

    for (;; ++p) {
        if (isdigit((unsigned char)*p)) {
            any = 1;
            if (d->exponent > -20000)
                take_digit(d, *p - '0', before_point);
        } else if (*p == '.' && before_point) {
            before_point = 0;
        } else {
            break;
        }
    }
    if (!any)
        return 0;
    if (*p == 'e' || *p == 'E') {
        q = p + 1;
        if (*q == '+' || *q == '-')
            negative = *q++ == '-';
        if (isdigit((unsigned char)*q)) {
            for (; isdigit((unsigned char)*q); ++q)
                if (e < 10000)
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

/* D * 10^E rounded; sets errno when out of range. */
static double convert(Decimal *d, int negative)
{
    Big m;
    int shift;
    int precision;
    int i;
    unsigned hi = 0;
    unsigned lo = 0;
    unsigned round;

    if (d->sticky) {
        big_mul_add(&d->n, 10, 1);
        ++d->digits;
        --d->exponent;
    }
    if (d->digits == 0)
        return make_float(negative, 0, 0);
    if (d->exponent + d->digits - 1 >= 39) {
        errno = ERANGE;
        return make_float(negative, 0x7F80, 0);
    }
    if (d->exponent + d->digits <= -46) {
        errno = ERANGE;
        return make_float(negative, 0, 0);
    }
    big_set(&m, 1);
    for (i = d->exponent; i > 0; --i)
        big_mul_add(&d->n, 10, 0);
    for (i = d->exponent; i < 0; ++i)
        big_mul_add(&m, 10, 0);
    /* Scale N or M by a power of two until M <= N < 2M; the value is then
       N / M * 2^shift. */
    shift = big_bits(&d->n) - big_bits(&m);
    if (shift < 0)
        big_shift_left(&d->n, -shift);
    else
        big_shift_left(&m, shift);
    if (big_compare(&d->n, &m) < 0) {
        big_shift_left(&d->n, 1);
        --shift;
    }
    if (shift > 127) {
        errno = ERANGE;
        return make_float(negative, 0x7F80, 0);
    }
    /* Bits kept: 24, fewer below the normal range (the subnormals have
       the exponent of 2^-149 for their last bit). */
    precision = shift >= -126 ? 24 : shift + 150;
    if (precision < 0) {
        errno = ERANGE;
        return make_float(negative, 0, 0);
    }
    for (i = 0; i <= precision; ++i) {
        hi = hi << 1 | lo >> 15;
        lo <<= 1;
        if (big_compare(&d->n, &m) >= 0) {
            big_subtract(&d->n, &m);
            lo |= 1;
        }
        big_shift_left(&d->n, 1);
    }
    round = lo & 1;
    lo = lo >> 1 | hi << 15;
    hi >>= 1;
    if (shift < -126 && (round || !big_is_zero(&d->n)))
        errno = ERANGE;
    if (round && (!big_is_zero(&d->n) || (lo & 1))) {
        if (++lo == 0)
            ++hi;
    }
    if (shift >= -126) {
        /* The hidden bit in hi adds one to the exponent field. */
        hi += (unsigned)(shift + 126) << 7;
        if (hi >= 0x7F80) {
            errno = ERANGE;
            return make_float(negative, 0x7F80, 0);
        }
    }
    return make_float(negative, hi, lo);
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
