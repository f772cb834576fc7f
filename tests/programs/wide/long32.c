/* long32.c: long and unsigned long as 32-bit types beside the 16-bit int
   (built with --long32). Every operator on a table of values at the edges
   (long32_cases.h, from the host's arithmetic), the usual conversions when
   long meets int, unsigned and char, constants, compares as values and as
   branches, switch, calls, aggregates, pointers and printf. */
#include <limits.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include "check.h"
#include "long32_cases.h"

/* Works on a true array alone; on a pointer or an array parameter, sizeof t would be the size of
   the pointer. */
#define COUNT(t) (sizeof t / sizeof t[0])

long sa, sb;
unsigned long ua, ub;
/* The volatile objects are read again at each use, so arithmetic on them has to happen at run time
   and cannot be folded. */
volatile int vi;
volatile unsigned vu;
volatile long vl;

/* Each compare yields 0 or 1 and takes its own bit, signed in bits 0 to 5 and unsigned in bits 6
   to 9. For x = -1 and y = 1 the signed part is 1 + 2 + 32 and the unsigned part, with ux =
   0xFFFFFFFF, is 256 + 512, so the result is 803. The bit order must match long_flags in
   make_cases.cpp. */
static unsigned flags_of(long x, long y) {
    unsigned long ux = x, uy = y;
    return (x < y) | (x <= y) << 1 | (x > y) << 2 | (x >= y) << 3 | (x == y) << 4 | (x != y) << 5 |
           (ux < uy) << 6 | (ux <= uy) << 7 | (ux > uy) << 8 | (ux >= uy) << 9;
}

/* Builds the bits of flags_of through one branch per compare, and both results are held to the
   same r->flags. The ifs are separate because several conditions hold at once: equal operands give
   2 + 8 + 16 + 128 + 512 = 666. */
static unsigned branch_flags(long x, long y) {
    unsigned long ux = x, uy = y;
    unsigned f = 0;
    if (x < y) f |= 1;
    if (x <= y) f |= 2;
    if (x > y) f |= 4;
    if (x >= y) f |= 8;
    if (x == y) f |= 16;
    if (x != y) f |= 32;
    if (ux < uy) f |= 64;
    if (ux <= uy) f |= 128;
    if (ux > uy) f |= 256;
    if (ux >= uy) f |= 512;
    return f;
}

static void binary_operators(void) {
    unsigned i;
    for (i = 0; i < COUNT(long_rows); i++) {
        const struct long_row *r = &long_rows[i];
        /* A row holds indexes into long_values, not the operands themselves. */
        ua = long_values[r->a];
        ub = long_values[r->b];
        sa = (long)ua;
        sb = (long)ub;
        CHECK(ua + ub == r->sum);
        CHECK(ua - ub == r->difference);
        CHECK(ua * ub == r->product);
        CHECK((ua & ub) == r->and);
        CHECK((ua | ub) == r->or);
        CHECK((ua ^ ub) == r->xor);
        CHECK((sa & sb) == (long)r->and);
        CHECK(flags_of(sa, sb) == r->flags);
        CHECK(branch_flags(sa, sb) == r->flags);
        /* Where b is 0 the table carries 0 as a filler in the quotient and remainder columns,
           which is no result to compare with. */
        if (ub != 0) {
            CHECK(ua / ub == r->uquotient);
            CHECK(ua % ub == r->uremainder);
            /* LONG_MIN / -1 would be 2147483648, which long cannot hold, so the signed division
               skips that pair; the unsigned checks above still run on it. */
            if (!(sa == LONG_MIN && sb == -1)) {
                CHECK(sa / sb == r->quotient);
                CHECK(sa % sb == r->remainder);
            }
        }
    }
}

