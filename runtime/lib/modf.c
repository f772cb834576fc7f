/* modf: x cut into its integral part, by clearing the fraction's bits, and
   the rest, which x - whole gives exactly (they differ by less than a unit
   of their own exponent). Both parts keep the sign of x, a zero rest too. */
#include <math.h>

double modf(double x, double *whole)
{
    union { double f; unsigned w[2]; } u;
    int e;
    double rest;

    u.f = x;
    e = (int)(u.w[0] >> 7 & 0xFF) - 127;
    if (e >= 23) {
        /* Integral already, an infinity or a NaN. */
        *whole = x;
        if (e == 128 && ((u.w[0] & 0x7F) != 0 || u.w[1] != 0))
            return x;
        u.w[0] &= 0x8000;
        u.w[1] = 0;
        return u.f;
    }
    if (e < 0) {
        u.w[0] &= 0x8000;
        u.w[1] = 0;
    } else if (e >= 7) {
        u.w[1] &= ~(0xFFFFu >> (e - 7));
    } else {
        u.w[0] &= ~(0x7Fu >> e);
        u.w[1] = 0;
    }
    *whole = u.f;
    rest = x - u.f;
    if (rest == 0) {
        u.f = x;
        u.w[0] &= 0x8000;
        u.w[1] = 0;
        rest = u.f;
    }
    return rest;
}
