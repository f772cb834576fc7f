// make_cases: writes the case tables of long32.c and float.c and the text
// their printf calls must print, from the host's own 32-bit integer and
// IEEE single arithmetic (round to nearest even, subnormals kept, which
// x86-64 and AArch64 do by default). The files are committed beside the
// programs; CTest runs this again and compares, so an edit by hand shows.
//
//   make_cases DIR    writes DIR/long32_cases.h, DIR/long32.out,
//                     DIR/float_cases.h and DIR/float.out
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A plain handle with no destructor: copies share the one FILE, and close_output must be called
// once for it.
struct Output {
    std::FILE *file = nullptr;
};

Output open_output(const std::string &path) {
    Output out;
    // Mode "w" empties an existing file at once and does not create a missing directory. A failure
    // ends the program, so callers can use the result without a null test.
    out.file = std::fopen(path.c_str(), "w");
    if (!out.file) {
        std::fprintf(stderr, "make_cases: cannot write %s\n", path.c_str());
        std::exit(1);
    }
    return out;
}

void close_output(Output &out) {
    // fclose writes out what stdio still buffers, so an error in that last write, such as a full
    // disk, is noticed here and turns into exit status 1.
    if (std::fclose(out.file) != 0) {
        std::fprintf(stderr, "make_cases: write error\n");
        std::exit(1);
    }
}

// ---- 32-bit integers ------------------------------------------------------

const std::uint32_t long_values[] = {
    0,          1,          0xFFFFFFFF, 2,          7,          0xFFFFFFF9, 0x7FFF,
    0x8000,     0xFFFF8000, 0xFFFF7FFF, 0xFFFF,     0x10000,    0xFFFF0000, 100000,
    0xFFFE7960, 0x12345678, 0x7FFFFFFF, 0x80000000, 0x80000001, 0xDEADBEEF,
};

// Compare results as one number: signed <, <=, >, >=, ==, !=, then unsigned <, <=, >, >=.
unsigned long_flags(std::uint32_t a, std::uint32_t b) {
    // The casts reinterpret the same 32 bits as signed, so 0xFFFFFFFF counts as -1 in the first
    // four compares and as the largest value in the last four.
    auto sa = static_cast<std::int32_t>(a), sb = static_cast<std::int32_t>(b);
    // For a = 1 and b = 0xFFFFFFFF the signed part is 4 + 8 + 32 and the unsigned part 64 + 128,
    // giving 236. flags_of and branch_flags in long32.c use the same bit positions, so a change
    // here must be made there too.
    return (sa < sb) | (sa <= sb) << 1 | (sa > sb) << 2 | (sa >= sb) << 3 | (a == b) << 4 |
           (a != b) << 5 | (a < b) << 6 | (a <= b) << 7 | (a > b) << 8 | (a >= b) << 9;
}

// The text has a fixed width of ten characters and no suffix; callers append UL.
std::string hex32(std::uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08" PRIX32, v);
    return text;
}

// A long constant; the smallest as an expression, as its magnitude is no long.
std::string signed_literal(std::int32_t v) {
    if (v == INT32_MIN) return "-2147483647L - 1";
    return std::to_string(v) + "L";
}

