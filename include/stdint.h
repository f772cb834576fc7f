/* stdint.h: integer types of given widths. char is 8 bits, short and int
   16 bits, pointers 16 bits. long is 16 bits in the default model, which
   has no 32- or 64-bit types; under --long32 (__LONG32__) it is 32 bits,
   and gives the 32-bit types and the widest, intmax_t. There are no 64-bit
   types. */
#ifndef _STDINT_H
#define _STDINT_H

typedef signed char int8_t;
typedef unsigned char uint8_t;
typedef int int16_t;
typedef unsigned int uint16_t;

typedef signed char int_least8_t;
typedef unsigned char uint_least8_t;
typedef int int_least16_t;
typedef unsigned int uint_least16_t;

#ifdef __LONG32__
typedef long int32_t;
typedef unsigned long uint32_t;
typedef long int_least32_t;
typedef unsigned long uint_least32_t;
typedef long int_fast32_t;
typedef unsigned long uint_fast32_t;
#endif

/* The fast types are the widths themselves: 8-bit accumulators make char
   arithmetic no slower than int's. */
typedef signed char int_fast8_t;
typedef unsigned char uint_fast8_t;
typedef int int_fast16_t;
typedef unsigned int uint_fast16_t;

typedef int intptr_t;
typedef unsigned int uintptr_t;
typedef long intmax_t;
typedef unsigned long uintmax_t;

/* The smallest values are written as expressions: 128 and 32768 are not
   of the signed types. */
#define INT8_MIN (-127 - 1)
#define INT8_MAX 127
#define UINT8_MAX 255
#define INT16_MIN (-32767 - 1)
#define INT16_MAX 32767
#define UINT16_MAX 65535U
#ifdef __LONG32__
#define INT32_MIN (-2147483647L - 1)
#define INT32_MAX 2147483647L
#define UINT32_MAX 4294967295UL
#endif

#define INT_LEAST8_MIN INT8_MIN
#define INT_LEAST8_MAX INT8_MAX
#define UINT_LEAST8_MAX UINT8_MAX
#define INT_LEAST16_MIN INT16_MIN
#define INT_LEAST16_MAX INT16_MAX
#define UINT_LEAST16_MAX UINT16_MAX
#ifdef __LONG32__
#define INT_LEAST32_MIN INT32_MIN
#define INT_LEAST32_MAX INT32_MAX
#define UINT_LEAST32_MAX UINT32_MAX
#endif

#define INT_FAST8_MIN INT8_MIN
#define INT_FAST8_MAX INT8_MAX
#define UINT_FAST8_MAX UINT8_MAX
#define INT_FAST16_MIN INT16_MIN
#define INT_FAST16_MAX INT16_MAX
#define UINT_FAST16_MAX UINT16_MAX
#ifdef __LONG32__
#define INT_FAST32_MIN INT32_MIN
#define INT_FAST32_MAX INT32_MAX
#define UINT_FAST32_MAX UINT32_MAX
#endif

#define INTPTR_MIN INT16_MIN
#define INTPTR_MAX INT16_MAX
#define UINTPTR_MAX UINT16_MAX
#ifdef __LONG32__
#define INTMAX_MIN INT32_MIN
#define INTMAX_MAX INT32_MAX
#define UINTMAX_MAX UINT32_MAX
#else
#define INTMAX_MIN (-32767L - 1)
#define INTMAX_MAX 32767L
#define UINTMAX_MAX 65535UL
#endif

#define PTRDIFF_MIN INT16_MIN
#define PTRDIFF_MAX INT16_MAX
#define SIZE_MAX UINT16_MAX
#define WCHAR_MIN INT8_MIN  /* wchar_t is char (stddef.h) */
#define WCHAR_MAX INT8_MAX

/* Constants of the least types: the 8-bit ones are ints, as their values
   become in an expression. */
#define INT8_C(c) c
#define UINT8_C(c) c
#define INT16_C(c) c
#define UINT16_C(c) c##U
#ifdef __LONG32__
#define INT32_C(c) c##L
#define UINT32_C(c) c##UL
#endif
#define INTMAX_C(c) c##L
#define UINTMAX_C(c) c##UL

#endif
