/* A format that is no literal needs the full printf. */
#include <stdio.h>

int main(void)
{
    const char *format = "%d\n";

    return printf(format, 1) != 2;
}
