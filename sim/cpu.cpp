// The instruction interpreter. One switch per opcode page over a flat
// 64 KB array; the register block is the only part with side effects,
// tested with a single compare on every data access. The run loop makes
// one more compare per instruction, against the cycle of the next event.
#include "sim/cpu.h"

#include <algorithm>

#include "sim/opcodes.h"
#include "sim/peripherals.h"
#include "sim/watch.h"

namespace sim {

namespace {

// Picks the cycle counts of one page out of OPCODE_MAP at compile time, so that the interpreter
// looks up one byte by opcode instead of going through the larger map entry. The loop counter is
// an int because an 8-bit one would wrap from 255 to 0 and never reach the bound.
template <Page PAGE>
constexpr std::array<std::uint8_t, 256> page_cycles() {
    std::array<std::uint8_t, 256> cycles{};
    for (int op = 0; op < 256; ++op) cycles[op] = OPCODE_MAP[PAGE][op].cycles;
    return cycles;
}

// An instruction behind a prefix byte is charged twice: execute adds the page 1 entry of the
// prefix, then the page function adds its own entry. The full time of such an instruction is the
// sum of the two, so a change to one table has to take the other into account.
constexpr std::array<std::uint8_t, 256> CYCLES_PAGE_1 = page_cycles<PAGE_1>();
constexpr std::array<std::uint8_t, 256> CYCLES_PAGE_2 = page_cycles<PAGE_2>();
constexpr std::array<std::uint8_t, 256> CYCLES_PAGE_3 = page_cycles<PAGE_3>();
constexpr std::array<std::uint8_t, 256> CYCLES_PAGE_4 = page_cycles<PAGE_4>();

// The interpreter is built twice: plain, where only the register block has
// side effects, and watched, where every data access goes to the Watch
// first. Keeping the two apart leaves the plain one as fast as it was.
template <bool WATCHED>
struct Interpreter {
    // ---- memory -------------------------------------------------------------

    static bool in_register_block(std::uint16_t address) { return (address & REGISTER_MASK) == REGISTER_BASE; }

    // In the watched build this is constantly true and every data access takes the slow path; in
    // the plain build it comes down to the single mask and compare on the register block.
    static bool hooked(std::uint16_t address) { return WATCHED || in_register_block(address); }

    // Kept out of line so that the common path of read8 stays small enough to inline. The register
    // test is repeated here because in the watched build ordinary memory addresses arrive too.
    [[gnu::noinline]] static std::uint8_t read_hooked(Cpu& cpu, std::uint16_t address) {
        // The watch is told before the access, so it sees the state from before any side effect of
        // reading a register.
        if (WATCHED) watch_read(*cpu.watch, cpu, address);
        return in_register_block(address) ? read_register(cpu, address) : cpu.memory[address];
    }

    [[gnu::noinline]] static void write_hooked(Cpu& cpu, std::uint16_t address, std::uint8_t value) {
        // A false from watch_write drops the write altogether, for registers and memory alike; the
        // instruction still goes on, with its flags and cycles as usual.
        if (WATCHED && !watch_write(*cpu.watch, cpu, address)) return;
        if (in_register_block(address)) {
            write_register(cpu, address, value);
        } else {
            cpu.memory[address] = value;
        }
    }

    // Data reads must come through here and not index cpu.memory directly, or register side
    // effects and the watch would be missed. Opcodes, operands and vectors are the exception: they
    // use fetch8 or read memory themselves.
    static std::uint8_t read8(Cpu& cpu, std::uint16_t address) {
        if (hooked(address)) [[unlikely]]
            return read_hooked(cpu, address);
        return cpu.memory[address];
    }

    static void write8(Cpu& cpu, std::uint16_t address, std::uint8_t value) {
        if (hooked(address)) [[unlikely]] {
            write_hooked(cpu, address, value);
            return;
        }
        cpu.memory[address] = value;
    }

    // A word is two separate byte accesses, high byte first, each with its own register test, so a
    // word that straddles the edge of the register block works. The address of the second byte
    // wraps, from $FFFF to $0000.
    static std::uint16_t read16(Cpu& cpu, std::uint16_t address) {
        // The high byte is read in a statement of its own because C++ does not fix the order in
        // which the two operands of | are evaluated, and register reads can have side effects.
        std::uint8_t high = read8(cpu, address);
        return static_cast<std::uint16_t>(high << 8 | read8(cpu, static_cast<std::uint16_t>(address + 1)));
    }

    // Big-endian, the mirror of read16: $1234 written to $0100 puts $12 there and $34 at $0101. In
    // the watched build the watch is asked about the two bytes separately, so one can be refused
    // and the other stored.
    static void write16(Cpu& cpu, std::uint16_t address, std::uint16_t value) {
        write8(cpu, address, static_cast<std::uint8_t>(value >> 8));
        write8(cpu, static_cast<std::uint16_t>(address + 1), static_cast<std::uint8_t>(value));
    }

    // Instruction bytes and vectors come straight from memory: code does not
    // run from the register block.
    static std::uint8_t fetch8(Cpu& cpu) { return cpu.memory[cpu.pc++]; }

    static std::uint16_t fetch16(Cpu& cpu) {
        // Both fetches advance pc, so the order matters: in a single expression the compiler could
        // take the low byte first and swap the word.
        std::uint8_t high = fetch8(cpu);
        return static_cast<std::uint16_t>(high << 8 | fetch8(cpu));
    }

    // ---- effective addresses and operands -----------------------------------

    static std::uint16_t direct(Cpu& cpu) { return fetch8(cpu); }
    // This and the other address helpers consume operand bytes from the instruction stream, so
    // each may be called just once per instruction and in the order in which the operands are
    // encoded.
    static std::uint16_t extended(Cpu& cpu) { return fetch16(cpu); }
    // The offset is unsigned, 0 to 255, and the sum wraps at 64 KB: base $FFF0 with offset $20
    // gives $0010.
    static std::uint16_t indexed(Cpu& cpu, std::uint16_t base) {
        return static_cast<std::uint16_t>(base + fetch8(cpu));
    }

    // ---- stack --------------------------------------------------------------

    static void push8(Cpu& cpu, std::uint8_t value) {
        // sp points at the next free byte, so a push stores first and then decrements, and pull8
        // increments before it reads. The stack goes through write8 and is therefore subject to
        // the register block and the watch like other data.
        write8(cpu, cpu.sp, value);
        --cpu.sp;
    }

    static std::uint8_t pull8(Cpu& cpu) {
        ++cpu.sp;
        return read8(cpu, cpu.sp);
    }

    // The low byte goes first, which leaves the high byte at the lower address, the layout that
    // read16 expects. With sp at $01FF, pushing $1234 puts $34 at $01FF and $12 at $01FE, and sp
    // ends at $01FD.
    static void push16(Cpu& cpu, std::uint16_t value) {
        push8(cpu, static_cast<std::uint8_t>(value));
        push8(cpu, static_cast<std::uint8_t>(value >> 8));
    }

