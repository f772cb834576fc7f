/* strcoll: the "C" locale orders strings as strcmp does. */
#include <string.h>

int strcoll(const char *a, const char *b)
{
    return strcmp(a, b);
}