static void shift_operators(void) {
    unsigned i;
    for (i = 0; i < COUNT(long_shifts); i++) {
        const struct long_shift *s = &long_shifts[i];
        int n = s->count;
        ua = s->a;
        sa = (long)s->a;
        CHECK(ua << n == s->left);
        CHECK(ua >> n == s->logical);
        /* The column is unsigned long, so the signed result is cast before the compare. 0x80000001
           shifted by 4 must give 0xF8000000 here but 0x08000000 in the logical check. */
        CHECK((unsigned long)(sa >> n) == s->arithmetic);
        ub = ua;
        ub <<= n;
        CHECK(ub == s->left);
    }
    /* Constant counts, which the code generator may write inline. */
    ua = 0x89ABCDEFUL;
    sa = (long)ua;
    CHECK(ua << 1 == 0x13579BDEUL && ua << 8 == 0xABCDEF00UL && ua << 16 == 0xCDEF0000UL);
    CHECK(ua << 24 == 0xEF000000UL && ua << 31 == 0x80000000UL && ua << 0 == ua);
    CHECK(ua >> 1 == 0x44D5E6F7UL && ua >> 8 == 0x0089ABCDUL && ua >> 16 == 0x89ABUL);
    CHECK(ua >> 24 == 0x89UL && ua >> 31 == 1);
    CHECK(sa >> 4 == (long)0xF89ABCDEUL && sa >> 16 == (long)0xFFFF89ABUL && sa >> 31 == -1);
    /* Counts 15 and 17 lie on either side of the 16-bit word size, so bits must cross between the
       two words of the value. */
    CHECK(sa >> 15 == (long)0xFFFF1357UL && ua << 15 == 0xE6F78000UL && ua << 17 == 0x9BDE0000UL);
}

static void unary_operators(void) {
    sa = 0;
    CHECK(-sa == 0 && ~sa == -1 && !sa == 1);
    sa = 1;
    CHECK(-sa == -1 && ~sa == -2 && !sa == 0);
    sa = 65536L;
    CHECK(-sa == -65536L && ~sa == -65537L && !sa == 0 && sa);
    sa = LONG_MAX;
    /* LONG_MAX can be negated without overflow; -LONG_MIN has no value in long and is not tried. */
    CHECK(-sa == LONG_MIN + 1 && ~sa == LONG_MIN);
    ua = 0x10000UL;
    CHECK(-ua == 0xFFFF0000UL && ~ua == 0xFFFEFFFFUL && +ua == 65536L);
    ua = 0;
    CHECK(-ua == 0 && ~ua == ULONG_MAX);
    /* Only the high word is nonzero: the test must see all four bytes. */
    ua = 0x00010000UL;
    CHECK(ua && !!ua && (ua ? 1 : 0) == 1);
    ua = 0x80000000UL;
    CHECK(ua != 0 && !(ua == 0));
    /* Just the second lowest byte is nonzero, so a test of the low byte or of the high word alone
       would take the branch. */
    sa = 0x00000100L;
    if (!sa) CHECK(0);
}

/* With a 16-bit int: an int meeting a long is converted to long (sign
   extended), unsigned to long (zero extended, long holds every unsigned),
   and a long meeting an unsigned long becomes unsigned long. */
static void usual_conversions(void) {
    int i = -1;
    unsigned u = 65535U;
    char c = -2;
    unsigned char uc = 200;
    long l = 1;
    unsigned long ul = 1;
    CHECK(i + l == 0);
    CHECK(u + l == 65536L);
    /* Needs plain char to be signed; an unsigned one would hold 254 and the product would be
       25400000. */
    CHECK(c * 100000L == -200000L);
    CHECK(uc * 100000L == 20000000L);
    CHECK(i < l && u > l);
    CHECK(i + ul == 0);
    /* The int -1 becomes 4294967295 when it meets unsigned long, so it is not below 1. */
    CHECK(!(i < ul) && (unsigned long)i == ULONG_MAX);
    CHECK(-1L < 1U && -1L < 0 && -1 < 1L);
    /* The cast lifts the whole product to 32 bits; without it u * u keeps the low word of
       4294836225, which is 1. */
    CHECK(u * 2L == 131070L && (unsigned long)u * u == 4294836225UL && u * u == 1U);
    CHECK(sizeof(i + l) == 4 && sizeof(u + l) == 4 && sizeof(c + ul) == 4 && sizeof(i + u) == 2);
    CHECK(sizeof(long) == 4 && sizeof(unsigned long) == 4 && sizeof(int) == 2 && sizeof(short) == 2);
    vi = -32767 - 1;
    vu = 32768U;
    /* vu + vi is done in 16-bit unsigned: 32768 + 32768 wraps to 0, while the products with 2L do
       not wrap. */
    CHECK(vi * 2L == -65536L && vu * 2L == 65536L && vi - 1L == -32769L && vu + vi == 0);
    l = 100000L;
    i = (int)(l / 1000);
    CHECK(i == 100);
    CHECK(l / 1000 == 100 && l % 7 == 5 && l % 7U == 5 && l / 7U == 14285);
    CHECK(l > 32767 && l > 65535U && l > i && l >= 100000 && !(l < 99999));
    /* Integer promotions stay 16-bit: the product wraps before it meets long. */
    i = 300;
    l = i * i;
    CHECK(l == 24464);
    /* The cast binds tighter than the multiplication, so both operands are long and 90000
       survives. */
    l = (long)i * i;
    CHECK(l == 90000L);
    /* The condition operator meets long and int in long. */
    i = -5;
    /* vi still holds -32768 from above, so the first arm is chosen and i must be sign extended on
       the way to l. */
    l = vi ? i : 70000L;
    CHECK(l == -5);
    l = vi == 0 ? i : 70000L;
    CHECK(l == 70000L);
}

