/* isalnum: a letter or a decimal digit, in the "C" locale (ASCII; bytes
   128-255 and EOF are none). */
#include <ctype.h>

int isalnum(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
