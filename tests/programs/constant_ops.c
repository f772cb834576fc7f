/* constant_ops.c: shifts and multiplications by constants, which the
   improving levels write inline, checked against the same operations with
   the count or factor in a variable, which go through the run-time
   routines. Every count from 0 to 16 on signed and unsigned char and int,
   and factors that are powers of two, sums and differences of them, their
   negations, and neither. Quotients and remainders by powers of two, which
   round toward zero. */
#include "check.h"

#define COUNT(t) (sizeof t / sizeof t[0])

static const int values[] = {0, 1, -1, 2, 0x7FFF, -0x7FFF - 1, 0x1234, -0x1234, 0x00FF, 0x0180,
                             (int)0xFF00, (int)0x8001, 0x5555, (int)0xAAAA, 0x4000, 127, -128};

static volatile int count;
static volatile int factor;

/* Each operand in every width the front end widens to int. */
static int s;
static unsigned u;
static signed char sc;
static unsigned char uc;

#define SHIFT(n)                                                 \
    count = n;                                                   \
    CHECK((s << n) == (s << count));                             \
    CHECK((u << n) == (u << count));                             \
    CHECK((s >> n) == (s >> count));                             \
    CHECK((u >> n) == (u >> count));                             \
    CHECK((sc >> n) == (sc >> count));                           \
    CHECK((uc >> n) == (uc >> count));                           \
    CHECK((sc << n) == (sc << count));                           \
    CHECK(((unsigned)(uc << n)) == ((unsigned)(uc << count)))

static void shifts(void) {
    unsigned i;
    for (i = 0; i < COUNT(values); i++) {
        s = values[i];
        u = values[i];
        sc = (signed char)values[i];
        uc = (unsigned char)values[i];
        SHIFT(0);
        SHIFT(1);
        SHIFT(2);
        SHIFT(3);
        SHIFT(4);
        SHIFT(5);
        SHIFT(6);
        SHIFT(7);
        SHIFT(8);
        SHIFT(9);
        SHIFT(10);
        SHIFT(11);
        SHIFT(12);
        SHIFT(13);
        SHIFT(14);
        SHIFT(15);
        SHIFT(16);
    }
}

/* The factor on either side, and on an unsigned operand. */
#define MULTIPLY(c)                             \
    factor = c;                                 \
    CHECK(s * (c) == s * factor);               \
    CHECK((c) * s == factor * s);               \
    CHECK(u * (c) == u * (unsigned)factor)

static void multiplications(void) {
    unsigned i;
    for (i = 0; i < COUNT(values); i++) {
        s = values[i];
        u = values[i];
        MULTIPLY(0);
        MULTIPLY(1);
        MULTIPLY(2);
        MULTIPLY(3);
        MULTIPLY(5);
        MULTIPLY(6);
        MULTIPLY(7);
        MULTIPLY(9);
        MULTIPLY(10);
        MULTIPLY(12);
        MULTIPLY(15);
        MULTIPLY(24);
        MULTIPLY(25);
        MULTIPLY(31);
        MULTIPLY(100);
        MULTIPLY(255);
        MULTIPLY(256);
        MULTIPLY(257);
        MULTIPLY(1000);
        MULTIPLY(0x7FFF);
        MULTIPLY(-1);
        MULTIPLY(-3);
        MULTIPLY(-10);
        MULTIPLY(-256);
        MULTIPLY(-32767 - 1);
        MULTIPLY(12345);
    }
}

#define DIVIDE(c)                                       \
    factor = c;                                         \
    CHECK(s / (c) == s / factor);                       \
    CHECK(s % (c) == s % factor);                       \
    CHECK(u / (c) == u / (unsigned)factor);             \
    CHECK(u % (c) == u % (unsigned)factor)

static void divisions(void) {
    unsigned i;
    for (i = 0; i < COUNT(values); i++) {
        s = values[i];
        u = values[i];
        DIVIDE(1);
        DIVIDE(2);
        DIVIDE(4);
        DIVIDE(8);
        DIVIDE(16);
        DIVIDE(128);
        DIVIDE(256);
        DIVIDE(512);
        DIVIDE(4096);
        DIVIDE(16384);
        DIVIDE(3);
    }
}

/* Inline shifts and products where other values wait in D and on the
   stack, and where the result is an index or a store's value. */
static int table[8] = {10, 11, 12, 13, 14, 15, 16, 17};

static int mixed(int a, int b, unsigned c) {
    int k = table[(c >> 13) & 7];
    table[a & 7] = (a >> 9) * 3 + (b << 7);
    return k + ((a * 10) ^ (b >> 2)) - (int)(c >> 15) + (a << 3) * (b >> 1) + table[a & 7];
}

static void in_expressions(void) {
    int a = 0x1234, b = -0x321;
    unsigned c = 0xE001;
    int k = table[7], t;
    count = 9;
    t = (a >> count) * 3 + (b << 7);
    factor = 10;
    CHECK(mixed(a, b, c) == k + ((a * factor) ^ (b >> 2)) - 1 + (a << 3) * (b >> 1) + t);
    CHECK(table[a & 7] == t);
}

int main(void) {
    shifts();
    multiplications();
    divisions();
    in_expressions();
    return CHECK_RESULT;
}
