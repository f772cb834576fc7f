/* abort ends the program with status 134. */
#include <stdlib.h>

int main(void)
{
    abort();
    return EXIT_SUCCESS;
}
