/* iscntrl: a control character, in the "C" locale (ASCII; bytes 128-255
   and EOF are none). */
#include <ctype.h>

int iscntrl(int c)
{
    return (c >= 0 && c < ' ') || c == 127;
}
