// Writes a self-checking C program for nobusim that tests <math.h> and
// strtod against the host's IEEE single results: tables of operands and
// the bits the host gives (sqrtf, floorf, ceilf, fmodf, ldexpf, frexpf,
// modff, strtof, exactly; sin ... tanh as the host's double result rounded
// to float, within each function's stated bound in units in the last
// place), edges and pseudo-random cases from a fixed seed, so the program
// is the same on every build.
//   mathcases exact|strtod|approx OUTPUT
// A failing case prints its table and index; main returns the count.
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bits = std::uint32_t;

// Reinterprets the 32 bits without converting a number, so signed zeros, subnormals and NaN
// patterns can be written in the tables as hex words.
float to_float(Bits b) { return std::bit_cast<float>(b); }
Bits to_bits(float f) { return std::bit_cast<Bits>(f); }

// Shared state behind random_value, uniform and the direct draws in the writers. It must not be
// zero, since the shifts and xors would then give zero for good. One draw added or removed changes
// the later pseudo-random cases of the same run; each group is its own run and starts again from
// this value.
std::uint64_t seed = 0x9E3779B97F4A7C15ULL;

// xorshift64*: the same numbers with every compiler and library.
Bits next_random()
{
    seed ^= seed >> 12;
    seed ^= seed << 25;
    seed ^= seed >> 27;
    // Only the returned word is multiplied; the state keeps the plain xorshift value. The upper
    // half of the 64-bit product is the result.
    return static_cast<Bits>((seed * 0x2545F4914F6CDD1DULL) >> 32);
}

// Operands for the one-argument table and dividends for fmod. They sit where results change kind:
// both zeros, the smallest and largest subnormals, the smallest normal, the largest finite values,
// infinities and NaNs. 0x4AFFFFFF is 8388607.5, the last float with a half, and 0x4B000000 is
// 2^23, from where on every float is whole.
const std::vector<Bits> EDGES = {
    0x00000000, 0x80000000, 0x3F800000, 0xBF800000, 0x40000000, 0x3F000000,
    0xBF000000, 0x3FC00000, 0xBFC00000, 0x40200000, 0xC0200000, 0x40400000,
    0x3F800001, 0x3F7FFFFF, 0xBF7FFFFF, 0x00000001, 0x80000001, 0x00000003,
    0x00400000, 0x007FFFFF, 0x807FFFFF, 0x00800000, 0x80800000, 0x00FFFFFF,
    0x4B000000, 0xCB000000, 0x4AFFFFFF, 0xCAFFFFFF, 0x4B7FFFFF, 0x4B800000,
    0x4EFFFFFF, 0x7F7FFFFF, 0xFF7FFFFF, 0x7F800000, 0xFF800000, 0x7FC00000,
    0x7F800001, 0xFFC00000, 0x40490FDB, 0x3DCCCCCD, 0x3EAAAAAB, 0xC2F6E979,
    0x41200000, 0x40800000,
};

// Random bits of every class, or a value of moderate size.
Bits random_value(bool moderate)
{
    // Drawn before the test, so a moderate value uses up two numbers of the sequence and an
    // arbitrary one uses one.
    Bits r = next_random();
    if (!moderate)
        return r;
    // The biased exponent falls in 100 to 159, which puts the magnitude between 2^-27 and just
    // under 2^33. Sign and fraction stay those of r, so a moderate value is neither zero,
    // subnormal, infinite nor NaN.
    Bits exponent = 100 + next_random() % 60;
    return (r & 0x807FFFFFu) | exponent << 23;
}

// Gives the initialiser of the generated program's Bits, high word first: 1.0f, 0x3F800000,
// becomes {0x3F80,0x0000}. The field order has to match hi and lo in PRELUDE.
std::string word_pair(Bits b)
{
    char text[32];
    std::snprintf(text, sizeof text, "{0x%04X,0x%04X}", unsigned(b >> 16), unsigned(b & 0xFFFF));
    return text;
}

