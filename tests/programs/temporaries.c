/* Conditional values keep temporaries of their own within a statement,
   also when an earlier statement of the same run freed one. A function
   keeps as many call results for their later use as it makes: one after
   another, and many waiting at once. */
#include <string.h>
#include "check.h"

int a = 0, b = 1, c = 5, d;
int arr[2] = {7, 9};

static int two_conditionals(void) {
    d = a < c;
    return (a && b) * arr[(a < c) & 1];
}

static int three_in_one(int x) {
    d = x > 0;
    d = (x > 1) + (x > 2) * 2 + (x > 3 ? 4 : 0);
    return d;
}

static const char *word = "abc";

static int twice(int k) { return k * 2; }

#define TEN(e) e; e; e; e; e; e; e; e; e; e
#define TEN_SUM(k) (twice(k) + twice(k + 1) + twice(k + 2) + twice(k + 3) + twice(k + 4) + \
                    twice(k + 5) + twice(k + 6) + twice(k + 7) + twice(k + 8) + twice(k + 9))

static unsigned two_hundred_calls(void) {
    unsigned n = 0;
    TEN(TEN(n += strlen(word)));
    TEN(TEN(n += strlen(word + 1)));
    return n;
}

static int sixty_waiting(void) {
    return TEN_SUM(0) + TEN_SUM(10) + TEN_SUM(20) + TEN_SUM(30) + TEN_SUM(40) + TEN_SUM(50);
}

int main(void) {
    CHECK(two_conditionals() == 0);
    CHECK(three_in_one(0) == 0 && three_in_one(2) == 1 && three_in_one(5) == 7);
    CHECK(two_hundred_calls() == 500);
    CHECK(sixty_waiting() == 3540);
    return CHECK_RESULT;
}
