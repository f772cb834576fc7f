/* Conditional values keep temporaries of their own within a statement,
   also when an earlier statement of the same run freed one. */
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

int main(void) {
    CHECK(two_conditionals() == 0);
    CHECK(three_in_one(0) == 0 && three_in_one(2) == 1 && three_in_one(5) == 7);
    return CHECK_RESULT;
}
