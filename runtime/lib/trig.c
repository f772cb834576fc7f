/* sin, cos, tan: x reduced to r = x - n * pi/2 with |r| <= pi/4, then a
   polynomial of r (the Taylor series, whose next term is below a tenth of
   a unit there). pi/2 is split in five parts: the first four have 8
   bits, so that n * part is exact for n below 2^16, and the differences
   are of numbers close to each other, mostly exact too (r is within 1.5
   units of the exact reduction); the fifth carries the rest. So within
   |x| < 102943 (2^16 * pi/2) sin and cos are within 3 units in the last
   place of the exact results, tan within 5. A larger x is first taken
   modulo the float next to 2^14 * 2pi, which no longer follows the exact
   reduction: the result is in range but carries no accuracy. An infinity
   gives a NaN and sets errno to EDOM; a NaN gives itself. */
#include <errno.h>
#include <math.h>

#define PIO2_1 1.5703125
#define PIO2_2 0.000482559204
#define PIO2_3 1.2665987e-6
#define PIO2_4 9.89530236e-10
#define PIO2_5 2.56334407e-12
#define TWO_OVER_PI 0.636619747
#define FAR 102943.0
#define FAR_PERIOD 102943.711

/* r for x; *quadrant gets n mod 4. */
static double reduce(double x, int *quadrant)
{
    double n;

    *quadrant = 0;
    if (fabs(x) <= 0.785398163)
        return x;
    if (fabs(x) >= FAR)
        x = fmod(x, FAR_PERIOD);
    n = floor(x * TWO_OVER_PI + 0.5);
    *quadrant = (int)fmod(n, 4.0) & 3;
    return ((((x - n * PIO2_1) - n * PIO2_2) - n * PIO2_3) - n * PIO2_4) - n * PIO2_5;
}

static double sin_kernel(double r)
{
    double z = r * r;

    /* Below 2^-12 sin r is r to the unit (and keeps the sign of -0). */
    if (fabs(r) < 0.000244140625)
        return r;
    return r + r * z * (-1.66666672e-1 + z * (8.33333377e-3 + z * (-1.98412701e-4 + z * 2.75573188e-6)));
}

static double cos_kernel(double r)
{
    double z = r * r;

    return 1.0 - (0.5 * z - z * z * (4.16666679e-2 + z * (-1.38888892e-3 + z * (2.48015876e-5 + z * -2.755732e-7))));
}

/* The value of x that is no number: a NaN. */
static double domain(double x)
{
    errno = EDOM;
    return (x - x) / (x - x);
}

double sin(double x)
{
    int q;
    double r;

    if (x != x)
        return x;
    if (x - x != 0)
        return domain(x);
    r = reduce(x, &q);
    switch (q) {
    case 0: return sin_kernel(r);
    case 1: return cos_kernel(r);
    case 2: return -sin_kernel(r);
    default: return -cos_kernel(r);
    }
}

double cos(double x)
{
    int q;
    double r;

    if (x != x)
        return x;
    if (x - x != 0)
        return domain(x);
    r = reduce(x, &q);
    switch (q) {
    case 0: return cos_kernel(r);
    case 1: return -sin_kernel(r);
    case 2: return -cos_kernel(r);
    default: return sin_kernel(r);
    }
}

double tan(double x)
{
    int q;
    double r;

    if (x != x)
        return x;
    if (x - x != 0)
        return domain(x);
    r = reduce(x, &q);
    if (q & 1)
        return -cos_kernel(r) / sin_kernel(r);
    return sin_kernel(r) / cos_kernel(r);
}
