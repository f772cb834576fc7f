/* many_labels.c: a unit that numbers more labels and generated names
   than 16 bits hold, as generated sources (tables, state machines) do.
   Seventy functions of a thousand statement labels each come first; the
   code after them has branches, loops, a switch, conditional values and
   string literals whose names lie past 65 535, and must still reach the
   right ones. */
#include "check.h"

#define LABEL(n) x##n:;
#define TEN(a) LABEL(a##0) LABEL(a##1) LABEL(a##2) LABEL(a##3) LABEL(a##4) \
               LABEL(a##5) LABEL(a##6) LABEL(a##7) LABEL(a##8) LABEL(a##9)
#define HUNDRED(a) TEN(a##0) TEN(a##1) TEN(a##2) TEN(a##3) TEN(a##4) \
                   TEN(a##5) TEN(a##6) TEN(a##7) TEN(a##8) TEN(a##9)
#define LABELS(a) void labels##a(void) { HUNDRED(a##0) HUNDRED(a##1) HUNDRED(a##2) HUNDRED(a##3) \
                  HUNDRED(a##4) HUNDRED(a##5) HUNDRED(a##6) HUNDRED(a##7) HUNDRED(a##8) HUNDRED(a##9) }
#define TEN_FUNCTIONS(a) LABELS(a##0) LABELS(a##1) LABELS(a##2) LABELS(a##3) LABELS(a##4) \
                         LABELS(a##5) LABELS(a##6) LABELS(a##7) LABELS(a##8) LABELS(a##9)

TEN_FUNCTIONS(1) TEN_FUNCTIONS(2) TEN_FUNCTIONS(3) TEN_FUNCTIONS(4)
TEN_FUNCTIONS(5) TEN_FUNCTIONS(6) TEN_FUNCTIONS(7)

struct pair { int a, b; };

static struct pair make(int a) {
    struct pair p;
    p.a = a;
    p.b = a > 0 ? -a : a * 2;
    return p;
}

static int state_machine(const char *input) {
    int state = 0, count = 0;
    for (; *input; ++input) {
        switch (state) {
        case 0: state = *input == 'a' ? 1 : 0; break;
        case 1: state = *input == 'b' ? 2 : *input == 'a'; break;
        case 2:
            if (*input == 'c') ++count;
            state = *input == 'a';
            break;
        default: return -1;
        }
    }
    return count;
}

static int first_above(const int *v, int n, int limit) {
    int i;
    for (i = 0; i < n; ++i)
        if (v[i] > limit && v[i] != 99) goto found;
    return -1;
found:
    return i;
}

int main(void) {
    static const int values[] = {3, 99, 7, 12};
    const char *text = "xyz";
    CHECK(state_machine("abcaabcxabc") == 3);
    CHECK(state_machine("") == 0);
    CHECK(first_above(values, 4, 5) == 2 && first_above(values, 4, 50) == -1);
    CHECK(make(4).b == -4 && make(-3).b == -6);
    CHECK(text[2] == 'z' && "pq"[1] == 'q');
    return CHECK_RESULT;
}
