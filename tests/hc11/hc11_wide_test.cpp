// 4-byte values (long under --long32, float, double): self-checking
// programs run on nobusim at the default level, without improvement and at
// both improving levels. Each main returns 0, or the number of the first
// check that failed.
#include <cstdint>
#include <iterator>
#include <string>

#include "hc11_support.h"

namespace {

using Hc11Wide = Hc11Test;

struct Program {
    const char* name;
    // Puts --long32 before the level option. A program must set it if its expected values need a
    // 4-byte long, as 824525248 does.
    bool long32;
    const char* source;
};

// Operations of longs, each against its value worked out by hand.
constexpr const char* LONG_OPERATIONS = R"(
long a = 123456, b = -654321;
unsigned long ua = 0xDEADBEEFul;
int low(long x) { return x; }
unsigned low_of_call(void) { return ua; }
int main(void) {
    long c;
    unsigned long u;
    int i = 31, k = -3;
    unsigned w = 65535u;
    if (!(a + b == -530865 && a - b == 777777 && b - a == -777777)) return 1;
    if (!(a * 3 == 370368 && b * -2 == 1308642 && a * b == 824525248)) return 2;
    if (!(b / 1000 == -654 && b % 1000 == -321 && a % -1000 == 456 && a / 7 == 17636)) return 3;
    if (!(ua / 16 == 0x0DEADBEEul && ua % 16 == 15)) return 4;
    if (!((ua & 0xFFFF) == 0xBEEF && (ua >> 16) == 0xDEAD && (ua | 0x11111111ul) == 0xDFBDBFFFul)) return 5;
    if (!((ua ^ ua) == 0 && ~ua == 0x21524110ul && -a == -123456 && ~a == -123457)) return 6;
    if (!((a << 3) == 987648 && (b >> 4) == -40896 && (1L << i) == (long)0x80000000ul)) return 7;
    if (!(((long)0x80000000ul >> i) == -1 && (0x80000000ul >> i) == 1)) return 8;
    c = k;
    u = w;
    if (!(c == -3 && u == 65535 && (int)a == -7616 && (unsigned)ua == 0xBEEF)) return 9;
    if (!(a > b && b < a && a >= a && b <= b && a != b && !(a == b))) return 10;
    if (!((unsigned long)b > (unsigned long)a && ua > 0x7FFFFFFFul && !(ua < 5))) return 11;
    c = a;
    c = c++ + ++c;
    if (!(c == 246914)) return 12;
    u = 0xFFFF;
    u++;
    if (!(u == 0x10000ul)) return 13;
    u *= u;
    if (!(u == 0 && !u && (a ? 1 : 2) == 1)) return 14;
    (int)a;
    if (!(low(0x12345678L) == 0x5678 && low_of_call() == 0xBEEF)) return 16;
    /* Either word alone makes a long nonzero. */
    u = 0x10000ul;
    c = 1;
    if (!(u && c && u != 0 && c != 0 && !(u == 0) && !(c == 0))) return 15;
    return 0;
}
)";

// Longs in memory: parameters, results, recursion, struct members, arrays
// and pointers, volatile objects, and several longs waiting at once.
constexpr const char* LONG_PLACES = R"(
struct rec { char c; long l; unsigned long u; int i; };
struct rec recs[2] = { { 1, -5, 7, 2 }, { 2, 70000, 0xFFFFFFFFul, 3 } };
long table[4] = { 1, -1, 65536, -65536 };
volatile long vol;
long fact(int n) { return n <= 1 ? 1 : n * fact(n - 1); }
long sum3(long a, int b, long c) { return a + b + c; }
unsigned long umax(unsigned long a, unsigned long b) { if (a > b) return a; return b; }
long deref(long *p) { return *p; }
void store(long *p, long v) { *p = v; }
int main(void) {
    long a = 100000, b = 3, c = -7, d;
    long *p = &table[2];
    int i;
    if (!(fact(12) == 479001600 && sum3(100000, -1, 200000) == 299999)) return 1;
    if (!(umax(0x80000000ul, 5) == 0x80000000ul && umax(3, 0xFFFFFFF0ul) == 0xFFFFFFF0ul)) return 2;
    if (!(recs[1].l == 70000 && recs[1].u == 0xFFFFFFFFul && recs[1].i == 3 && recs[1].c == 2)) return 3;
    recs[0].l = a;
    recs[0].u = recs[1].u - 1;
    if (!(recs[0].l == 100000 && recs[0].u == 0xFFFFFFFEul && recs[0].i == 2 && recs[0].c == 1)) return 4;
    for (i = 0, d = 0; i < 4; i++) d += table[i];
    if (!(d == 0)) return 5;
    if (!(*p == 65536 && deref(p + 1) == -65536)) return 6;
    store(p, 42);
    (*p)++;
    table[3] <<= 4;
    if (!(table[2] == 43 && table[3] == -1048576)) return 7;
    vol = 5;
    vol += 7;
    if (!(vol == 12)) return 8;
    d = (a * b + c * a) - (a - c) / (b + c) + fact(3) * (a + b);
    if (!(d == 225019)) return 9;
    return 0;
}
)";

