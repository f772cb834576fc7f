/* log, log10: x = 2^e * (1 + f) with sqrt(1/2) <= 1 + f < sqrt(2), and
   log(1 + f) = f - f^2/2 + s * (f^2/2 + R(s^2)) with s = f / (2 + f), R
   the series of 2s^2/3 + 2s^4/5 + ... (its terms fall fast: s^2 < 0.03),
   where f is exact and the correction small, so that the result is within
   1 unit in the last place (log10 within 2). ln 2 and log10(2) are split
   so that e times the first part (16 bits) is exact. log(0) is -HUGE_VAL
   and sets errno to ERANGE; a negative x gives a NaN and sets EDOM. */
#include <errno.h>
#include <math.h>

#define LN2_HI 0.693145752
#define LN2_LO 1.42860677e-6
#define LOG10_2_HI 0.301025391
#define LOG10_2_LO 4.60503907e-6
#define INVERSE_LN10 0.434294492

/* log(1 + f) for x, with x's exponent in *e; or x itself when x has no
   logarithm to compute (a NaN, an infinity, zero, negative). */
static double log_fraction(double x, int *e, int *special)
{
    double m;
    double f;
    double s;
    double z;
    double r;
    double half_square;

    *special = 1;
    if (x != x || x - x != 0) {
        if (x < 0) {
            errno = EDOM;
            return (x - x) / (x - x);
        }
        return x;
    }
    if (x <= 0) {
        if (x == 0) {
            errno = ERANGE;
            return -HUGE_VAL;
        }
        errno = EDOM;
        return (x - x) / (x - x);
    }
    *special = 0;
    m = frexp(x, e);
    if (m < 0.707106781) {
        m = m * 2.0;
        --*e;
    }
    f = m - 1.0;
    s = f / (2.0 + f);
    z = s * s;
    r = z * (0.666666687 + z * (0.400000006 + z * (0.285714298 + z * (0.222222224 + z * 0.181818187))));
    half_square = 0.5 * f * f;
    return f - (half_square - s * (half_square + r));
}

double log(double x)
{
    int e;
    int special;
    double y = log_fraction(x, &e, &special);

    if (special)
        return y;
    return e * LN2_HI + (y + e * LN2_LO);
}

double log10(double x)
{
    int e;
    int special;
    double y = log_fraction(x, &e, &special);

    if (special)
        return y;
    return e * LOG10_2_HI + (y * INVERSE_LN10 + e * LOG10_2_LO);
}
