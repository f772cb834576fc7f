/* arith.c: every integer operator on int and unsigned at the 16-bit
   boundaries, with both operands computed, with one constant operand, and
   in expressions deep enough that values wait on the stack. */
#include "check.h"
#include "arith_tables.h"

/* Checks integer operators against expected results, on the assumption that int has 16 bits and
   wraps in two's complement. The binary and shift checks walk the tables of arith_tables.h, and
   the later functions use values written out in place. Operands mostly pass through the globals a,
   b, u and v, which a function loads before it tests them, so the functions do not depend on each
   other's order. COUNT needs a real array, since on a pointer it would give a wrong length. */
#define COUNT(t) (sizeof t / sizeof t[0])

int a, b;
unsigned u, v;
volatile int va;

/* Packs ten comparison results into one number, signed ones in bits 0 to 5 and unsigned ones in
   bits 6 to 9. For x = -1, y = 1 the signed tests give 1 + 2 + 32, and 65535 > 1 adds 256 + 512,
   so the result is 803. */
static int flags_of(int x, int y) {
    unsigned ux = x, uy = y;
    return (x < y) | (x <= y) << 1 | (x > y) << 2 | (x >= y) << 3 | (x == y) << 4 | (x != y) << 5 |
           (ux < uy) << 6 | (ux <= uy) << 7 | (ux > uy) << 8 | (ux >= uy) << 9;
}

/* The same tests as conditions of branches rather than as values. */
static int branch_flags(int x, int y) {
    unsigned ux = x, uy = y;
    int f = 0;
    /* The bit values must stay in step with flags_of, because both results are compared with the
       same table column. */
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
    for (i = 0; i < COUNT(rows); i++) {
        const struct row *r = &rows[i];
        a = r->a;
        b = r->b;
        u = a;
        v = b;
        CHECK(a + b == r->sum);
        CHECK(a - b == r->difference);
        CHECK(a * b == r->product);
        /* The low 16 bits of a product are the same for signed and unsigned operands, so one
           column serves both after a cast. */
        CHECK(u * v == (unsigned)r->product);
        CHECK((a & b) == r->and);
        CHECK((a | b) == r->or);
        CHECK((a ^ b) == r->xor);
        CHECK((u & v) == (unsigned)r->and);
        CHECK(flags_of(a, b) == r->flags);
        CHECK(branch_flags(a, b) == r->flags);
        /* Division by zero is undefined, so rows with b zero take part only in the checks above. */
        if (b != 0) {
            CHECK(a / b == r->quotient);
            CHECK(a % b == r->remainder);
            CHECK(u / v == r->uquotient);
            CHECK(u % v == r->uremainder);
        }
    }
}

static void shift_operators(void) {
    unsigned i;
    for (i = 0; i < COUNT(shifts); i++) {
        const struct shift *s = &shifts[i];
        a = s->a;
        u = s->a;
        b = s->count;
        CHECK(a << b == s->left);
        CHECK(u << b == (unsigned)s->left);
        CHECK(u >> b == s->logical);
        /* The expected column needs a right shift of a negative int to copy the sign bit in. */
        CHECK(a >> b == s->arithmetic);
    }
}

static void unary_operators(void) {
    a = 0;
    CHECK(-a == 0 && ~a == -1 && !a == 1);
    a = 1;
    CHECK(-a == -1 && ~a == -2 && !a == 0);
    a = 32767;
    CHECK(-a == -32767 && ~a == -32767 - 1);
    a = -32767 - 1;
    /* The lowest int is its own negative after wrapping. It is written -32767 - 1 because 32768
       does not fit a 16-bit int. */
    CHECK(-a == -32767 - 1 && ~a == 32767);
    u = 65535u;
    CHECK(-u == 1 && ~u == 0 && u + 1 == 0);
    u = 0;
    CHECK(u - 1 == 65535u);
}

/* One operand a constant: the other is used straight from memory. */
static void constant_operands(void) {
    a = 1000;
    u = 50000u;
    CHECK(a + 7 == 1007 && a - 7 == 993 && 7 - a == -993);
    CHECK(a * 3 == 3000 && a * -3 == -3000 && a / 7 == 142 && a % 7 == 6);
    /* The minus applies before the division: -1000 / 7 truncates toward zero to -142, which leaves
       -6. */
    CHECK(-a / 7 == -142 && -a % 7 == -6);
    CHECK(u / 7 == 7142 && u % 7 == 6 && u / 256 == 195);
    CHECK((a & 0x0ff0) == 0x03e0 && (a | 0x8001) == (int)0x83e9 && (a ^ 0xffff) == ~a);
    CHECK((u & 0xff00) == 0xc300 && (u & 0x00ff) == 0x50 && (u | 1) == 50001u);
    CHECK(a << 3 == 8000 && a >> 3 == 125 && -a >> 3 == -125 && u >> 3 == 6250);
    CHECK(u << 15 == 0 && u >> 15 == 1 && (a << 0) == a);
    CHECK(a < 1001 && a <= 1000 && a > 999 && a >= 1000 && a != 0 && !(a == 1));
    CHECK(u > 49999u && u > 32767 && !(u < 5));
    a = -5;
    CHECK(a < 0 && a < 1 && !(a > 0) && (unsigned)a > 100);
    /* Shifting rounds down and division rounds toward zero, so a signed division by 2 cannot
       simply become a shift. */
    CHECK(a >> 1 == -3 && a / 2 == -2 && a % 2 == -1);
}

static int id(int x) { return x; }

/* Deep expressions: operands wait on the hardware stack while the others
   are computed, and calls and divisions happen in between. */
static void deep_expressions(void) {
    int x = 3, y = 5, z = 7;
    a = 11;
    b = 13;
    CHECK(((x + y) * (z - x)) - ((a + b) * (b - a)) == 32 - 48);
    CHECK((x * y) + (z * a) + (b * x) * (y * z) == 15 + 77 + 39 * 35);
    CHECK(a - (b - (x - (y - z))) == 11 - (13 - (3 - (5 - 7))));
    CHECK((a + b) / (y - x) + (b * z) % (a - x) == 12 + 91 % 8);
    /* The cast covers a alone, but it makes the whole sum and then the division unsigned. */
    CHECK(((unsigned)a + b) / ((unsigned)y - x) == 12u);
    CHECK(x + id(y) * id(z) - id(a) == 3 + 35 - 11);
    CHECK(id(x + id(y + id(z))) == 15);
    CHECK((x & y) + (x | z) + (y ^ z) == 1 + 7 + 2);
    CHECK((a << x) + (b >> 1) == 88 + 6);
    CHECK(((a < b) + (b < a)) * 10 + (x == 3) == 11);
}

static void volatile_reads(void) {
    va = 21;
    CHECK(va + va == 42);
    CHECK(va * 2 == 42);
}

int main(void) {
    binary_operators();
    shift_operators();
    unary_operators();
    constant_operands();
    deep_expressions();
    volatile_reads();
    return CHECK_RESULT;
}
