/* Every use is a literal format of the small conversions. */
#include <stdio.h>

int main(void)
{
    char b[8];

    sprintf(b, "%-3d", 4);
    return printf("%s %04x\n", b, 10) != 9;
}
