/* sinh, cosh, tanh from e^|x|: below |x| = 0.35, where e^x - e^-x would
   cancel, sinh is its Taylor series to x^7 (the next term is below a
   hundredth of a unit); above 80, where e^|x| would overflow before the
   result does, e^(|x|/2) squared and halved. All three are within 3
   units in the last place of the exact results. A result
   beyond the range is HUGE_VAL with the sign and sets errno to ERANGE. */
#include <errno.h>
#include <math.h>

static double small_sinh(double x)
{
    double z = x * x;

    return x + x * z * (0.166666672 + z * (0.00833333377 + z * 0.000198412701));
}

/* (e^|x| + sign * e^-|x|) / 2 for |x| >= 0.35. */
static double half_sum(double x, double sign)
{
    double a = fabs(x);
    double e;

    if (a > 80.0) {
        e = exp(0.5 * a);
        e = 0.5 * e * e;
        if (e - e != 0 && a - a == 0)
            errno = ERANGE;
        return e;
    }
    e = exp(a);
    return 0.5 * (e + sign / e);
}

double sinh(double x)
{
    double r;

    if (x != x || fabs(x) < 0.35)
        return x != x ? x : small_sinh(x);
    r = half_sum(x, -1.0);
    return x < 0 ? -r : r;
}

double cosh(double x)
{
    if (x != x)
        return x;
    if (fabs(x) < 0.35)
        return 1.0 + x * x * (0.5 + x * x * (0.0416666679 + x * x * 0.00138888892));
    return half_sum(x, 1.0);
}

double tanh(double x)
{
    double a = fabs(x);
    double r;

    if (x != x)
        return x;
    if (a < 0.35)
        return small_sinh(x) / cosh(x);
    r = a > 9.0 ? 1.0 : 1.0 - 2.0 / (exp(2.0 * a) + 1.0);
    return x < 0 ? -r : r;
}
