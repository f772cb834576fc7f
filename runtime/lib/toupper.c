/* toupper: a lowercase letter as uppercase, any other value as it is. */
#include <ctype.h>

int toupper(int c)
{
    return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
}
