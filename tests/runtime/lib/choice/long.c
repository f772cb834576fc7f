/* Under --long32 %ld takes a long, which the small printf does not read. */
#include <stdio.h>

int main(void)
{
    long n = 100000L;

    return printf("%ld\n", n) != 7;
}