// Quotes a string as a C literal. Only quotes, backslashes and tabs are escaped; other characters
// go out as they are, so a text with a newline or another control character would need a new case
// here.
std::string c_string(const std::string &s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\t') {
            out += "\\t";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// Common head of all three generated programs. Its unions lay a double over two unsigned words
// with the high word first, so it relies on a target with 16-bit unsigned, a 32-bit double and
// that word order. same() compares bits, not values: -0 where +0 is wanted fails, while any NaN
// pattern satisfies a wanted NaN.
const char *PRELUDE = R"(#include <errno.h>
#include <math.h>
#include <stdlib.h>

int putchar(int c);

typedef struct { unsigned hi, lo; } Bits;

static int failures;

static void put_text(const char *s) { while (*s) putchar(*s++); }
static void put_number(unsigned n) { if (n >= 10) put_number(n / 10); putchar('0' + n % 10); }

static void fail(const char *table, unsigned index)
{
    put_text("FAIL ");
    put_text(table);
    putchar(' ');
    put_number(index);
    putchar('\n');
    ++failures;
}

/* The bits wanted, or any NaN where a NaN is wanted. */
static int same(double got, Bits want)
{
    union { double f; unsigned w[2]; } u;
    u.f = got;
    if ((want.hi & 0x7F80) == 0x7F80 && ((want.hi & 0x7F) != 0 || want.lo != 0))
        return (u.w[0] & 0x7F80) == 0x7F80 && ((u.w[0] & 0x7F) != 0 || u.w[1] != 0);
    return u.w[0] == want.hi && u.w[1] == want.lo;
}

static double value(Bits b)
{
    union { double f; unsigned w[2]; } u;
    u.w[0] = b.hi;
    u.w[1] = b.lo;
    return u.f;
}

#define COUNT(table) (sizeof table / sizeof table[0])
)";

