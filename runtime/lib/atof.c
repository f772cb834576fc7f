/* atof: the number at the start of s, as strtod reads it. */
#include <stdlib.h>

double atof(const char *s)
{
    return strtod(s, NULL);
}
