// Writes the table of cases for the 32-bit integer routines of the target
// library (runtime/lib: __addl ... __cmpl) as assembly for longops.s, a
// group of routines at a time: the expected results are the host's 32-bit
// arithmetic, with the target's rules where C leaves them open (division
// by zero, the one signed quotient that overflows, shift counts outside
// 0..31).
//   longcases GROUP > cases.s     GROUP: add logic mul div divu shift compare
// Each entry: routine, name, kind (0 two operands, 1 operand and count,
// 2 one operand, 3 compare), a, b (or the count), expected (for a compare:
// 1 equal, 2 below unsigned, 4 less signed).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using u32 = std::uint32_t;
using i32 = std::int32_t;

enum Kind { BINARY = 0, SHIFT = 1, UNARY = 2, COMPARE = 3 };

struct Routine {
    const char *name;
    Kind kind;
    u32 (*compute)(u32 a, u32 b);
};

i32 as_signed(u32 v) { return static_cast<i32>(v); }
u32 magnitude(u32 v) { return as_signed(v) < 0 ? 0u - v : v; }

u32 divl(u32 a, u32 b) {
    if (b == 0) return 0xFFFFFFFFu;
    u32 q = magnitude(a) / magnitude(b);
    return (as_signed(a) < 0) != (as_signed(b) < 0) ? 0u - q : q;
}
u32 modl(u32 a, u32 b) {
    if (b == 0) return a;
    u32 r = magnitude(a) % magnitude(b);
    return as_signed(a) < 0 ? 0u - r : r;
}
u32 shift_count(u32 b) { return b & 0xFFFFu; }
u32 lshl(u32 a, u32 b) { return shift_count(b) < 32 ? a << shift_count(b) : 0; }
u32 rshul(u32 a, u32 b) { return shift_count(b) < 32 ? a >> shift_count(b) : 0; }
u32 rshl(u32 a, u32 b) {
    u32 fill = as_signed(a) < 0 ? 0xFFFFFFFFu : 0;
    u32 n = shift_count(b);
    if (n >= 32) return fill;
    if (n == 0) return a;
    return (a >> n) | (fill << (32 - n));
}
u32 cmpl(u32 a, u32 b) {
    return (a == b ? 1u : 0u) | (a < b ? 2u : 0u) | (as_signed(a) < as_signed(b) ? 4u : 0u);
}

const Routine routines[] = {
    {"addl", BINARY, [](u32 a, u32 b) { return a + b; }},
    {"subl", BINARY, [](u32 a, u32 b) { return a - b; }},
    {"negl", UNARY, [](u32 a, u32) { return 0u - a; }},
    {"andl", BINARY, [](u32 a, u32 b) { return a & b; }},
    {"orl", BINARY, [](u32 a, u32 b) { return a | b; }},
    {"xorl", BINARY, [](u32 a, u32 b) { return a ^ b; }},
    {"coml", UNARY, [](u32 a, u32) { return ~a; }},
    {"mull", BINARY, [](u32 a, u32 b) { return a * b; }},
    {"divl", BINARY, divl},
    {"divul", BINARY, [](u32 a, u32 b) { return b == 0 ? 0xFFFFFFFFu : a / b; }},
    {"modl", BINARY, modl},
    {"modul", BINARY, [](u32 a, u32 b) { return b == 0 ? a : a % b; }},
    {"lshl", SHIFT, lshl},
    {"rshl", SHIFT, rshl},
    {"rshul", SHIFT, rshul},
    {"cmpl", COMPARE, cmpl},
};

struct Group {
    const char *name;
    std::vector<std::string> members;
};

const Group groups[] = {
    {"add", {"addl", "subl", "negl"}},
    {"logic", {"andl", "orl", "xorl", "coml"}},
    {"mul", {"mull"}},
    {"div", {"divl", "modl"}},
    {"divu", {"divul", "modul"}},
    {"shift", {"lshl", "rshl", "rshul"}},
    {"compare", {"cmpl"}},
};

// The values where carries, borrows, signs and the divider's paths turn.
const u32 edges[] = {
    0x00000000, 0x00000001, 0x00000002, 0x00000007, 0x000000FF, 0x00000100,
    0x00007FFF, 0x00008000, 0x0000FFFF, 0x00010000, 0x00010001, 0x12345678,
    0x7FFFFFFF, 0x80000000, 0x80000001, 0xFFFF0000, 0xFFFF8000, 0xFFFFFFFE,
    0xFFFFFFFF,
};

