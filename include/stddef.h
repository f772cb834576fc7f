/* stddef.h: common definitions. int and pointers are 16 bits wide. */
#ifndef _STDDEF_H
#define _STDDEF_H

#include "_null_size.h"

typedef int ptrdiff_t; /* the difference of two pointers */

/* There are no wide-character literals: the one character set is char's. */
typedef char wchar_t;

#define offsetof(type, member) ((size_t)&((type *)0)->member)

#endif
