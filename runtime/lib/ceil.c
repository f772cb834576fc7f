/* ceil: the integral part, one more when a positive x had a fraction
   (ceil(-0.5) is -0 as the integral part is). */
#include <math.h>

double ceil(double x)
{
    double whole;

    if (modf(x, &whole) > 0)
        return whole + 1.0;
    return whole;
}
