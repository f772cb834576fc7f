/* A literal format with a floating conversion takes the formatter that
   prints floating values. */
#include <stdio.h>

int main(void)
{
    char b[12];

    sprintf(b, "%.2f", 1.5);
    return printf("%s %d\n", b, 3) != 7;
}