/* A constant takes the first type that holds it: int, then long for a
   decimal one, or unsigned and unsigned long as well for octal and hex. */
static void constants(void) {
    CHECK(100000 == 100000L && sizeof(100000) == 4 && sizeof(32767) == 2 && sizeof(32768) == 4);
    /* 32768 is already a long, so -32768 is a negated long, while -32767 - 1 is computed in int;
       the two must still compare equal. */
    CHECK(32768 > 0 && -32768 < 0 && -32768 == -32767 - 1);
    CHECK(0x8000 > 0 && sizeof(0x8000) == 2 && sizeof(0x10000) == 4 && sizeof(65535) == 4);
    CHECK(0xFFFFFFFF > 0 && 0xFFFFFFFF == ULONG_MAX && sizeof(0xFFFFFFFF) == 4);
    CHECK(0x7FFFFFFF == LONG_MAX && -0x7FFFFFFF - 1 == LONG_MIN && 0x80000000 > 0);
    /* A decimal constant too large for long is expected to be unsigned long here, so negating
       2147483648 wraps to itself and stays positive. */
    CHECK(2147483648 > 0 && 2147483648 == 0x80000000UL && -2147483648 > 0);
    CHECK(037777777777 == ULONG_MAX && 020000000000 == 0x80000000UL && 0200000 == 65536L);
    CHECK(1L << 20 == 1048576L && 1UL << 31 == 0x80000000UL && 5l == 5 && 7ul == 7 && 3LU == 3);
    CHECK(4000000000U > 0 && 100000u == 100000L && 123456789L / 10000 == 12345);
    /* The right side is 0 - 1 in unsigned long, and -1L converts to the same ULONG_MAX. The
       decimal 65535 is a long, so adding 1 does not wrap. */
    CHECK(-1L == 0xFFFFFFFF - 0xFFFFFFFF - 1 && 65535 + 1 == 65536L && 32767 + 1L == 32768L);
    CHECK(LONG_MAX / 2 == 1073741823L && ULONG_MAX / 3 == 1431655765UL && LONG_MIN / 65536 == -32768L);
    /* The remainder takes the sign of the dividend: 2147483648 leaves 8, so LONG_MIN leaves -8. */
    CHECK(LONG_MIN % 10 == -8 && ULONG_MAX % 10 == 5);
}

static int case_of(long l) {
    /* Several cases share a word: 0 and 65536 have the same low word, 65536 and 65537 the same
       high word. A match therefore needs both words compared. */
    switch (l) {
    case 0: return 1;
    case -1: return 2;
    case 65536L: return 3;
    case 65537L: return 4;
    case 1: return 5;
    case LONG_MIN: return 6;
    case LONG_MAX: return 7;
    case 0x12340000L: return 8;
    case 0x5678L: return 9;
    }
    return 0;
}

/* Dense cases, which a compiler may index. */
static int dense_case_of(unsigned long ul) {
    /* All seven values have the high word 1, so an index taken from the low word alone would also
       accept values 65536 away. */
    switch (ul) {
    case 100000UL: return 10;
    case 100001UL: return 11;
    case 100002UL: return 12;
    case 100003UL: return 13;
    case 100004UL: return 14;
    case 100005UL: return 15;
    case 100006UL: return 16;
    default: return -1;
    }
}

static void switches(void) {
    /* Entries pair by position with expected. The later ones mix the words of different cases, as
       0x12345678 does with 0x12340000 and 0x5678, and must match nothing; the last one works out
       to 1 and must find case 1. */
    static const long selectors[] = {0, -1, 65536L, 65537L, 1, LONG_MIN, LONG_MAX, 0x12340000L, 0x5678L,
                                     2, 0x10000L + 0x5678L, 0x12345678L, -65536L, 0x00010001L - 65536L};
    static const int expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 5};
    unsigned i;
    for (i = 0; i < COUNT(selectors); i++) CHECK(case_of(selectors[i]) == expected[i]);
    for (i = 0; i < 7; i++) CHECK(dense_case_of(100000UL + i) == 10 + (int)i);
    CHECK(dense_case_of(99999UL) == -1 && dense_case_of(100007UL) == -1 && dense_case_of(100000UL + 65536UL) == -1);
    CHECK(dense_case_of(100002UL - 0x10000UL) == -1 && dense_case_of(4) == -1);
}

