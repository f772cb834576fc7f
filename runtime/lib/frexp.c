/* frexp: the exponent read from the bits; a subnormal x is first scaled by
   2^24 (exact) so that its leading bit reaches the exponent field. */
#include <math.h>

double frexp(double x, int *exp)
{
    union { double f; unsigned w[2]; } u;
    int e;
    int scale = 0;

    u.f = x;
    e = (int)(u.w[0] >> 7 & 0xFF);
    if (e == 0xFF || x == 0) {
        *exp = 0;
        return x;
    }
    if (e == 0) {
        u.f = x * 16777216.0;
        e = (int)(u.w[0] >> 7 & 0xFF);
        scale = 24;
    }
    *exp = e - 126 - scale;
    u.w[0] = (u.w[0] & 0x807F) | 126 << 7;
    return u.f;
}