void write_long_rows(Output &out) {
    // These strings are printf formats, so each percent sign meant for the generated comment is
    // doubled.
    std::fprintf(out.file,
                 "/* Every pair of long_values: a, b (indexes), then a+b, a-b, a*b, a&b, a|b, a^b as\n"
                 "   unsigned long, signed a/b and a%%b (0 where b is 0 or the quotient overflows),\n"
                 "   unsigned a/b and a%%b (0 where b is 0), and the compares as flags_of\n   of long32.c gives them. */\n"
                 "static const unsigned long long_values[] = {");
    std::size_t count = sizeof long_values / sizeof long_values[0];
    // Starts a new line before every sixth value, counting from the first.
    for (std::size_t i = 0; i < count; i++)
        std::fprintf(out.file, "%s%sUL,", i % 6 ? " " : "\n    ", hex32(long_values[i]).c_str());
    // The member order must match the order of the values in the row format below, because the
    // rows are initialized by position.
    std::fprintf(out.file,
                 "\n};\n\nstruct long_row {\n    unsigned char a, b;\n"
                 "    unsigned long sum, difference, product, and, or, xor;\n"
                 "    long quotient, remainder;\n    unsigned long uquotient, uremainder;\n"
                 "    unsigned flags;\n};\n\nstatic const struct long_row long_rows[] = {\n");
    // Both orders of each pair are written, since difference, quotient and compares depend on the
    // order. Twenty values give 400 rows, and the indexes fit the unsigned char members.
    for (std::size_t i = 0; i < count; i++)
        for (std::size_t j = 0; j < count; j++) {
            std::uint32_t a = long_values[i], b = long_values[j];
            auto sa = static_cast<std::int32_t>(a), sb = static_cast<std::int32_t>(b);
            // Dividing by zero or dividing the smallest value by -1 is undefined on the host as
            // well, so these pairs are kept from the division and get 0. long32.c skips the same
            // pairs.
            bool signed_ok = b != 0 && !(a == 0x80000000 && sb == -1);
            // Division truncates toward zero: -7 / 2 gives -3 with remainder -1.
            std::int32_t q = signed_ok ? sa / sb : 0, r = signed_ok ? sa % sb : 0;
            // The unsigned sums and products wrap modulo 2^32, as the target's must: 0xFFFFFFFF *
            // 2 is written as 0xFFFFFFFE.
            std::fprintf(out.file, "    {%zu, %zu, %sUL, %sUL, %sUL, %sUL, %sUL, %sUL, %s, %s, %sUL, %sUL, %u},\n",
                         i, j, hex32(a + b).c_str(), hex32(a - b).c_str(), hex32(a * b).c_str(),
                         hex32(a & b).c_str(), hex32(a | b).c_str(), hex32(a ^ b).c_str(),
                         signed_literal(q).c_str(), signed_literal(r).c_str(),
                         hex32(b ? a / b : 0).c_str(), hex32(b ? a % b : 0).c_str(), long_flags(a, b));
        }
    std::fprintf(out.file, "};\n\n");
}

void write_long_shifts(Output &out) {
    // Two of the values have bit 31 set, so their logical and arithmetic right shifts differ; for
    // 0x12345678 the two agree.
    const std::uint32_t shifted[] = {0x80000001, 0x12345678, 0xFEDCBA98};
    std::fprintf(out.file,
                 "/* a << count, a >> count as unsigned long and as long (arithmetic). */\n"
                 "struct long_shift { unsigned long a; int count; unsigned long left, logical, arithmetic; };\n\n"
                 "static const struct long_shift long_shifts[] = {\n");
    // Counts run from 0 to 31, since a shift by the full width of 32 is undefined in both
    // languages. That makes 96 rows.
    for (std::uint32_t a : shifted)
        for (int n = 0; n < 32; n++) {
            // The shift is done on the signed type so that the sign bit fills in from the left,
            // and the result goes back to unsigned for hex32.
            auto arithmetic = static_cast<std::uint32_t>(static_cast<std::int32_t>(a) >> n);
            std::fprintf(out.file, "    {%sUL, %d, %sUL, %sUL, %sUL},\n", hex32(a).c_str(), n, hex32(a << n).c_str(),
                         hex32(a >> n).c_str(), hex32(arithmetic).c_str());
        }
    std::fprintf(out.file, "};\n\n");
}

// One printf call of long32.c's print_cases, and its line.
struct LongPrint {
    // The format serves twice: as source text in the generated printf call and as the live format
    // for the expected line. It must hold exactly one conversion, and that one must take a long or
    // an unsigned long.
    const char *format;
    const char *literal;
    // Has to be the value that literal denotes. The literal goes to the header and this number to
    // the expected text, and nothing compares the two.
    std::uint32_t value;
    bool is_signed;
};

