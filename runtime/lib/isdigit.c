/* isdigit: a decimal digit, in the "C" locale (ASCII; bytes 128-255 and
   EOF are none). */
#include <ctype.h>

int isdigit(int c)
{
    return c >= '0' && c <= '9';
}
