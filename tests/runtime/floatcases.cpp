// Writes the table of cases tests/runtime/floatcheck.s runs: operands and
// the results the host's IEEE single arithmetic gives (round to nearest
// even, subnormals kept), as assembly `fdb` lines.
//   floatcases add|mul|div|cmp|conv OUTPUT [SEED]
// Each group takes edge values against each other (zeros, subnormals, the
// boundaries of the normal range, infinities, NaNs), cases made to round
// exactly halfway or to cancel, and pseudo-random pairs of mixed exponents
// from a fixed seed, so that the table is the same on every build (SEED, a
// number, gives other pairs for a longer search by hand).
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Bits = std::uint32_t;

enum Kind : unsigned { BINARY = 0, UNARY = 1, COMPARE = 2, ANY_NAN = 0x100 };

struct Case {
    std::string routine;
    unsigned kind;
    Bits a, b, want;
};

struct Table {
    std::vector<Case> cases;
    std::uint64_t seed = 0x2545F4914F6CDD1DULL;
};

float to_float(Bits b) { return std::bit_cast<float>(b); }
Bits to_bits(float f) { return std::bit_cast<Bits>(f); }
bool is_nan(Bits b) { return (b & 0x7FFFFFFFu) > 0x7F800000u; }

constexpr Bits DEFAULT_NAN = 0x7FC00000u;

// xorshift64*: the same numbers with every compiler and library.
Bits next_random(Table &t)
{
    t.seed ^= t.seed >> 12;
    t.seed ^= t.seed << 25;
    t.seed ^= t.seed >> 27;
    return static_cast<Bits>((t.seed * 0x2545F4914F6CDD1DULL) >> 32);
}

const std::vector<Bits> EDGES = {
    0x00000000, 0x80000000,             // zeros
    0x3F800000, 0xBF800000,             // 1, -1
    0x40000000, 0x3F000000, 0xC0400000, // 2, 0.5, -3
    0x3F800001, 0x3F7FFFFF,             // 1 + ulp, 1 - ulp/2
    0x00000001, 0x80000001, 0x00000003, // smallest subnormals
    0x00400000, 0x007FFFFF, 0x807FFFFF, // middle and largest subnormal
    0x00800000, 0x80800000, 0x00FFFFFF, // smallest normals
    0x33800000, 0x4B000000, 0x4B800000, // 2^-24, 2^23, 2^24
    0x7F000000, 0x7F7FFFFF, 0xFF7FFFFF, // 2^127, FLT_MAX
    0x7F800000, 0xFF800000,             // infinities
    0x7FC00000, 0x7F800001, 0xFFC12345, // quiet, signalling, negative NaN
    0x3EAAAAAB, 0xC0490FDB,             // 1/3, -pi
};

// A single of random sign and fraction, its exponent field within spread
// of centre (clamped to the finite range, 0 giving subnormals).
Bits random_single(Table &t, int centre, int spread)
{
    Bits r = next_random(t);
    int e = centre + static_cast<int>(next_random(t) % (2 * spread + 1)) - spread;
    e = e < 0 ? 0 : e > 254 ? 254 : e;
    return (r & 0x807FFFFFu) | (static_cast<Bits>(e) << 23);
}

Bits binary_result(const std::string &op, float a, float b)
{
    float r = op == "__addf" ? a + b : op == "__subf" ? a - b : op == "__mulf" ? a * b : a / b;
    return to_bits(r);
}

void add_binary(Table &t, const std::string &op, Bits a, Bits b)
{
    Bits r = binary_result(op, to_float(a), to_float(b));
    unsigned kind = BINARY;
    if (is_nan(a) || is_nan(b))
        kind |= ANY_NAN;
    else if (is_nan(r))
        r = DEFAULT_NAN;            // an invalid operation: the default NaN exactly
    t.cases.push_back({op, kind, a, b, r});
}

void add_edges(Table &t, const std::string &op, const std::vector<Bits> &values)
{
    for (Bits a : values)
        for (Bits b : values)
            add_binary(t, op, a, b);
}

void add_random(Table &t, const std::string &op, int count, int spread)
{
    for (int i = 0; i < count; ++i) {
        int centre = static_cast<int>(next_random(t) % 255);
        Bits a = random_single(t, centre, spread);
        Bits b = random_single(t, i % 4 == 0 ? static_cast<int>(next_random(t) % 255) : centre, spread);
        add_binary(t, op, a, b);
    }
}

