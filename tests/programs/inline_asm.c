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

int main(void) {
    CHECK(in_order() == 7);
    CHECK(through_operand() == 10);
    return CHECK_RESULT;
}
