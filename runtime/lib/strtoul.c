/* strtoul: the number at the start of s in the base (__strtou says how it
   is read); a minus sign negates it as unsigned long; out of range gives
   ULONG_MAX and ERANGE in errno. */
#include <stdlib.h>

unsigned long strtoul(const char *s, char **end, int base)
{
    return __strtou(s, end, base, 0);
}
