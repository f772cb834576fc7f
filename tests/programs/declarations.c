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

/* Initializers without inner braces: a union whose first member is a
   bit-field takes one value; unnamed bit-fields at a struct's end take
   room but no value. */
struct flag_or_bytes { unsigned m0; union { unsigned flag:1; char bytes[2][2]; } u; char z; };
struct padded { char c; unsigned :4; };
struct flag_or_bytes flagged = {7, 1, 9};
struct padded padded_pair[2] = {1, 2};

static void elided_braces(void) {
    struct flag_or_bytes local = {5, 1, 3};
    struct padded local_pair[2] = {3, 4};
    struct flag_or_bytes built;
    built = (struct flag_or_bytes){6, {1}, 8};
    CHECK(flagged.m0 == 7 && flagged.u.flag == 1 && flagged.z == 9);
    CHECK(padded_pair[0].c == 1 && padded_pair[1].c == 2);
    CHECK(local.m0 == 5 && local.u.flag == 1 && local.z == 3);
    CHECK(local_pair[0].c == 3 && local_pair[1].c == 4);
    CHECK(built.m0 == 6 && built.u.flag == 1 && built.z == 8);
}

int main(void) {
    function_results();
    block_externs();
    elided_braces();
    return CHECK_RESULT;
}
