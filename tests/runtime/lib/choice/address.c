/* The address of printf needs the full one: the calls through it are
   unknown. */
#include <stdio.h>

int (*print)(const char *, ...) = printf;

int main(void)
{
    return printf("%d\n", 1) != 2;
}
