/* limits.h: sizes of the integer types. char is 8 bits and signed; short
   and int are 16 bits; long is 16 bits too, or 32 under --long32 (which
   defines __LONG32__). */
#ifndef _LIMITS_H
#define _LIMITS_H

#define CHAR_BIT 8
#define MB_LEN_MAX 1

#define SCHAR_MIN (-128)
#define SCHAR_MAX 127
#define UCHAR_MAX 255
#define CHAR_MIN SCHAR_MIN
#define CHAR_MAX SCHAR_MAX

/* The smallest values are written as an expression: 32768 itself does not
   fit in an int, so -32768 would be the negation of an unsigned constant. */
#define SHRT_MIN (-32767 - 1)
#define SHRT_MAX 32767
#define USHRT_MAX 65535U

#define INT_MIN (-32767 - 1)
#define INT_MAX 32767
#define UINT_MAX 65535U

#ifdef __LONG32__
#define LONG_MIN (-2147483647L - 1)
#define LONG_MAX 2147483647L
#define ULONG_MAX 4294967295UL
#else
#define LONG_MIN (-32767L - 1)
#define LONG_MAX 32767L
#define ULONG_MAX 65535UL
#endif

#endif
