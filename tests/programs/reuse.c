/* reuse.c: values the code keeps or tests again where the improving level
   takes them from D or from the flags of the last load: loop variables
   at their tests, values changed between a store and their next use
   (through a pointer, a byte of a word, a call, another path), volatile
   locals, and every kind of comparison with 0 after a load, a store, an
   addition, a sign or zero extension and a mask; copies of a local whose
   loads the improving level takes from the original, up to a change of
   either. */
#include "check.h"

static int *alias;
static void through_alias(void) { *alias = 42; }

static int sum_to(int n) {
    int i, s = 0;
    for (i = 0; i < n; i++) s += i;
    return s;
}

static int changed_through_pointer(void) {
    int i = 1, before;
    int *p = &i;
    before = i;
    *p = 5;
    return before * 10 + i;
}

/* The high byte (the 68HC11 is big-endian) gets the low one, which D
   still holds. */
static int changed_through_byte_pointer(void) {
    int i = 0x1234;
    unsigned char *q = (unsigned char *)&i;
    *q = (unsigned char)i;
    return i;
}

static int changed_in_a_call(void) {
    int i = 7, before;
    alias = &i;
    before = i;
    through_alias();
    return before + i;
}

static int changed_by_a_byte(void) {
    union {
        int word;
        unsigned char bytes[2];
    } u;
    u.word = 0x1234;
    u.bytes[1] = 0x56;
    return u.word;
}

static int joined(int a) {
    int i;
    if (a)
        i = 1;
    else
        i = 2;
    return i;
}

static int same_on_both_paths(int a) {
    int i;
    if (a)
        i = 3;
    else
        i = 3;
    return i + a;
}

static int counted_down(int n) {
    int steps = 0;
    while (n != 0) {
        n--;
        steps++;
    }
    return steps;
}

/* t is never read again, but its store sets the flags of the test (the
   masks leave only those of A). */
static int stored_and_tested(int a) {
    int t;
    if ((t = a & 0x0101) != 0) return 1;
    return 0;
}

static int volatile_loop(void) {
    volatile int i;
    int n = 0;
    for (i = 0; i < 5; i++) n += i;
    return n;
}

/* Each comparison with 0 of a value of each kind: one bit per test that
   held. */
static unsigned zero_tests(int w, signed char s, unsigned char u, unsigned v) {
    unsigned bits = 0;
    int copy;
    if (w == 0) bits |= 1;
    if (w != 0) bits |= 2;
    if (w < 0) bits |= 4;
    if (w >= 0) bits |= 8;
    if (w > 0) bits |= 0x10;
    if (w <= 0) bits |= 0x20;
    if (s < 0) bits |= 0x40;
    if (s > 0) bits |= 0x80;
    if (s == 0) bits |= 0x100;
    if (u != 0) bits |= 0x200;
    if (u > 0) bits |= 0x400;
    if ((u & 0x81) == 0) bits |= 0x800;
    if (v > 0) bits |= 0x1000;
    if (v <= 0) bits |= 0x2000;
    if ((copy = w + 1) == 0) bits |= 0x4000;
    if (copy - 1 < 0) bits |= 0x8000;
    return bits;
}

/* Copies of a word: the original changed directly, through its high
   byte, after a post-increment, the copy changed, a parameter kept for an
   index used twice. */
static int copy_then_original_changed(int v) {
    int t = v;
    v = 5;
    return t * 10 + v;
}

static int copy_then_byte_changed(void) {
    union {
        int word;
        unsigned char bytes[2];
    } u;
    int t;
    u.word = 0x1234;
    t = u.word;
    u.bytes[0] = 0x56;
    return t - u.word;
}

static int copy_then_copy_changed(int v) {
    int t = v;
    t += 3;
    return t * 10 + v;
}

static int old_value(int v) {
    int old = v++;
    return old * 10 + v;
}

/* Pointers stepped after their use: the old value goes straight to the
   register the access goes through. A copy read twice, a step by two, the
   flags of the byte read and a pointer stepped again before its old value
   is used keep what C says. */
