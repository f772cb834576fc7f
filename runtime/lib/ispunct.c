/* ispunct: a printing character that is no letter, digit or space, in
   the "C" locale (ASCII; bytes 128-255 and EOF are none). */
#include <ctype.h>

int ispunct(int c)
{
    return c > ' ' && c < 127 && !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
}
