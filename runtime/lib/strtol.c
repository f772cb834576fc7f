/* strtol: the number at the start of s in the base (__strtou says how it
   is read); out of range gives LONG_MAX or LONG_MIN and ERANGE in errno. */
#include <stdlib.h>

long strtol(const char *s, char **end, int base)
{
    return (long)__strtou(s, end, base, 1);
}
