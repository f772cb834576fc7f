/* stdarg.h: variable arguments. The caller places the arguments at
   increasing addresses, the first one lowest, each in its own type's size
   rounded up to even: every argument starts on a 2-byte slot, after a
   padding byte where the one before it has an odd size. char and short
   arguments arrive as int, and a char parameter keeps its value in the
   first byte of its slot, so the next argument starts one slot after the
   last named parameter whatever its type.

   va_arg asks for the type the argument has after the promotions: int for
   a char or short argument. */
#ifndef _STDARG_H
#define _STDARG_H

typedef char *va_list;

#define __va_slots(n) (((n) + 1) & ~1)
#define va_start(ap, last) ((void)((ap) = (char *)&(last) + __va_slots(sizeof(last))))
#define va_arg(ap, type) (*(type *)(((ap) += __va_slots(sizeof(type))) - __va_slots(sizeof(type))))
#define va_end(ap) ((void)0)

#endif