    static std::uint16_t pull16(Cpu& cpu) {
        std::uint8_t high = pull8(cpu);
        return static_cast<std::uint16_t>(high << 8 | pull8(cpu));
    }

    // ---- registers and flags ------------------------------------------------

    static std::uint16_t get_d(const Cpu& cpu) { return static_cast<std::uint16_t>(cpu.a << 8 | cpu.b); }

    static void set_d(Cpu& cpu, std::uint16_t value) {
        cpu.a = static_cast<std::uint8_t>(value >> 8);
        cpu.b = static_cast<std::uint8_t>(value);
    }

    // Replaces the flags in mask by those in value and keeps the others. value is not masked, so
    // it must not hold a bit outside mask, or that bit would be set without ever being cleared
    // here.
    static void set_flags(Cpu& cpu, std::uint8_t mask, unsigned value) {
        cpu.ccr = static_cast<std::uint8_t>((cpu.ccr & ~mask) | value);
    }

    // N and Z alone, as bits ready to be combined with V and C in the value given to set_flags.
    static constexpr unsigned nz8(std::uint8_t r) { return (r & 0x80 ? CC_N : 0u) | (r == 0 ? CC_Z : 0u); }
    static constexpr unsigned nz16(std::uint16_t r) { return (r & 0x8000 ? CC_N : 0u) | (r == 0 ? CC_Z : 0u); }

    // The result is used as the number 0 or 1, in sums and shifted by 7 for a rotate, and the
    // shifts put their carry of 0 or 1 straight into the flags. All of this relies on CC_C being
    // bit 0.
    static unsigned carry_in(const Cpu& cpu) { return cpu.ccr & CC_C; }

    // The X bit can be cleared by TAP and RTI but never set again. Clearing a
    // mask may let a pending interrupt in before the next instruction.
    static void set_ccr_from(Cpu& cpu, std::uint8_t value) {
        // X survives only if it is set both in the new value and in the current CCR. The other
        // bits are taken from value as they are.
        cpu.ccr = static_cast<std::uint8_t>((value & ~CC_X) | (value & cpu.ccr & CC_X));
        // The cycles of the current instruction are already counted, so this makes the compare in
        // run true before the next instruction; service then looks for interrupts and works out
        // the real next event.
        cpu.next_event = cpu.cycles;
    }

    static void clear_interrupt_mask(Cpu& cpu) {
        cpu.ccr &= ~CC_I;
        cpu.next_event = cpu.cycles;
    }

    // ---- 8-bit arithmetic and logic -----------------------------------------

    static std::uint8_t add8(Cpu& cpu, std::uint8_t a, std::uint8_t m, unsigned carry) {
        auto r = static_cast<std::uint8_t>(a + m + carry);
        // Bit n of carries is the carry out of bit n, so one expression gives both H (bit 3) and C
        // (bit 7). For $0F + $01 = $10 it is $0F: bit 3 is set and bit 7 clear, hence H without C.
        unsigned carries = (a & m) | (m & ~r) | (~r & a);
        // Signed overflow: both operands have the same sign and the result has the other. $7F +
        // $01 = $80 gives $FF & $81, bit 7 set, so V is set.
        unsigned overflow = (a ^ r) & (m ^ r);
        set_flags(cpu, CC_H | CC_N | CC_Z | CC_V | CC_C,
                  nz8(r) | (carries & 0x08 ? CC_H : 0u) | (overflow & 0x80 ? CC_V : 0u) |
                      (carries & 0x80 ? CC_C : 0u));
        return r;
    }

    // Subtraction for SUB, SBC, CMP, SBA and CBA. H is not in the mask and keeps its value, unlike
    // in add8.
    static std::uint8_t sub8(Cpu& cpu, std::uint8_t a, std::uint8_t m, unsigned borrow) {
        auto r = static_cast<std::uint8_t>(a - m - borrow);
        // Bit 7 is the borrow out of the byte, set when a is less than m plus the incoming borrow,
        // unsigned. $10 - $20 = $F0 gives $E0, so C is set; $20 - $10 gives a clear bit 7.
        unsigned borrows = (~a & m) | (m & r) | (r & ~a);
        unsigned overflow = (a ^ m) & (a ^ r);
        set_flags(cpu, CC_N | CC_Z | CC_V | CC_C,
                  nz8(r) | (overflow & 0x80 ? CC_V : 0u) | (borrows & 0x80 ? CC_C : 0u));
        return r;
    }

    // Loads, stores and the logic operations: N and Z from the value, V clear.
    static std::uint8_t logic8(Cpu& cpu, std::uint8_t r) {
        set_flags(cpu, CC_N | CC_Z | CC_V, nz8(r));
        return r;
    }

    // Also used for word stores and for loading sp; the value passes through unchanged, so a call
    // can stand around the operand of a load or a store.
    static std::uint16_t logic16(Cpu& cpu, std::uint16_t r) {
        set_flags(cpu, CC_N | CC_Z | CC_V, nz16(r));
        return r;
    }

    // Shifts and rotates: C is the bit shifted out, V = N xor C.
    static std::uint8_t shifted8(Cpu& cpu, unsigned r, unsigned carry) {
        // Left shifts arrive with a ninth bit, which the cast drops; the caller passes that bit as
        // carry. ASL of $80 comes in as $100 with carry 1: the result is 0, N is clear and C set,
        // so V is set as well.
        auto result = static_cast<std::uint8_t>(r);
        unsigned n = result >> 7;
        set_flags(cpu, CC_N | CC_Z | CC_V | CC_C, nz8(result) | ((n ^ carry) ? CC_V : 0u) | carry);
        return result;
    }

    static std::uint8_t asl8(Cpu& cpu, std::uint8_t m) { return shifted8(cpu, m << 1, m >> 7); }
    static std::uint8_t asr8(Cpu& cpu, std::uint8_t m) { return shifted8(cpu, (m >> 1) | (m & 0x80), m & 1); }
    static std::uint8_t lsr8(Cpu& cpu, std::uint8_t m) { return shifted8(cpu, m >> 1, m & 1); }
    static std::uint8_t rol8(Cpu& cpu, std::uint8_t m) { return shifted8(cpu, (m << 1) | carry_in(cpu), m >> 7); }
    // The old carry enters at bit 7 while bit 0 becomes the new one. shifted8 gets its arguments
    // computed before it changes the flags, so carry_in still sees the old C.
    static std::uint8_t ror8(Cpu& cpu, std::uint8_t m) {
        return shifted8(cpu, (m >> 1) | (carry_in(cpu) << 7), m & 1);
    }

    static std::uint8_t neg8(Cpu& cpu, std::uint8_t m) {
        auto r = static_cast<std::uint8_t>(-m);
        // Negation is 0 - m, which borrows for every m but zero, hence C from r != 0. $80 has no
        // positive counterpart in 8 bits, comes back as itself and is the one case that sets V.
        set_flags(cpu, CC_N | CC_Z | CC_V | CC_C, nz8(r) | (r == 0x80 ? CC_V : 0u) | (r != 0 ? CC_C : 0u));
        return r;
    }

