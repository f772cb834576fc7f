/* stdarg.h: variable arguments. The caller places the arguments at
   increasing addresses, the first one lowest, each in its own type's size
   (char and short arguments arrive as int), so the next argument starts
   right after the last named parameter.

   An argument of an odd-sized struct is followed by a padding byte when the
   next argument is an int or a pointer; va_arg does not skip it, so such
   structs cannot be read among the variable arguments. */
#ifndef _STDARG_H
#define _STDARG_H

typedef char *va_list;

#define va_start(ap, last) ((void)((ap) = (char *)&(last) + sizeof(last)))
#define va_arg(ap, type) (*(type *)(((ap) += sizeof(type)) - sizeof(type)))
#define va_end(ap) ((void)0)

#endif
