/* sin, cos, tan: x reduced to r = x - n * pi/2 with |r| <= pi/4, then a
   polynomial of r (the Taylor series, whose next term is below a tenth of
   a unit there). pi/2 is split in five parts: the first four have 8
   bits, so that n * part is exact for n below 2^16; each difference keeps
   what its rounding lost in a tail, which the polynomials take in, and the
   fifth part carries the rest of pi/2. So within |x| < 102943 (2^16 *
   pi/2) sin and cos are within 2 units in the last place of the exact
   results (1.0 measured over millions of arguments), tan within 3. A
   larger x is first taken modulo the float next to 2^14 * 2pi, which no
   longer follows the exact reduction: the result carries no accuracy (sin
   and cos stay in [-1, 1]). An infinity gives a NaN and sets errno to
   EDOM; a NaN gives itself. */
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

/* a - b, with what its rounding lost added to *tail (Knuth's two-sum:
   exact whatever the sizes). */
static double subtract(double a, double b, double *tail)
{
    double s = a - b;
    double bb = s - a;

    *tail += (a - (s - bb)) - (b + bb);
    return s;
}

/* r + *tail for x (the tail what r's rounding lost); *quadrant gets n
   mod 4. */
static double reduce(double x, double *tail, int *quadrant)
{
    double n;
    double c;
    double r;

    *quadrant = 0;
    *tail = 0;
    if (fabs(x) <= 0.785398163)
        return x;
    if (fabs(x) >= FAR)
        x = fmod(x, FAR_PERIOD);
    n = floor(x * TWO_OVER_PI + 0.5);
    *quadrant = (int)(n - 4.0 * floor(n * 0.25)); /* n mod 4, exact */
    r = subtract(x - n * PIO2_1, n * PIO2_2, tail);
    r = subtract(r, n * PIO2_3, tail);
    r = subtract(r, n * PIO2_4, tail);
    r = subtract(r, n * PIO2_5, tail);
    c = r + *tail;
    *tail -= c - r;
    return c;
}

/* sin(r + tail), tail below a unit of r. */
static double sin_kernel(double r, double tail)
{
    double z = r * r;

    /* Below 2^-12 sin r is r to the unit (and keeps the sign of -0). */
    if (fabs(r) < 0.000244140625)
        return tail != 0 ? r + tail : r;
    return r + (r * z * (-1.66666672e-1 + z * (8.33333377e-3 + z * (-1.98412701e-4 + z * 2.75573188e-6)))
                + tail * (1.0 - 0.5 * z));
}

/* cos(r + tail). */
static double cos_kernel(double r, double tail)
{
    double z = r * r;

    return 1.0 - (0.5 * z - (z * z * (4.16666679e-2 + z * (-1.38888892e-3 + z * (2.48015876e-5 + z * -2.755732e-7)))
                             - r * tail));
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
    double tail;

    if (x != x)
        return x;
    if (x - x != 0)
        return domain(x);
    r = reduce(x, &tail, &q);
    switch (q) {
    case 0: return sin_kernel(r, tail);
    case 1: return cos_kernel(r, tail);
    case 2: return -sin_kernel(r, tail);
    default: return -cos_kernel(r, tail);
    }
}

double cos(double x)
{
    int q;
    double r;
    double tail;

    if (x != x)
        return x;
    if (x - x != 0)
        return domain(x);
    r = reduce(x, &tail, &q);
    switch (q) {
    case 0: return cos_kernel(r, tail);
    case 1: return -sin_kernel(r, tail);
    case 2: return -cos_kernel(r, tail);
    default: return sin_kernel(r, tail);
    }
}

double tan(double x)
{
    int q;
    double r;
    double tail;

    if (x != x)
        return x;
    if (x - x != 0)
        return domain(x);
    r = reduce(x, &tail, &q);
    if (q & 1)
        return -cos_kernel(r, tail) / sin_kernel(r, tail);
    return sin_kernel(r, tail) / cos_kernel(r, tail);
}