    static std::uint8_t com8(Cpu& cpu, std::uint8_t m) {
        auto r = static_cast<std::uint8_t>(~m);
        set_flags(cpu, CC_N | CC_Z | CC_V | CC_C, nz8(r) | CC_C);
        return r;
    }

    // C is left alone here and in inc8, so a loop can count with DEC or INC while it carries C
    // from one byte of a long addition to the next. V marks the single step that crosses the sign
    // boundary: $80 to $7F here, $7F to $80 in inc8.
    static std::uint8_t dec8(Cpu& cpu, std::uint8_t m) {
        auto r = static_cast<std::uint8_t>(m - 1);
        set_flags(cpu, CC_N | CC_Z | CC_V, nz8(r) | (m == 0x80 ? CC_V : 0u));
        return r;
    }

    static std::uint8_t inc8(Cpu& cpu, std::uint8_t m) {
        auto r = static_cast<std::uint8_t>(m + 1);
        set_flags(cpu, CC_N | CC_Z | CC_V, nz8(r) | (m == 0x7F ? CC_V : 0u));
        return r;
    }

    static void tst8(Cpu& cpu, std::uint8_t m) { set_flags(cpu, CC_N | CC_Z | CC_V | CC_C, nz8(m)); }

    static std::uint8_t clr8(Cpu& cpu) {
        set_flags(cpu, CC_N | CC_Z | CC_V | CC_C, CC_Z);
        return 0;
    }

    // The read-modify-write column of opcodes $40-$7F, by low nibble.
    static std::uint8_t modify8(Cpu& cpu, std::uint8_t column, std::uint8_t m) {
        switch (column) {
        case 0x0: return neg8(cpu, m);
        case 0x3: return com8(cpu, m);
        case 0x4: return lsr8(cpu, m);
        case 0x6: return ror8(cpu, m);
        case 0x7: return asr8(cpu, m);
        case 0x8: return asl8(cpu, m);
        case 0x9: return rol8(cpu, m);
        case 0xA: return dec8(cpu, m);
        case 0xC: return inc8(cpu, m);
        case 0xD: tst8(cpu, m); return m;
        default: return clr8(cpu);
        }
    }

    // TST only reads its operand and CLR only writes it.
    static void modify_memory(Cpu& cpu, std::uint8_t column, std::uint16_t address) {
        // Leaving out the unneeded access matters for registers and for the watch: CLR causes no
        // read and TST no write. The other columns do one read followed by one write to the same
        // address.
        if (column == 0xF) {
            write8(cpu, address, clr8(cpu));
        } else if (column == 0xD) {
            tst8(cpu, read8(cpu, address));
        } else {
            write8(cpu, address, modify8(cpu, column, read8(cpu, address)));
        }
    }

    // The accumulator columns of opcodes $80-$FF (except 3, 7 and $C-$F), by
    // low nibble; compares and BIT return the accumulator unchanged.
    static std::uint8_t alu8(Cpu& cpu, std::uint8_t column, std::uint8_t acc, std::uint8_t m) {
        switch (column) {
        case 0x0: return sub8(cpu, acc, m, 0);
        case 0x1: sub8(cpu, acc, m, 0); return acc;
        case 0x2: return sub8(cpu, acc, m, carry_in(cpu));
        case 0x4: return logic8(cpu, acc & m);
        case 0x5: logic8(cpu, acc & m); return acc;
        case 0x6: return logic8(cpu, m);
        case 0x8: return logic8(cpu, acc ^ m);
        case 0x9: return add8(cpu, acc, m, carry_in(cpu));
        case 0xA: return logic8(cpu, acc | m);
        default: return add8(cpu, acc, m, 0);
        }
    }

    // ---- 16-bit arithmetic --------------------------------------------------

    static std::uint16_t add16(Cpu& cpu, std::uint16_t a, std::uint16_t m) {
        auto r = static_cast<std::uint16_t>(a + m);
        unsigned carries = (a & m) | (m & ~r) | (~r & a);
        unsigned overflow = (a ^ r) & (m ^ r);
        set_flags(cpu, CC_N | CC_Z | CC_V | CC_C,
                  nz16(r) | (overflow & 0x8000 ? CC_V : 0u) | (carries & 0x8000 ? CC_C : 0u));
        return r;
    }

    // The subtraction of sub8 on words, with bit 15 in the place of bit 7. Callers that drop the
    // result are the word compares, CPD, CPX and CPY, which need just the flags.
    static std::uint16_t sub16(Cpu& cpu, std::uint16_t a, std::uint16_t m) {
        auto r = static_cast<std::uint16_t>(a - m);
        unsigned borrows = (~a & m) | (m & r) | (r & ~a);
        unsigned overflow = (a ^ m) & (a ^ r);
        set_flags(cpu, CC_N | CC_Z | CC_V | CC_C,
                  nz16(r) | (overflow & 0x8000 ? CC_V : 0u) | (borrows & 0x8000 ? CC_C : 0u));
        return r;
    }

    static void lsrd(Cpu& cpu) {
        std::uint16_t d = get_d(cpu);
        unsigned carry = d & 1;
        d = static_cast<std::uint16_t>(d >> 1);
        set_d(cpu, d);
        // The result has a clear top bit, so N is 0 and V = N xor C is simply C; the two are set
        // together.
        set_flags(cpu, CC_N | CC_Z | CC_V | CC_C, nz16(d) | (carry ? CC_V | CC_C : 0u));
    }

    static void asld(Cpu& cpu) {
        std::uint16_t d = get_d(cpu);
        unsigned carry = d >> 15;
        d = static_cast<std::uint16_t>(d << 1);
        set_d(cpu, d);
        set_flags(cpu, CC_N | CC_Z | CC_V | CC_C, nz16(d) | (((d >> 15) ^ carry) ? CC_V : 0u) | carry);
    }

    static void mul(Cpu& cpu) {
        // The largest product, 255 * 255 = 65025, fits in 16 bits. C gets bit 7 of the product, so
        // that a following ADCA #0 rounds the high byte: $10 * $08 = $0080 sets C and A goes from
        // 0 to 1.
        auto d = static_cast<std::uint16_t>(cpu.a * cpu.b);
        set_d(cpu, d);
        set_flags(cpu, CC_C, d & 0x80 ? CC_C : 0u);
    }

    // Integer divide D / X: quotient to X, remainder to D. By zero the
    // quotient is $FFFF and D is left as it was.
    static void idiv(Cpu& cpu) {
        std::uint16_t n = get_d(cpu);
        std::uint16_t divisor = cpu.x;
        if (divisor == 0) {
            cpu.x = 0xFFFF;
            set_flags(cpu, CC_Z | CC_V | CC_C, CC_C);
            return;
        }
        auto q = static_cast<std::uint16_t>(n / divisor);
        // n and divisor were copied beforehand, since D and X are both overwritten. With D = 100
        // and X = 7, X becomes 14 and D becomes 2.
        set_d(cpu, static_cast<std::uint16_t>(n % divisor));
        cpu.x = q;
        set_flags(cpu, CC_Z | CC_V | CC_C, q == 0 ? CC_Z : 0u);
    }

