/* exit from inside nested calls ends the program at once with the low byte
   of its argument: exit(300) gives status 44. */
#include <stdlib.h>

static int depth(int n)
{
    if (n == 0)
        exit(300);
    return depth(n - 1) + 1;
}

int main(void)
{
    depth(5);
    return EXIT_FAILURE;
}
