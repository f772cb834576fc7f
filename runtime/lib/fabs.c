/* fabs: x without its sign (a NaN's sign goes too). */
#include <math.h>

double fabs(double x)
{
    union { double f; unsigned w[2]; } u;

    u.f = x;
    u.w[0] &= 0x7FFF;
    return u.f;
}