const LongPrint long_prints[] = {
    {"%ld", "100000L", 100000, true},
    {"%ld", "-100000L", static_cast<std::uint32_t>(-100000), true},
    {"%ld", "LONG_MAX", 0x7FFFFFFF, true},
    {"%ld", "LONG_MIN", 0x80000000, true},
    {"%ld", "0L", 0, true},
    {"%lu", "ULONG_MAX", 0xFFFFFFFF, false},
    {"%lu", "65536UL", 65536, false},
    {"%lx", "0xDEADBEEFUL", 0xDEADBEEF, false},
    {"%lX", "0xDEADBEEFUL", 0xDEADBEEF, false},
    {"%lo", "0x80000000UL", 0x80000000, false},
    {"%12ld|", "-123456789L", static_cast<std::uint32_t>(-123456789), true},
    {"%-12lu|", "4000000000UL", 4000000000u, false},
    {"%08lx", "0x1234ABUL", 0x1234AB, false},
    {"%+ld", "70000L", 70000, true},
    {"%#lx", "0x10000UL", 0x10000, false},
};

void write_long_prints(Output &header, Output &text) {
    std::fprintf(header.file, "/* printf of 4-byte arguments; long32.out holds the lines. */\n"
                              "static void print_cases(void) {\n");
    for (const LongPrint &p : long_prints) {
        // The format is passed as an argument, so its percent signs reach the header unchanged.
        // The first entry becomes printf("%ld\n", 100000L); with the newline still written as an
        // escape.
        std::fprintf(header.file, "    printf(\"%s\\n\", %s);\n", p.format, p.literal);
        // The host's long may have 64 bits. Going through int32_t extends the sign, so 0x80000000
        // prints as -2147483648 and not as 2147483648.
        if (p.is_signed)
            std::fprintf(text.file, p.format, static_cast<long>(static_cast<std::int32_t>(p.value)));
        else
            std::fprintf(text.file, p.format, static_cast<unsigned long>(p.value));
        std::fprintf(text.file, "\n");
    }
    // An int between two longs checks that arguments of different size are fetched in step. This
    // call and the expected line below are written out separately and must be changed together.
    std::fprintf(header.file, "    printf(\"%%ld %%d %%lu\\n\", -2L, 7, 3000000000UL);\n}\n");
    std::fprintf(text.file, "%ld %d %lu\n", -2L, 7, 3000000000UL);
}

void write_long_files(const std::string &dir) {
    // Both files stay open together because write_long_prints adds to the header and to the
    // expected text in the same pass.
    Output header = open_output(dir + "/long32_cases.h");
    Output text = open_output(dir + "/long32.out");
    std::fprintf(header.file, "/* long32_cases.h: written by make_cases.cpp (edit that, not this). */\n\n");
    write_long_rows(header);
    write_long_shifts(header);
    write_long_prints(header, text);
    close_output(header);
    close_output(text);
}

// ---- IEEE single ----------------------------------------------------------

std::uint32_t bits_of(float f) {
    std::uint32_t b;
    // Copying the bytes keeps the exact pattern, including the sign of zero and the bits of a NaN,
    // which a numeric conversion would lose.
    std::memcpy(&b, &f, 4);
    return b;
}

float float_of(std::uint32_t b) {
    float f;
    std::memcpy(&f, &b, 4);
    return f;
}

// A float as the two words the target stores it in: {high, low}.
std::string words(float f) {
    char text[32];
    // 1.0f has the bits 0x3F800000 and is written as {0x3F80, 0x0000}, the high word first.
    std::uint32_t b = bits_of(f);
    std::snprintf(text, sizeof text, "{0x%04X, 0x%04X}", static_cast<unsigned>(b >> 16), static_cast<unsigned>(b & 0xFFFF));
    return text;
}