static int copied_length(char *d, const char *s) {
    char *start = d;
    while (*s) *d++ = *s++;
    *d = 0;
    return (int)(d - start);
}

static int copied_with_end(char *d, const char *s) {
    char *start = d;
    while ((*d++ = *s++) != 0) {
    }
    return (int)(d - start);
}

static int bytes_until_zero(const unsigned char *p) {
    int n = 0;
    while (*p++) n++;
    return n;
}

static int words_summed(const int *p, int n) {
    int s = 0;
    while (n-- > 0) s += *p++;
    return s;
}

static int old_pointer_twice(char *p) {
    char *q = p++;
    *q = 'a';
    *p = (char)(*q + 1);
    return *q * 256 + *p;
}

static int stepped_twice(const char *p) {
    char c = *p++;
    p++;
    return c * 256 + *p;
}

static int first_out_of_order(const int *v, int n) {
    int j;
    for (j = 0; j < n - 1; j++)
        if (v[j] > v[j + 1]) return j;
    return -1;
}

/* Words pushed while D held a local, read back in place: a product by a
   constant made of shifts and a subtraction, an index into records whose
   address goes to Y. */
struct entry {
    unsigned char id;
    int value;
    int spare[4];
};
static struct entry entries[6];

/* A constant factor of a sum's term, after a simple operand that moved
   behind the sum, in a function that returns right after. */
static unsigned moved_total;
static void add_move(int from, int to) { moved_total += (unsigned)(from * 3 + to); }

static int scaled_sum(int n) {
    int i, s = 0;
    for (i = 0; i < n; i++) s += i * 12 - (i ^ 3);
    return s;
}

static int entry_with_id(unsigned char id) {
    int i;
    for (i = 0; i < 6; i++) entries[i].id = (unsigned char)(i * 3);
    for (i = 0; i < 6; i++)
        if (entries[i].id == id) return i;
    return -1;
}

/* Addresses of elements that Y still holds from the last access: reused
   while the index and the pointer stay, made again once either changes. */
static void order_pairs(int *v, int n) {
    int j;
    for (j = 0; j + 1 < n; j += 2)
        if (v[j] > v[j + 1]) {
            int t = v[j];
            v[j] = v[j + 1];
            v[j + 1] = t;
        }
}

/* The loop's test computes the address its body uses first: the body,
   entered only from that test, takes it from Y. */
static void insert_sorted(unsigned char *v, int n) {
    int i;
    for (i = 1; i < n; i++) {
        unsigned char key = v[i];
        int j = i - 1;
        while (j >= 0 && v[j] > key) {
            v[j + 1] = v[j];
            j--;
        }
        v[j + 1] = key;
    }
}

static int index_changed(const int *v) {
    int j = 1, first = v[j];
    j = 2;
    return first * 10 + v[j];
}

static int pointer_changed(const int *v, const int *w) {
    int j = 1, first = v[j];
    v = w;
    return first * 10 + v[j];
}

/* Bytes stepped in place: members through a pointer (one far beyond
   the reach of an n,y offset), a local, a global, and a step whose flags a
   test reads. */
struct counters {
    unsigned char pad[3];
    unsigned char up, down;
    unsigned char far[300];
};
static struct counters counted;
static unsigned char global_steps;

static void step_counters(struct counters *c) {
    c->up++;
    c->down--;
    c->far[290]++;
    global_steps--;
}

static int local_steps(unsigned char n) {
    unsigned char k = n;
    k++;
    k++;
    if (++k == 0) return -1;
    return k;
}