    // Fractional divide D / X (D < X): quotient (D * 65536 / X) to X,
    // remainder to D. When X <= D the quotient overflows (V), by zero C too;
    // both give the quotient $FFFF and leave D as it was.
    static void fdiv(Cpu& cpu) {
        std::uint16_t n = get_d(cpu);
        std::uint16_t divisor = cpu.x;
        if (divisor <= n) {
            cpu.x = 0xFFFF;
            set_flags(cpu, CC_Z | CC_V | CC_C, CC_V | (divisor == 0 ? CC_C : 0u));
            return;
        }
        // The check above leaves n < divisor, which keeps the quotient below 65536, so the cast
        // loses nothing. D = 1 and X = 2 give 65536 / 2 = $8000, the fraction one half, with
        // remainder 0.
        std::uint32_t numerator = static_cast<std::uint32_t>(n) << 16;
        auto q = static_cast<std::uint16_t>(numerator / divisor);
        set_d(cpu, static_cast<std::uint16_t>(numerator % divisor));
        cpu.x = q;
        set_flags(cpu, CC_Z | CC_V | CC_C, q == 0 ? CC_Z : 0u);
    }

    // Decimal adjust after an addition of two BCD bytes. C stays set once
    // set; V is left clear (the data book calls it undefined).
    static void daa(Cpu& cpu) {
        unsigned low = cpu.a & 0x0F;
        unsigned high = cpu.a >> 4;
        unsigned correction = 0;
        unsigned carry = cpu.ccr & CC_C;
        // H shows that the low digit passed 15, low > 9 that it ended between 10 and 15; either
        // needs 6 more. $19 + $28 = $41 with H set is corrected to $47.
        if ((cpu.ccr & CC_H) || low > 9) correction |= 0x06;
        // The last test covers a high digit of 9 that the low correction will push to 10. $99 +
        // $01 = $9A has neither H nor C; the correction is $66, the byte becomes $00 and C is set,
        // which reads as 100.
        if (carry || high > 9 || (high > 8 && low > 9)) {
            correction |= 0x60;
            carry = CC_C;
        }
        auto r = static_cast<std::uint8_t>(cpu.a + correction);
        cpu.a = r;
        set_flags(cpu, CC_N | CC_Z | CC_V | CC_C, nz8(r) | carry);
    }

    // ---- control flow -------------------------------------------------------

    static bool branch_condition(std::uint8_t ccr, std::uint8_t op) {
        bool n = ccr & CC_N, z = ccr & CC_Z, v = ccr & CC_V, c = ccr & CC_C;
        switch (op & 0x0F) {
        case 0x0: return true;
        case 0x1: return false;
        case 0x2: return !(c || z);
        case 0x3: return c || z;
        case 0x4: return !c;
        case 0x5: return c;
        case 0x6: return !z;
        case 0x7: return z;
        case 0x8: return !v;
        case 0x9: return v;
        case 0xA: return !n;
        case 0xB: return n;
        case 0xC: return n == v;
        case 0xD: return n != v;
        case 0xE: return !z && n == v;
        default: return z || n != v;
        }
    }

    static void branch_if(Cpu& cpu, bool taken) {
        // The offset is fetched even when the branch is not taken, to move pc past it. It counts
        // from the following instruction: a branch at $1000 with offset $FE (-2) has pc at $1002
        // and goes back to $1000.
        auto offset = static_cast<std::int8_t>(fetch8(cpu));
        if (taken) cpu.pc = static_cast<std::uint16_t>(cpu.pc + offset);
    }

    static void branch_subroutine(Cpu& cpu) {
        auto offset = static_cast<std::int8_t>(fetch8(cpu));
        // By now pc is past the offset, so the stacked address is that of the next instruction,
        // where RTS continues.
        push16(cpu, cpu.pc);
        cpu.pc = static_cast<std::uint16_t>(cpu.pc + offset);
    }

    static void jump_subroutine(Cpu& cpu, std::uint16_t target) {
        // The target was computed as an argument, which has already consumed the operand bytes; pc
        // therefore is the return address.
        push16(cpu, cpu.pc);
        cpu.pc = target;
    }

    static void bit_set(Cpu& cpu, std::uint16_t address) {
        // The address operand comes before the mask in the instruction, and the caller has fetched
        // it by passing address. Reading the mask is thus the second step, here, in bit_clear and
        // in branch_bits.
        std::uint8_t mask = fetch8(cpu);
        write8(cpu, address, logic8(cpu, read8(cpu, address) | mask));
    }

    static void bit_clear(Cpu& cpu, std::uint16_t address) {
        std::uint8_t mask = fetch8(cpu);
        write8(cpu, address, logic8(cpu, read8(cpu, address) & ~mask));
    }

    // BRSET branches when every mask bit is set, BRCLR when every one is clear.
    static void branch_bits(Cpu& cpu, std::uint16_t address, bool when_set) {
        std::uint8_t m = read8(cpu, address);
        std::uint8_t mask = fetch8(cpu);
        // The expression is zero when no selected bit has the wrong value. For m = $05 and mask
        // $04, BRSET gets ~m & mask = 0 and branches, BRCLR gets 4 and does not. The flags stay as
        // they are, and branch_if takes the offset, the last operand byte.
        branch_if(cpu, ((when_set ? ~m : m) & mask) == 0);
    }

    // Builds the nine-byte interrupt frame, which return_from_interrupt takes apart in exactly the
    // reverse order; the two must change together. The CCR is stacked before vector_to sets the
    // mask bits, so that RTI brings back the masks from before the interrupt.
    static void push_all(Cpu& cpu) {
        push16(cpu, cpu.pc);
        push16(cpu, cpu.y);
        push16(cpu, cpu.x);
        push8(cpu, cpu.a);
        push8(cpu, cpu.b);
        push8(cpu, cpu.ccr);
    }

    static void return_from_interrupt(Cpu& cpu) {
        // The CCR is on top of the stack. Restoring it may unmask an interrupt, but that is looked
        // at between instructions, when the rest of the frame has been pulled too.
        set_ccr_from(cpu, pull8(cpu));
        cpu.b = pull8(cpu);
        cpu.a = pull8(cpu);
        cpu.x = pull16(cpu);
        cpu.y = pull16(cpu);
        cpu.pc = pull16(cpu);
    }

    // Masks further interrupts (XIRQ too for an XIRQ) and continues at the
    // vector's address; the registers are already on the stack.
    static void vector_to(Cpu& cpu, std::uint16_t vector, std::uint8_t masks) {
        cpu.ccr |= masks;
        cpu.interrupt_vector = vector;
        ++cpu.interrupts;
        // The vector is a big-endian address read straight from memory, past the register test and
        // the watch.
        cpu.pc = static_cast<std::uint16_t>(cpu.memory[vector] << 8 |
                                            cpu.memory[static_cast<std::uint16_t>(vector + 1)]);
    }

