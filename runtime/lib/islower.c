/* islower: a lowercase letter, in the "C" locale (ASCII; bytes 128-255 and
   EOF are none). */
#include <ctype.h>

int islower(int c)
{
    return c >= 'a' && c <= 'z';
}
