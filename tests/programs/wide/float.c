/* float.c: float and double as IEEE single, rounded to nearest even, in
   both models (built as it is and with --long32). The arithmetic and the
   compares over a table of special and ordinary operands, conversions
   from and to every integer type, constants the compiler folds, calls,
   aggregates and printf; the expected bits come from the host's single
   arithmetic (float_cases.h, written by make_cases.cpp). */
#include <float.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include "check.h"

/* A float as the words it is stored in: the high one first. */
union words {
    /* All three members overlay the same four bytes, double being as wide as float here, so w
       gives the exact bits of either. */
    float f;
    double d;
    unsigned w[2];
};

/* Writing w and reading f reinterprets the bits without converting a value: from_words(0x0080, 0)
   is FLT_MIN, not 128. */
static float from_words(unsigned high, unsigned low) {
    union words u;
    u.w[0] = high;
    u.w[1] = low;
    return u.f;
}

#include "float_cases.h"

/* The argument must be an array in scope, not a pointer, or the division gives a meaningless
   count. */
#define COUNT(t) (sizeof t / sizeof t[0])

/* A NaN has all exponent bits set and a fraction that is not zero; the sign is ignored. The words
   0x7F80, 0 are infinity and give 0, while 0x7FC0, 0 give 1. */
static int is_nan_words(const unsigned *w) { return (w[0] & 0x7F80) == 0x7F80 && ((w[0] & 0x007F) | w[1]) != 0; }

/* The float has the bits of w, or both are NaNs (whose payload and sign
   the arithmetic leaves free). */
static int same(float f, const unsigned *w) {
    /* Comparing words instead of using == tells -0 (0x8000, 0) from +0 and lets a NaN match a NaN. */
    union words u;
    u.f = f;
    if (is_nan_words(w)) return is_nan_words(u.w);
    return u.w[0] == w[0] && u.w[1] == w[1];
}

static float of(const unsigned *w) { return from_words(w[0], w[1]); }

/* Operands at file scope, shared by arithmetic, unary, conversions and constants, each of which
   stores its own values before reading them. */
float fa, fb;
double da, db;
volatile float vf;

static unsigned flags_of(float x, float y) {
    /* One bit per relation: 1 < 2 gives 1 + 2 + 32 = 35, equal operands give 2 + 8 + 16 = 26, and
       a NaN on either side leaves only != and gives 32. */
    return (x < y) | (x <= y) << 1 | (x > y) << 2 | (x >= y) << 3 | (x == y) << 4 | (x != y) << 5;
}

static unsigned branch_flags(double x, double y) {
    /* The same bits as flags_of, but each compare steers a branch instead of yielding a value, and
       the operands are doubles. */
    unsigned f = 0;
    if (x < y) f |= 1;
    if (x <= y) f |= 2;
    if (x > y) f |= 4;
    if (x >= y) f |= 8;
    if (x == y) f |= 16;
    if (x != y) f |= 32;
    return f;
}

/* !(x < y) is not x >= y once a NaN is there. */
static unsigned negated_flags(float x, float y) {
    /* Every bit is the opposite of the one in flags_of, so a NaN gives 31, the complement of 32 in
       six bits. */
    unsigned f = 0;
    if (!(x < y)) f |= 1;
    if (!(x <= y)) f |= 2;
    if (!(x > y)) f |= 4;
    if (!(x >= y)) f |= 8;
    if (!(x == y)) f |= 16;
    if (!(x != y)) f |= 32;
    return f;
}

static void arithmetic(void) {
    unsigned i;
    for (i = 0; i < COUNT(float_rows); i++) {
        const struct float_row *r = &float_rows[i];
        fa = of(r->a);
        fb = of(r->b);
        /* The doubles hold the same bits as the floats, so the rows' expected results serve for
           both types. */
        da = fa;
        db = fb;
        CHECK(same(fa + fb, r->sum));
        CHECK(same(fa - fb, r->difference));
        CHECK(same(fa * fb, r->product));
        CHECK(same(fa / fb, r->quotient));
        CHECK(same((float)(da + db), r->sum));
        CHECK(same((float)(da / db), r->quotient));
        CHECK(flags_of(fa, fb) == r->flags);
        CHECK(branch_flags(da, db) == r->flags);
        CHECK(negated_flags(fa, fb) == (~r->flags & 63));
    }
}