// Sums that tie: b is half an ulp of a (or one and a half), of either sign.
void add_sum_ties(Table &t)
{
    for (int i = 0; i < 48; ++i) {
        Bits a = random_single(t, 40 + static_cast<int>(next_random(t) % 170), 0) & 0x7FFFFFFFu;
        Bits e = (a >> 23) & 0xFF;
        Bits half = (e - 24) << 23;                      // half an ulp of a
        Bits one_and_half = ((e - 23) << 23) | 0x00400000u;
        Bits b = (i & 2 ? one_and_half : half) | (i & 1 ? 0x80000000u : 0);
        add_binary(t, "__addf", a, b);
        add_binary(t, "__subf", a | (i & 4 ? 0x80000000u : 0), b);
    }
    // Cancellation: neighbours and near neighbours.
    for (int i = 0; i < 32; ++i) {
        Bits a = random_single(t, 1 + static_cast<int>(next_random(t) % 250), 0);
        add_binary(t, "__subf", a, a + (i % 3));
        add_binary(t, "__addf", a, (a ^ 0x80000000u) - (i % 2));
    }
}

// Products that tie: odd factors of 12 and 13 bits with a 25-bit product,
// scaled to random exponents (a few into the subnormals).
void add_product_ties(Table &t)
{
    int made = 0;
    while (made < 64) {
        Bits x = (next_random(t) & 0xFFF) | 0x1001;
        Bits y = (next_random(t) & 0x1FFF) | 0x1001;
        std::uint64_t p = static_cast<std::uint64_t>(x) * y;
        if (p < (1u << 24) || p >= (1u << 25))
            continue;
        float fx = std::ldexp(static_cast<float>(x), static_cast<int>(next_random(t) % 120) - 60);
        float fy = std::ldexp(static_cast<float>(y), made % 8 == 0 ? -140 : static_cast<int>(next_random(t) % 120) - 60);
        add_binary(t, "__mulf", to_bits(fx), to_bits(made % 2 ? -fy : fy));
        ++made;
    }
}

int compare_result(float a, float b)
{
    if (a < b)
        return -1;
    if (a == b)
        return 0;
    if (a > b)
        return 1;
    return 2;
}

void add_compare(Table &t, Bits a, Bits b)
{
    int r = compare_result(to_float(a), to_float(b));
    t.cases.push_back({"__cmpf", COMPARE, a, b, static_cast<Bits>(r) & 0xFFFFu});
}

Bits to_long(float f)
{
    if (std::isnan(f))
        return 0;
    if (f >= 2147483648.0f)
        return 0x7FFFFFFFu;
    if (f <= -2147483648.0f)
        return 0x80000000u;
    return static_cast<Bits>(static_cast<std::int32_t>(f));
}

Bits to_unsigned_long(float f)
{
    if (std::isnan(f) || f < 0.0f)
        return 0;
    if (f >= 4294967296.0f)
        return 0xFFFFFFFFu;
    return static_cast<Bits>(f);
}

void add_from_integer(Table &t, Bits v)
{
    t.cases.push_back({"__ltof", UNARY, v, 0, to_bits(static_cast<float>(static_cast<std::int32_t>(v)))});
    t.cases.push_back({"__ultof", UNARY, v, 0, to_bits(static_cast<float>(v))});
}

void add_to_integer(Table &t, Bits f)
{
    t.cases.push_back({"__ftol", UNARY, f, 0, to_long(to_float(f))});
    t.cases.push_back({"__ftoul", UNARY, f, 0, to_unsigned_long(to_float(f))});
}

void make_add(Table &t)
{
    add_edges(t, "__addf", EDGES);
    add_edges(t, "__subf", {0x00000000, 0x80000000, 0x3F800000, 0x80000001, 0x00800000, 0x7F7FFFFF,
                            0xFF7FFFFF, 0x7F800000, 0xFF800000, 0x7FC00000, 0x3F800001, 0x4B800000});
    add_sum_ties(t);
    add_random(t, "__addf", 500, 12);
    add_random(t, "__subf", 400, 12);
}

void make_mul(Table &t)
{
    add_edges(t, "__mulf", EDGES);
    add_product_ties(t);
    // Around the ends of the range: products near FLT_MAX and near the
    // smallest normal, rounding into or out of it.
    for (int i = 0; i < 200; ++i)
        add_binary(t, "__mulf", random_single(t, i % 2 ? 190 : 63, 3), random_single(t, i % 2 ? 190 : 63, 3));
    add_random(t, "__mulf", 1100, 100);
}