// Every byte offset with rests 0, 1, 6 and 7 (the back shift), and counts
// past 31.
const u32 counts[] = {0,  1,  2,  6,  7,  8,  9,  14,  15,  16,  17,     22,     23,
                      24, 25, 30, 31, 32, 33, 100, 255, 256, 0x7FFF, 0x8000, 0xFFFF};

// xorshift32: the same pseudo-random cases on every host.
u32 random_state = 2463534242u;
u32 next_random() {
    random_state ^= random_state << 13;
    random_state ^= random_state >> 17;
    random_state ^= random_state << 5;
    return random_state;
}
// A value of a random width (1 to 32 bits), so that divisors of every size
// and products with and without high words come up.
u32 random_operand() {
    u32 v = next_random();
    return v >> (next_random() % 32);
}

u32 widened_int() {
    return static_cast<u32>(static_cast<i32>(static_cast<std::int16_t>(next_random() >> (next_random() % 16))));
}

void put_entry(const Routine &r, u32 a, u32 b) {
    u32 want = r.compute(a, b);
    std::printf("        fdb     __%s,name_%s,%d,$%04X,$%04X,$%04X,$%04X,$%04X,$%04X\n", r.name, r.name,
                static_cast<int>(r.kind), a >> 16, a & 0xFFFF, b >> 16, b & 0xFFFF, want >> 16,
                want & 0xFFFF);
}

void put_cases(const Routine &r) {
    std::printf("* %s\n", r.name);
    if (r.kind == SHIFT) {
        for (u32 a : {0x00000000u, 0x00000001u, 0x80000000u, 0xFFFFFFFFu, 0x12345678u, 0x89ABCDEFu, 0x7FFFFFFFu})
            for (u32 n : counts) put_entry(r, a, n);
        for (int i = 0; i < 150; ++i) put_entry(r, next_random(), next_random() % 40);
        return;
    }
    if (r.kind == UNARY) {
        for (u32 a : edges) put_entry(r, a, 0);
        for (int i = 0; i < 50; ++i) put_entry(r, random_operand(), 0);
        return;
    }
    for (u32 a : edges)
        for (u32 b : edges) put_entry(r, a, b);
    for (int i = 0; i < 200; ++i) put_entry(r, random_operand(), random_operand());
    // ints widened to long, as fixed-point code multiplies them.
    for (int i = 0; i < 50; ++i) put_entry(r, widened_int(), widened_int());
    // Dividends next to multiples of the divisor, where the divider's
    // remainder meets the divisor exactly.
    if (std::strncmp(r.name, "div", 3) == 0 || std::strncmp(r.name, "mod", 3) == 0)
        for (int i = 0; i < 60; ++i) {
            u32 b = random_operand() | 1u << (16 + next_random() % 16);
            u32 q = next_random() % (0xFFFFFFFFu / b + 1);
            u32 a = b * q + (i % 3 == 0 ? 0 : b - 1);
            put_entry(r, a < b * q ? b * q : a, b);
        }
    // Equal and nearly equal pairs, which only the low words tell apart.
    if (r.kind == COMPARE)
        for (int i = 0; i < 50; ++i) {
            u32 a = next_random();
            put_entry(r, a, a);
            put_entry(r, a, a ^ (1u << (next_random() % 16)));
        }
}

const Routine *find_routine(const std::string &name) {
    for (const Routine &r : routines)
        if (name == r.name) return &r;
    return nullptr;
}

}  // namespace

int main(int argc, char **argv) {
    const Group *group = nullptr;
    for (const Group &g : groups)
        if (argc == 2 && std::strcmp(argv[1], g.name) == 0) group = &g;
    if (group == nullptr) {
        std::fprintf(stderr, "usage: longcases add|logic|mul|div|divu|shift|compare\n");
        return 2;
    }
    std::printf("* Cases for the 32-bit routines (%s), written by longcases.\n", group->name);
    for (const std::string &name : group->members)
        std::printf("name_%s fcc \"%s\"\n        fcb 0\n", name.c_str(), name.c_str());
    std::printf("long_cases\n");
    for (const std::string &name : group->members) put_cases(*find_routine(name));
    std::printf("long_cases_end\n");
    return 0;
}
