/* declarations.c: declarators whose parameters a definition must see,
   old-style parameter declarations, and initialized data read back. */
#include "check.h"

static int twice(int x) { return 2 * x; }
static int thrice(int x) { return 3 * x; }

/* The body sees the parameters of the function declarator nearest the
   name, not those of the function type it returns. */
static int (*pick(int which))(int) {
    if (which) return thrice;
    return twice;
}

static int (*pick_old(which, offset))(int)
int which, offset;
{
    return which + offset ? thrice : twice;
}

static void function_results(void) {
    CHECK(pick(0)(5) == 10);
    CHECK(pick(1)(5) == 15);
    CHECK(pick_old(0, 0)(7) == 14);
    CHECK(pick_old(0, 1)(7) == 21);
}

/* Block-scope declarations of file-scope statics refer to them. */
static int hidden;
static int read_hidden(void) { return hidden; }
static int one(void) { return 1; }

static void block_externs(void) {
    extern int hidden;
    int one(void);
    hidden = 5;
    CHECK(read_hidden() == 5);
    CHECK(one() == 1);
}

int main(void) {
    function_results();
    block_externs();
    return CHECK_RESULT;
}
