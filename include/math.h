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

#define HUGE_VALF HUGE_VAL
#define fabsf fabs
#define sqrtf sqrt
#define floorf floor
#define ceilf ceil
#define fmodf fmod
#define ldexpf ldexp
#define frexpf frexp
#define modff modf

#endif