static void unary(void) {
    unsigned i;
    /* Only every 23rd row is taken, and only its first operand. */
    for (i = 0; i < COUNT(float_rows); i += 23) {
        const struct float_row *r = &float_rows[i];
        union words u;
        fa = of(r->a);
        u.f = -fa;
        /* Negation flips the sign bit alone, NaN included. */
        CHECK(u.w[0] == (r->a[0] ^ 0x8000) && u.w[1] == r->a[1]);
        u.f = +fa;
        CHECK(u.w[0] == r->a[0] && u.w[1] == r->a[1]);
        /* This holds for the special values too: !fa is 1 for -0 and 0 for a NaN, which compares
           unequal to 0. */
        CHECK(!fa == (fa == 0));
        CHECK((fa ? 1 : 0) == (fa != 0));
    }
    {
        union words u;
        u.f = -0.0f;
        CHECK(u.f == 0 && !u.f && u.w[0] == 0x8000 && u.w[1] == 0);
    }
}

static void conversions(void) {
    unsigned i;
    for (i = 0; i < COUNT(int_to_float); i++) {
        /* Reading a volatile makes the conversion happen at run time instead of being folded; the
           loops below do the same. */
        volatile int v = int_to_float[i].i;
        CHECK(same((float)v, int_to_float[i].f));
        /* Without a cast, the prototype of same converts the int argument. */
        CHECK(same(v, int_to_float[i].f));
    }
    for (i = 0; i < COUNT(unsigned_to_float); i++) {
        volatile unsigned v = unsigned_to_float[i].i;
        CHECK(same((float)v, unsigned_to_float[i].f));
    }
    for (i = 0; i < COUNT(schar_to_float); i++) {
        volatile signed char v = schar_to_float[i].i;
        CHECK(same((float)v, schar_to_float[i].f));
    }
    for (i = 0; i < COUNT(uchar_to_float); i++) {
        volatile unsigned char v = uchar_to_float[i].i;
        CHECK(same((double)v, uchar_to_float[i].f));
    }
    for (i = 0; i < COUNT(float_to_int); i++) {
        volatile float v = of(float_to_int[i].f);
        int n = (int)v;
        short s = (short)v;
        CHECK(n == float_to_int[i].i && s == float_to_int[i].i);
    }
    for (i = 0; i < COUNT(float_to_unsigned); i++) {
        volatile float v = of(float_to_unsigned[i].f);
        /* The initialization converts implicitly here, the cast to unsigned short below
           explicitly. */
        unsigned n = v;
        CHECK(n == float_to_unsigned[i].i && (unsigned short)v == float_to_unsigned[i].i);
    }
    for (i = 0; i < COUNT(float_to_schar); i++) {
        volatile float v = of(float_to_schar[i].f);
        CHECK((signed char)v == float_to_schar[i].i);
    }
    for (i = 0; i < COUNT(float_to_uchar); i++) {
        volatile double v = of(float_to_uchar[i].f);
        CHECK((unsigned char)v == float_to_uchar[i].i);
    }
#ifdef __LONG32__
    for (i = 0; i < COUNT(long_to_float); i++) {
        volatile long v = long_to_float[i].i;
        CHECK(same((float)v, long_to_float[i].f));
    }
    for (i = 0; i < COUNT(ulong_to_float); i++) {
        volatile unsigned long v = ulong_to_float[i].i;
        CHECK(same((float)v, ulong_to_float[i].f));
    }
    for (i = 0; i < COUNT(float_to_long); i++) {
        volatile float v = of(float_to_long[i].f);
        CHECK((long)v == float_to_long[i].i);
    }
    for (i = 0; i < COUNT(float_to_ulong); i++) {
        volatile float v = of(float_to_ulong[i].f);
        CHECK((unsigned long)v == float_to_ulong[i].i);
    }
#else
    {
        /* long is int's size here. */
        volatile long v = -12345;
        /* -12345 fits in the 24 bits of the significand, so the way to float and back is exact. */
        CHECK((float)v == -12345.0f && (long)(float)v == v && sizeof(long) == 2);
    }
#endif
    /* Mixed arithmetic converts the integer to float first. */
    {
        int i3 = 3;
        unsigned u = 40000U;
        char c = -2;
        fa = 0.5f;
        /* 40000 is above the largest 16-bit int, so u must be converted as unsigned: taken as
           signed it would be -25536 and the product -12768. */
        CHECK(fa + i3 == 3.5f && u * fa == 20000.0f && c / fa == -4.0f && i3 > fa && c < fa);
        CHECK(fa * 2 == 1 && 1 - fa == fa && (int)(fa * 7) == 3);
        /* The sum is made in float and then truncated: 3 + 0.5 = 3.5 becomes 3. */
        i3 += fa;
        CHECK(i3 == 3);
        i3 = 7;
        /* 7 * 1.5 = 10.5 is stored as 10; converting 1.5 to int first would leave 7. */
        i3 *= 1.5f;
        CHECK(i3 == 10);
        fa += 1;
        CHECK(fa == 1.5f);
    }
}

