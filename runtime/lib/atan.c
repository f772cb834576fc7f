/* atan, atan2: |x| brought below 0.4375 by atan(x) = atan(c) + atan((x - c)
   / (1 + c x)) for c = 1/2, 1, 3/2 or infinity (as -1/x), then the Taylor
   series to t^21 (the next term is below a hundredth of a unit). atan(c)
   is kept in two parts, the second added before the first. atan is within
   1 unit in the last place of the exact result, atan2 within 2 (the
   quotient y / x rounds first). */
#include <math.h>

static const double atan_hi[] = { 0.463647604, 0.785398185, 0.982793748, 1.57079637 };
static const double atan_lo[] = { 5.01215869e-9, -2.18556941e-8, -2.51314241e-8, -4.37113883e-8 };

#define PI_HI 3.14159274
#define PI_LO -8.74227766e-8

/* The series' t * (t^2/3 - t^4/5 + ...), which atan(t) is t less. */
static double series(double t)
{
    double z = t * t;

    return t * z * (0.333333343 - z * (0.200000003 - z * (0.142857149 - z * (0.111111112 - z * (0.0909090936
        - z * (0.0769230798 - z * (0.0666666701 - z * (0.0588235296 - z * (0.0526315793 - z * 0.0476190485)))))))));
}

static int sign_bit(double x)
{
    union { double f; unsigned w[2]; } u;

    u.f = x;
    return (u.w[0] & 0x8000) != 0;
}

double atan(double x)
{
    double t = fabs(x);
    double r;
    int id;

    if (x != x)
        return x;
    if (t > 2.4375) {
        id = 3;
        t = -1.0 / t;
    } else if (t >= 1.1875) {
        id = 2;
        t = (t - 1.5) / (1.0 + 1.5 * t);
    } else if (t >= 0.6875) {
        id = 1;
        t = (t - 1.0) / (t + 1.0);
    } else if (t >= 0.4375) {
        id = 0;
        t = (2.0 * t - 1.0) / (2.0 + t);
    } else {
        id = -1;
    }
    if (id < 0)
        r = t < 0.000244140625 ? t : t - series(t); /* atan t is t below 2^-12 */
    else
        r = atan_hi[id] - ((series(t) - atan_lo[id]) - t);
    return sign_bit(x) ? -r : r;
}

/* The angle of the point (x, y), from -pi to pi; the signs of zeros and
   the infinities choose as IEEE says. */
double atan2(double y, double x)
{
    double a;
    int x_infinite = x - x != 0;
    int y_infinite = y - y != 0;

    if (x != x || y != y)
        return x + y;
    if (y == 0) {
        if (!sign_bit(x))
            return y;
        a = PI_HI;
    } else if (x == 0) {
        a = atan_hi[3];
    } else if (x_infinite) {
        if (y_infinite)
            a = sign_bit(x) ? 2.3561945 : atan_hi[1];
        else
            a = sign_bit(x) ? PI_HI : 0.0;
    } else if (y_infinite) {
        a = atan_hi[3];
    } else {
        a = atan(fabs(y / x));
        if (sign_bit(x))
            a = PI_HI - (a - PI_LO);
    }
    return sign_bit(y) ? -a : a;
}