    static void software_interrupt(Cpu& cpu) {
        cpu.interrupt_cycle = cpu.cycles;
        push_all(cpu);
        vector_to(cpu, VECTOR_SWI, CC_I);
    }

    // WAI stacks the registers at once; its 14 cycles include the vector fetch
    // of the interrupt that ends the wait. While waiting, pc stays on the WAI.
    static Outcome wait_for_interrupt(Cpu& cpu, std::uint16_t at) {
        // The registers must be stacked before pc is set back: the frame then holds the address
        // after the WAI, and RTI from the ending interrupt continues there instead of waiting
        // again.
        push_all(cpu);
        cpu.pc = at;
        // If no interrupt could end the wait, the run stops here with its own outcome instead of
        // idling to the cycle limit. The frame is already on the stack by then.
        if (!wait_can_end(cpu)) return OUTCOME_WAI_MASKED;
        cpu.waiting = true;
        // Makes run call service at once; service then moves the clock forward, as no instruction
        // may execute while waiting is set.
        cpu.next_event = cpu.cycles;
        return OUTCOME_RUNNING;
    }

    // The stacked return address of a trap is the opcode's own (its prefix for
    // a prefixed one), so that the handler can find it.
    [[gnu::noinline]] static Outcome illegal(Cpu& cpu, std::uint16_t at, std::uint16_t opcode) {
        // Set before either way out: without trapping the caller finds pc on the offending opcode,
        // and with trapping push_all stacks this address. A handler that returns with RTI and does
        // not change the stacked pc meets the same opcode again.
        cpu.pc = at;
        cpu.illegal_opcode = opcode;
        --cpu.instructions;  // it did not execute
        if (!cpu.trap_illegal_opcodes) return OUTCOME_ILLEGAL_OPCODE;
        cpu.interrupt_cycle = cpu.cycles;
        push_all(cpu);
        cpu.cycles += INTERRUPT_ENTRY_CYCLES;
        vector_to(cpu, VECTOR_ILLEGAL, CC_I);
        return OUTCOME_RUNNING;
    }

    static void enter_interrupt(Cpu& cpu, Source source) {
        cpu.interrupt_cycle = cpu.cycles;
        // A wait has stacked the registers and paid for the entry already. Pushing again would
        // leave a second frame, whose pc is the WAI itself.
        if (cpu.waiting) {
            cpu.waiting = false;
        } else {
            push_all(cpu);
            cpu.cycles += INTERRUPT_ENTRY_CYCLES;
        }
        acknowledge_interrupt(cpu, source);
        vector_to(cpu, SOURCES[source].vector, source == SOURCE_XIRQ ? CC_I | CC_X : CC_I);
    }

    // ---- the opcode pages ---------------------------------------------------

    // Page 2 ($18): the Y forms.
    static Outcome execute_page2(Cpu& cpu, std::uint16_t at) {
        std::uint8_t op = fetch8(cpu);
        cpu.cycles += CYCLES_PAGE_2[op];
        switch (op) {
        // INY and DEY, like INX and DEX, change Z and nothing else; they cannot serve as a test
        // for sign or carry.
        case 0x08: cpu.y = static_cast<std::uint16_t>(cpu.y + 1); set_flags(cpu, CC_Z, cpu.y == 0 ? CC_Z : 0u); break;
        case 0x09: cpu.y = static_cast<std::uint16_t>(cpu.y - 1); set_flags(cpu, CC_Z, cpu.y == 0 ? CC_Z : 0u); break;
        case 0x1C: bit_set(cpu, indexed(cpu, cpu.y)); break;
        case 0x1D: bit_clear(cpu, indexed(cpu, cpu.y)); break;
        case 0x1E: branch_bits(cpu, indexed(cpu, cpu.y), true); break;
        case 0x1F: branch_bits(cpu, indexed(cpu, cpu.y), false); break;
        // TSY and TYS adjust by one because sp is the free byte below the stack: Y gets the
        // address of the byte pushed last, and TYS undoes exactly that. Neither touches the flags.
        case 0x30: cpu.y = static_cast<std::uint16_t>(cpu.sp + 1); break;
        case 0x35: cpu.sp = static_cast<std::uint16_t>(cpu.y - 1); break;
        case 0x38: cpu.y = pull16(cpu); break;
        case 0x3A: cpu.y = static_cast<std::uint16_t>(cpu.y + cpu.b); break;
        case 0x3C: push16(cpu, cpu.y); break;
        case 0x60: case 0x63: case 0x64: case 0x66: case 0x67: case 0x68:
        case 0x69: case 0x6A: case 0x6C: case 0x6D: case 0x6F:
            modify_memory(cpu, op & 0x0F, indexed(cpu, cpu.y));
            break;
        case 0x6E: cpu.pc = indexed(cpu, cpu.y); break;
        case 0x8C: sub16(cpu, cpu.y, fetch16(cpu)); break;
        case 0x8F: { std::uint16_t d = get_d(cpu); set_d(cpu, cpu.y); cpu.y = d; break; }
        case 0x9C: sub16(cpu, cpu.y, read16(cpu, direct(cpu))); break;
        case 0xA0: case 0xA1: case 0xA2: case 0xA4: case 0xA5: case 0xA6:
        case 0xA8: case 0xA9: case 0xAA: case 0xAB:
            cpu.a = alu8(cpu, op & 0x0F, cpu.a, read8(cpu, indexed(cpu, cpu.y)));
            break;
        case 0xA3: set_d(cpu, sub16(cpu, get_d(cpu), read16(cpu, indexed(cpu, cpu.y)))); break;
        case 0xA7: write8(cpu, indexed(cpu, cpu.y), logic8(cpu, cpu.a)); break;
        case 0xAC: sub16(cpu, cpu.y, read16(cpu, indexed(cpu, cpu.y))); break;
        case 0xAD: jump_subroutine(cpu, indexed(cpu, cpu.y)); break;
        case 0xAE: cpu.sp = logic16(cpu, read16(cpu, indexed(cpu, cpu.y))); break;
        case 0xAF: write16(cpu, indexed(cpu, cpu.y), logic16(cpu, cpu.sp)); break;
        case 0xBC: sub16(cpu, cpu.y, read16(cpu, extended(cpu))); break;
        case 0xCE: cpu.y = logic16(cpu, fetch16(cpu)); break;
        case 0xDE: cpu.y = logic16(cpu, read16(cpu, direct(cpu))); break;
        case 0xDF: write16(cpu, direct(cpu), logic16(cpu, cpu.y)); break;
        case 0xE0: case 0xE1: case 0xE2: case 0xE4: case 0xE5: case 0xE6:
        case 0xE8: case 0xE9: case 0xEA: case 0xEB:
            cpu.b = alu8(cpu, op & 0x0F, cpu.b, read8(cpu, indexed(cpu, cpu.y)));
            break;
        case 0xE3: set_d(cpu, add16(cpu, get_d(cpu), read16(cpu, indexed(cpu, cpu.y)))); break;
        case 0xE7: write8(cpu, indexed(cpu, cpu.y), logic8(cpu, cpu.b)); break;
        case 0xEC: set_d(cpu, logic16(cpu, read16(cpu, indexed(cpu, cpu.y)))); break;
        case 0xED: write16(cpu, indexed(cpu, cpu.y), logic16(cpu, get_d(cpu))); break;
        // The address is formed and the word read before Y is assigned, so the old Y is the base,
        // as needed to follow a chain of pointers.
        case 0xEE: cpu.y = logic16(cpu, read16(cpu, indexed(cpu, cpu.y))); break;
        case 0xEF: write16(cpu, indexed(cpu, cpu.y), logic16(cpu, cpu.y)); break;
        case 0xFE: cpu.y = logic16(cpu, read16(cpu, extended(cpu))); break;
        case 0xFF: write16(cpu, extended(cpu), logic16(cpu, cpu.y)); break;
        // The reported opcode joins prefix and second byte, $18 and op, while at is still the
        // address of the prefix. The cycles of the entries looked up have been added by this
        // point.
        default: return illegal(cpu, at, static_cast<std::uint16_t>(PREFIX_PAGE_2 << 8 | op));
        }
        return OUTCOME_RUNNING;
    }

