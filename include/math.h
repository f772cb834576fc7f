/* math.h: functions of floating values. double is float here (IEEE single
   precision, 24 significant bits), so each function serves both names: the
   float-named forms (sqrtf, floorf ...) are the same functions. fabs,
   sqrt, floor, ceil, fmod, ldexp, frexp and modf give the exact result, or
   for sqrt the correctly rounded one; a NaN operand gives a NaN. sqrt of a
   negative number, and fmod by zero or of an infinity, give a NaN and set
   errno to EDOM; ldexp that overflows gives HUGE_VAL with the sign and
   sets errno to ERANGE. */
#ifndef _MATH_H
#define _MATH_H

/* Positive infinity, an object of the library (no constant of the
   language spells an infinity without a warning). */
extern const double __huge_val;
#define HUGE_VAL __huge_val

double fabs(double x);
double sqrt(double x);
double floor(double x);
double ceil(double x);
/* x - n * y for the integer n that keeps the sign of x and makes the
   result smaller than y in magnitude: always exact. */
double fmod(double x, double y);
/* x * 2^n, rounded once when the result is below the normal range. */
double ldexp(double x, int n);
/* The fraction f, 0.5 <= |f| < 1, with x = f * 2^*exp; 0, an infinity or
   a NaN comes back as it is with *exp = 0. */
double frexp(double x, int *exp);
/* The fractional part, with the sign of x; the integral part in *whole. */
double modf(double x, double *whole);

/* Within a few units in the last place (ulp) of the exact results: exp,
   log and atan 1, log10, atan2, pow, sin and cos 2, tan, asin, acos,
   sinh, cosh and tanh 3. sin, cos and tan keep that for |x| < 102943
   only, beyond which the reduction by pi/2 is no longer exact and they
   carry no accuracy; an infinite argument gives a NaN and sets errno to
   EDOM. exp, pow and log set errno to ERANGE when the result overflows,
   vanishes or is -HUGE_VAL (log(0)), as do sinh and cosh when they
   overflow; log and log10 of a negative number, asin and acos beyond
   [-1, 1], and pow of a negative number to a power that is not an
   integer give a NaN and EDOM. */
double sin(double x);
double cos(double x);
double tan(double x);
double asin(double x);
double acos(double x);
double atan(double x);
/* The angle of (x, y), -pi to pi. */
double atan2(double y, double x);
double sinh(double x);
double cosh(double x);
double tanh(double x);
double exp(double x);
double log(double x);
double log10(double x);
double pow(double x, double y);

#define HUGE_VALF HUGE_VAL
#define fabsf fabs
#define sqrtf sqrt
#define floorf floor
#define ceilf ceil
#define fmodf fmod
#define ldexpf ldexp
#define frexpf frexp
#define modff modf
#define sinf sin
#define cosf cos
#define tanf tan
#define asinf asin
#define acosf acos
#define atanf atan
#define atan2f atan2
#define sinhf sinh
#define coshf cosh
#define tanhf tanh
#define expf exp
#define logf log
#define log10f log10
#define powf pow

#endif