// Floating operations, conversions and the comparisons of a NaN, which
// fail both ways.
constexpr const char* FLOATS = R"(
struct pt { char tag; float x, y; };
struct pt pts[2] = { { 'a', 1.5f, -2.0f }, { 'b', 0.25f, 1e10f } };
double dd = 3.0;
float zero;
float sq(float x) { return x * x; }
double half(double x) { return x / 2; }
int lt(float x, float y) { return x < y; }
int ge(float x, float y) { return x >= y; }
int main(void) {
    float a = 1.5f, b = -2.25f, c, n = zero / zero;
    int i, k = 0;
    unsigned u;
    if (!(a + b == -0.75f && a - b == 3.75f && a * b == -3.375f && b / a == -1.5f)) return 1;
    if (!(sq(3.0f) == 9.0f && half(dd) == 1.5 && -a == -1.5f && -(-a) == a)) return 2;
    pts[1].x = pts[0].x * 2;
    if (!(pts[1].x == 3.0f && pts[1].tag == 'b' && pts[1].y == 1e10f)) return 3;
    i = -7;
    c = i;
    if (!(c == -7.0f && (int)-7.9f == -7 && (int)b == -2)) return 4;
    u = 60000u;
    c = u;
    if (!(c == 60000.0f && (unsigned)c == 60000u)) return 5;
    c = a;
    c++;
    c *= 2;
    if (!(c == 5.0f && a > b && b < a && a >= a && b <= b && a != b)) return 6;
    if (!(!(a < b) && !(b > a) && !(b >= a) && !(a <= b))) return 7;
    if (!(n != n && !(n == n) && !(n < a) && !(n > a) && !(n <= a) && !(n >= a))) return 8;
    if (!(n < a)) k += 1;
    if (!(n >= a)) k += 2;
    if (n < a || n >= a) k += 100;
    while (n < a) { k += 100; break; }
    if (!(k == 3 && lt(n, a) + ge(n, a) == 0 && lt(a, 2.0f) + ge(a, a) == 2)) return 9;
    return 0;
}
)";

// Between longs and floats, under --long32.
constexpr const char* LONG_FLOAT_CONVERSIONS = R"(
int main(void) {
    long l = 16777217L;
    unsigned long ul = 0xFFFFFFFFul;
    float c = l;
    if (!(c == 16777216.0f)) return 1;
    l = -100000L;
    c = l;
    if (!(c == -100000.0f)) return 2;
    c = ul;
    if (!(c == 4294967296.0f)) return 3;
    c = 123456789.0f;
    l = c;
    if (!(l == 123456792L)) return 4;
    c = -2.5e9f;
    l = c;
    if (!(l == (long)0x80000000ul)) return 5;
    c = 3e9f;
    ul = c;
    if (!(ul == 3000000000ul)) return 6;
    return 0;
}
)";

// FLOATS stands here twice, because its results must not depend on the width of long. The long
// programs expect 32-bit results: squaring 0x10000ul must give 0.
const Program PROGRAMS[] = {
    {"long operations", true, LONG_OPERATIONS},
    {"long places", true, LONG_PLACES},
    {"floats", false, FLOATS},
    {"floats under --long32", true, FLOATS},
    {"long and float conversions", true, LONG_FLOAT_CONVERSIONS},
};

