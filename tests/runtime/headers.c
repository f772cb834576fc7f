/* Every target header, each included twice, through the preprocessor; a
   failing #assert is an error. Preprocessed as nobu does it with and
   without --long32 (__LONG32__ and a 4-byte long for #if). */
#include <stddef.h>
#include <assert.h>
#include <ctype.h>
#include <errno.h>
#include <float.h>
#include <math.h>
#include <setjmp.h>
#include <stdbool.h>
#include <stdint.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <hc11.h>
#include <hc11.h>
#include <string.h>
#include <stdlib.h>
#include <stdio.h>
#include <stdarg.h>
#include <limits.h>
#include <stdint.h>
#include <stdbool.h>
#include <setjmp.h>
#include <math.h>
#include <float.h>
#include <errno.h>
#include <ctype.h>
#include <assert.h>
#include <stddef.h>

#assert CHAR_BIT == 8 && SCHAR_MIN == -128 && SCHAR_MAX == 127 && UCHAR_MAX == 255
#assert CHAR_MIN == SCHAR_MIN && CHAR_MAX == SCHAR_MAX
#assert SHRT_MIN == -32767 - 1 && SHRT_MAX == 32767 && USHRT_MAX == 65535
#assert INT_MIN == -32767 - 1 && INT_MAX == 32767 && UINT_MAX == 65535
#ifdef __LONG32__
#assert LONG_MIN == -2147483647 - 1 && LONG_MAX == 2147483647 && ULONG_MAX == 4294967295
#assert INT32_MIN == LONG_MIN && INT32_MAX == LONG_MAX && UINT32_MAX == ULONG_MAX
#assert INT_LEAST32_MAX == LONG_MAX && UINT_FAST32_MAX == ULONG_MAX && INTMAX_MIN == LONG_MIN
#assert UINTMAX_MAX == ULONG_MAX && INT32_C(2147483647) == LONG_MAX && UINT32_C(1) << 31 == 2147483648
#else
#assert LONG_MIN == INT_MIN && LONG_MAX == INT_MAX && ULONG_MAX == UINT_MAX
#assert INTMAX_MAX == INT_MAX && UINTMAX_MAX == UINT_MAX
#ifdef INT32_MAX
#error "no 32-bit types in the 16-bit model"
#endif
#endif
#assert FLT_RADIX == 2 && FLT_MANT_DIG == 24 && DBL_MANT_DIG == 24 && LDBL_MANT_DIG == 24
#assert FLT_DIG == 6 && FLT_MIN_EXP == -125 && FLT_MAX_EXP == 128 && DBL_MAX_10_EXP == 38
#assert FLT_ROUNDS == 1 && sizeof(float) == 4 && sizeof(double) == 4
#assert EOF == -1 && EXIT_SUCCESS == 0 && EXIT_FAILURE != 0 && HC11_REGISTERS == 0x1000