static void constants(void) {
    unsigned i;
    for (i = 0; i < COUNT(folded); i++) CHECK(same(folded[i], folded_bits[i]));
    CHECK(FLT_MAX == from_words(0x7F7F, 0xFFFF) && FLT_MIN == from_words(0x0080, 0));
    /* 1 + FLT_EPSILON / 2 lies midway between 1 and the next float, and the tie goes to the even
       one, 1. */
    CHECK(FLT_EPSILON == from_words(0x3400, 0) && 1.0f + FLT_EPSILON > 1.0f && 1.0f + FLT_EPSILON / 2 == 1.0f);
    CHECK(FLT_MANT_DIG == 24 && FLT_RADIX == 2 && DBL_MANT_DIG == 24 && DBL_MAX == FLT_MAX);
    CHECK(FLT_DIG == 6 && FLT_MAX_EXP == 128 && FLT_MIN_EXP == -125 && DBL_EPSILON == FLT_EPSILON);
    CHECK(sizeof(float) == 4 && sizeof(double) == 4 && sizeof(long double) == 4 && sizeof 1.0 == 4);
    CHECK(sizeof 1.0f == 4 && sizeof(1.0f + 1) == 4 && 1.0 == 1.0f && 0.1 == 0.1f);
    /* Folded and run-time results agree. */
    fa = 0.1f;
    fb = 0.2f;
    CHECK(fa + fb == 0.1f + 0.2f && fa * 3 == 0.1f * 3 && fb / 3 == 0.2f / 3);
    /* Conversion to an integer drops the fraction toward zero. Floats just below 65536 are 1/256
       apart, so 65535.9f does not round up out of unsigned's range. */
    CHECK((int)2.9 == 2 && (int)-2.9 == -2 && (unsigned)65535.9f == 65535U && (char)-1.5 == -1);
}

struct sample {
    char tag;
    float f;
    double d;
    int i;
};

static float add_float(float a, float b) { return a + b; }
static double scale(double d, int k) { return d * k; }
/* The int, float and double parameters are mixed so that a wrong position for any of them shows in
   the value picked. */
static float pick(int which, float a, double b, float c) { return which == 0 ? a : which == 1 ? (float)b : c; }
static struct sample make_sample(float f) {
    struct sample s;
    s.tag = 's';
    s.f = f;
    s.d = f * 2;
    s.i = -1;
    return s;
}
static float total(const float *p, int n) {
    float t = 0;
    while (n-- > 0) t += *p++;
    return t;
}
/* With no prototype, arguments get only the default promotions: the caller must pass a floating
   value and an int, as nothing converts them to the parameter types. */
static double old_style(x, n)
double x;
int n;
{
    return x * n;
}