// Zeros, one, a value that does not end, the edges of the normal and
// subnormal ranges, infinities, a quiet NaN, and operands whose sums and
// products are exact ties (1 + 2^-24, 2^24 + 1, 2^24 + 2 + 1).
const std::uint32_t float_values[] = {
    0x00000000, 0x80000000, 0x3F800000, 0xBF800000, 0x3FC00000, 0x3DCCCCCD, 0x40400000, 0x3F800001,
    0x33800000, 0x4B800000, 0x4B800001, 0x7F7FFFFF, 0x00800000, 0x80400000, 0x00000001, 0x007FFFFF,
    0x7F800000, 0xFF800000, 0x7FC00000, 0x60AD78EC, 0xA0A5A5A5,
};

unsigned float_flags(float a, float b) {
    // With a NaN on either side just the last compare holds, giving 32. Zeros of opposite sign are
    // equal, giving 2 + 8 + 16 = 26.
    return (a < b) | (a <= b) << 1 | (a > b) << 2 | (a >= b) << 3 | (a == b) << 4 | (a != b) << 5;
}

void write_float_row(Output &out, float a, float b) {
    // The volatile operands make the host carry out the arithmetic at run time, and storing each
    // result in a float rounds it to single.
    volatile float x = a, y = b;
    float sum = x + y, difference = x - y, product = x * y, quotient = x / y;
    std::fprintf(out.file, "    {%s, %s, %s, %s, %s, %s, %u},\n", words(a).c_str(), words(b).c_str(), words(sum).c_str(),
                 words(difference).c_str(), words(product).c_str(), words(quotient).c_str(), float_flags(a, b));
}

// Operands of every exponent and sign (from a fixed sequence), for the
// rounding of ordinary values.
std::uint32_t next_bits(std::uint32_t &state) {
    // The state is taken by reference and moves on twice per call: the first step supplies the
    // sign and fraction, the second the exponent. Overflow wraps modulo 2^32.
    state = state * 1664525u + 1013904223u;
    std::uint32_t b = state;
    state = state * 1664525u + 1013904223u;
    // Exponents stay within 40 of 1 so that most results are normal.
    std::uint32_t exponent = 127 - 40 + (state >> 24) % 81;
    // The mask clears the old exponent field. The new one lies between 87 and 167, that is 2^-40
    // to 2^40, so infinities, NaNs and subnormals cannot appear as operands.
    return (b & 0x807FFFFF) | exponent << 23;
}

void write_float_rows(Output &out) {
    std::fprintf(out.file,
                 "/* a, b, a+b, a-b, a*b, a/b, and float_flags' bits: every pair of special\n"
                 "   values, then ordinary ones. A float is {high word, low word}. */\n"
                 "struct float_row { unsigned a[2], b[2], sum[2], difference[2], product[2], quotient[2]; unsigned flags; };\n\n"
                 "static const struct float_row float_rows[] = {\n");
    for (std::uint32_t a : float_values)
        for (std::uint32_t b : float_values) write_float_row(out, float_of(a), float_of(b));
    // A fixed start gives the same 64 rows on each run, which a compare with the committed files
    // depends on.
    std::uint32_t state = 1;
    for (int i = 0; i < 64; i++) {
        // The first operand is drawn in its own statement because the order in which function
        // arguments are evaluated is unspecified; two draws in one call could swap a and b between
        // compilers.
        float a = float_of(next_bits(state));
        write_float_row(out, a, float_of(next_bits(state)));
    }
    std::fprintf(out.file, "};\n\n");
}