// Calls the host's float overloads while generating, so each expected value is rounded once, to
// single precision. Three tables are written, then a main that goes through them by index; the
// number after FAIL is thus the row in the table.
void write_exact(std::ostream &out)
{
    std::vector<Bits> values = EDGES;
    // Alternates moderate values, many of which have both a whole part and a fraction for floor,
    // ceil and modf, with arbitrary bit patterns that may be huge, tiny or NaN.
    for (int i = 0; i < 60; ++i)
        values.push_back(random_value(i % 2 == 0));

    out << "static const struct { Bits x, root, down, up, fraction, whole, mantissa; int exp; } unary[] = {\n";
    for (Bits x : values) {
        float f = to_float(x), whole;
        int e = 0;
        // The fraction takes the sign of the operand: -1.0 splits into -0.0 and -1.0, and the bit
        // comparison checks that sign too.
        float fraction = std::modf(f, &whole);
        float mantissa = std::frexp(f, &e);
        // The exponent frexp stores for an infinity or NaN is unspecified, so the table fixes it
        // at 0 rather than take what the host left. The generated check sets e to 99 first, so the
        // tested frexp has to store 0 itself to pass.
        if (!std::isfinite(f))
            e = 0;
        out << "    { " << word_pair(x) << ", " << word_pair(to_bits(std::sqrt(f))) << ", "
            << word_pair(to_bits(std::floor(f))) << ", " << word_pair(to_bits(std::ceil(f))) << ", "
            << word_pair(to_bits(fraction)) << ", " << word_pair(to_bits(whole)) << ", "
            << word_pair(to_bits(mantissa)) << ", " << e << " },\n";
    }
    out << "};\n\n";

    // fmod: edges against each other and pairs of mixed exponents.
    out << "static const struct { Bits x, y, want; } remainders[] = {\n";
    // Zero gives NaN, an infinite divisor returns a finite x unchanged, and the smallest subnormal
    // under the largest float makes the reduction cross the whole exponent range. With 44 edges
    // and 10 divisors this takes rows 0 to 439; the random pairs start at 440.
    const std::vector<Bits> divisors = {0x00000000, 0x00000001, 0x3F800000, 0xC0400000, 0x3DCCCCCD,
                                        0x7F7FFFFF, 0x7F800000, 0x7FC00000, 0x00800000, 0x40490FDB};
    for (Bits x : EDGES)
        for (Bits y : divisors)
            out << "    { " << word_pair(x) << ", " << word_pair(y) << ", "
                << word_pair(to_bits(std::fmod(to_float(x), to_float(y)))) << " },\n";
    for (int i = 0; i < 80; ++i) {
        // Separate declarators are evaluated left to right, so x takes its numbers from the
        // sequence before y. Every fourth y has arbitrary bits.
        Bits x = random_value(true), y = random_value(i % 4 != 0);
        out << "    { " << word_pair(x) << ", " << word_pair(y) << ", "
            << word_pair(to_bits(std::fmod(to_float(x), to_float(y)))) << " },\n";
    }
    out << "};\n\n";

    // ldexp: every exponent step of interest, rounding into the subnormals.
    out << "static const struct { Bits x; int n; Bits want; } scaled[] = {\n";
    // Steps around the limits of the format. 1.0 scaled by 127 is finite and by 128 overflows; by
    // -149 it is the smallest subnormal, and by -150 it is exactly half of that, which rounds to
    // even, to zero. -1.5 scaled by -150 is three quarters of the smallest subnormal and rounds
    // away to it.
    const std::vector<int> steps = {0, 1, -1, 24, -24, 127, 128, 254, 300, -126, -127, -130, -149, -150, -200, -300};
    const std::vector<Bits> scaled_values = {0x3F800000, 0xBFC00000, 0x3FFFFFFF, 0x00000001, 0x007FFFFF,
                                             0x7F7FFFFF, 0x00000000, 0x80000000, 0x7F800000, 0x7FC00000,
                                             0x3FA00001, 0x3F400000};
    for (Bits x : scaled_values)
        for (int n : steps)
            out << "    { " << word_pair(x) << ", " << n << ", "
                << word_pair(to_bits(std::ldexp(to_float(x), n))) << " },\n";
    for (int i = 0; i < 60; ++i) {
        Bits x = random_value(false);
        // Gives -280 to 280. The conversion to int comes before the subtraction, which would
        // otherwise wrap in unsigned arithmetic.
        int n = int(next_random() % 561) - 280;
        out << "    { " << word_pair(x) << ", " << n << ", "
            << word_pair(to_bits(std::ldexp(to_float(x), n))) << " },\n";
    }
    out << "};\n\n";

    // fabs has no column in the table: its wanted value is the operand with the sign bit cleared.
    // In the errno checks errno is set to 0 before each group of calls, because a successful call
    // does not clear it. modff gets the address of a double, which fits only where float and
    // double share one format.
    out << R"(int main(void)
{
    unsigned i;
    double whole;
    int e;
    Bits nan_bits;

    for (i = 0; i < COUNT(unary); ++i) {
        double x = value(unary[i].x);
        if (!same(sqrt(x), unary[i].root))
            fail("sqrt", i);
        if (!same(floor(x), unary[i].down))
            fail("floor", i);
        if (!same(ceil(x), unary[i].up))
            fail("ceil", i);
        if (!same(modf(x, &whole), unary[i].fraction) || !same(whole, unary[i].whole))
            fail("modf", i);
        e = 99;
        if (!same(frexp(x, &e), unary[i].mantissa) || e != unary[i].exp)
            fail("frexp", i);
        {
            Bits magnitude = unary[i].x;
            magnitude.hi &= 0x7FFF;
            if (!same(fabs(x), magnitude))
                fail("fabs", i);
        }
    }
    for (i = 0; i < COUNT(remainders); ++i)
        if (!same(fmod(value(remainders[i].x), value(remainders[i].y)), remainders[i].want))
            fail("fmod", i);
    for (i = 0; i < COUNT(scaled); ++i)
        if (!same(ldexp(value(scaled[i].x), scaled[i].n), scaled[i].want))
            fail("ldexp", i);
    /* The errors that set errno, and the float-named forms. */
    nan_bits.hi = 0x7FC0;
    nan_bits.lo = 0;
    errno = 0;
    if (!same(sqrt(-1.0), nan_bits) || errno != EDOM)
        fail("sqrt domain", 0);
    errno = 0;
    if (!same(fmod(1.0, 0.0), nan_bits) || errno != EDOM)
        fail("fmod domain", 0);
    errno = 0;
    if (ldexp(1.0, 128) != HUGE_VAL || ldexp(-1.0, 200) != -HUGE_VAL || errno != ERANGE)
        fail("ldexp range", 0);
    if (sqrtf(4.0f) != 2.0f || fabsf(-1.5f) != 1.5f || floorf(1.5f) != 1.0f || ceilf(1.5f) != 2.0f
        || fmodf(7.0f, 2.0f) != 1.0f || ldexpf(1.0f, 3) != 8.0f || frexpf(8.0f, &e) != 0.5f || e != 4
        || modff(2.25f, &whole) != 0.25f || whole != 2.0f || HUGE_VALF != HUGE_VAL || HUGE_VAL <= 3.4e38)
        fail("float names", 0);
    return failures;
}
)";
}

