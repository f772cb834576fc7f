/* c99_habits.c: the C99 habits the compiler takes: // comments,
   inline, declarations after statements and in for, each scoped as C99
   says. */
#include "check.h"

static inline int twice(int x) { return 2 * x; }  // a comment with /* inside
__inline static int thrice(int x) { return 3 * x; }
int __inline__ four_times(int x);
int four_times(int x) { return 4 * x; }

typedef unsigned char byte;

static int calls;
static void touch(void) { ++calls; }

// A comment continued \
   on the next line: CHECK(0) here is not compiled.

static void later_declarations(void) {
    int a = 1;
    touch();
    int b = a + 1;        /* sees a */
    int *pa = &a;
    touch();
    byte c[3] = {3, 4, 5};  /* a typedef name starts it */
    touch();
    int a_shadow = *pa;
    CHECK(a == 1 && b == 2 && c[0] + c[1] + c[2] == 12 && a_shadow == 1);
    CHECK(calls == 3);
}

static void for_scopes(void) {
    int i = 100, sum = 0;
    for (int i = 0; i < 5; ++i) sum += i;
    CHECK(i == 100 && sum == 10);
    for (int j = 0, k = 10; j < k; j += 4, --k) sum += j;  // j: 0, 4
    CHECK(sum == 14);
    for (byte n = 250; n != 2; ++n) ++sum;  /* wraps at 256 */
    CHECK(sum == 22);
    for (int i = 0; i < 3; ++i) {
        int inner = i * 10;
        sum += inner;
        int again = inner + 1;  /* a fresh value every pass */
        sum += again - inner;
    }
    CHECK(sum == 22 + 30 + 3);
}

static int in_switch(int v) {
    int r = 0;
    switch (v) {
    case 1:
        r = 1;
        int extra = 5;
        r += extra;
        break;
    default:
        r = -1;
        break;
    }
    return r;
}

static int after_goto(int n) {
    int total = 0;
again:
    total += n;
    int left = n - 1;
    if (left > 0) {
        n = left;
        goto again;
    }
    return total;
}

int main(void) {
    CHECK(twice(3) == 6 && thrice(3) == 9 && four_times(3) == 12);
    later_declarations();
    for_scopes();
    CHECK(in_switch(1) == 6 && in_switch(2) == -1);
    CHECK(after_goto(4) == 10);
    return CHECK_RESULT;
}
