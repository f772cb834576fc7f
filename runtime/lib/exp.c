/* exp: x = n * ln 2 + r with |r| <= ln 2 / 2, e^x = 2^n * (1 + p(r)), p
   the Taylor series of e^r - 1 to r^7 (the next term is below a tenth of
   a unit). ln 2 is split so that n * its first part (16 bits) is exact and
   x - n * that too. Within 1 unit in the last place of the exact result in
   the normal range; a subnormal result is rounded twice, so may be off by
   one more. Overflow gives HUGE_VAL and a result below the subnormals 0,
   both setting errno to ERANGE. */
#include <errno.h>
#include <math.h>

#define LN2_HI 0.693145752
#define LN2_LO 1.42860677e-6
#define INVERSE_LN2 1.44269502

double exp(double x)
{
    double n;
    double r;
    double p;

    if (x != x)
        return x;
    if (x > 89.0) {
        if (x - x == 0)
            errno = ERANGE;
        return HUGE_VAL;
    }
    if (x < -104.0) {
        if (x - x == 0)
            errno = ERANGE;
        return 0.0;
    }
    n = floor(x * INVERSE_LN2 + 0.5);
    r = (x - n * LN2_HI) - n * LN2_LO;
    p = r + r * r * (0.5 + r * (0.166666672 + r * (0.0416666679 + r * (0.00833333377 + r * (0.00138888892 + r * 0.000198412701)))));
    return ldexp(1.0 + p, (int)n);
}