/* The members add up to 11 bytes, and the size of 12 checked below leaves room for one byte of
   padding. */
struct record {
    char c;
    long l;
    unsigned long ul;
    int i;
};

/* b is widened by its sign and c is reinterpreted, so 0xFFFFFFFF counts as -1: 100000 - 1 - 1 =
   99998. */
static long add3(long a, int b, unsigned long c) { return a + b + (long)c; }
static unsigned long high_of(unsigned long v) { return v >> 16; }
static long pass_through(long v) { return v; }
static struct record make_record(long l) {
    struct record r;
    r.c = 'x';
    r.l = l;
    /* The doubling is done in unsigned long because 0x40000000 * 2 would overflow long. */
    r.ul = (unsigned long)l * 2;
    r.i = 7;
    return r;
}
static long sum_of(const long *p, int n) {
    long s = 0;
    while (n-- > 0) s += *p++;
    return s;
}
static long many(char a, long b, int c, long d, char e, unsigned long f) { return a + b + c + d + e + (long)f; }

/* n longs after n, then an int: 4-byte arguments stay in their order. */
static long sum_longs(int n, ...) {
    /* Arguments after n get no conversion to long, so a caller must write the L suffix itself and
       end with a plain int, even when n is 0. */
    va_list ap;
    long t = 0;
    va_start(ap, n);
    while (n-- > 0) t += va_arg(ap, long);
    t += va_arg(ap, int);
    va_end(ap);
    return t;
}
static unsigned long record_total(struct record r) { return (unsigned long)r.c + (unsigned long)r.l + r.ul + r.i; }

/* calls_and_aggregates overwrites table[4] and global_record.l, so the checks of the initial
   values have to run before those stores. */
long table[5] = {1, -100000L, 0x7FFFFFFFL, 65536L, 0};
struct record global_record = {'a', -2L, 0xFFFFFFFEUL, 3};

static void calls_and_aggregates(void) {
    struct record r;
    long local[3];
    long *p;
    unsigned long *up;
    CHECK(add3(100000L, -1, 0xFFFFFFFFUL) == 99998L);
    CHECK(high_of(0xABCD1234UL) == 0xABCDUL && pass_through(LONG_MIN) == LONG_MIN && pass_through(-1) == -1L);
    CHECK(many(1, 100000L, -2, -200000L, 3, 0x10000UL) == -100000L + 2 + 65536L);
    r = make_record(0x40000000L);
    CHECK(r.c == 'x' && r.l == 0x40000000L && r.ul == 0x80000000UL && r.i == 7);
    CHECK(sizeof(struct record) == 12);
    CHECK(global_record.c == 'a' && global_record.l == -2 && global_record.ul == 0xFFFFFFFEUL && global_record.i == 3);
    CHECK(sum_longs(3, 100000L, -1L, 0x10000L, 7) == 165542L && sum_longs(0, -5) == -5);
    CHECK(record_total(global_record) == 'a' + 0xFFFFFFFEUL - 2 + 3 && record_total(r) == 'x' + 0xC0000000UL + 7);
    global_record.l += 100000L;
    CHECK(global_record.l == 99998L);
    CHECK(table[2] == LONG_MAX && table[1] == -100000L && sum_of(table, 5) == 0x7FFFFFFFL - 100000L + 65537L);
    local[0] = 5;
    local[1] = -65536L;
    local[2] = 0x01020304L;
    CHECK(sum_of(local, 3) == 0x01020304L - 65531L);
    p = &local[1];
    CHECK(*p == -65536L && p[1] == 0x01020304L && *(p - 1) == 5 && p - local == 1);
    *p++ = 70000L;
    CHECK(local[1] == 70000L && *p == 0x01020304L);
    /* An unsigned long pointer may access a long object, so the store must show up when table[4]
       is read as -1. */
    up = (unsigned long *)&table[4];
    *up = 0xFFFFFFFFUL;
    CHECK(table[4] == -1L);
    /* The bytes lie big-endian, as the 68HC11 stores words. */
    {
        unsigned char *b = (unsigned char *)&local[2];
        CHECK(b[0] == 1 && b[1] == 2 && b[2] == 3 && b[3] == 4);
    }
}

