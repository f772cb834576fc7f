/* A failing assert: its message names the file, the line and the
   expression as written, then the program aborts (status 134). A passing
   one goes on. */
#include <assert.h>

int main(void)
{
    int x = 2;

    assert(x == 2);
    assert(x * 3 == 7 && "x is 2");
    return 0;
}
