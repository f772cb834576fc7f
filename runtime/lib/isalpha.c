/* isalpha: a letter, in the "C" locale (ASCII; bytes 128-255 and EOF are
   none). */
#include <ctype.h>

int isalpha(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
