/* float.h: the floating types. float, double and long double are one
   format, IEEE single precision (32 bits: a sign, 8 exponent bits, 24
   significant bits with the hidden one), computed by run-time routines that
   round to the nearest, ties to even. So the DBL_ and LDBL_ values are the
   FLT_ ones. */
#ifndef _FLOAT_H
#define _FLOAT_H

#define FLT_RADIX 2
#define FLT_ROUNDS 1       /* to the nearest */
#define FLT_EVAL_METHOD 0  /* each operation in its own type */
#define DECIMAL_DIG 9      /* digits that tell every float apart */

#define FLT_MANT_DIG 24
#define FLT_DIG 6
#define FLT_EPSILON 1.19209290e-07F
#define FLT_MIN 1.17549435e-38F
#define FLT_MAX 3.40282347e+38F
#define FLT_MIN_EXP (-125)
#define FLT_MAX_EXP 128
#define FLT_MIN_10_EXP (-37)
#define FLT_MAX_10_EXP 38

#define DBL_MANT_DIG 24
#define DBL_DIG 6
#define DBL_EPSILON 1.19209290e-07
#define DBL_MIN 1.17549435e-38
#define DBL_MAX 3.40282347e+38
#define DBL_MIN_EXP (-125)
#define DBL_MAX_EXP 128
#define DBL_MIN_10_EXP (-37)
#define DBL_MAX_10_EXP 38

#define LDBL_MANT_DIG 24
#define LDBL_DIG 6
#define LDBL_EPSILON 1.19209290e-07L
#define LDBL_MIN 1.17549435e-38L
#define LDBL_MAX 3.40282347e+38L
#define LDBL_MIN_EXP (-125)
#define LDBL_MAX_EXP 128
#define LDBL_MIN_10_EXP (-37)
#define LDBL_MAX_10_EXP 38

#endif
