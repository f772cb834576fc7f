// The arithmetic instructions against a model written from what the flags
// mean (signed and unsigned ranges of the true result, the carry out of the
// low digit), not from the data book's bit equations the interpreter uses:
// every operand and carry for the 8-bit forms, a grid for the 16-bit ones.
#include <gtest/gtest.h>

#include "sim_test_support.h"

namespace {

using sim::CC_C;
using sim::CC_H;
using sim::CC_N;
using sim::CC_V;
using sim::CC_Z;

// What the model predicts for one instruction. The ccr is compared as a whole register, so a flag
// that should have stayed as it was counts as much as one that should change.
struct Expected {
    unsigned result;
    std::uint8_t ccr;
};

// The result must already be cut to the operand width, or a carry bit above it would hide a zero.
// The sign bit is 0x80 for bytes and 0x8000 for words.
std::uint8_t nz(unsigned result, unsigned sign_bit) {
    return static_cast<std::uint8_t>((result & sign_bit ? CC_N : 0) | (result == 0 ? CC_Z : 0));
}

// Runs the instruction at $C000 once.
void execute(sim::Cpu& cpu, std::initializer_list<std::uint8_t> code) {
    // Placing the code and resetting pc on each call lets one Cpu serve a whole loop. Registers
    // and flags are not touched here, so the caller sets those the instruction reads.
    simtest::place(cpu, simtest::CODE_ORIGIN, code);
    cpu.pc = simtest::CODE_ORIGIN;
    sim::step(cpu);
}

// A + M + carry or A - M - borrow as the flags define it; `keep` is the
// part of the old CCR the instruction leaves alone.
Expected arithmetic8(bool add, int a, int m, int carry, std::uint8_t old_ccr) {
    // The same bytes are taken once as unsigned and once as signed, and each exact result is
    // tested against its own range. For 0x80 - 0x01 the unsigned result 127 fits, so C is clear,
    // while the signed one, -129, does not, so V is set; the stored byte is 0x7F.
    auto sa = static_cast<int>(static_cast<std::int8_t>(a)), sm = static_cast<int>(static_cast<std::int8_t>(m));
    int exact = add ? a + m + carry : a - m - carry;
    int signed_exact = add ? sa + sm + carry : sa - sm - carry;
    auto result = static_cast<unsigned>(exact) & 0xFF;
    bool c = exact < 0 || exact > 0xFF;
    bool v = signed_exact < -128 || signed_exact > 127;
    // Additions derive H from the low digits, so 0x0F + 0x01 sets it; subtractions and compares
    // must hand back the old H.
    std::uint8_t h = add ? ((a & 0xF) + (m & 0xF) + carry > 0xF ? CC_H : 0) : (old_ccr & CC_H);
    return {result, static_cast<std::uint8_t>(h | nz(result, 0x80) | (v ? CC_V : 0) | (c ? CC_C : 0))};
}

// One row per instruction, so that a single loop can load the registers, run the opcode and choose
// what to compare.
struct Arithmetic8 {
    const char* name;
    std::uint8_t opcode;  // immediate form, or inherent A op B
    bool on_b;            // accumulator B
    bool inherent;        // operand is B
    bool add;
    // When false the model gets a carry of 0 even if C was set beforehand, which proves that the
    // plain forms ignore it.
    bool uses_carry;
    // False for the compares, whose accumulator must come out unchanged although the flags follow
    // the difference.
    bool stores;
};

constexpr Arithmetic8 ARITHMETIC_8[] = {
    {"suba", 0x80, false, false, false, false, true}, {"cmpa", 0x81, false, false, false, false, false},
    {"sbca", 0x82, false, false, false, true, true},  {"adca", 0x89, false, false, true, true, true},
    {"adda", 0x8B, false, false, true, false, true},  {"subb", 0xC0, true, false, false, false, true},
    {"cmpb", 0xC1, true, false, false, false, false}, {"sbcb", 0xC2, true, false, false, true, true},
    {"adcb", 0xC9, true, false, true, true, true},    {"addb", 0xCB, true, false, true, false, true},
    {"sba", 0x10, false, true, false, false, true},   {"cba", 0x11, false, true, false, false, false},
    {"aba", 0x1B, false, true, true, false, true},
};

TEST(SimFlagModel, EightBitAdditionAndSubtraction) {
    auto cpu = simtest::make_cpu();
    for (const Arithmetic8& op : ARITHMETIC_8) {
        SCOPED_TRACE(op.name);
        int failures = 0;
        // The failure limit is tested between accumulator values only, so the operands of the
        // current one are still finished and a few more than five reports can appear.
        for (int acc = 0; acc < 256 && failures < 5; ++acc) {
            for (int m = 0; m < 256; ++m) {
                // C and H start both clear or both set, which covers a carry going in as well as
                // an H that has to be preserved. N, Z and V start clear.
                for (std::uint8_t old_ccr : {std::uint8_t{0}, std::uint8_t(CC_C | CC_H)}) {
                    // The B forms get a fixed filler in A. For the A forms B holds m, which the
                    // inherent ones read as their operand and the immediate ones ignore.
                    cpu->a = static_cast<std::uint8_t>(op.on_b ? 0x5A : acc);
                    cpu->b = static_cast<std::uint8_t>(op.on_b ? acc : m);
                    cpu->ccr = old_ccr;
                    if (op.inherent) {
                        execute(*cpu, {op.opcode});
                    } else {
                        execute(*cpu, {op.opcode, static_cast<std::uint8_t>(m)});
                    }
                    // The masked flag serves directly as the number 0 or 1, since C is the lowest
                    // bit of the CCR.
                    int carry = op.uses_carry ? old_ccr & CC_C : 0;
                    Expected e = arithmetic8(op.add, acc, m, carry, old_ccr);
                    unsigned got = op.on_b ? cpu->b : cpu->a;
                    unsigned want = op.stores ? e.result : static_cast<unsigned>(acc);
                    if (got != want || cpu->ccr != e.ccr) {
                        ADD_FAILURE() << std::hex << "acc=" << acc << " m=" << m << " ccr=" << int(old_ccr)
                                      << ": result " << got << " ccr " << int(cpu->ccr) << ", expected "
                                      << want << " ccr " << int(e.ccr);
                        ++failures;
                    }
                }
            }
        }
    }
}

// The inherent A forms of the read-modify-write column from every value and
// every state of H, N, Z, V and C.
Expected modify_model(std::uint8_t column, int m, std::uint8_t old_ccr) {
    // The column is the low digit of the opcode and selects the operation. C and V start from
    // their old values, so a case that does not assign one of them leaves it unchanged: the
    // decrement and increment cases keep C this way.
    int carry_in = old_ccr & CC_C;
    auto sm = static_cast<int>(static_cast<std::int8_t>(m));
    unsigned r = 0;
    bool c = old_ccr & CC_C, v = old_ccr & CC_V, shift = false;
    switch (column) {
    // Negation has two edge values: 0 is the one operand that leaves C clear, and 0x80 is the one
    // that sets V, because +128 does not fit and the result is 0x80 again.
    case 0x0: r = static_cast<unsigned>(-m) & 0xFF; c = m != 0; v = -sm > 127; break;
    case 0x3: r = ~static_cast<unsigned>(m) & 0xFF; c = true; v = false; break;
    case 0x4: r = static_cast<unsigned>(m) / 2; c = m & 1; shift = true; break;
    case 0x6: r = static_cast<unsigned>(m) / 2 + (carry_in ? 0x80 : 0); c = m & 1; shift = true; break;
    // Shifting the signed value keeps the sign bit: 0x81 becomes 0xC0 with C set from the bit that
    // fell out.
    case 0x7: r = static_cast<unsigned>(sm >> 1) & 0xFF; c = m & 1; shift = true; break;
    case 0x8: r = static_cast<unsigned>(m * 2) & 0xFF; c = m >= 0x80; shift = true; break;
    case 0x9: r = static_cast<unsigned>(m * 2 + carry_in) & 0xFF; c = m >= 0x80; shift = true; break;
    case 0xA: r = static_cast<unsigned>(m - 1) & 0xFF; v = sm - 1 < -128; break;
    case 0xC: r = static_cast<unsigned>(m + 1) & 0xFF; v = sm + 1 > 127; break;
    case 0xD: r = static_cast<unsigned>(m); c = v = false; break;
    default: r = 0; c = v = false; break;
    }
    bool n = r & 0x80;
    // This has to wait until r and c are final. Doubling 0x40 gives 0x80 with C clear, so V is
    // set. The right shifts follow the same N xor C rule: 0x01 shifted to 0 leaves C set and N
    // clear, so V is set there too.
    if (shift) v = n != c;  // the sign changed
    return {r, static_cast<std::uint8_t>((old_ccr & CC_H) | nz(r, 0x80) | (v ? CC_V : 0) | (c ? CC_C : 0))};
}

TEST(SimFlagModel, ReadModifyWriteColumn) {
    // The low digits left out (1, 2, 5, B and E) have no instruction in this row of the opcode
    // map.
    const std::uint8_t COLUMNS[] = {0x0, 0x3, 0x4, 0x6, 0x7, 0x8, 0x9, 0xA, 0xC, 0xD, 0xF};
    auto cpu = simtest::make_cpu();
    for (std::uint8_t column : COLUMNS) {
        auto opcode = static_cast<std::uint8_t>(0x40 | column);
        SCOPED_TRACE(int(opcode));
        int failures = 0;
        for (int m = 0; m < 256 && failures < 5; ++m) {
            for (unsigned flags = 0; flags < 32; ++flags) {
                // The low four bits of the counter are already C, V, Z and N in their CCR places;
                // H is not adjacent to them, so the fifth bit is mapped to it separately.
                auto old_ccr = static_cast<std::uint8_t>((flags & 0x10 ? CC_H : 0) | (flags & 0x0F));
                cpu->a = static_cast<std::uint8_t>(m);
                cpu->ccr = old_ccr;
                execute(*cpu, {opcode});
                Expected e = modify_model(column, m, old_ccr);
                if (cpu->a != e.result || cpu->ccr != e.ccr) {
                    ADD_FAILURE() << std::hex << "m=" << m << " ccr=" << int(old_ccr) << ": " << int(cpu->a)
                                  << " ccr " << int(cpu->ccr) << ", expected " << e.result << " ccr "
                                  << int(e.ccr);
                    ++failures;
                }
            }
        }
    }
}

// DAA after ADDA or ADCA of two BCD bytes gives the decimal sum, with C as
// the carry into the hundreds, for every pair of numbers 0-99.
TEST(SimFlagModel, DecimalAdjustAfterEveryBcdSum) {
    // Packs a number from 0 to 99 as two decimal digits, 42 becoming 0x42; a larger one would
    // spill out of the high digit.
    auto bcd = [](int n) { return static_cast<std::uint8_t>((n / 10) << 4 | n % 10); };
    auto cpu = simtest::make_cpu();
    int failures = 0;
    for (int x = 0; x < 100 && failures < 5; ++x) {
        for (int y = 0; y < 100; ++y) {
            for (int carry = 0; carry < 2; ++carry) {
                cpu->a = bcd(x);
                cpu->ccr = static_cast<std::uint8_t>(carry ? CC_C : 0);
                execute(*cpu, {0x89, bcd(y)});  // adca #y
                // H must be read between the two instructions: the adjustment depends on it and is
                // expected to leave it as the addition set it.
                std::uint8_t h = cpu->ccr & CC_H;
                execute(*cpu, {0x19});
                int sum = x + y + carry;
                // For 58 + 67 the addition leaves 0xBF, and the adjustment must turn it into 0x25
                // with C set for the hundred. V is expected clear in all cases.
                auto want = static_cast<std::uint8_t>(h | nz(bcd(sum % 100), 0x80) | (sum >= 100 ? CC_C : 0));
                if (cpu->a != bcd(sum % 100) || cpu->ccr != want) {
                    ADD_FAILURE() << x << " + " << y << " + " << carry << ": " << std::hex << int(cpu->a)
                                  << " ccr " << int(cpu->ccr);
                    ++failures;
                }
            }
        }
    }
}

// ADDD, SUBD and the 16-bit compares on a grid of operands that reaches
// every carry and overflow boundary.
TEST(SimFlagModel, SixteenBitArithmetic) {
    // The values sit on both sides of the signed limit at 0x7FFF/0x8000, the unsigned wrap at
    // 0xFFFF/0x0000 and the carry between the two bytes.
    const unsigned VALUES[] = {0x0000, 0x0001, 0x00FF, 0x0100, 0x7FFE, 0x7FFF, 0x8000,
                               0x8001, 0xFF00, 0xFFFE, 0xFFFF, 0x1234, 0xEDCB};
    struct Op {
        const char* name;
        std::uint8_t prefix;  // 0: none
        std::uint8_t opcode;
        bool add;
        bool stores;
        // A pointer to member lets the same loop load X or Y without a branch for each
        // instruction.
        std::uint16_t sim::Cpu::*index;  // compared register, nullptr for D
    };
    const Op OPS[] = {
        {"addd", 0, 0xC3, true, true, nullptr},        {"subd", 0, 0x83, false, true, nullptr},
        {"cpd", 0x1A, 0x83, false, false, nullptr},    {"cpx", 0, 0x8C, false, false, &sim::Cpu::x},
        {"cpy", 0x18, 0x8C, false, false, &sim::Cpu::y},
    };
    auto cpu = simtest::make_cpu();
    for (const Op& op : OPS) {
        SCOPED_TRACE(op.name);
        for (unsigned a : VALUES) {
            for (unsigned m : VALUES) {
                std::vector<std::uint8_t> code;
                // The prefix byte has to precede the opcode, which makes the code length vary;
                // hence a vector and a direct step instead of execute.
                if (op.prefix) code.push_back(op.prefix);
                code.push_back(op.opcode);
                code.push_back(static_cast<std::uint8_t>(m >> 8));
                code.push_back(static_cast<std::uint8_t>(m));
                simtest::place(*cpu, simtest::CODE_ORIGIN, code);
                cpu->pc = simtest::CODE_ORIGIN;
                // H starts set and must still be set afterwards, while the other flags start clear
                // and have to be produced by the instruction.
                cpu->ccr = CC_H;
                // D is loaded even when an index register is compared, so the check below can also
                // demand that the compare left D alone.
                cpu->a = static_cast<std::uint8_t>(a >> 8), cpu->b = static_cast<std::uint8_t>(a);
                if (op.index) (*cpu).*op.index = static_cast<std::uint16_t>(a);
                sim::step(*cpu);
                auto sa = static_cast<int>(static_cast<std::int16_t>(a));
                auto sm = static_cast<int>(static_cast<std::int16_t>(m));
                // The signed type keeps a borrow visible as a negative number: 0 - 1 is -1, which
                // sets C, and the mask then gives 0xFFFF.
                long exact = op.add ? long(a) + m : long(a) - m;
                int signed_exact = op.add ? sa + sm : sa - sm;
                auto result = static_cast<unsigned>(exact) & 0xFFFF;
                auto want = static_cast<std::uint8_t>(CC_H | nz(result, 0x8000) |
                                                      (signed_exact < -32768 || signed_exact > 32767 ? CC_V : 0) |
                                                      (exact < 0 || exact > 0xFFFF ? CC_C : 0));
                unsigned d = static_cast<unsigned>(cpu->a << 8 | cpu->b);
                EXPECT_EQ(d, op.stores ? result : a) << std::hex << a << " " << m;
                EXPECT_EQ(cpu->ccr, want) << std::hex << a << " " << m;
            }
        }
    }
}

// IDIV and FDIV on a grid of numerators and divisors: the quotient and the
// remainder satisfy the division identity, Z follows the quotient.
TEST(SimFlagModel, Division) {
    auto cpu = simtest::make_cpu();
    // The step is 1456, so n runs from 0 to 65520. The divisors 1, 4, 13, 40 and so on up to 29524
    // grow about threefold and never include zero.
    for (unsigned n = 0; n < 0x10000; n += 0x1111 / 3) {
        for (unsigned divisor = 1; divisor < 0x10000; divisor = divisor * 3 + 1) {
            cpu->a = static_cast<std::uint8_t>(n >> 8), cpu->b = static_cast<std::uint8_t>(n);
            cpu->x = static_cast<std::uint16_t>(divisor);
            // V and C start set so that the exact comparison below shows the division clearing
            // them.
            cpu->ccr = CC_V | CC_C;
            execute(*cpu, {0x02});
            unsigned q = cpu->x, r = static_cast<unsigned>(cpu->a << 8 | cpu->b);
            // The quotient comes back in X and the remainder in D. The identity together with r <
            // divisor admits a single pair, so no separately computed quotient is needed.
            EXPECT_TRUE(q * divisor + r == n && r < divisor) << std::hex << n << " / " << divisor;
            EXPECT_EQ(cpu->ccr, q == 0 ? CC_Z : 0) << std::hex << n << " / " << divisor;
            // FDIV divides n * 65536, so its quotient fits 16 bits only while n is below the
            // divisor. With n = 1456 and divisor 3280 it is 29091, remainder 1936.
            if (n >= divisor) continue;  // FDIV overflows
            // IDIV has overwritten D and X with its results, so the operands must be loaded again.
            cpu->a = static_cast<std::uint8_t>(n >> 8), cpu->b = static_cast<std::uint8_t>(n);
            cpu->x = static_cast<std::uint16_t>(divisor);
            cpu->ccr = CC_V | CC_C;
            execute(*cpu, {0x03});
            q = cpu->x, r = static_cast<unsigned>(cpu->a << 8 | cpu->b);
            EXPECT_TRUE(std::uint64_t{q} * divisor + r == std::uint64_t{n} << 16 && r < divisor)
                << std::hex << n << " / " << divisor;
            EXPECT_EQ(cpu->ccr, q == 0 ? CC_Z : 0) << std::hex << n << " / " << divisor;
        }
    }
}

}  // namespace