void add_text(std::vector<std::string> &texts, const std::string &s) { texts.push_back(s); }

// Collects the texts first, fixed ones and then three random families, and asks the host for
// value, end and range in one loop at the close. A new text therefore needs no expected result
// written by hand.
void write_strtod(std::ostream &out)
{
    // Many entries sit on a rounding boundary. 16777217 lies halfway between two floats and goes
    // to the even 16777216, but 16777217.000000000001 must go up to 16777218, so a far digit still
    // counts. 7e-46 is just under half the smallest subnormal and gives zero, 7.1e-46 just over
    // it. Others test where parsing stops: "1e+" ends after the 1, and "-." converts nothing, so
    // its end is 0.
    std::vector<std::string> texts = {
        "0", "-0", "+0.0e10", "1", "-1", "1.5", "  \t3.14159265xyz", ".5", "5.", ".", "-.", "+", "", "e5",
        "1e", "1e+", "1e-x", "1.e3", "0.000001", "1e-45", "7e-46", "7.1e-46", "1.4e-45", "2.1e-45",
        "1e-46", "1e-50", "1.17549435e-38", "1.1754942e-38", "1e-40", "3.40282347e38", "3.4028235e38",
        "3.40282357e38", "3.4028236e38", "1e39", "1e300", "-1e300", "16777216", "16777217",
        "16777218", "16777219", "33554434", "33554435", "33554438", "16777217.000000000001",
        "0.1", "0.2", "0.3", "123456789", "1234567890123456789", "12345678901234567890123",
        "0.0000000000000000000000000000000000000000000000000000000001e58", "100000000000000000000000000000e-20",
        "inf", "-INF", "Infinity", "infinit", "nan", "-NaN", "nan(123)", "nan(", "nanx", "in", "0x10",
        "1e99999", "1e-99999", "0x1.8p3", "-0X.8P-148", "0x1p-150", "0x1.000001p0", "0x1.0000018p0",
        "0xFFFFFFp104", "0x1p128", "0xg", "0x.p1", "0x1P", "1e30000", "0.1e-30000", "000000000000000000000000012.5", "9.999999e37", "8.5070592e37",
        "2.5e-1", "4.9999997e-1", "0.99999997", "0.99999994", "1.00000006", "1.00000018",
    };
    for (int i = 0; i < 40; ++i) {
        // Random floats written with 6 to 9 digits: 9 always come back.
        float f = to_float(random_value(i % 3 != 0));
        // Infinities and NaNs can come only from the arbitrary patterns, every third draw.
        // Skipping them means the number of texts added may be less than 40.
        if (!std::isfinite(f))
            continue;
        char text[64];
        // With fewer than 9 digits the text may name a different float than f. That does no harm,
        // as the wanted bits are later read from the text and not from f.
        std::snprintf(text, sizeof text, "%.*g", 6 + i % 4, double(f));
        add_text(texts, text);
    }
    for (int i = 0; i < 30; ++i) {
        // Exact halfway points between neighbouring floats (as doubles, 25
        // bits) and just beside them, written with 17 digits.
        Bits b = random_value(true);
        // Both neighbours are widened before the addition, since their midpoint needs one bit more
        // than a float has. nextafter works on floats here, so it steps to the next float and not
        // to the next double.
        double mid = (double(to_float(b)) + double(std::nextafter(to_float(b), INFINITY))) / 2;
        // In turn the midpoint itself, one double step towards zero and one double step upwards.
        double beside = i % 3 == 0 ? mid : std::nextafter(mid, i % 3 == 1 ? 0.0 : INFINITY);
        char text[64];
        // Seventeen places after the point make 18 significant digits, enough that the text of a
        // value one double step away still falls on its own side of the midpoint.
        std::snprintf(text, sizeof text, "%.17e", beside);
        add_text(texts, text);
    }
    for (int i = 0; i < 20; ++i) {
        // Digit strings of every length with exponents across the range.
        std::string s;
        int digits = 1 + int(next_random() % 25);
        for (int d = 0; d < digits; ++d)
            s += char('0' + next_random() % 10);
        // The point may land before the first digit, after the last or anywhere between: "407" can
        // become ".407" or "407.". There is at least one digit, so each text is a number.
        s.insert(next_random() % (s.size() + 1), ".");
        // Exponents run from -55 to 34. Together with up to 25 digits on either side of the point,
        // this reaches both overflow and underflow.
        s += "e" + std::to_string(int(next_random() % 90) - 55);
        add_text(texts, s);
    }

    out << "static const struct { const char *text; Bits want; int end; int range; } texts[] = {\n";
    for (const std::string &s : texts) {
        char *end = nullptr;
        // strtof sets errno on a range error but leaves it alone on success, so it is cleared for
        // each text and read straight after the call.
        errno = 0;
        float f = std::strtof(s.c_str(), &end);
        int range = errno == ERANGE;
        // The end is stored as an offset from the start of the text, which the generated program
        // adds to its own copy of the string.
        out << "    { " << c_string(s) << ", " << word_pair(to_bits(f)) << ", " << (end - s.c_str()) << ", "
            << range << " },\n";
    }
    out << "};\n\n";
    // The range column is checked both ways: a missing ERANGE fails, and so does one the host did
    // not report. atof runs after that check, so what it does to errno has no effect on the
    // result.
    out << R"(int main(void)
{
    unsigned i;
    char *end;

    for (i = 0; i < COUNT(texts); ++i) {
        double got;
        errno = 0;
        got = strtod(texts[i].text, &end);
        if (!same(got, texts[i].want) || end != texts[i].text + texts[i].end || (errno == ERANGE) != texts[i].range)
            fail("strtod", i);
        if (!same(atof(texts[i].text), texts[i].want))
            fail("atof", i);
    }
    /* A null end pointer is allowed. */
    if (strtod("2.5", 0) != 2.5)
        fail("strtod null end", 0);
    return failures;
}
)";
}

