/* strerror: the message of an error number of <errno.h>. */
#include <errno.h>
#include <string.h>

char *strerror(int n)
{
    switch (n) {
    case 0: return "no error";
    case EDOM: return "argument out of domain";
    case ERANGE: return "result out of range";
    }
    return "unknown error";
}