// An integer constant of the smallest type that holds v in both models
// (the minimums as expressions: their magnitudes are not of the signed type).
std::string literal_of(std::int64_t v) {
    char text[48];
    if (v == INT32_MIN)
        return "-2147483647L - 1";
    if (v == -32768)
        return "-32767 - 1";
    // Examples of the three forms: 12345 stays plain, 40000 becomes 40000U, and beyond 65535 a
    // value gets L up to 2147483647 and UL above, so 65536 becomes 65536L.
    if (v >= -32768 && v <= 32767)
        std::snprintf(text, sizeof text, "%" PRId64, v);
    else if (v > 0 && v <= 65535)
        std::snprintf(text, sizeof text, "%" PRId64 "U", v);
    else
        std::snprintf(text, sizeof text, "%" PRId64 "%s", v, v > INT32_MAX ? "UL" : "L");
    return text;
}

// One table of conversions from an integer type to float and back.
struct IntConversion {
    const char *name;
    const char *type;
    // Macro that must be defined for the table to be compiled; null leaves the table
    // unconditional.
    const char *guard;
    // 64 bits hold the negative values and the full unsigned 32-bit range in one type.
    std::vector<std::int64_t> values;
};

void write_to_float(Output &out, const IntConversion &c) {
    if (c.guard) std::fprintf(out.file, "#ifdef %s\n", c.guard);
    std::fprintf(out.file, "static const struct { %s i; unsigned f[2]; } %s_to_float[] = {\n", c.type, c.name);
    for (std::int64_t v : c.values) {
        // The conversion rounds once, straight from the integer. 16777217 lies halfway and goes
        // down to 16777216, while 16777219 goes up to 16777220, each time to the even fraction.
        std::fprintf(out.file, "    {%s, %s},\n", literal_of(v).c_str(), words(static_cast<float>(v)).c_str());
    }
    std::fprintf(out.file, "};\n");
    if (c.guard) std::fprintf(out.file, "#endif\n");
}

// Floats whose truncation toward zero the type holds, and that truncation.
struct FromFloat {
    const char *name;
    const char *type;
    const char *guard;
    // Given as bit patterns so that negative zero, subnormals and values just below a limit are
    // exact.
    std::vector<std::uint32_t> bits;
};

void write_from_float(Output &out, const FromFloat &c) {
    if (c.guard) std::fprintf(out.file, "#ifdef %s\n", c.guard);
    std::fprintf(out.file, "static const struct { unsigned f[2]; %s i; } float_to_%s[] = {\n", c.type, c.name);
    for (std::uint32_t b : c.bits) {
        // Widening to double is exact, so the truncation works on the true value: -1.5 gives -1.
        // The cast to an integer then drops the sign of a zero, so -0.5 is written as 0.
        double t = std::trunc(static_cast<double>(float_of(b)));
        std::fprintf(out.file, "    {%s, %s},\n", words(float_of(b)).c_str(), literal_of(static_cast<std::int64_t>(t)).c_str());
    }
    std::fprintf(out.file, "};\n");
    if (c.guard) std::fprintf(out.file, "#endif\n");
}

