/* control.c: switch in every form (dense tables, sparse compare chains,
   negative and boundary cases, fall-through, default anywhere, none),
   loops, break, continue, goto, recursion, function pointers, static data
   and inline assembly. */
#include "check.h"

/* At file scope an asm line goes to the output where it stands. */
asm("\tsect 1\n_from_asm:\n\tfdb 4242\n\tsect 0");
/* Defined by the asm block above, whose label is this name with a leading underscore; the word
   stored there is 4242. */
extern int from_asm;

/* Case 6 is left out on purpose of the range 0 to 7, so a value inside the range must still reach
   the default. */
static int dense(int x) {
    switch (x) {
    case 0: return 10;
    case 1: return 11;
    case 2: return 12;
    case 3: return 13;
    case 4: return 14;
    case 5: return 15;
    case 7: return 17;
    default: return -1;
    }
}

static int sparse(int x) {
    switch (x) {
    /* Written as a subtraction because 32768 does not fit a 16-bit int. With 32767 below, the
       cases touch both ends of the range. */
    case -32767 - 1: return 1;
    case -1000: return 2;
    case 0: return 3;
    case 999: return 4;
    case 32767: return 5;
    }
    return 0;
}

static int fall_through(unsigned x) {
    int n = 0;
    switch (x) {
    /* The default stands first and falls into the cases below it: 9 adds 1000, 1 and 2 and leaves
       at the break with 1003. */
    default: n += 1000;
    case 1: n += 1;
    case 2: n += 2; break;
    case 3: n += 3;
    /* This label lies past 32767, so it matches only if the switch compares unsigned values. Case
       3 also falls in here, giving 3 + 60 = 63. */
    case 60000u: n += 60;
    }
    return n;
}

static int on_char(char c) {
    switch (c) {
    case 'a': case 'e': case 'i': case 'o': case 'u': return 1;
    case ' ': return 2;
    /* Matches only where plain char is signed, since the operand is promoted to int before the
       comparison. */
    case -1: return 3;
    }
    return 0;
}

static int mixed(int x) {
    switch (x) {
    case 1: case 2: case 3: case 4: case 5: case 6: return x * 2;
    case 100: return -100;
    case 200: case 201: return 2;
    default: break;
    }
    /* A switch with no cases must simply fall through to the return. Values that matched nothing
       above, such as 7, arrive here by the default's break. */
    switch (x) { }
    return 0;
}

/* Dense tables that do not start at 0: the range test before the jump
   subtracts the lowest case, also where that wraps around. */
static int from_minus_two(int x) {
    /* Subtracting the lowest case maps -2..4 to 0..6. An x of -3 becomes 65535 as unsigned and
       fails the range test, while 3 is a hole inside the table. */
    switch (x) {
    case -2: return 1;
    case -1: return 2;
    case 0: return 3;
    case 1: return 4;
    case 2: return 5;
    case 4: return 6;
    }
    return 0;
}

static int from_hundred(int x) {
    switch (x) {
    case 100: return 1;
    case 101: return 2;
    case 102: return 3;
    case 103: return 4;
    case 105: return 5;
    case 106: return 6;
    }
    return 0;
}

static int top_of_unsigned(unsigned x) {
    /* Less 65530 the cases become 0 to 5. Here 0 wraps to 6, just past the table, and 65534 lands
       in the hole at 4. */
    switch (x) {
    case 65530u: return 1;
    case 65531u: return 2;
    case 65532u: return 3;
    case 65533u: return 4;
    case 65535u: return 5;
    }
    return 0;
}

