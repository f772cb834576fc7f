/* isgraph: a printing character other than space, in the "C" locale
   (ASCII; bytes 128-255 and EOF are none). */
#include <ctype.h>

int isgraph(int c)
{
    return c > ' ' && c < 127;
}