void write_conversions(Output &out) {
    std::fprintf(out.file, "/* Integers to float (rounded to nearest even) and floats to integers (toward zero). */\n");
    // The long and unsigned long lists include values halfway between two floats. 0x80000080 goes
    // down to 0x80000000, and 0x80000081, one above the tie, goes up to 0x80000100.
    const IntConversion to_float[] = {
        {"int", "int", nullptr, {0, 1, -1, 7, -7, 255, 256, 12345, -12345, 32767, -32768}},
        {"unsigned", "unsigned", nullptr, {0, 1, 255, 32767, 32768, 40000, 65535}},
        {"schar", "signed char", nullptr, {0, 1, -1, 127, -128}},
        {"uchar", "unsigned char", nullptr, {0, 1, 128, 255}},
        {"long", "long", "__LONG32__",
         {0, 1, -1, 65535, 65536, -65536, 16777215, 16777216, 16777217, 16777218, 16777219, -16777217, 33554435,
          123456789, -123456789, 0x7FFFFFFF, INT32_MIN, 0x7FFFFF40, 0x7FFFFFC0}},
        {"ulong", "unsigned long", "__LONG32__",
         {0, 1, 65536, 0x7FFFFFFF, 0x80000000, 0x80000080, 0x80000081, 0x80000180, 0xFFFFFF7F, 0xFFFFFF80, 0xFFFFFFFF}},
    };
    for (const IntConversion &c : to_float) write_to_float(out, c);
    // The limits apply after truncation, so 0xC3008000, which is -128.5, is valid for signed char
    // and gives -128, and 0x437F8000, which is 255.5, gives 255 for unsigned char.
    const FromFloat from_float[] = {
        {"int", "int", nullptr,
         {0x00000000, 0x80000000, 0x3F000000, 0xBF000000, 0x3FFFFFFF, 0xBFC00000, 0x46FFFFFE, 0xC7000000,
          0x42C96666, 0xC2C96666, 0x00000001, 0x46FFFF00}},
        {"unsigned", "unsigned", nullptr, {0x00000000, 0x3F666666, 0x477FFF80, 0x471C4040, 0x47000000, 0x477FFF00}},
        {"schar", "signed char", nullptr, {0x42FFCCCD, 0xC3008000, 0x3F7FFFFF, 0xC0E00000}},
        {"uchar", "unsigned char", nullptr, {0x437F8000, 0x43000000, 0x3F7FFFFF}},
        {"long", "long", "__LONG32__",
         {0x4EFFFFFF, 0xCF000000, 0x4E6E6B28, 0xC7F1205A, 0x4B7FFFFF, 0x4B800001, 0x477FFF80, 0x80000001}},
        {"ulong", "unsigned long", "__LONG32__", {0x4F7FFFFF, 0x4F32D05E, 0x4F000000, 0x3F7FFFFF, 0x4B800001}},
    };
    for (const FromFloat &c : from_float) write_from_float(out, c);
    std::fprintf(out.file, "\n");
}

// Constant expressions, which the compiler folds rounding each result.
const char *const folded[] = {
    "0.1f",           "0.1",          "1e-45f",          "1.17549435e-38f", "3.40282347e+38f",  "0.1f + 0.2f",
    "1.0f / 3.0f",    "2.0 / 3.0",    "0.1 * 3",         "16777216.0f + 1.0f", "16777218.0f + 1.0f", "1.0f - 1e-8f",
    "-(1.5f * 2.5f)", "100000.0f * 100000.0f", "1e-30f * 1e-10f",
    "3.0f - 3.0f",    "1e-38f / 16.0f", "(float)-7",
};

float fold(const char *text) {
    const std::string s = text;
    // The few forms the table uses: unary minus of a product, a cast of an
    // integer, one binary operator, or a literal.
    if (s.rfind("-(", 0) == 0) return -fold(s.substr(2, s.size() - 3).c_str());
    if (s.rfind("(float)", 0) == 0) return static_cast<float>(std::strtoll(s.c_str() + 7, nullptr, 10));
    // The spaces around each operator keep the minus sign of an exponent apart: "1.0f - 1e-8f"
    // splits at the subtraction and not inside 1e-8f.
    for (const char *op : {" + ", " - ", " * ", " / "}) {
        std::size_t at = s.find(op);
        if (at == std::string::npos) continue;
        // Both sides are rounded to single before the operation, also for constants without the f
        // suffix such as 2.0 / 3.0, so the expected bits fit a compiler whose double is a single.
        volatile float a = fold(s.substr(0, at).c_str()), b = fold(s.substr(at + 3).c_str());
        switch (op[1]) {
        case '+': return a + b;
        case '-': return a - b;
        case '*': return a * b;
        default: return a / b;
        }
    }
    // strtof stops at the first character that is not part of the number, so a trailing f is
    // ignored.
    return std::strtof(s.c_str(), nullptr);
}