static void offset_tables(void) {
    /* Indexed by k + 3, so k = -3 reads element 0. The zeros stand for the values on either side
       of the cases and for the missing case 3. */
    static const int minus_two[] = {0, 1, 2, 3, 4, 5, 0, 6, 0};
    int k;
    for (k = -3; k <= 5; k++) CHECK(from_minus_two(k) == minus_two[k + 3]);
    CHECK(from_minus_two(32767) == 0 && from_minus_two(-32767 - 1) == 0);
    CHECK(from_hundred(99) == 0 && from_hundred(100) == 1 && from_hundred(104) == 0 && from_hundred(106) == 6);
    CHECK(from_hundred(107) == 0 && from_hundred(-32767 - 1) == 0 && from_hundred(32767) == 0);
    CHECK(from_hundred(-100) == 0 && from_hundred(0) == 0);
    CHECK(top_of_unsigned(65529u) == 0 && top_of_unsigned(65530u) == 1 && top_of_unsigned(65534u) == 0);
    CHECK(top_of_unsigned(65535u) == 5 && top_of_unsigned(0) == 0 && top_of_unsigned(5) == 0);
}

static void switches(void) {
    int k;
    static const int expected[] = {10, 11, 12, 13, 14, 15, -1, 17, -1};
    for (k = -3; k < 0; k++) CHECK(dense(k) == -1);
    for (k = 0; k < 9; k++) CHECK(dense(k) == expected[k]);
    CHECK(dense(32767) == -1 && dense(-32767 - 1) == -1);
    CHECK(sparse(-32767 - 1) == 1 && sparse(-1000) == 2 && sparse(0) == 3);
    CHECK(sparse(999) == 4 && sparse(32767) == 5 && sparse(1) == 0 && sparse(-999) == 0);
    CHECK(fall_through(1) == 3 && fall_through(2) == 2 && fall_through(3) == 63);
    CHECK(fall_through(60000u) == 60 && fall_through(9) == 1003 && fall_through(0) == 1003);
    CHECK(on_char('e') == 1 && on_char(' ') == 2 && on_char(-1) == 3 && on_char('z') == 0);
    CHECK(mixed(4) == 8 && mixed(100) == -100 && mixed(201) == 2 && mixed(7) == 0 && mixed(0) == 0);
    offset_tables();
}

static void loops(void) {
    int i, j, n = 0;
    for (i = 0; i < 10; i++) {
        /* The continue still runs i++, so only 3 is left out of the sum; the break skips the
           increment and leaves i at 8. */
        if (i == 3) continue;
        if (i == 8) break;
        n += i;
    }
    CHECK(n == 0 + 1 + 2 + 4 + 5 + 6 + 7 && i == 8);
    i = 0;
    while (i < 100) i += 7;
    CHECK(i == 105);
    i = 0;
    /* The body runs before the test, so i reaches 1 although the condition is false from the
       start. */
    do i++; while (i < 0);
    CHECK(i == 1);
    n = 0;
    for (i = 0; i < 5; i++)
        for (j = 0; j < 5; j++) {
            /* Leaves only the inner loop, so the rows count 1, 2, 3, 4 and 5, which makes 15. */
            if (j > i) break;
            n++;
        }
    CHECK(n == 15);
    n = 0;
    for (;;) {
        if (++n == 50) break;
    }
    CHECK(n == 50);
    for (i = 10, n = 0; i; i--) n += i;
    CHECK(n == 55);
}

/* Returns the index of the first match, or -1 when there is none. The goto leaves the loop with k
   still at the matching element. */
static int find(int *values, int count, int wanted) {
    int k;
    for (k = 0; k < count; k++)
        if (values[k] == wanted) goto found;
    return -1;
found:
    return k;
}

static void gotos(void) {
    int values[] = {4, 8, 15, 16, 23, 42};
    int n = 0;
    CHECK(find(values, 6, 23) == 4 && find(values, 6, 5) == -1);
again:
    n++;
    if (n < 5) goto again;
    CHECK(n == 5);
}

static int fibonacci(int n) { return n < 2 ? n : fibonacci(n - 1) + fibonacci(n - 2); }
/* The inner call's result is an argument of the outer one, so m must survive a whole recursion
   before it is used again. */
static int ackermann(int m, int n) {
    if (m == 0) return n + 1;
    if (n == 0) return ackermann(m - 1, 1);
    return ackermann(m - 1, ackermann(m, n - 1));
}
/* Needed before odd, because the two functions call each other. */
static int even(int n);
static int odd(int n) { return n == 0 ? 0 : even(n - 1); }
static int even(int n) { return n == 0 ? 1 : odd(n - 1); }

