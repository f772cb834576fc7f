/* A unit with floating values and a format that is no literal may print
   them: the floating formatter. */
#include <stdio.h>

float half = 0.5f;

int main(void)
{
    const char *format = "%g\n";

    return printf(format, half) != 4;
}
