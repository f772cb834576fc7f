/* asin, acos: as the angle of the point (sqrt(1 - x^2), x), where
   (1 - x)(1 + x) is 1 - x^2 without the loss near |x| = 1 (1 - x is exact
   there). Within 3 units in the last place of the exact results. |x| > 1
   gives a NaN and sets errno to EDOM. */
#include <errno.h>
#include <math.h>

/* sqrt(1 - x^2), or -1 with EDOM when |x| > 1. */
static double cosine_of(double x)
{
    if (fabs(x) > 1) {
        errno = EDOM;
        return -1.0;
    }
    return sqrt((1.0 - x) * (1.0 + x));
}

double asin(double x)
{
    double c;

    if (x != x)
        return x;
    c = cosine_of(x);
    if (c < 0)
        return (c - c) / (c - c) + (x - x) / (x - x);
    return atan2(x, c);
}

double acos(double x)
{
    double c;

    if (x != x)
        return x;
    c = cosine_of(x);
    if (c < 0)
        return (c - c) / (c - c) + (x - x) / (x - x);
    return atan2(c, x);
}