static void recursion(void) {
    CHECK(fibonacci(15) == 610);
    CHECK(ackermann(2, 3) == 9);
    CHECK(even(20) && !odd(20) && odd(7));
}

static int add(int x, int y) { return x + y; }
static int sub(int x, int y) { return x - y; }
static int (*operations[])(int, int) = {add, sub};
static int three(void) { return 3; }
static int four(void) { return 4; }
static int (*getters[])(void) = {three, four};
static int apply(int (*f)(int, int), int x, int y) { return f(x, y); }

static void function_pointers(void) {
    int k;
    int (*f)(int, int) = add;
    /* Both spellings make the same call, since a dereferenced function pointer converts straight
       back to a pointer. */
    CHECK(f(2, 3) == 5 && (*f)(2, 3) == 5);
    f = sub;
    CHECK(f(2, 3) == -1);
    CHECK(operations[0](10, 5) == 15 && operations[1](10, 5) == 5);
    CHECK(apply(add, 1, 2) == 3 && apply(operations[1], 1, 2) == -1);
    /* The first call's value waits in a temporary while the second
       function's address is computed. */
    k = 0;
    CHECK(operations[k](10, 5) + operations[k + 1](10, 5) == 20);
    CHECK(getters[k]() + getters[k + 1]() == 7);
}

static int counter(void) {
    /* Starts at zero and keeps its value between calls, so static_data sees 1, 2, 3 only on its
       first run. */
    static int calls;
    return ++calls;
}

int initialised = 1234;
static char greeting[] = "hi";
/* Four values for five elements; the last one is filled with zero, which static_data checks. */
static int primes[5] = {2, 3, 5, 7};
static const char *names[] = {"zero", "one", "two"};
static struct { int a; char b; int c[2]; } mixed_data = {1, 'x', {3, 4}};

static void static_data(void) {
    CHECK(counter() == 1 && counter() == 2 && counter() == 3);
    CHECK(initialised == 1234 && greeting[1] == 'i' && greeting[2] == 0);
    CHECK(primes[3] == 7 && primes[4] == 0);
    CHECK(names[2][1] == 'w' && names[0][0] == 'z');
    CHECK(mixed_data.b == 'x' && mixed_data.c[1] == 4);
}

int poked;

/* Operands name a local (through the frame) and a global. */
static int inline_assembly_value(void) {
    int local = 0;
    /* The value is left in register D for the next asm statement to store, so nothing that changes
       D may come between the two. */
    asm("\tldd #1234");
    asm("\tstd %local");
    asm("\tldd #77\n\tstd %poked");
    return local;
}

static void inline_assembly(void) {
    /* The call must stay on the left: && evaluates it first, and it is what stores 77 in poked. */
    CHECK(inline_assembly_value() == 1234 && poked == 77);
    CHECK(from_asm == 4242);
}

/* The second ?: belongs to the else branch of the first, so 0 fails both tests and gives 100. */
static int conditional(int x) { return x > 0 ? x : x < 0 ? -x : 100; }

static void logic(void) {
    int x = 3, y = 0;
    CHECK(conditional(5) == 5 && conditional(-5) == 5 && conditional(0) == 100);
    CHECK((x && y) == 0 && (x || y) == 1 && (!x || !y) == 1);
    CHECK((x > 2 && x < 4) && !(x > 2 && x > 4));
    y = x > 2 ? 10 : 20;
    CHECK(y == 10);
    y = 0;
    /* The assignment runs only because x == 3 holds, giving 5 and then 6. In the next test the
       left side is false, so y stays 0. */
    if (x == 3 && (y = 5) != 0) y++;
    CHECK(y == 6);
    y = 0;
    if (x == 4 && (y = 5) != 0) y++;
    CHECK(y == 0);
}

/* A failed CHECK only prints and counts, so the later groups still run and the return value covers
   them all. */
int main(void) {
    switches();
    loops();
    gotos();
    recursion();
    function_pointers();
    static_data();
    inline_assembly();
    logic();
    return CHECK_RESULT;
}
