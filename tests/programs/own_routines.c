/* A program with its own memcpy and strlen: the library's are left out
   (they would be defined twice), and everything else it uses still comes
   from the library: strcmp, memset, the block copy of a struct
   assignment, the division helpers. */
#include <string.h>
#include "check.h"

static int own_copies;
static int own_lengths;

void *memcpy(void *to, const void *from, size_t n) {
    char *t = to;
    const char *f = from;
    ++own_copies;
    while (n-- > 0) *t++ = *f++;
    return to;
}

size_t strlen(const char *s) {
    size_t n = 0;
    ++own_lengths;
    while (s[n]) ++n;
    return n;
}

struct record { char name[8]; int value; };

int main(void) {
    char buffer[8];
    struct record a, b;
    volatile int divisor = 7;
    CHECK(memcpy(buffer, "hello", 6) == buffer);
    CHECK(own_copies == 1);
    CHECK(strlen(buffer) == 5 && own_lengths == 1);
    CHECK(strcmp(buffer, "hello") == 0 && strcmp(buffer, "help") < 0);
    memset(a.name, 'x', sizeof a.name);
    a.value = 100 / divisor;
    b = a;
    CHECK(b.name[7] == 'x' && b.value == 14 && a.value % divisor == 0 + 14 % 7);
    CHECK(own_copies == 1);
    return CHECK_RESULT;
}
