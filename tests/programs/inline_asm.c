/* Inline assembly inside functions runs where it stands among the
   statements, and names variables through %name. */
#include "check.h"

int asm_global;

static int in_order(void) {
    asm_global = 5;
    asm(" ldd #7");
    asm(" std _asm_global");
    return asm_global;
}

static int through_operand(void) {
    int local = 1;
    asm_global = local;
    asm(" ldd #9");
    asm(" std %asm_global");
    local = asm_global + 1;
    return local;
}

/* The lexer meets an asm line while it looks one token ahead, in the middle
   of the statement before it: the line still goes after that statement. */
static int after_if(int x) {
    asm_global = 0;
    if (x) asm_global = 1;
    asm(" ldd _asm_global");
    asm(" addd #10");
    asm(" std _asm_global");
    return asm_global;
}

static int in_branches(int x) {
    asm_global = 0;
    if (x)
        asm(" ldd #3");
    else
        asm(" ldd #4");
    asm(" std _asm_global");
    return asm_global;
}

static int declarations_between(void) {
    int a = 2;
    asm(" ldd #6");
    asm(" std _asm_global");
    {
        int b = asm_global;
        return a + b;
    }
}

/* A copy of a parameter that the assembly reads after C has. */
static int copy_read_by_asm(int v) {
    int copy = v, result, before;
    before = copy + 1;
    asm(" ldd %copy");
    asm(" std %result");
    return result + before;
}

int main(void) {
    CHECK(in_order() == 7);
    CHECK(through_operand() == 10);
    CHECK(after_if(1) == 11 && after_if(0) == 10);
    CHECK(in_branches(1) == 3 && in_branches(0) == 4);
    CHECK(declarations_between() == 8);
    CHECK(copy_read_by_asm(1234) == 2469);
    return CHECK_RESULT;
}
