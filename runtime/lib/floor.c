/* floor: the integral part, one less when a negative x had a fraction (the
   sum is exact: both are integers of at most 24 bits or a power of two). */
#include <math.h>

double floor(double x)
{
    double whole;

    if (modf(x, &whole) < 0)
        return whole - 1.0;
    return whole;
}
