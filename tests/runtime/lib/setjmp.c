/* <setjmp.h>: longjmp returns from setjmp again with its value (0 made 1),
   from a deeper call and from deep recursion, to the right one of two
   places, with the caller's frame and its volatile locals intact. */
#include <setjmp.h>
#include "check.h"

static jmp_buf outer, inner;
static int depth_reached;

static void dive(int depth, int value)
{
    char pad[7];  /* an odd frame, so that a wrong stack shows */

    pad[0] = (char)depth;
    depth_reached = pad[0];
    if (depth == 20)
        longjmp(outer, value);
    dive(depth + 1, value);
}

static int jump_inner(int value)
{
    if (setjmp(inner) == 0)
        longjmp(inner, value + 1);  /* back into this very frame */
    longjmp(outer, value);
    return -1;
}

int main(void)
{
    volatile int counter = 0;
    int marker = 1234;
    int got;

    got = setjmp(outer);
    ++counter;
    if (counter == 1) {
        CHECK(got == 0);
        dive(0, 77);
    }
    if (counter == 2) {
        CHECK(got == 77 && depth_reached == 20);
        longjmp(outer, 0);
    }
    if (counter == 3) {
        CHECK(got == 1);
        jump_inner(-5);
    }
    CHECK(counter == 4 && got == -5 && marker == 1234);
    return CHECK_RESULT;
}