// Makes 20 runs, 5 programs at 4 levels. EXPECT_EQ does not end the test, so one failing level
// still leaves the others to run, and comparing them shows whether the failure comes with
// improvement.
TEST_F(Hc11Wide, ProgramsRunAtEveryLevel) {
    for (const Program& p : PROGRAMS) {
        std::string source = p.source;
        for (const char* level : {"", "-XO0", "-XO2", "-XOs"}) {
            Ran ran = p.long32 ? run_c(source, {"--long32", level}) : run_c(source, {level});
            EXPECT_EQ(ran.status, 0) << p.name << " " << level << ": check " << ran.status << " failed" << "\n"
                                     << ran.output;
        }
    }
}

// An interrupt handler and main both compute with longs and floats (the
// routines keep nothing in memory, the inline code nothing outside the
// stack): main's results with interrupts coming in equal those without,
// and the handler's its own made again.
constexpr const char* WIDE_HANDLER = R"(
static volatile long irq_sum;
static volatile float irq_f;
static volatile int irqs;
static long weigh(long a, long b) { return a * b / 7 + (a ^ b) % 5 + (a << 3) - (b >> 2); }
__interrupt(irq) void on_irq(void) {
    long i, s = 0;
    float f = 0;
    for (i = 1; i <= 20; ++i) { s += weigh(i * 1000, i + 70000); f += (float)i * 0.5f; }
    irq_sum = s;
    irq_f = f;
    ++irqs;
}
int main(void) {
    long i, s = 0, again = 0;
    float f = 0, g = 0;
    asm(" cli");
    for (i = 1; i <= 300; ++i) { s += weigh(i * 77, i + 123456); f += (float)i / 3.0f; }
    asm(" sei");
    for (i = 1; i <= 300; ++i) { again += weigh(i * 77, i + 123456); g += (float)i / 3.0f; }
    if (s != again || f != g) return 1;
    if (irqs == 0) return 2;
    for (i = 1, s = 0, f = 0; i <= 20; ++i) { s += weigh(i * 1000, i + 70000); f += (float)i * 0.5f; }
    if (s != irq_sum || f != irq_f) return 3;
    return 0;
}
)";

// The status tells the cases apart: 1 means that main's sums under interrupts differ from the same
// loop repeated after sei, 2 that the handler did not run, and 3 that its stored sums differ from
// main's recomputation. Status 2 keeps a run without interrupts from passing.
TEST_F(Hc11Wide, InterruptsLeaveResultsAlone) {
    for (const char* level : {"", "-XO0", "-XO2", "-XOs"}) {
        Ran ran = run_c(WIDE_HANDLER, {"--long32", level}, "--irq 3000");
        EXPECT_EQ(ran.status, 0) << level << "\n" << ran.output;
    }
}

// A long's and, or, xor, +, - and compares with a constant or a
// variable (a global, a parameter, a local), and its shifts by constant
// counts, which the improving levels write inline, against the host's
// arithmetic: one check for each value, operation and operand.
struct HostChecks {
    std::string body;
    // Raised before it is used, so checks are numbered from 1 and 0 stays free for success.
    int count = 0;
    // The expected value is written in decimal with ul, so the generated compare is made in
    // unsigned long whatever the expression's type; a truth value arrives as 0 or 1. The first
    // constant check becomes: if ((u[0] & 1ul) != 1ul) return 1.
    void add(const std::string& expression, std::uint32_t expected) {
        body += "    if (" + expression + " != " + std::to_string(expected) + "ul) return " + std::to_string(++count) +
                ";\n";
    }
};

// A fifth value would raise the constants program from 200 checks to 250, but the orders program
// from 224 to 280, past the limit asserted before the runs.
constexpr std::uint32_t HOST_VALUES[] = {0xDEADBEEF, 0x80000001, 0x0000FFFF, 0};
// Some operands differ from a value in one 16-bit half alone, such as 0x00010000 from 0 and
// 0xFFFFFFFF from 0x0000FFFF, so a compare that looked at the lower half only would fail.
// 0x0000FFFF + 1 carries into the upper half, and 0 - 1 borrows through both.
constexpr std::uint32_t HOST_OPERANDS[] = {1, 0xFFFF0000, 0x0000FFFF, 0xEDB88320, 0x00010000, 0xFFFFFFFF, 0};

