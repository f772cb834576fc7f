/* isupper: an uppercase letter, in the "C" locale (ASCII; bytes 128-255
   and EOF are none). */
#include <ctype.h>

int isupper(int c)
{
    return c >= 'A' && c <= 'Z';
}