static void increments_and_compound(void) {
    long l = 65535L;
    unsigned long u = 0xFFFFFFFFUL;
    long *p = &l;
    /* The && operators fix the order of the side effects, so each compare sees the step before it.
       The first increment carries from the low word into the high one. */
    CHECK(++l == 65536L && l++ == 65536L && l == 65537L);
    CHECK(--l == 65536L && l-- == 65536L && l == 65535L);
    CHECK(++u == 0 && u-- == 0 && u == ULONG_MAX);
    ++*p;
    (*p)++;
    CHECK(l == 65537L);
    l = -1;
    l += 65536L;
    CHECK(l == 65535L);
    l -= 70000L;
    CHECK(l == -4465L);
    l *= -1000;
    CHECK(l == 4465000L);
    l /= 7;
    CHECK(l == 637857L);
    l %= 1000;
    CHECK(l == 857);
    l <<= 20;
    CHECK(l == 898629632L);
    l >>= 3;
    CHECK(l == 112328704L);
    /* The OR is done in unsigned long and converted back, which turns 0x06B20000 into the negative
       0x86B20000. */
    l |= 0x80000000UL;
    CHECK(l == (long)0x86B20000UL);
    l &= 0xFFFF00FFL;
    CHECK(l == (long)0x86B20000UL);
    /* The int -1 is sign extended first, so all 32 bits flip and not just the low word. */
    l ^= -1;
    CHECK(l == 0x794DFFFFL);
    /* An int operand converted to long, and a long stored into an int. */
    {
        int i = 10;
        /* The sum is formed in long and then cut to int: 10 + 65541 = 65551, whose low word is 15. */
        i += 65536L + 5;
        CHECK(i == 15);
        vl = 1;
        vl += i;
        CHECK(vl == 16);
    }
}

/* Casts between long and every other integer type keep the low bits or
   extend by the source's sign. */
static void casts(void) {
    /* The low byte 0x81 and the low word 0x8281 both have their top bit set, so narrowing to a
       signed type gives a negative value though l is positive. */
    long l = 0x12348281L;
    unsigned long ul = 0xFEDC8281UL;
    CHECK((char)l == (char)0x81 && (signed char)l == -127 && (unsigned char)l == 0x81);
    CHECK((short)l == -32127 && (unsigned short)l == 0x8281U && (int)l == -32127 && (unsigned)l == 0x8281U);
    CHECK((int)ul == -32127 && (unsigned)ul == 33409U && (unsigned char)ul == 129);
    CHECK((long)ul == -19103103L && (unsigned long)l == 0x12348281UL);
    vi = -2;
    CHECK((long)vi == -2 && (unsigned long)vi == 0xFFFFFFFEUL);
    vu = 65534U;
    CHECK((long)vu == 65534L && (unsigned long)vu == 65534UL);
    {
        signed char sc = -3;
        unsigned char uc = 253;
        short s = -30000;
        unsigned short us = 60000U;
        CHECK((long)sc == -3L && (long)uc == 253L && (long)s == -30000L && (long)us == 60000L);
        CHECK((unsigned long)sc == 0xFFFFFFFDUL && (unsigned long)uc == 253UL);
        CHECK((unsigned long)s == 0xFFFF8AD0UL && (unsigned long)us == 60000UL);
    }
    {
        /* Pointers travel through unsigned. */
        char *p = (char *)0x1234;
        /* A pointer has 16 bits here: it widens with zeros, and casting back drops the high word,
           so adding 0x10000 leads to the same pointer. */
        unsigned long a = (unsigned long)p;
        CHECK(a == 0x1234UL && (char *)a == p && (char *)(a + 0x10000UL) == p);
    }
}

static void header_limits(void) {
    int32_t s = INT32_MIN;
    uint32_t u = UINT32_MAX;
    CHECK(LONG_MAX == 2147483647L && LONG_MIN == -2147483647L - 1 && ULONG_MAX == 4294967295UL);
    CHECK(INT_MAX == 32767 && UINT_MAX == 65535U);
    CHECK(sizeof(int32_t) == 4 && sizeof(uint32_t) == 4 && INT32_MAX == LONG_MAX);
    CHECK(s == LONG_MIN && u == ULONG_MAX && (int32_t)(u >> 1) == INT32_MAX);
    CHECK(LONG_MIN < 0 && -(LONG_MIN + 1) == LONG_MAX);
}

int main(void) {
    binary_operators();
    shift_operators();
    unary_operators();
    usual_conversions();
    constants();
    switches();
    calls_and_aggregates();
    increments_and_compound();
    casts();
    header_limits();
    /* Defined in long32_cases.h; its output has to equal long32.out line by line. */
    print_cases();
    return CHECK_RESULT;
}