// The caller must keep text and value in step: a and b are C expressions, and v and k what they
// hold when the check runs. The host's uint32_t wraps modulo 2^32, as the target's 4-byte unsigned
// long must, so 0 - 1 expects 4294967295.
void add_operations(HostChecks& checks, const std::string& a, std::uint32_t v, const std::string& b, std::uint32_t k) {
    checks.add("(" + a + " & " + b + ")", v & k);
    checks.add("(" + a + " | " + b + ")", v | k);
    checks.add("(" + a + " ^ " + b + ")", v ^ k);
    checks.add("(" + a + " + " + b + ")", v + k);
    checks.add("(" + a + " - " + b + ")", v - k);
}

// The head must leave a function open, because the text added after the checks returns 0 and
// closes it. The array u comes first so that the function can name it, and u[i] holds
// HOST_VALUES[i], which the expected values rely on.
std::string values_program(const std::string& head, const HostChecks& checks) {
    std::string source = "unsigned long u[] = {";
    for (std::uint32_t v : HOST_VALUES) source += std::to_string(v) + "ul, ";
    return source + "};\n" + head + checks.body + "    return 0;\n}\n";
}

// Each expected value is computed here and compiled into the program as a constant, so the target
// does the comparing. The checks come to 200 with constants, 224 for order, 56 for equality and
// 147 on variables.
TEST_F(Hc11Wide, InlineOperationsAgreeWithTheHost) {
    HostChecks constants, orders, equalities, places;
    for (std::size_t i = 0; i < std::size(HOST_VALUES); ++i) {
        std::string u = "u[" + std::to_string(i) + "]";
        std::uint32_t v = HOST_VALUES[i];
        for (std::uint32_t k : HOST_OPERANDS) add_operations(constants, u, v, std::to_string(k) + "ul", k);
        for (int n : {1, 2, 4, 8, 16}) {
            std::string count = std::to_string(n);
            constants.add("(" + u + " >> " + count + ")", v >> n);
            constants.add("(" + u + " << " + count + ")", v << n);
            // The cast to long makes this shift copy the sign bit in: 0x80000001 >> 4 gives
            // 0xF8000000 here, but 0x08000000 in the unsigned shift above. The result goes back to
            // unsigned to be written as a ul constant.
            constants.add("(unsigned long)((long)" + u + " >> " + count + ")",
                          static_cast<std::uint32_t>(static_cast<std::int32_t>(v) >> n));
        }
    }
    for (std::size_t i = 0; i < std::size(HOST_VALUES); ++i) {
        std::string u = "u[" + std::to_string(i) + "]";
        std::uint32_t v = HOST_VALUES[i];
        auto sv = static_cast<std::int32_t>(v);
        for (std::uint32_t k : HOST_OPERANDS) {
            std::string c = std::to_string(k) + "ul";
            std::string sc = "(long)" + c;
            auto sk = static_cast<std::int32_t>(k);
            // The same bits are compared unsigned and then signed, since the answers can differ:
            // 0xDEADBEEF < 1 is 0 unsigned but 1 signed, where the left side is negative. A
            // check's number gives its place, with 8 to an operand and 56 to a value, so check 58
            // is u[1] >= 1.
            orders.add("(" + u + " < " + c + ")", v < k);
            orders.add("(" + u + " >= " + c + ")", v >= k);
            orders.add("(" + u + " > " + c + ")", v > k);
            orders.add("(" + u + " <= " + c + ")", v <= k);
            orders.add("((long)" + u + " < " + sc + ")", sv < sk);
            orders.add("((long)" + u + " >= " + sc + ")", sv >= sk);
            orders.add("((long)" + u + " > " + sc + ")", sv > sk);
            orders.add("((long)" + u + " <= " + sc + ")", sv <= sk);
            equalities.add("(" + u + " == " + c + ")", v == k);
            equalities.add("(" + u + " != " + c + ")", v != k);
        }
    }
    for (std::size_t j = 0; j < std::size(HOST_OPERANDS); ++j) {
        std::string k = std::to_string(HOST_OPERANDS[j]) + "ul";
        // Assignment runs from right to left, so the constant reaches the local, then the
        // parameter, then the global. The 21 checks after it read these variables, and no number
        // is used up by the assignment itself.
        places.body += "    g = p = l = " + k + ";\n";
        for (const char* place : {"g", "p", "l"}) add_operations(places, "u[1]", HOST_VALUES[1], place, HOST_OPERANDS[j]);
        std::uint32_t w = HOST_OPERANDS[j];
        auto sv = static_cast<std::int32_t>(HOST_VALUES[0]);
        places.add("(u[0] < g)", HOST_VALUES[0] < w);
        places.add("(u[0] >= p)", HOST_VALUES[0] >= w);
        places.add("((long)u[0] < (long)l)", sv < static_cast<std::int32_t>(w));
        places.add("((long)u[0] >= (long)g)", sv >= static_cast<std::int32_t>(w));
        places.add("(u[0] == g)", HOST_VALUES[0] == w);
        places.add("(u[0] != l)", HOST_VALUES[0] != w);
    }
    // The checks on variables sit in f because one operand must be a parameter. The 0 that main
    // passes is overwritten before the first check, and f's result becomes the status.
    const std::string programs[] = {
        values_program("int main(void) {\n", constants),
        values_program("int main(void) {\n", orders),
        values_program("int main(void) {\n", equalities),
        values_program("unsigned long g;\nint f(unsigned long p) {\n    unsigned long l;\n", places) +
            "int main(void) { return f(0); }\n",
    };
    // A process's exit status keeps eight bits, so check 256 would come back as 0 and look like
    // success. This is why the groups stay apart: constants and equalities together would make
    // exactly 256.
    ASSERT_LT(constants.count, 256);
    ASSERT_LT(orders.count, 256);
    ASSERT_LT(equalities.count, 256);
    ASSERT_LT(places.count, 256);
    for (const std::string& source : programs) {
        for (const char* level : {"", "-XO0", "-XO2", "-XOs"}) {
            Ran ran = run_c(source, {"--long32", level});
            EXPECT_EQ(ran.status, 0) << level << ": check " << ran.status << " failed\n" << ran.output << source;
        }
    }
}

