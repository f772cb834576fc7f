/* isprint: a printing character, space included, in the "C" locale
   (ASCII; bytes 128-255 and EOF are none). */
#include <ctype.h>

int isprint(int c)
{
    return c >= ' ' && c < 127;
}
