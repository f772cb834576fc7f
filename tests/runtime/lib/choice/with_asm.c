/* A small unit beside assembly that calls printf. */
#include <stdio.h>

void shout(void);

int main(void)
{
    shout();
    return printf("%d\n", 1) != 2;
}
