/* atol: the decimal number at the start of s, as strtol reads it. */
#include <stdlib.h>

long atol(const char *s)
{
    return strtol(s, NULL, 10);
}