    // Page 3 ($1A): CPD, and CPY/LDY/STY indexed by X.
    static Outcome execute_page3(Cpu& cpu, std::uint16_t at) {
        std::uint8_t op = fetch8(cpu);
        cpu.cycles += CYCLES_PAGE_3[op];
        switch (op) {
        // CPD shares its second byte with SUBD of page 1 and differs by not storing the difference
        // in D.
        case 0x83: sub16(cpu, get_d(cpu), fetch16(cpu)); break;
        case 0x93: sub16(cpu, get_d(cpu), read16(cpu, direct(cpu))); break;
        case 0xA3: sub16(cpu, get_d(cpu), read16(cpu, indexed(cpu, cpu.x))); break;
        case 0xAC: sub16(cpu, cpu.y, read16(cpu, indexed(cpu, cpu.x))); break;
        case 0xB3: sub16(cpu, get_d(cpu), read16(cpu, extended(cpu))); break;
        case 0xEE: cpu.y = logic16(cpu, read16(cpu, indexed(cpu, cpu.x))); break;
        case 0xEF: write16(cpu, indexed(cpu, cpu.x), logic16(cpu, cpu.y)); break;
        default: return illegal(cpu, at, static_cast<std::uint16_t>(PREFIX_PAGE_3 << 8 | op));
        }
        return OUTCOME_RUNNING;
    }

    // Page 4 ($CD): CPD, and CPX/LDX/STX indexed by Y.
    static Outcome execute_page4(Cpu& cpu, std::uint16_t at) {
        std::uint8_t op = fetch8(cpu);
        cpu.cycles += CYCLES_PAGE_4[op];
        switch (op) {
        // The same low bytes as on page 3 but with Y as the base; only the prefix tells the two
        // apart.
        case 0xA3: sub16(cpu, get_d(cpu), read16(cpu, indexed(cpu, cpu.y))); break;
        case 0xAC: sub16(cpu, cpu.x, read16(cpu, indexed(cpu, cpu.y))); break;
        case 0xEE: cpu.x = logic16(cpu, read16(cpu, indexed(cpu, cpu.y))); break;
        case 0xEF: write16(cpu, indexed(cpu, cpu.y), logic16(cpu, cpu.x)); break;
        default: return illegal(cpu, at, static_cast<std::uint16_t>(PREFIX_PAGE_4 << 8 | op));
        }
        return OUTCOME_RUNNING;
    }