// One tested function. Its position in APPROX is its number everywhere else: in the switch of
// approx_arguments, in the f column of the cases, and in the switch of the generated call().
struct Approx {
    const char *name;
    int bound; // units in the last place, as <math.h> states
    int arguments;
    // All functions share this two-operand form so that one loop can call them; those of one
    // operand ignore the second.
    double (*host)(double, double);
};

// Inserting or moving an entry means renumbering the cases in approx_arguments and in the text of
// call(). The names and bounds arrays are written from this table and follow by themselves.
const Approx APPROX[] = {
    {"sin", 2, 1, [](double x, double) { return std::sin(x); }},
    {"cos", 2, 1, [](double x, double) { return std::cos(x); }},
    {"tan", 3, 1, [](double x, double) { return std::tan(x); }},
    {"atan", 1, 1, [](double x, double) { return std::atan(x); }},
    {"atan2", 2, 2, [](double y, double x) { return std::atan2(y, x); }},
    {"exp", 1, 1, [](double x, double) { return std::exp(x); }},
    {"log", 1, 1, [](double x, double) { return std::log(x); }},
    {"log10", 2, 1, [](double x, double) { return std::log10(x); }},
    {"pow", 2, 2, [](double x, double y) { return std::pow(x, y); }},
    {"asin", 3, 1, [](double x, double) { return std::asin(x); }},
    {"acos", 3, 1, [](double x, double) { return std::acos(x); }},
    {"sinh", 3, 1, [](double x, double) { return std::sinh(x); }},
    {"cosh", 3, 1, [](double x, double) { return std::cosh(x); }},
    {"tanh", 3, 1, [](double x, double) { return std::tanh(x); }},
};

// The scaled draw is below high as a double, but rounding to float can still give high itself:
// uniform(0, 1) returns 1.0f for the draw 0xFFFFFFFF.
float uniform(double low, double high)
{
    return float(low + (high - low) * (next_random() / 4294967296.0));
}