void make_div(Table &t)
{
    add_edges(t, "__divf", EDGES);
    for (int i = 0; i < 200; ++i)
        add_binary(t, "__divf", random_single(t, i % 2 ? 250 : 10, 4), random_single(t, i % 2 ? 4 : 250, 4));
    add_random(t, "__divf", 1100, 100);
}

void make_cmp(Table &t)
{
    for (Bits a : EDGES)
        for (Bits b : EDGES)
            add_compare(t, a, b);
    for (int i = 0; i < 600; ++i) {
        Bits a = random_single(t, static_cast<int>(next_random(t) % 255), 2);
        Bits b = i % 5 == 0 ? a : i % 5 == 1 ? a ^ 0x80000000u : random_single(t, (a >> 23) & 0xFF, 1);
        add_compare(t, a, b);
    }
}

void make_conv(Table &t)
{
    const std::vector<Bits> integers = {
        0, 1, 0xFFFFFFFF, 2, 0x7FFFFFFF, 0x80000000, 0x80000001, 0x00FFFFFF, 0x01000000,
        0x01000001, 0x01000002, 0x01000003, 0x02000006, 0x0200000A, 0xFEFFFFFF, 0xFF000001,
        0xFFFFFF81, 0x7FFFFFBF, 0x7FFFFFC0, 0xFFFFFF7F, 0xFFFFFF80, 0x00008000, 0xFFFF8000, 0x12345678,
    };
    for (Bits v : integers)
        add_from_integer(t, v);
    for (int i = 0; i < 300; ++i) {
        Bits v = next_random(t) >> (next_random(t) % 32);
        add_from_integer(t, i % 2 ? v : ~v + 1);
    }
    for (Bits f : EDGES)
        add_to_integer(t, f);
    const std::vector<Bits> floats = {
        0x3F7FFFFF, 0xBF7FFFFF, 0x3FC00000, 0xBFC00000, 0x4EFFFFFF, 0x4F000000, 0xCF000000,
        0xCF000001, 0x4F7FFFFF, 0x4F800000, 0xCEFFFFFF, 0x4B7FFFFF, 0xCB7FFFFF, 0x4F7FFFFF,
    };
    for (Bits f : floats)
        add_to_integer(t, f);
    for (int i = 0; i < 300; ++i)
        add_to_integer(t, random_single(t, 127 + 18, 20));
    for (Bits f : EDGES)
        t.cases.push_back({"__negf", UNARY, f, 0, f ^ 0x80000000u});
}

std::string hex(unsigned v)
{
    char text[8];
    std::snprintf(text, sizeof text, "$%04X", v & 0xFFFFu);
    return text;
}

void write_table(const Table &t, std::ostream &out)
{
    out << "* Written by floatcases (tests/runtime/floatcases.cpp); do not edit.\n";
    std::vector<std::string> names;
    for (const Case &c : t.cases)
        if (std::find(names.begin(), names.end(), c.routine) == names.end())
            names.push_back(c.routine);
    for (const std::string &n : names)
        out << "name" << n << " fcc \"" << n.substr(2) << "\"\n        fcb 0\n";
    out << "float_cases\n";
    for (const Case &c : t.cases)
        out << "        fdb " << c.routine << ",name" << c.routine << ',' << hex(c.kind) << ','
            << hex(c.a >> 16) << ',' << hex(c.a) << ',' << hex(c.b >> 16) << ',' << hex(c.b) << ','
            << hex(c.want >> 16) << ',' << hex(c.want) << '\n';
    out << "float_end\nfloat_count equ " << t.cases.size() << '\n';
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: floatcases add|mul|div|cmp|conv OUTPUT [SEED]\n";
        return 2;
    }
    std::string group = argv[1];
    Table t;
    if (argc == 4)
        t.seed += std::strtoull(argv[3], nullptr, 10) * 0x9E3779B97F4A7C15ULL;
    if (group == "add")
        make_add(t);
    else if (group == "mul")
        make_mul(t);
    else if (group == "div")
        make_div(t);
    else if (group == "cmp")
        make_cmp(t);
    else if (group == "conv")
        make_conv(t);
    else {
        std::cerr << "floatcases: no group " << group << '\n';
        return 2;
    }
    std::ofstream out(argv[2]);
    write_table(t, out);
    out.close();
    if (!out) {
        std::cerr << "floatcases: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
