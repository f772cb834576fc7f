/* A precision needs the full printf. */
#include <stdio.h>

int main(void)
{
    return printf("%.2s\n", "abc") != 3;
}