/* n doubles after n: a float argument arrives as a double (the same 4 bytes). */
static double sum_doubles(int n, ...) {
    /* n must match the number of doubles passed. An integer among them would be read as a double's
       bytes, which is why the caller writes (double)2. */
    va_list ap;
    double t = 0;
    va_start(ap, n);
    while (n-- > 0) t += va_arg(ap, double);
    va_end(ap);
    return t;
}
static float sample_total(struct sample s) { return s.f + (float)s.d + s.i; }

float weights[4] = {0.5f, 0.25f, -1.0f, 1e-3f};
struct sample global_sample = {'g', 1.5f, -2.25, 3};

static void calls_and_aggregates(void) {
    struct sample s;
    float local[3];
    float *p;
    /* FLT_MAX + FLT_MAX overflows to infinity, which compares above FLT_MAX. */
    CHECK(add_float(1.5f, 2.25f) == 3.75f && add_float(FLT_MAX, FLT_MAX) > FLT_MAX);
    CHECK(scale(0.75, 4) == 3.0 && pick(0, 1.0f, 2.0, 3.0f) == 1.0f && pick(1, 1.0f, 2.0, 3.0f) == 2.0f);
    CHECK(pick(2, 1.0f, 2.0, 3.0f) == 3.0f && old_style(2.5f, 3) == 7.5);
    s = make_sample(0.1f);
    /* The members take 1 + 4 + 4 + 2 = 11 bytes, so a size of 12 includes one byte of padding.
       Doubling is exact, hence s.d equals 0.2f. */
    CHECK(s.tag == 's' && s.f == 0.1f && s.d == 0.2f && s.i == -1 && sizeof s == 12);
    CHECK(global_sample.tag == 'g' && global_sample.f == 1.5f && global_sample.d == -2.25 && global_sample.i == 3);
    CHECK(sample_total(global_sample) == 2.25f && sample_total(s) == 0.1f + 0.2f - 1);
    /* This changes the global, so the checks of its initial values have to come before it. */
    global_sample.d *= global_sample.f;
    CHECK(global_sample.d == -3.375);
    CHECK(sum_doubles(3, 1.5f, (double)2, 0.25) == 3.75 && sum_doubles(2, -1e30f, 1e30f) == 0 && sum_doubles(0) == 0);
    /* total adds from left to right starting at 0, the same grouping as the constant expression,
       so both round alike. */
    CHECK(total(weights, 4) == 0.5f + 0.25f - 1.0f + 1e-3f);
    local[0] = 1;
    local[1] = 2;
    local[2] = 4;
    p = &local[1];
    CHECK(*p == 2 && p[1] == 4 && p[-1] == 1 && total(local, 3) == 7);
    *p++ *= 8;
    /* The compound assignment must evaluate p++ once: 2 * 8 is stored in local[1], and p has moved
       on by one element to the 4. */
    CHECK(local[1] == 16 && *p == 4);
    {
        /* The bytes lie big-endian: sign and exponent first. */
        unsigned char *b = (unsigned char *)&local[2];
        /* 4 is 2^2, with the biased exponent 2 + 127 = 129, which makes the bits 0x40800000. */
        CHECK(b[0] == 0x40 && b[1] == 0x80 && b[2] == 0 && b[3] == 0);
    }
    {
        float f = 1.0f;
        int n = 0;
        /* After 149 halvings f is 2^-149; the next result is a tie that rounds to even, to 0, and
           makes n 150. The bound of 200 ends the loop should f never reach 0. */
        while (f != 0 && n < 200) {
            f /= 2;
            n++;
        }
        /* Down through the subnormals to the last one, 2^-149. */
        CHECK(n == 150);
        f = 16777216.0f;
        /* From 2^24 on floats are 2 apart, so adding 1 is a tie that falls back to 16777216, while
           16777215 is still exact. The && fixes the order of the steps, and f++ yields the value
           before its own. */
        CHECK(f + 1 == f && ++f == 16777216.0f && --f == 16777215.0f && f++ == 16777215.0f);
    }
}

int main(void) {
    arithmetic();
    unary();
    conversions();
    constants();
    calls_and_aggregates();
    print_cases();
    return CHECK_RESULT;
}