// The arguments of each function: its edges, then pseudo-random ones
// where its accuracy is promised.
std::vector<std::pair<float, float>> approx_arguments(int f)
{
    const float inf = INFINITY, nan = NAN;
    std::vector<std::pair<float, float>> args;
    // Appends one-operand cases with 0.0f as the second operand, which goes into the y column and
    // is ignored by host and target alike.
    auto one = [&](std::initializer_list<float> xs) { for (float x : xs) args.push_back({x, 0.0f}); };
    switch (f) {
    case 0: case 1: case 2:
        // 0.785398126f and 0.785398185f are the floats on either side of pi/4, and 1.57079637f is
        // the one nearest to pi/2, where cos is almost zero and tan is huge.
        one({0.0f, -0.0f, 1e-30f, 1e-45f, 0.785398126f, 0.785398185f, 1.57079637f, -1.57079637f, 3.14159274f,
             100.0f, 1e4f, -55555.5f, 102942.0f, 6.28318548f, 4.71238899f, inf, -inf, nan});
        for (int i = 0; i < 40; ++i)
            one({uniform(-1000, 1000)});
        // Exponents 0 to 16 keep the magnitude within 65536 and give small and large angles a
        // share each.
        for (int i = 0; i < 20; ++i)
            one({std::ldexp(uniform(-1, 1), int(next_random() % 17))});
        break;
    case 3:
        one({0.0f, -0.0f, 1e-45f, 0.4375f, 0.6875f, 1.1875f, 2.4375f, 1.0f, -1.0f, 1e30f, inf, -inf, nan});
        for (int i = 0; i < 40; ++i) {
            float x = to_float(random_value(i % 2 == 0));
            if (std::isfinite(x))
                one({x});
        }
        break;
    case 4: {
        // All 64 pairs, because the signs of zeros and infinities choose the quadrant: atan2(0,
        // -1) is pi and atan2(-0, -1) is -pi. The first of each pair is the function's y, although
        // it is written to the column named x; call() passes the columns in that same order.
        const std::vector<float> edges = {0.0f, -0.0f, 1.0f, -1.0f, inf, -inf, nan, 1e-45f};
        for (float y : edges)
            for (float x : edges)
                args.push_back({y, x});
        for (int i = 0; i < 40; ++i)
            args.push_back({uniform(-100, 100), uniform(-100, 100)});
        for (int i = 0; i < 10; ++i)
            args.push_back({std::ldexp(uniform(-1, 1), int(next_random() % 120) - 60), uniform(-2, 2)});
        break;
    }
    case 5:
        // The values straddle the limits of the result. 88.7228317f still gives a finite float and
        // 88.7228394f overflows; -103.972076f rounds up to the smallest subnormal and -104.0f
        // gives zero.
        one({0.0f, -0.0f, 1e-45f, 1.0f, -1.0f, 88.7228317f, 88.7228394f, 89.0f, -87.3365479f, -103.0f, -103.972076f,
             -104.0f, 0.346573591f, inf, -inf, nan});
        // Within this range the result is finite and normal, so the bound is tested at full
        // precision.
        for (int i = 0; i < 50; ++i)
            one({uniform(-87, 88.7)});
        break;
    case 6: case 7:
        one({0.0f, -0.0f, -1.0f, 1.0f, 10.0f, 1000.0f, 1e-45f, 1.17549435e-38f, 3.40282347e38f, 0.707106769f,
             1.41421354f, 0.999999940f, 1.00000012f, inf, -inf, nan});
        for (int i = 0; i < 40; ++i) {
            // The sign is dropped so that the random operands lie in the domain of the logarithms;
            // zero, infinity, NaN and a negative operand are in the fixed list.
            float x = std::fabs(to_float(random_value(i % 2 == 0)));
            if (std::isfinite(x) && x != 0)
                one({x});
        }
        // Near 1 the logarithm passes through zero, so a small absolute error is many units in the
        // last place of the result.
        for (int i = 0; i < 10; ++i)
            one({uniform(0.9, 1.1)});
        break;
    case 9: case 10:
        one({0.0f, -0.0f, 1e-45f, 0.5f, -0.5f, 1.0f, -1.0f, 0.99999994f, -0.99999994f, 1.00000012f, 2.0f, inf, nan});
        for (int i = 0; i < 40; ++i)
            one({uniform(-1, 1)});
        // Subtracts a fraction scaled by 2^0 down to 2^-23, which crowds operands against 1, where
        // asin and acos are steepest.
        for (int i = 0; i < 10; ++i)
            one({1.0f - std::ldexp(uniform(0, 1), -int(next_random() % 24))});
        break;
    case 11: case 12: case 13:
        // At 89.4f, e^x is already too large for a float while half of it is not, so sinh and cosh
        // must still be finite; at 89.5f they overflow.
        one({0.0f, -0.0f, 1e-45f, 1e-20f, 0.35f, 0.349999994f, -0.35f, 1.0f, 9.0f, 9.5f, 80.0f, 80.5f, 89.0f,
             89.4f, 89.5f, -89.5f, 1000.0f, inf, -inf, nan});
        for (int i = 0; i < 30; ++i)
            one({uniform(-89, 89)});
        for (int i = 0; i < 20; ++i)
            one({uniform(-1, 1)});
        break;
    case 8: {
        const std::vector<float> xs = {0.0f, -0.0f, 1.0f, -1.0f, 2.0f, -2.0f, 0.5f, inf, -inf, nan};
        const std::vector<float> ys = {0.0f, -0.0f, 1.0f, -1.0f, 2.0f, 3.0f, -3.0f, 0.5f, inf, -inf, nan};
        for (float x : xs)
            for (float y : ys)
                args.push_back({x, y});
        // The powers of two meet the limits: 2^127 is finite, 2^128 overflows, 2^-149 is the
        // smallest subnormal and 2^-150 rounds to zero. The float 1.0f / 3 is not exactly a third,
        // so -8 raised to it is NaN and not -2. An odd and an even exponent on -3 check the sign.
        const std::vector<std::pair<float, float>> more = {{10, 2}, {10, -3}, {2, 127}, {2, 128}, {2, -149},
            {2, -150}, {-8, 1.0f / 3}, {1.00001f, 1e6f}, {0.99999f, 1e7f}, {3, 1e30f}, {-3, 5}, {-3, 4}};
        args.insert(args.end(), more.begin(), more.end());
        for (int i = 0; i < 40; ++i)
            args.push_back({std::ldexp(uniform(0.5, 1), int(next_random() % 60) - 30), uniform(-50, 50)});
        // Bases near 1 with large exponents magnify an error in the logarithm of the base by up to
        // 5000, while the results stay finite.
        for (int i = 0; i < 10; ++i)
            args.push_back({uniform(0.99, 1.01), uniform(-5000, 5000)});
        break;
    }
    }
    return args;
}