    // Page 1, and the entry to the other pages.
    [[gnu::always_inline]] static Outcome execute(Cpu& cpu) {
        // Remembered because fetch8 moves pc: WAI returns to this address, and illegal opcodes are
        // reported and stacked with it.
        std::uint16_t at = cpu.pc;
        std::uint8_t op = fetch8(cpu);
        // Counted before decoding, so a prefixed instruction counts once; illegal takes the count
        // back. The cycles are also added up front, so register accesses within the instruction
        // see the clock at its end.
        ++cpu.instructions;
        cpu.cycles += CYCLES_PAGE_1[op];
        switch (op) {
        case 0x01: break;
        case 0x02: idiv(cpu); break;
        case 0x03: fdiv(cpu); break;
        case 0x04: lsrd(cpu); break;
        case 0x05: asld(cpu); break;
        case 0x06: set_ccr_from(cpu, cpu.a); break;
        case 0x07: cpu.a = cpu.ccr; break;
        case 0x08: cpu.x = static_cast<std::uint16_t>(cpu.x + 1); set_flags(cpu, CC_Z, cpu.x == 0 ? CC_Z : 0u); break;
        case 0x09: cpu.x = static_cast<std::uint16_t>(cpu.x - 1); set_flags(cpu, CC_Z, cpu.x == 0 ? CC_Z : 0u); break;
        case 0x0A: cpu.ccr &= ~CC_V; break;
        case 0x0B: cpu.ccr |= CC_V; break;
        case 0x0C: cpu.ccr &= ~CC_C; break;
        case 0x0D: cpu.ccr |= CC_C; break;
        case 0x0E: clear_interrupt_mask(cpu); break;
        case 0x0F: cpu.ccr |= CC_I; break;
        case 0x10: cpu.a = sub8(cpu, cpu.a, cpu.b, 0); break;
        case 0x11: sub8(cpu, cpu.a, cpu.b, 0); break;
        case 0x12: branch_bits(cpu, direct(cpu), true); break;
        case 0x13: branch_bits(cpu, direct(cpu), false); break;
        case 0x14: bit_set(cpu, direct(cpu)); break;
        case 0x15: bit_clear(cpu, direct(cpu)); break;
        case 0x16: cpu.b = logic8(cpu, cpu.a); break;
        case 0x17: cpu.a = logic8(cpu, cpu.b); break;
        case 0x18: return execute_page2(cpu, at);
        case 0x19: daa(cpu); break;
        case 0x1A: return execute_page3(cpu, at);
        case 0x1B: cpu.a = add8(cpu, cpu.a, cpu.b, 0); break;
        case 0x1C: bit_set(cpu, indexed(cpu, cpu.x)); break;
        case 0x1D: bit_clear(cpu, indexed(cpu, cpu.x)); break;
        case 0x1E: branch_bits(cpu, indexed(cpu, cpu.x), true); break;
        case 0x1F: branch_bits(cpu, indexed(cpu, cpu.x), false); break;

        case 0x20: case 0x21: case 0x22: case 0x23: case 0x24: case 0x25: case 0x26: case 0x27:
        case 0x28: case 0x29: case 0x2A: case 0x2B: case 0x2C: case 0x2D: case 0x2E: case 0x2F:
            branch_if(cpu, branch_condition(cpu.ccr, op));
            break;

        // With sp = $01FD, X becomes $01FE, the byte pushed last, so offset 0 reaches the top of
        // the stack. TXS at $35 subtracts the one again.
        case 0x30: cpu.x = static_cast<std::uint16_t>(cpu.sp + 1); break;
        case 0x31: ++cpu.sp; break;
        case 0x32: cpu.a = pull8(cpu); break;
        case 0x33: cpu.b = pull8(cpu); break;
        case 0x34: --cpu.sp; break;
        case 0x35: cpu.sp = static_cast<std::uint16_t>(cpu.x - 1); break;
        case 0x36: push8(cpu, cpu.a); break;
        case 0x37: push8(cpu, cpu.b); break;
        case 0x38: cpu.x = pull16(cpu); break;
        case 0x39: cpu.pc = pull16(cpu); break;
        // B is added as an unsigned number and no flag changes, which makes ABX usable between a
        // compare and its branch.
        case 0x3A: cpu.x = static_cast<std::uint16_t>(cpu.x + cpu.b); break;
        case 0x3B: return_from_interrupt(cpu); break;  // pulls the CCR through set_ccr_from
        case 0x3C: push16(cpu, cpu.x); break;
        case 0x3D: mul(cpu); break;
        case 0x3E: return wait_for_interrupt(cpu, at);
        case 0x3F: software_interrupt(cpu); break;

        // From $40 to $7F the high nibble selects the operand, A, B, indexed or extended, and the
        // low nibble the operation. The gaps in the lists are undefined opcodes, which must fall
        // through to the default at the end.
        case 0x40: case 0x43: case 0x44: case 0x46: case 0x47: case 0x48:
        case 0x49: case 0x4A: case 0x4C: case 0x4D: case 0x4F:
            cpu.a = modify8(cpu, op & 0x0F, cpu.a);
            break;
        case 0x50: case 0x53: case 0x54: case 0x56: case 0x57: case 0x58:
        case 0x59: case 0x5A: case 0x5C: case 0x5D: case 0x5F:
            cpu.b = modify8(cpu, op & 0x0F, cpu.b);
            break;
        case 0x60: case 0x63: case 0x64: case 0x66: case 0x67: case 0x68:
        case 0x69: case 0x6A: case 0x6C: case 0x6D: case 0x6F:
            modify_memory(cpu, op & 0x0F, indexed(cpu, cpu.x));
            break;
        case 0x6E: cpu.pc = indexed(cpu, cpu.x); break;
        case 0x70: case 0x73: case 0x74: case 0x76: case 0x77: case 0x78:
        case 0x79: case 0x7A: case 0x7C: case 0x7D: case 0x7F:
            modify_memory(cpu, op & 0x0F, extended(cpu));
            break;
        case 0x7E: cpu.pc = extended(cpu); break;

        // From $80 to $FF the high nibble gives accumulator and addressing mode: $8 to $B for A
        // and $C to $F for B, each time immediate, direct, indexed and extended. Adding an opcode
        // to a list here requires a matching column in alu8.
        case 0x80: case 0x81: case 0x82: case 0x84: case 0x85: case 0x86:
        case 0x88: case 0x89: case 0x8A: case 0x8B:
            cpu.a = alu8(cpu, op & 0x0F, cpu.a, fetch8(cpu));
            break;
        case 0x90: case 0x91: case 0x92: case 0x94: case 0x95: case 0x96:
        case 0x98: case 0x99: case 0x9A: case 0x9B:
            cpu.a = alu8(cpu, op & 0x0F, cpu.a, read8(cpu, direct(cpu)));
            break;
        case 0xA0: case 0xA1: case 0xA2: case 0xA4: case 0xA5: case 0xA6:
        case 0xA8: case 0xA9: case 0xAA: case 0xAB:
            cpu.a = alu8(cpu, op & 0x0F, cpu.a, read8(cpu, indexed(cpu, cpu.x)));
            break;
        case 0xB0: case 0xB1: case 0xB2: case 0xB4: case 0xB5: case 0xB6:
        case 0xB8: case 0xB9: case 0xBA: case 0xBB:
            cpu.a = alu8(cpu, op & 0x0F, cpu.a, read8(cpu, extended(cpu)));
            break;
        case 0xC0: case 0xC1: case 0xC2: case 0xC4: case 0xC5: case 0xC6:
        case 0xC8: case 0xC9: case 0xCA: case 0xCB:
            cpu.b = alu8(cpu, op & 0x0F, cpu.b, fetch8(cpu));
            break;
        case 0xD0: case 0xD1: case 0xD2: case 0xD4: case 0xD5: case 0xD6:
        case 0xD8: case 0xD9: case 0xDA: case 0xDB:
            cpu.b = alu8(cpu, op & 0x0F, cpu.b, read8(cpu, direct(cpu)));
            break;
        case 0xE0: case 0xE1: case 0xE2: case 0xE4: case 0xE5: case 0xE6:
        case 0xE8: case 0xE9: case 0xEA: case 0xEB:
            cpu.b = alu8(cpu, op & 0x0F, cpu.b, read8(cpu, indexed(cpu, cpu.x)));
            break;
        case 0xF0: case 0xF1: case 0xF2: case 0xF4: case 0xF5: case 0xF6:
        case 0xF8: case 0xF9: case 0xFA: case 0xFB:
            cpu.b = alu8(cpu, op & 0x0F, cpu.b, read8(cpu, extended(cpu)));
            break;

        // Stores set N and Z from the stored value and clear V. The operand fetch changes pc and
        // logic8 the flags, so the order in which the compiler evaluates the two arguments makes
        // no difference.
        case 0x97: write8(cpu, direct(cpu), logic8(cpu, cpu.a)); break;
        case 0xA7: write8(cpu, indexed(cpu, cpu.x), logic8(cpu, cpu.a)); break;
        case 0xB7: write8(cpu, extended(cpu), logic8(cpu, cpu.a)); break;
        case 0xD7: write8(cpu, direct(cpu), logic8(cpu, cpu.b)); break;
        case 0xE7: write8(cpu, indexed(cpu, cpu.x), logic8(cpu, cpu.b)); break;
        case 0xF7: write8(cpu, extended(cpu), logic8(cpu, cpu.b)); break;

        case 0x83: set_d(cpu, sub16(cpu, get_d(cpu), fetch16(cpu))); break;
        case 0x93: set_d(cpu, sub16(cpu, get_d(cpu), read16(cpu, direct(cpu)))); break;
        case 0xA3: set_d(cpu, sub16(cpu, get_d(cpu), read16(cpu, indexed(cpu, cpu.x)))); break;
        case 0xB3: set_d(cpu, sub16(cpu, get_d(cpu), read16(cpu, extended(cpu)))); break;
        case 0xC3: set_d(cpu, add16(cpu, get_d(cpu), fetch16(cpu))); break;
        case 0xD3: set_d(cpu, add16(cpu, get_d(cpu), read16(cpu, direct(cpu)))); break;
        case 0xE3: set_d(cpu, add16(cpu, get_d(cpu), read16(cpu, indexed(cpu, cpu.x)))); break;
        case 0xF3: set_d(cpu, add16(cpu, get_d(cpu), read16(cpu, extended(cpu)))); break;

        case 0x8C: sub16(cpu, cpu.x, fetch16(cpu)); break;
        case 0x9C: sub16(cpu, cpu.x, read16(cpu, direct(cpu))); break;
        case 0xAC: sub16(cpu, cpu.x, read16(cpu, indexed(cpu, cpu.x))); break;
        case 0xBC: sub16(cpu, cpu.x, read16(cpu, extended(cpu))); break;

        case 0x8D: branch_subroutine(cpu); break;
        case 0x9D: jump_subroutine(cpu, direct(cpu)); break;
        case 0xAD: jump_subroutine(cpu, indexed(cpu, cpu.x)); break;
        case 0xBD: jump_subroutine(cpu, extended(cpu)); break;

        case 0x8E: cpu.sp = logic16(cpu, fetch16(cpu)); break;
        case 0x9E: cpu.sp = logic16(cpu, read16(cpu, direct(cpu))); break;
        case 0xAE: cpu.sp = logic16(cpu, read16(cpu, indexed(cpu, cpu.x))); break;
        case 0xBE: cpu.sp = logic16(cpu, read16(cpu, extended(cpu))); break;
        case 0x9F: write16(cpu, direct(cpu), logic16(cpu, cpu.sp)); break;
        case 0xAF: write16(cpu, indexed(cpu, cpu.x), logic16(cpu, cpu.sp)); break;
        case 0xBF: write16(cpu, extended(cpu), logic16(cpu, cpu.sp)); break;

        case 0x8F: { std::uint16_t d = get_d(cpu); set_d(cpu, cpu.x); cpu.x = d; break; }

        case 0xCC: set_d(cpu, logic16(cpu, fetch16(cpu))); break;
        case 0xDC: set_d(cpu, logic16(cpu, read16(cpu, direct(cpu)))); break;
        case 0xEC: set_d(cpu, logic16(cpu, read16(cpu, indexed(cpu, cpu.x)))); break;
        case 0xFC: set_d(cpu, logic16(cpu, read16(cpu, extended(cpu)))); break;
        case 0xDD: write16(cpu, direct(cpu), logic16(cpu, get_d(cpu))); break;
        case 0xED: write16(cpu, indexed(cpu, cpu.x), logic16(cpu, get_d(cpu))); break;
        case 0xFD: write16(cpu, extended(cpu), logic16(cpu, get_d(cpu))); break;

        case 0xCE: cpu.x = logic16(cpu, fetch16(cpu)); break;
        case 0xDE: cpu.x = logic16(cpu, read16(cpu, direct(cpu))); break;
        // X is the base of the address and also the destination; the read is complete before the
        // assignment, so the old X is used.
        case 0xEE: cpu.x = logic16(cpu, read16(cpu, indexed(cpu, cpu.x))); break;
        case 0xFE: cpu.x = logic16(cpu, read16(cpu, extended(cpu))); break;
        case 0xDF: write16(cpu, direct(cpu), logic16(cpu, cpu.x)); break;
        case 0xEF: write16(cpu, indexed(cpu, cpu.x), logic16(cpu, cpu.x)); break;
        case 0xFF: write16(cpu, extended(cpu), logic16(cpu, cpu.x)); break;

        case 0xCD: return execute_page4(cpu, at);
        // STOP ends the simulation whatever the S bit says: there is nothing
        // to wake the processor again.
        case 0xCF: return OUTCOME_STOPPED;

        default: return illegal(cpu, at, op);
        }
        return OUTCOME_RUNNING;
    }
};

using Plain = Interpreter<false>;
using Watched = Interpreter<true>;

}  // namespace

// Starts at the address given instead of fetching the reset vector. The contents of memory, the
// watch and the cycle limit are not set here; they are the caller's to prepare.
void reset(Cpu& cpu, std::uint16_t start) {
    cpu.a = cpu.b = 0;
    cpu.x = cpu.y = cpu.sp = 0;
    cpu.ccr = CPU_RESET_CCR;
    cpu.pc = start;
    cpu.cycles = 0;
    cpu.instructions = 0;
    // Zero equals the cycle count, so the first compare in run is true and service schedules the
    // first real event before any instruction executes.
    cpu.next_event = 0;
    cpu.waiting = false;
    cpu.interrupts = 0;
    reset_peripherals(cpu);
}

// Executes one instruction and does not look at next_event. A caller that steps has to call
// service itself once cycles reaches next_event; after a WAI in particular, stepping again without
// it would execute the WAI a second time and stack another frame.
Outcome step(Cpu& cpu) { return cpu.watch ? Watched::execute(cpu) : Plain::execute(cpu); }

// Brings the peripherals up to the current cycle, enters at most one interrupt per pass and sets
// the next event. While the processor waits, the loop jumps from event to event until an interrupt
// ends the wait, the limit is reached or nothing can end it any more.
Outcome service(Cpu& cpu) {
    for (;;) {
        advance_peripherals(cpu);
        // Tested before interrupts are looked at, so none is entered once the limit is reached.
        if (cpu.cycles >= cpu.cycle_limit) return OUTCOME_CYCLE_LIMIT;
        Source source = pending_interrupt(cpu);
        if (source != SOURCE_NONE) {
            // Entering an interrupt pushes registers through write8, so the watched build is
            // needed for the watch to see these writes.
            if (cpu.watch) {
                Watched::enter_interrupt(cpu, source);
            } else {
                Plain::enter_interrupt(cpu, source);
            }
        }
        // Computed after a possible entry, which may have changed the peripherals and added
        // cycles. Including the limit lets run test both with one compare.
        cpu.next_event = std::min(cpu.cycle_limit, next_peripheral_event(cpu));
        if (!cpu.waiting) return OUTCOME_RUNNING;
        if (!wait_can_end(cpu)) return OUTCOME_WAI_MASKED;
        // Waiting at cycle 100 with the next event at 250 and the limit at 1000, the clock jumps
        // to 250 and the next pass advances the peripherals to it. With no event before the limit
        // it jumps to 1000 and the pass ends with the limit outcome.
        cpu.cycles = cpu.next_event;  // nothing happens before it
    }
}

// Uses the plain interpreter throughout, so data accesses of instructions executed here do not go
// to cpu.watch; step is the entry that chooses by it.
Outcome run(Cpu& cpu) {
    for (;;) {
        if (cpu.cycles >= cpu.next_event) [[unlikely]] {
            Outcome outcome = service(cpu);
            if (outcome != OUTCOME_RUNNING) return outcome;
            // Compares again instead of executing at once, because the cycles of an interrupt
            // entry may have carried the clock to the next event or the limit.
            continue;
        }
        Outcome outcome = Plain::execute(cpu);
        if (outcome != OUTCOME_RUNNING) [[unlikely]]
            return outcome;
    }
}

}  // namespace sim
