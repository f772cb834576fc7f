/* int_types.c: C89's types at the 16-bit edges. Integer constants take the
   first type of their radix and suffixes that holds their value (int,
   unsigned int, long and unsigned long; long is as wide as int here), an
   unsigned short promotes to unsigned int, a narrow unsigned bit-field and
   an enum to int, and pointers to differently qualified versions of one
   type meet in comparisons, subtraction and ?:. */
#include "check.h"

#define COUNT(t) (sizeof t / sizeof t[0])

/* An octal or hexadecimal constant above int's range is unsigned int; a
   decimal one skips unsigned int and is unsigned long, which computes the
   same here. Signed comparisons would reverse every one of these. */
static void constants(void) {
    int minus_one = -1;
    unsigned big = 40000;
    CHECK(0x8000 > 0);
    CHECK(0xFFFF > 0);
    CHECK(0177777 > 0);
    CHECK(0100000 > 0x7FFF);
    CHECK(32768 > 0);
    CHECK(40000 > 32767);
    CHECK(65535 > 0);
    CHECK(32768U > 0);
    CHECK(0x8000L > 0);
    CHECK(1L - 2 < 0);
    CHECK(32767 + 0 > 0);
    /* -32768 negates the unsigned 32768: the value is 32768 again. */
    CHECK(-32768 > 0);
    CHECK((int)-32768 < 0);
    CHECK(-32767 - 1 < 0);
    CHECK(0xFFFF / 2 == 0x7FFF);
    CHECK(0x8000 >> 15 == 1);
    CHECK(65535 % 10 == 5);
    CHECK(40000 / 3 == 13333);
    /* The other operand is converted to unsigned. */
    CHECK(!(minus_one < 0x8000));
    CHECK(minus_one > 40000);
    CHECK(!(big < 0x8000));
    CHECK(big / 0x8000 == 1);
    CHECK(big % 40000 == 0);
    CHECK(sizeof(char[40000]) == 40000);
    CHECK(sizeof(char[0x8000]) == 32768U);
}

static int case_of(unsigned u) {
    switch (u) {
    case 1: return 1;
    case 0x7FFF: return 2;
    case 0x8000: return 3;
    case 40000: return 4;
    case 65535: return 5;
    case 0177776: return 6;
    }
    return 0;
}

static int int_case_of(int i) {
    switch (i) {
    case 0xFFFF: return 1; /* converted to the int -1 */
    case -32767 - 1: return 2;
    case 32767: return 3;
    }
    return 0;
}

static void case_labels(void) {
    CHECK(case_of(1) == 1);
    CHECK(case_of(0x7FFF) == 2);
    CHECK(case_of(0x8000) == 3);
    CHECK(case_of(40000U) == 4);
    CHECK(case_of(65535U) == 5);
    CHECK(case_of(65534U) == 6);
    CHECK(case_of(2) == 0);
    CHECK(case_of(40001U) == 0);
    CHECK(int_case_of(-1) == 1);
    CHECK(int_case_of(-32767 - 1) == 2);
    CHECK(int_case_of(32767) == 3);
    CHECK(int_case_of(0) == 0);
}

/* Every operator on unsigned short operands gives what it gives on
   unsigned int operands. */
static const unsigned values[] = {0, 1, 2, 15, 30000, 32767, 32768U, 40000U, 65534U, 65535U};

static void unsigned_short_like_unsigned(void) {
    unsigned i, j;
    for (i = 0; i < COUNT(values); i++) {
        for (j = 0; j < COUNT(values); j++) {
            unsigned short x = values[i], y = values[j];
            unsigned ux = values[i], uy = values[j];
            CHECK((x < y) == (ux < uy));
            CHECK((x <= y) == (ux <= uy));
            CHECK((x > y) == (ux > uy));
            CHECK((x >= y) == (ux >= uy));
            CHECK((x == y) == (ux == uy));
            CHECK(x + y == ux + uy);
            CHECK(x - y == ux - uy);
            CHECK(x * y == ux * uy);
            CHECK((x >> (y & 15)) == (ux >> (uy & 15)));
            if (y != 0) {
                CHECK(x / y == ux / uy);
                CHECK(x % y == ux % uy);
            }
        }
    }
}

static unsigned short us_global = 40000;

static unsigned as_unsigned(unsigned u) { return u; }