void write_approx(std::ostream &out)
{
    out << "static const struct { unsigned char f; Bits x, y, want; } cases[] = {\n";
    for (int f = 0; f < int(sizeof APPROX / sizeof APPROX[0]); ++f)
        for (auto [x, y] : approx_arguments(f)) {
            // The operands widen to double exactly, and the double result is rounded to float
            // once, here.
            float want = float(APPROX[f].host(double(x), double(y)));
            out << "    { " << f << ", " << word_pair(to_bits(x)) << ", " << word_pair(to_bits(y)) << ", "
                << word_pair(to_bits(want)) << " },\n";
        }
    out << "};\n\nstatic const char *const names[] = {";
    for (const Approx &a : APPROX)
        out << " \"" << a.name << "\",";
    out << " };\nstatic const int bounds[] = {";
    for (const Approx &a : APPROX)
        out << " " << a.bound << ",";
    out << " };\n\n";
    // close() takes its unit from the wanted value. For 1.0, frexp gives e = 1, so the unit is
    // 2^-23 and a bound of 2 allows 2^-22; below the normal range the unit stays at 2^-149, the
    // spacing of subnormals. w != w detects a NaN and w - w != 0 an infinity as well, and these go
    // to same().
    out << R"(static double call(int f, double x, double y)
{
    switch (f) {
    case 0: return sin(x);
    case 1: return cos(x);
    case 2: return tan(x);
    case 3: return atan(x);
    case 4: return atan2(x, y);
    case 5: return exp(x);
    case 6: return log(x);
    case 7: return log10(x);
    case 8: return pow(x, y);
    case 9: return asin(x);
    case 10: return acos(x);
    case 11: return sinh(x);
    case 12: return cosh(x);
    default: return tanh(x);
    }
}

/* Within bound units in the last place of want (a NaN, an infinity and a
   zero exactly, but for a zero that the bound's subnormals may stand for). */
static int close(double got, Bits want, int bound)
{
    double w = value(want);
    double unit;
    int e;

    if (w != w || w - w != 0)
        return same(got, want);
    if (got != got || got - got != 0)
        return 0;
    frexp(w, &e);
    unit = ldexp(1.0, e - 24 < -149 ? -149 : e - 24);
    if (w == 0)
        return w == got ? same(got, want) : fabs(got) <= bound * unit;
    return fabs(got - w) <= bound * unit;
}

int main(void)
{
    unsigned i;

    for (i = 0; i < COUNT(cases); ++i)
        if (!close(call(cases[i].f, value(cases[i].x), value(cases[i].y)), cases[i].want, bounds[cases[i].f]))
            fail(names[cases[i].f], i);
    /* The errors that set errno; the reduction beyond its exact range
       still gives values in range. */
    errno = 0;
    if (sin(HUGE_VAL) == sin(HUGE_VAL) || errno != EDOM)
        fail("sin domain", 0);
    errno = 0;
    if (log(-1.0) == log(-1.0) || errno != EDOM)
        fail("log domain", 0);
    errno = 0;
    if (log(0.0) != -HUGE_VAL || errno != ERANGE)
        fail("log pole", 0);
    errno = 0;
    if (exp(100.0) != HUGE_VAL || errno != ERANGE)
        fail("exp range", 0);
    errno = 0;
    if (exp(-200.0) != 0 || errno != ERANGE)
        fail("exp underflow", 0);
    errno = 0;
    if (pow(-2.0, 0.5) == pow(-2.0, 0.5) || errno != EDOM)
        fail("pow domain", 0);
    errno = 0;
    if (pow(0.0, -1.0) != HUGE_VAL || errno != ERANGE)
        fail("pow pole", 0);
    errno = 0;
    if (pow(10.0, 39.0) != HUGE_VAL || errno != ERANGE)
        fail("pow range", 0);
    errno = 0;
    if (asin(1.5) == asin(1.5) || errno != EDOM)
        fail("asin domain", 0);
    errno = 0;
    if (cosh(-90.0) != HUGE_VAL || sinh(-90.0) != -HUGE_VAL || errno != ERANGE)
        fail("cosh range", 0);
    errno = 0;
    if (cosh(HUGE_VAL) != HUGE_VAL || errno != 0)
        fail("cosh of infinity", 0);
    if (fabs(sin(1e30)) > 1 || fabs(cos(-3e9)) > 1 || sin(1e30) != sin(1e30))
        fail("far reduction", 0);
    if (sinf(0.5f) != sin(0.5) || powf(2.0f, 3.0f) != 8.0f || expf(0.0f) != 1.0f || logf(1.0f) != 0.0f
        || log10f(100.0f) != 2.0f || atanf(0.0f) != 0.0f || atan2f(0.0f, 1.0f) != 0.0f || cosf(0.0f) != 1.0f
        || tanf(0.0f) != 0.0f || asinf(0.0f) != 0.0f || acosf(1.0f) != 0.0f || sinhf(0.0f) != 0.0f
        || coshf(0.0f) != 1.0f || tanhf(0.0f) != 0.0f)
        fail("float names", 0);
    return failures;
}
)";
}

} // namespace

int main(int argc, char **argv)
{
    // argv[1] is read only when there are exactly two arguments. Otherwise the name is empty and
    // matches no group, so the usage test also ensures that argv[2] exists further down.
    const std::string group = argc == 3 ? argv[1] : "";
    if (group != "exact" && group != "strtod" && group != "approx") {
        std::cerr << "usage: mathcases exact|strtod|approx OUTPUT\n";
        return 2;
    }
    // The program is put together in memory, and the output file is opened, and truncated, only
    // once the text is complete.
    std::ostringstream text;
    text << "/* Written by tests/runtime/mathcases.cpp; the expected bits are the host's. */\n" << PRELUDE << "\n";
    if (group == "exact")
        write_exact(text);
    else if (group == "strtod")
        write_strtod(text);
    else
        write_approx(text);
    std::ofstream out(argv[2]);
    out << text.str();
    // A failed open leaves the stream in a failed state in which the insertion does nothing, so
    // this one test after the write covers the open as well.
    if (!out) {
        std::cerr << "mathcases: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
