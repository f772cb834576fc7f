/* Every target header, each included twice, through the preprocessor; a
   failing #assert is an error. */
#include <stddef.h>
#include <assert.h>
#include <ctype.h>
#include <errno.h>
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
#include <errno.h>
#include <ctype.h>
#include <assert.h>
#include <stddef.h>

#assert CHAR_BIT == 8 && SCHAR_MIN == -128 && SCHAR_MAX == 127 && UCHAR_MAX == 255
#assert CHAR_MIN == SCHAR_MIN && CHAR_MAX == SCHAR_MAX
#assert SHRT_MIN == -32767 - 1 && SHRT_MAX == 32767 && USHRT_MAX == 65535
#assert INT_MIN == -32767 - 1 && INT_MAX == 32767 && UINT_MAX == 65535
#assert LONG_MIN == INT_MIN && LONG_MAX == INT_MAX && ULONG_MAX == UINT_MAX
#assert EOF == -1 && EXIT_SUCCESS == 0 && EXIT_FAILURE != 0 && HC11_REGISTERS == 0x1000