static void unsigned_short_promotion(void) {
    unsigned short x = 40000;
    volatile unsigned short *p = &us_global;
    CHECK(x > 30000);
    CHECK(x / 3 == 13333);
    CHECK(x % 30000 == 10000);
    CHECK(x >> 15 == 1);
    CHECK(x > -1 == 0);   /* -1 becomes 65535 */
    CHECK(-x == 25536);   /* negation of an unsigned */
    CHECK(~x > 0);
    CHECK(*p > 30000);
    CHECK(*p / 2 == 20000);
    CHECK((x > 30000 ? 1 : 2) == 1);
    if (x < 30000) check_failed(__LINE__);
    x /= 3;
    CHECK(x == 13333);
    x = 40000;
    x >>= 1;
    CHECK(x == 20000);
    x = 65535;
    CHECK(x + 1 == 0);    /* unsigned arithmetic wraps */
    CHECK(as_unsigned(x) == 65535U);
    /* A constant operand is folded the same way. */
    CHECK((unsigned short)40000 > 30000);
    CHECK((unsigned short)40000 / 3 == 13333);
    CHECK((unsigned short)65535 % 10 == 5);
}

struct bits {
    unsigned u : 4;
    int s : 4;
    unsigned w : 16;
};

/* A narrow unsigned bit-field has only values an int holds: it computes
   as an int. A 16-bit one stays unsigned int. */
static void bit_fields(void) {
    struct bits b;
    int minus_thirteen = -13;
    b.u = 5;
    b.s = -3;
    b.w = 5;
    CHECK(-13 % b.u == -3);
    CHECK(minus_thirteen % b.u == -3);
    CHECK(minus_thirteen / b.u == -2);
    CHECK(b.u - 6 < 0);
    CHECK(b.u > -1);
    CHECK(b.s * b.u == -15);
    CHECK((b.u >> 1) == 2);
    /* A cast to unsigned converts. */
    CHECK((unsigned)b.u - 6 > 0);
    CHECK((unsigned)minus_thirteen % b.u == 65523U % 5);
    /* The 16-bit field: -13 becomes 65523, and 65523 % 5 is 3. */
    CHECK(minus_thirteen % b.w == 3);
    CHECK(!(b.w > -1));
    CHECK((b.u = 20) == 4);
    CHECK((b.u = 20) - 5 < 0);
    b.u = 15;
    b.u++;
    CHECK(b.u == 0);
}

/* An enum's values are ints, also read from an object of a type whose
   values need two bytes. */
enum wide { LOW = 0, HIGH = 1000 };

static void enumerations(void) {
    enum wide w = LOW;
    CHECK(w - 1 < 0);
    CHECK(HIGH - 1001 < 0);
    w = HIGH;
    CHECK(w / -10 == -100);
}

/* The usual memmove: pointers to char and to const char compared. */
static char *move(char *to, const char *from, unsigned n) {
    char *d = to;
    if (d < from || d >= from + n) {
        while (n--) *d++ = *from++;
    } else {
        d += n;
        from += n;
        while (n--) *--d = *--from;
    }
    return to;
}

static void qualified_pointers(void) {
    char buffer[8] = "abcdefg";
    int n = 4;
    int *ip = &n;
    volatile int *vp = &n;
    const volatile int *cvp = &n;
    const char *c = buffer;
    char *p = buffer + 3;
    move(buffer + 1, buffer, 4);
    CHECK(buffer[0] == 'a' && buffer[1] == 'a' && buffer[4] == 'd' && buffer[5] == 'f');
    move(buffer, buffer + 2, 4);
    CHECK(buffer[0] == 'b' && buffer[3] == 'f' && buffer[4] == 'd');
    CHECK(c < p && c <= p && p > c && p >= c && c != p && !(c == p));
    CHECK(p - c == 3 && c - p == -3);
    CHECK(ip == vp && vp == cvp && !(ip != cvp));
    CHECK(*(n ? c : p) == buffer[0]);
    CHECK((n ? p : c) == buffer + 3);
    CHECK(*(n ? vp : ip) == 4);
}

int main(void) {
    constants();
    case_labels();
    unsigned_short_like_unsigned();
    unsigned_short_promotion();
    bit_fields();
    enumerations();
    qualified_pointers();
    return CHECK_RESULT;
}
