/* fmod: the remainder by long division in floating arithmetic, where every
   step is exact. t runs from |y| scaled to |x|'s exponent down to |y|,
   halving (exact: it stays at least |y|); r >= t means r < 2t, and then
   r - t is exact (the operands are within a factor of two). */
#include <errno.h>
#include <math.h>

static int exponent_of(double x)
{
    int e;

    frexp(x, &e);
    return e;
}

double fmod(double x, double y)
{
    double r = fabs(x);
    double t = fabs(y);
    double a = t;

    if (x != x || y != y)
        return x + y;
    if (t == 0 || r - r != 0) {
        /* y zero or x infinite: a domain error. */
        errno = EDOM;
        return (x - x) / (x - x);
    }
    if (r < t)
        return x;
    t = ldexp(t, exponent_of(r) - exponent_of(t));
    if (t > r)
        t = t * 0.5;
    while (t >= a) {
        if (r >= t)
            r = r - t;
        if (t == a)
            break;
        t = t * 0.5;
    }
    return x < 0 ? -r : r;
}