int main(void) {
    static const int rising[] = {1, 2, 2, 7, 5, 9};
    struct {
        int w;
        signed char s;
        unsigned char u;
        unsigned v;
        unsigned bits;
    } static const cases[] = {
        {0, 0, 0, 0, 0x2929},      {1, 1, 1, 1, 0x169a},     {-1, -1, 0x80, 0xFFFF, 0xd666},
        {-32767 - 1, -128, 0xFF, 0x8000, 0x9666}, {32766, 127, 0x7E, 0, 0x2e9a}, {256, 0, 0xFF, 0x100, 0x171a},
    };
    int i;
    CHECK(sum_to(0) == 0);
    CHECK(sum_to(1) == 0);
    CHECK(sum_to(100) == 4950);
    CHECK(changed_through_pointer() == 15);
    CHECK(changed_through_byte_pointer() == 0x3434);
    CHECK(changed_in_a_call() == 49);
    CHECK(changed_by_a_byte() == 0x1256);
    CHECK(joined(0) == 2 && joined(9) == 1);
    CHECK(same_on_both_paths(0) == 3 && same_on_both_paths(1) == 4);
    CHECK(counted_down(0) == 0 && counted_down(300) == 300 && counted_down(-1) == -1);
    CHECK(volatile_loop() == 10);
    CHECK(stored_and_tested(0) == 0 && stored_and_tested(1) == 1 && stored_and_tested(0x100) == 1);
    CHECK(stored_and_tested(0xFEFE) == 0);
    CHECK(copy_then_original_changed(7) == 75);
    CHECK(copy_then_byte_changed() == 0x1234 - 0x5634);
    CHECK(copy_then_copy_changed(4) == 74);
    CHECK(old_value(-3) == -32);
    {
        char text[6];
        static const unsigned char bytes[] = {200, 1, 255, 0, 7};
        static const int words[] = {300, -2, 7};
        CHECK(copied_length(text, "") == 0 && text[0] == 0);
        CHECK(copied_length(text, "hello") == 5 && text[0] == 'h' && text[4] == 'o' && text[5] == 0);
        CHECK(copied_with_end(text, "abc") == 4 && text[2] == 'c' && text[3] == 0);
        CHECK(bytes_until_zero(bytes) == 3 && bytes_until_zero(bytes + 3) == 0);
        CHECK(words_summed(words, 3) == 305 && words_summed(words, 0) == 0);
        CHECK(old_pointer_twice(text) == 'a' * 256 + 'b' && text[0] == 'a' && text[1] == 'b');
        CHECK(stepped_twice("xyz") == 'x' * 256 + 'z');
    }
    CHECK(first_out_of_order(rising, 6) == 3 && first_out_of_order(rising, 4) == -1);
    CHECK(scaled_sum(0) == 0 && scaled_sum(9) == 393);
    counted.up = 254;
    counted.down = 1;
    counted.far[290] = 255;
    global_steps = 0;
    step_counters(&counted);
    CHECK(counted.up == 255 && counted.down == 0 && counted.far[290] == 0 && global_steps == 255);
    step_counters(&counted);
    CHECK(counted.up == 0 && counted.down == 255 && counted.far[290] == 1 && global_steps == 254);
    CHECK(counted.pad[2] == 0 && counted.far[289] == 0 && counted.far[291] == 0);
    CHECK(local_steps(1) == 4 && local_steps(253) == -1 && local_steps(254) == 1);
    moved_total = 100;
    add_move(2, 3);
    add_move(-5, 1);
    CHECK(moved_total == 100 + 9 - 14);
    CHECK(entry_with_id(12) == 4 && entry_with_id(13) == -1);
    {
        int pairs[] = {5, 3, 1, 2, -7, -8, 9};
        order_pairs(pairs, 7);
        CHECK(pairs[0] == 3 && pairs[1] == 5 && pairs[2] == 1 && pairs[3] == 2 && pairs[4] == -8);
        CHECK(pairs[5] == -7 && pairs[6] == 9);
        unsigned char bytes[] = {9, 200, 3, 3, 0, 255, 17};
        insert_sorted(bytes, 7);
        CHECK(bytes[0] == 0 && bytes[1] == 3 && bytes[2] == 3 && bytes[3] == 9 && bytes[4] == 17);
        CHECK(bytes[5] == 200 && bytes[6] == 255);
        CHECK(index_changed(rising) == 22 && pointer_changed(rising, rising + 2) == 27);
    }
    for (i = 0; i < (int)(sizeof cases / sizeof cases[0]); i++)
        CHECK(zero_tests(cases[i].w, cases[i].s, cases[i].u, cases[i].v) == cases[i].bits);
    return CHECK_RESULT;
}
