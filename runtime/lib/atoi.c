/* atoi: the decimal number at the start of s, as strtol reads it. */
#include <stdlib.h>

int atoi(const char *s)
{
    return (int)strtol(s, NULL, 10);
}