// A 4-byte constant lies big-endian in memory, a double as IEEE single.
TEST_F(Hc11Wide, ConstantsAreTwoWords) {
    // In 4 bytes -2 is 0xFFFFFFFE, and 1.5 is 0x3FC00000 as a single. Minus zero differs from zero
    // in the sign bit alone, so f shows that the sign is kept; computing 0.0f - 0.0f instead would
    // lose it.
    Compiled c = compile_c("long l = -2; unsigned long u = 0x12345678ul; double d = 1.5; float f = -0.0f;",
                           {"--long32"});
    EXPECT_EQ(c.status, 0) << c.messages;
    EXPECT_NE(c.assembly.find("_l:\n\tFDB 0xffff\n\tFDB 0xfffe\n"), std::string::npos) << c.assembly;
    EXPECT_NE(c.assembly.find("_u:\n\tFDB 0x1234\n\tFDB 0x5678\n"), std::string::npos) << c.assembly;
    // Words are written without leading zeros, hence 0x0 for the lower half.
    EXPECT_NE(c.assembly.find("_d:\n\tFDB 0x3fc0\n\tFDB 0x0\n"), std::string::npos) << c.assembly;
    EXPECT_NE(c.assembly.find("_f:\n\tFDB 0x8000\n\tFDB 0x0\n"), std::string::npos) << c.assembly;
}

// The frame line counts the operands pushed for a routine (and a shared
// operand's temporary) and names the routine.
TEST_F(Hc11Wide, FrameLinesCountRoutineOperands) {
    // f compares two different variables, while g multiplies x by itself, so both its operands are
    // one shared value. The newline that ends each pattern below means that no further routine may
    // be named on the line.
    Compiled c = compile_c("long a, b; int f(void) { return a < b; } long g(long x) { return x * x; }",
                           {"--long32"});
    EXPECT_EQ(c.status, 0) << c.messages;
    EXPECT_NE(c.assembly.find("*@frame _f 10 calls __cmpl\n"), std::string::npos) << c.assembly;
    EXPECT_NE(c.assembly.find("*@frame _g 12 calls __mull\n"), std::string::npos) << c.assembly;
}

}  // namespace
