/* Floating arithmetic with formats that print no floating value: no
   floating formatter, and the small printf. */
#include <stdio.h>

volatile float x = 2.5f;

int main(void)
{
    return printf("%d\n", (int)(x * 4)) != 3;
}
