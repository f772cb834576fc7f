/* stddef.h: common definitions. int and pointers are 16 bits wide. */
#ifndef _STDDEF_H
#define _STDDEF_H

#ifndef NULL
#define NULL ((void *)0)
#endif

#ifndef _SIZE_T
#define _SIZE_T
typedef unsigned int size_t; /* the type of sizeof */
#endif

typedef int ptrdiff_t; /* the difference of two pointers */

/* There are no wide-character literals: the one character set is char's. */
typedef char wchar_t;

#define offsetof(type, member) ((size_t)&((type *)0)->member)

#endif
