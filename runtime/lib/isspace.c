/* isspace: space, tab, newline, vertical tab, form feed or carriage
   return. */
#include <ctype.h>

int isspace(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
