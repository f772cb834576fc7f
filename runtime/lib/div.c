/* div: quotient and remainder, the quotient truncated toward zero. */
#include <stdlib.h>

div_t div(int numerator, int denominator)
{
    div_t result;

    result.quot = numerator / denominator;
    result.rem = numerator % denominator;
    return result;
}
