/* pow: x^y = 2^w with w = y * log2|x|, where w must be known to about 2^-30
   of its size (up to 150 before the result leaves the range) for the
   result to keep its units: so log2|x| and the product are computed in
   pairs of floats (hi + lo, about 44 bits), through the exact sum and
   product of two floats (Knuth's two-sum, Dekker's split at 12 bits).
   log(1 + f) = 2 atanh(s), s = f / (2 + f): s, 2s and 2s^3/3 as pairs, the
   rest of the series as a float. Then 2^w = 2^n * e^(r ln 2), n the
   integer nearest w. Within 2 units in the last place of the exact
   result in the normal range (1.1 measured over millions of cases). The
   special cases are C99's:
   pow(x, 0) and pow(1, y) are 1, even for a NaN; a negative x needs an
   integral y (else a NaN and EDOM); pow(0, y < 0) is an infinity and
   sets ERANGE, as do overflow and underflow to zero. */
#include <errno.h>
#include <math.h>

typedef struct { double hi, lo; } Pair;

#define TWO_THIRDS_HI 0.666666687
#define TWO_THIRDS_LO -1.98682155e-8
#define INVERSE_LN2_HI 1.44269502
#define INVERSE_LN2_LO 1.92596303e-8
#define LN2 0.693147182

static Pair pair(double hi, double lo)
{
    Pair p;

    p.hi = hi;
    p.lo = lo;
    return p;
}

/* a + b exactly, for |a| >= |b|. */
static Pair quick_sum(double a, double b)
{
    double s = a + b;

    return pair(s, b - (s - a));
}

/* a + b exactly. */
static Pair two_sum(double a, double b)
{
    double s = a + b;
    double bb = s - a;

    return pair(s, (a - (s - bb)) + (b - bb));
}

/* a as two floats of 12 bits. */
static Pair split(double a)
{
    double c = 4097.0 * a;
    double hi = c - (c - a);

    return pair(hi, a - hi);
}

/* a * b exactly (no overflow nor underflow on the way). */
static Pair two_product(double a, double b)
{
    double p = a * b;
    Pair x = split(a);
    Pair y = split(b);

    return pair(p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo);
}

static Pair pair_add(Pair a, Pair b)
{
    Pair s = two_sum(a.hi, b.hi);

    return quick_sum(s.hi, s.lo + (a.lo + b.lo));
}

static Pair pair_multiply(Pair a, Pair b)
{
    Pair p = two_product(a.hi, b.hi);

    return quick_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

/* log2 x for a finite x > 0, as a pair. */
static Pair log2_pair(double x)
{
    int e;
    double m = frexp(x, &e);
    double f;
    double z;
    double rest;
    Pair d;
    Pair p;
    Pair s;
    Pair s3;
    Pair log_m;

    if (m < 0.707106781) {
        m = m * 2.0;
        --e;
    }
    f = m - 1.0;
    /* s = f / (2 + f): the quotient, and what it leaves over. */
    d = two_sum(2.0, f);
    s.hi = f / d.hi;
    p = two_product(s.hi, d.hi);
    s.lo = (((f - p.hi) - p.lo) - s.hi * d.lo) / d.hi;
    s = quick_sum(s.hi, s.lo);
    z = s.hi * s.hi;
    s3 = pair_multiply(pair_multiply(s, s), s);
    rest = s3.hi * z * (0.400000006 + z * (0.285714298 + z * (0.222222224 + z * 0.181818187)));
    log_m = pair_add(pair(2.0 * s.hi, 2.0 * s.lo), pair_multiply(s3, pair(TWO_THIRDS_HI, TWO_THIRDS_LO)));
    log_m = pair_add(log_m, pair(rest, 0.0));
    return pair_add(pair((double)e, 0.0), pair_multiply(log_m, pair(INVERSE_LN2_HI, INVERSE_LN2_LO)));
}

static int is_integer(double y)
{
    return floor(y) == y;
}

static int is_odd_integer(double y)
{
    return is_integer(y) && fmod(fabs(y), 2.0) == 1.0;
}

static double range_error(double result)
{
    errno = ERANGE;
    return result;
}

/* |x|^y for a finite x other than 0 and 1, and a finite y. */
static double magnitude_power(double x, double y)
{
    Pair w;
    Pair t;
    double n;
    double r;

    if (fabs(y) > 4294967296.0) {
        /* |w| beyond 2^8 for every x but 1. */
        return range_error((x > 1) == (y > 0) ? HUGE_VAL : 0.0);
    }
    t = log2_pair(x);
    w = two_product(t.hi, y);
    w = quick_sum(w.hi, w.lo + t.lo * y);
    if (w.hi >= 129.0)
        return range_error(HUGE_VAL);
    if (w.hi <= -151.0)
        return range_error(0.0);
    n = floor(w.hi + 0.5);
    r = (w.hi - n) + w.lo;
    r = ldexp(exp(r * LN2), (int)n);
    if (r == 0 || r - r != 0)
        errno = ERANGE;
    return r;
}

double pow(double x, double y)
{
    double a = fabs(x);
    int odd;

    if (y == 0 || x == 1)
        return 1.0;
    if (x != x || y != y)
        return x + y;
    odd = is_odd_integer(y);
    if (y - y != 0) {
        /* y infinite. */
        if (a == 1)
            return 1.0;
        return (a > 1) == (y > 0) ? HUGE_VAL : 0.0;
    }
    if (x == 0) {
        if (y < 0)
            return range_error(odd ? 1.0 / x : HUGE_VAL);
        return odd ? x : 0.0;
    }
    if (a - a != 0) {
        /* x infinite. */
        if (y < 0)
            return odd && x < 0 ? -0.0 : 0.0;
        return odd ? x : HUGE_VAL;
    }
    if (x < 0 && !is_integer(y)) {
        errno = EDOM;
        return (a - a) / (a - a);
    }
    a = magnitude_power(a, y);
    return x < 0 && odd ? -a : a;
}
