/* tables.c: more globals, typedefs, prototypes, members, labels and
   constants than the compiler's tables first hold, each found again by its
   name after the tables have grown, with inner names hiding outer ones. */
#include "check.h"

/* m(10) to m(99). */
#define TEN(m, p) m(p##0) m(p##1) m(p##2) m(p##3) m(p##4) m(p##5) m(p##6) m(p##7) m(p##8) m(p##9)
#define NINETY(m) TEN(m, 1) TEN(m, 2) TEN(m, 3) TEN(m, 4) TEN(m, 5) TEN(m, 6) TEN(m, 7) TEN(m, 8) TEN(m, 9)

#define GLOBAL(n) int g##n = 3 * n;
NINETY(GLOBAL)

#define TYPEDEF(n) typedef int t##n;
NINETY(TYPEDEF)

#define PROTOTYPE(n) static int f##n(int a);
NINETY(PROTOTYPE)
#define FUNCTION(n) static int f##n(int a) { return a + n; }
NINETY(FUNCTION)
#define ADDRESS(n) f##n,
static int (*functions[])(int) = { NINETY(ADDRESS) 0 };

#define MEMBER(n) int m##n;
struct wide { NINETY(MEMBER) };

/* From l10 all 90 labels are passed, from l55 the last 45; then l90 to
   l99 again until 100 have been passed. */
static int walk(int from) {
    int sum = 0, passed = 0;
    if (from == 10) goto l10;
    goto l55;
#define STEP(n) l##n: sum += n; ++passed;
    NINETY(STEP)
    if (passed < 100) goto l90;
    return sum;
}

static void check_globals(void) {
    long total = 0;
#define ADD(n) total += g##n;
    NINETY(ADD)
    CHECK(total == 3 * 4905);
    CHECK(g10 == 30 && g57 == 171 && g99 == 297);
    {
        int g57 = -1;
        t42 g99 = 99;
        CHECK(g57 == -1 && g99 == 99 && g98 == 294);
        {
            int g98 = -2;
            CHECK(g57 == -1 && g98 == -2);
        }
        CHECK(g98 == 294);
    }
    CHECK(g57 == 171 && g99 == 297);
}

static void check_typedefs_and_prototypes(void) {
    t10 a = 1;
    t99 b = 2;
    int i;
    CHECK(sizeof(t55) == sizeof(int) && a + b == 3);
    for (i = 0; i < 90; ++i) CHECK(functions[i](1) == i + 11);
    CHECK(functions[90] == 0 && f77(3) == 80);
}

static void check_members(void) {
    static struct wide w;
    long total = 0;
#define SET(n) w.m##n = n;
    NINETY(SET)
#define SUM(n) total += w.m##n;
    NINETY(SUM)
    CHECK(total == 4905);
    CHECK(&w.m99 - &w.m10 == 89 && sizeof w == 90 * sizeof(int));
    CHECK(w.m10 == 10 && w.m64 == 64 && w.m99 == 99);
}

int main(void) {
    check_globals();
    check_typedefs_and_prototypes();
    check_members();
    CHECK(walk(10) == 4905 + 945);
    CHECK(walk(55) == 3465 + 6 * 945);
    return CHECK_RESULT;
}
