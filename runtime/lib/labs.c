/* labs: |n| for long, which is as wide as int. */
#include <stdlib.h>

long labs(long n)
{
    return n < 0 ? -n : n;
}
