/* ldexp: the exponent of x's fraction moved by n. A result in the normal
   range takes the new exponent as it is (exact); a smaller one is made
   normal 2^100 too large and multiplied by 2^-100, so that the one rounding
   is the multiplication's. */
#include <errno.h>
#include <math.h>

double ldexp(double x, int n)
{
    union { double f; unsigned w[2]; } u;
    int e;

    u.f = x;
    if ((u.w[0] & 0x7F80) == 0x7F80 || x == 0)
        return x;
    u.f = frexp(x, &e);
    /* Past these bounds every x overflows or vanishes; the bound keeps the
       sum in an int. */
    if (n > 300)
        n = 300;
    if (n < -300)
        n = -300;
    e += n;
    if (e > 128) {
        errno = ERANGE;
        return x < 0 ? -HUGE_VAL : HUGE_VAL;
    }
    if (e < -200)
        return u.f * 0.0;
    if (e >= -125) {
        u.w[0] = (u.w[0] & 0x807F) | (unsigned)(e + 126) << 7;
        return u.f;
    }
    u.w[0] = (u.w[0] & 0x807F) | (unsigned)(e + 226) << 7;
    {
        union { double f; unsigned w[2]; } tiny;
        tiny.w[0] = 27 << 7; /* 2^-100 */
        tiny.w[1] = 0;
        return u.f * tiny.f;
    }
}
