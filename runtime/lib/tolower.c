/* tolower: an uppercase letter as lowercase, any other value as it is. */
#include <ctype.h>

int tolower(int c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}
