/* abs: |n|; abs(INT_MIN) is INT_MIN, which has no positive counterpart. */
#include <stdlib.h>

int abs(int n)
{
    return n < 0 ? -n : n;
}