void write_folded(Output &out) {
    std::fprintf(out.file, "/* Constant expressions and the bits of their values. */\n"
                           "static const float folded[] = {\n");
    // The expressions go out as source text for the target compiler to evaluate, and the second
    // loop writes the host's bits in the same order, so equal indexes belong together.
    for (const char *e : folded) std::fprintf(out.file, "    %s,\n", e);
    std::fprintf(out.file, "};\n\nstatic const unsigned folded_bits[][2] = {\n");
    for (const char *e : folded) std::fprintf(out.file, "    %s,\n", words(fold(e)).c_str());
    std::fprintf(out.file, "};\n\n");
}

struct FloatPrint {
    const char *format;
    // Read both as a C constant in the header and by strtof here, so it must be valid for both.
    const char *literal;
};

// Values whose decimal forms are far from a tie at the digits printed, so
// that any correct formatting of the single value gives these lines.
const FloatPrint float_prints[] = {
    {"%f", "0.5"},          {"%f", "1.25"},          {"%f", "-2.75"},       {"%f", "3.14159"},
    {"%f", "0.0"},          {"%f", "-0.0"},          {"%f", "1234.5"},      {"%f", "16777216.0"},
    {"%.2f", "2.675"},      {"%.0f", "7.75"},        {"%8.3f|", "3.14159"}, {"%-9.1f|", "-0.375"},
    {"%+f", "1.0"},         {"%e", "12345.678"},     {"%e", "0.0"},         {"%e", "1e-10"},
    {"%e", "3.40282347e+38f"}, {"%.3e", "-0.000123"}, {"%-12.2e|", "1234.5"}, {"%E", "1.5"},
    {"%g", "0.0001"},       {"%g", "100000.0"},      {"%g", "1e6"},         {"%g", "1.5"},
    {"%g", "123456789.0"},  {"%g", "-0.001234"},     {"%G", "1e-5"},        {"%.3g", "3.14159"},
    {"%f", "1e-7"},         {"%.10f", "0.125"},
};

void write_float_prints(Output &header, Output &text) {
    std::fprintf(header.file, "/* printf of floating arguments; float.out holds the lines. */\n"
                              "static void print_cases(void) {\n");
    for (const FloatPrint &p : float_prints) {
        std::fprintf(header.file, "    printf(\"%s\\n\", %s);\n", p.format, p.literal);
        // The literal is rounded to single first, and the exact widening to double adds nothing,
        // so the digits are those of the single value.
        std::fprintf(text.file, p.format, static_cast<double>(std::strtof(p.literal, nullptr)));
        std::fprintf(text.file, "\n");
    }
    // The generated function calls from_words, which this header does not define, so the including
    // program has to declare it before the include.
    std::fprintf(header.file, "    printf(\"%%f %%f %%f\\n\", from_words(0x7F80, 0), from_words(0xFF80, 0), from_words(0x7FC0, 0));\n"
                              "    printf(\"%%d %%.1f %%d\\n\", 1, 2.5f, 3);\n}\n");
    // The spellings of the infinities and the NaN are fixed text and do not depend on how the
    // host's printf writes them.
    std::fprintf(text.file, "inf -inf nan\n1 2.5 3\n");
}

void write_float_files(const std::string &dir) {
    Output header = open_output(dir + "/float_cases.h");
    Output text = open_output(dir + "/float.out");
    std::fprintf(header.file, "/* float_cases.h: written by make_cases.cpp (edit that, not this). */\n\n");
    write_float_rows(header);
    write_conversions(header);
    write_folded(header);
    write_float_prints(header, text);
    close_output(header);
    close_output(text);
}

} // namespace

int main(int argc, char **argv) {
    // Wrong usage returns 2, which differs from the 1 used when a file cannot be opened or
    // written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_cases DIR\n");
        return 2;
    }
    write_long_files(argv[1]);
    write_float_files(argv[1]);
    return 0;
}
