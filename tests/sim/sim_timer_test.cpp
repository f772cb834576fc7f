// The register block's devices at exact cycles: each test sets the cycle
// count by hand and reads and writes registers as an instruction ending at
// that cycle would. Then the choice of the interrupt to take, and runs with
// interrupts in awkward places.
#include <gtest/gtest.h>

#include "sim/peripherals.h"
#include "sim_test_support.h"

namespace {

using sim::read_register;
using sim::write_register;

std::unique_ptr<sim::Cpu> fresh() {
    auto cpu = std::make_unique<sim::Cpu>();
    sim::reset(*cpu, simtest::CODE_ORIGIN);
    return cpu;
}

std::uint8_t read_at(sim::Cpu& cpu, std::uint64_t cycle, std::uint16_t address) {
    cpu.cycles = cycle;
    return read_register(cpu, address);
}

void write_at(sim::Cpu& cpu, std::uint64_t cycle, std::uint16_t address, std::uint8_t value) {
    cpu.cycles = cycle;
    write_register(cpu, address, value);
}

void write16_at(sim::Cpu& cpu, std::uint64_t cycle, std::uint16_t address, std::uint16_t value) {
    write_at(cpu, cycle, address, static_cast<std::uint8_t>(value >> 8));
    write_at(cpu, cycle, static_cast<std::uint16_t>(address + 1), static_cast<std::uint8_t>(value));
}

std::uint16_t tcnt_at(sim::Cpu& cpu, std::uint64_t cycle) {
    std::uint8_t high = read_at(cpu, cycle, sim::REG_TCNT);
    return static_cast<std::uint16_t>(high << 8 | read_at(cpu, cycle, sim::REG_TCNT + 1));
}

constexpr unsigned DIVIDER[] = {1, 4, 8, 16};

// ---- TCNT and TOF -------------------------------------------------------

TEST(SimTimer, CountsThroughThePrescaler) {
    for (unsigned select = 0; select < 4; ++select) {
        SCOPED_TRACE(select);
        auto cpu = fresh();
        write_at(*cpu, 10, sim::REG_TMSK2, static_cast<std::uint8_t>(select));
        std::uint64_t divide = DIVIDER[select];
        EXPECT_EQ(tcnt_at(*cpu, 10), 10);  // E / 1 until the write
        EXPECT_EQ(tcnt_at(*cpu, 10 + 100 * divide - 1), 10 + 99);
        EXPECT_EQ(tcnt_at(*cpu, 10 + 100 * divide), 10 + 100);
        EXPECT_EQ(read_at(*cpu, 2000, sim::REG_TMSK2) & sim::TMSK2_PR, select);
    }
}

// The prescaler takes writes in the first 64 cycles only; TMSK2's other
// bits take them always. TCNT itself ignores writes.
TEST(SimTimer, PrescalerIsProtectedAfter64Cycles) {
    auto late = fresh();
    write_at(*late, 65, sim::REG_TMSK2, 0xC3);
    EXPECT_EQ(read_at(*late, 65, sim::REG_TMSK2), 0xC0);
    EXPECT_EQ(tcnt_at(*late, 1065), 1065);
    write16_at(*late, 1065, sim::REG_TCNT, 0x1234);
    EXPECT_EQ(tcnt_at(*late, 1066), 1066);
    auto in_time = fresh();
    write_at(*in_time, 64, sim::REG_TMSK2, 0x01);
    EXPECT_EQ(tcnt_at(*in_time, 64 + 4 * 10), 64 + 10);
}

TEST(SimTimer, OverflowAfter65536PrescaledCounts) {
    for (unsigned select = 0; select < 4; ++select) {
        SCOPED_TRACE(select);
        auto cpu = fresh();
        write_at(*cpu, 0, sim::REG_TMSK2, static_cast<std::uint8_t>(select));
        std::uint64_t overflow = 65536ull * DIVIDER[select];
        EXPECT_EQ(read_at(*cpu, overflow - 1, sim::REG_TFLG2) & sim::TFLG2_TOF, 0);
        EXPECT_EQ(tcnt_at(*cpu, overflow - 1), 0xFFFF);
        EXPECT_EQ(read_at(*cpu, overflow, sim::REG_TFLG2) & sim::TFLG2_TOF, sim::TFLG2_TOF);
        EXPECT_EQ(tcnt_at(*cpu, overflow), 0);
        // Writing 0 leaves a flag, writing 1 clears it.
        write_at(*cpu, overflow, sim::REG_TFLG2, 0x00);
        EXPECT_EQ(read_at(*cpu, overflow, sim::REG_TFLG2) & sim::TFLG2_TOF, sim::TFLG2_TOF);
        write_at(*cpu, overflow, sim::REG_TFLG2, sim::TFLG2_TOF);
        EXPECT_EQ(read_at(*cpu, 2 * overflow - 1, sim::REG_TFLG2) & sim::TFLG2_TOF, 0);
        EXPECT_EQ(read_at(*cpu, 2 * overflow, sim::REG_TFLG2) & sim::TFLG2_TOF, sim::TFLG2_TOF);
    }
}

// RTIF (TOF's neighbour, which it leaves alone) at each multiple of 2^13, 2^14, 2^15 or 2^16 cycles from reset.
TEST(SimTimer, RealTimeInterruptPeriods) {
    for (unsigned rate = 0; rate < 4; ++rate) {
        SCOPED_TRACE(rate);
        auto cpu = fresh();
        write_at(*cpu, 0, sim::REG_PACTL, static_cast<std::uint8_t>(rate));
        std::uint64_t period = 8192ull << rate;
        EXPECT_EQ(read_at(*cpu, period - 1, sim::REG_TFLG2) & sim::TFLG2_RTIF, 0);
        EXPECT_EQ(read_at(*cpu, period, sim::REG_TFLG2) & sim::TFLG2_RTIF, sim::TFLG2_RTIF);
        write_at(*cpu, period + 10, sim::REG_TFLG2, sim::TFLG2_RTIF);
        EXPECT_EQ(read_at(*cpu, 2 * period - 1, sim::REG_TFLG2) & sim::TFLG2_RTIF, 0);
        EXPECT_EQ(read_at(*cpu, 2 * period, sim::REG_TFLG2) & sim::TFLG2_RTIF, sim::TFLG2_RTIF);
    }
}

// ---- output compares and port A -----------------------------------------

struct PinCase {
    int compare;           // 2-5
    std::uint8_t tctl1;    // the action for it
    std::uint8_t port;     // port A before the match
    std::uint8_t after;    // and after
};

const PinCase PIN_CASES[] = {
    {2, 0x40, 0x00, 0x40},  // toggle PA6
    {2, 0x40, 0x41, 0x01},
    {2, 0x80, 0x41, 0x01},  // clear
    {2, 0xC0, 0x01, 0x41},  // set
    {3, 0x10, 0x00, 0x20},  // PA5
    {3, 0x20, 0xFF, 0xDF},
    {4, 0x0C, 0x00, 0x10},  // PA4
    {5, 0x01, 0x08, 0x00},  // PA3
    {5, 0x00, 0x08, 0x08},  // no action: the flag only
};

TEST(SimTimer, OutputCompareActsOnItsPinAtTheMatch) {
    for (const PinCase& c : PIN_CASES) {
        SCOPED_TRACE(c.compare);
        SCOPED_TRACE(c.tctl1);
        auto cpu = fresh();
        auto toc = static_cast<std::uint16_t>(sim::REG_TOC1 + 2 * (c.compare - 1));
        auto flag = static_cast<std::uint8_t>(0x80 >> (c.compare - 1));
        write_at(*cpu, 0, sim::REG_PORTA, c.port);
        write_at(*cpu, 0, sim::REG_TCTL1, c.tctl1);
        write16_at(*cpu, 0, toc, 500);
        EXPECT_EQ(read_at(*cpu, 499, sim::REG_PORTA), c.port);
        EXPECT_EQ(read_at(*cpu, 499, sim::REG_TFLG1), 0);
        EXPECT_EQ(read_at(*cpu, 500, sim::REG_PORTA), c.after);
        EXPECT_EQ(read_at(*cpu, 500, sim::REG_TFLG1), flag);
    }
}

// Matches inside one long instruction still act in their order.
TEST(SimTimer, MatchesBetweenTwoReadsActInOrder) {
    auto cpu = fresh();
    write_at(*cpu, 0, sim::REG_TCTL1, 0x80);  // OC2 clears PA6
    write16_at(*cpu, 0, sim::REG_TOC1 + 2, 20);
    write_at(*cpu, 0, sim::REG_OC1M, 0x40);  // OC1 sets it
    write_at(*cpu, 0, sim::REG_OC1D, 0x40);
    write16_at(*cpu, 0, sim::REG_TOC1, 10);
    EXPECT_EQ(read_at(*cpu, 41, sim::REG_PORTA), 0x00);
    EXPECT_EQ(read_at(*cpu, 41, sim::REG_TFLG1), 0xC0);
}

// OC1 drives the pins OC1M selects with OC1D's bits; on a pin another
// compare drives at the same count, OC1's action wins.
TEST(SimTimer, Oc1DrivesSeveralPinsAndWins) {
    auto cpu = fresh();
    write_at(*cpu, 0, sim::REG_PORTA, 0x47);
    write_at(*cpu, 0, sim::REG_OC1M, 0xC8);  // PA7, PA6, PA3
    write_at(*cpu, 0, sim::REG_OC1D, 0x88);
    write_at(*cpu, 0, sim::REG_TCTL1, 0xC0);  // OC2 sets PA6
    write16_at(*cpu, 0, sim::REG_TOC1, 300);
    write16_at(*cpu, 0, sim::REG_TOC1 + 2, 300);
    EXPECT_EQ(read_at(*cpu, 300, sim::REG_PORTA), 0x8F);
    EXPECT_EQ(read_at(*cpu, 300, sim::REG_TFLG1), 0xC0);
}

TEST(SimTimer, ForcedCompareActsWithoutFlag) {
    auto cpu = fresh();
    write_at(*cpu, 0, sim::REG_TCTL1, 0x44);  // OC2 and OC4 toggle
    write_at(*cpu, 5, sim::REG_CFORC, 0x50);  // force OC2 and OC4
    EXPECT_EQ(read_at(*cpu, 5, sim::REG_PORTA), 0x50);
    EXPECT_EQ(read_at(*cpu, 5, sim::REG_TFLG1), 0);
    EXPECT_EQ(read_at(*cpu, 5, sim::REG_CFORC), 0);
}

// Writes to port A leave the pins the compares drive; with PACTL's I4/O5
// set the fifth register is an input capture's: no match, no pin.
TEST(SimTimer, PortWritesAndTheFifthRegister) {
    auto cpu = fresh();
    write_at(*cpu, 0, sim::REG_TCTL1, 0x41);  // OC2 and OC5 toggle
    write_at(*cpu, 0, sim::REG_PORTA, 0xFF);
    EXPECT_EQ(read_at(*cpu, 0, sim::REG_PORTA), 0xB7);
    write_at(*cpu, 0, sim::REG_PACTL, sim::PACTL_I4O5);
    write_at(*cpu, 0, sim::REG_PORTA, 0xFF);
    EXPECT_EQ(read_at(*cpu, 0, sim::REG_PORTA), 0xBF);
    write16_at(*cpu, 0, sim::REG_TI4O5, 100);
    EXPECT_EQ(read_at(*cpu, 100, sim::REG_TFLG1), 0);
    EXPECT_EQ(read_at(*cpu, 100, sim::REG_PORTA), 0xBF);
}

// ---- choosing the interrupt ---------------------------------------------

struct PriorityCase {
    std::uint8_t tflg1, tmsk1, tflg2, tmsk2;
    bool irq;
    sim::Source expected;
};

const PriorityCase PRIORITY_CASES[] = {
    {0xFF, 0xFF, 0xF0, 0xF0, true, sim::SOURCE_IRQ},
    {0xFF, 0xFF, 0xF0, 0xF0, false, sim::SOURCE_RTI},
    {0xFF, 0xFF, 0xB0, 0xF0, false, sim::SOURCE_IC1},
    {0xF8, 0xFF, 0x80, 0xF0, false, sim::SOURCE_OC1},
    {0x18, 0xFF, 0x80, 0xF0, false, sim::SOURCE_OC4},
    {0x08, 0xFF, 0x80, 0xF0, false, sim::SOURCE_OC5},
    {0x00, 0xFF, 0x80, 0xF0, false, sim::SOURCE_TOF},
    {0xFF, 0x00, 0xF0, 0x00, false, sim::SOURCE_NONE},  // flags without enables
    {0x00, 0xFF, 0x00, 0xFF, false, sim::SOURCE_NONE},  // enables without flags
};

TEST(SimInterrupts, FixedPriorities) {
    for (const PriorityCase& c : PRIORITY_CASES) {
        auto cpu = fresh();
        cpu->ccr = 0;
        cpu->memory[sim::REG_TFLG1] = c.tflg1;
        cpu->memory[sim::REG_TMSK1] = c.tmsk1;
        cpu->memory[sim::REG_TFLG2] = c.tflg2;
        cpu->memory[sim::REG_TMSK2] = c.tmsk2;
        cpu->io.irq.asserted = c.irq;
        EXPECT_EQ(sim::pending_interrupt(*cpu), c.expected) << int(c.tflg1) << " " << int(c.tflg2);
        cpu->ccr = sim::CC_I;
        EXPECT_EQ(sim::pending_interrupt(*cpu), sim::SOURCE_NONE);
    }
}

// HPRIO's PSEL changes only while I is set, and puts its source on top.
TEST(SimInterrupts, HprioPromotesOneSource) {
    auto cpu = fresh();
    cpu->memory[sim::REG_TFLG1] = 0x48;  // OC2 and OC5
    cpu->memory[sim::REG_TMSK1] = 0x48;
    cpu->io.irq.asserted = true;
    cpu->ccr = 0;
    write_register(*cpu, sim::REG_HPRIO, 0x0F);
    EXPECT_EQ(read_register(*cpu, sim::REG_HPRIO), sim::HPRIO_RESET);
    EXPECT_EQ(sim::pending_interrupt(*cpu), sim::SOURCE_IRQ);
    cpu->ccr = sim::CC_I;
    write_register(*cpu, sim::REG_HPRIO, 0x0F);  // OC5
    cpu->ccr = 0;
    EXPECT_EQ(sim::pending_interrupt(*cpu), sim::SOURCE_OC5);
    cpu->memory[sim::REG_TFLG1] = 0x40;
    EXPECT_EQ(sim::pending_interrupt(*cpu), sim::SOURCE_IRQ);
    // XIRQ comes before everything once X is clear, I set or not.
    cpu->io.xirq.asserted = true;
    cpu->ccr = sim::CC_X;
    EXPECT_EQ(sim::pending_interrupt(*cpu), sim::SOURCE_IRQ);
    cpu->ccr = sim::CC_X | sim::CC_I;
    EXPECT_EQ(sim::pending_interrupt(*cpu), sim::SOURCE_NONE);
    cpu->ccr = sim::CC_I;
    EXPECT_EQ(sim::pending_interrupt(*cpu), sim::SOURCE_XIRQ);
    cpu->ccr = 0;
    EXPECT_EQ(sim::pending_interrupt(*cpu), sim::SOURCE_XIRQ);
}

// A receive interrupt reads ahead in the input only when it could be taken.
TEST(SimInterrupts, ReceiveInterruptReadsAheadOnlyUnmasked) {
    auto cpu = fresh();
    cpu->console.scripted = "x";
    cpu->memory[sim::REG_SCCR2] = sim::SCCR2_RIE;
    EXPECT_EQ(sim::pending_interrupt(*cpu), sim::SOURCE_NONE);
    EXPECT_EQ(cpu->console.scripted_pos, 0u);
    cpu->ccr = 0;
    EXPECT_EQ(sim::pending_interrupt(*cpu), sim::SOURCE_SCI);
    EXPECT_EQ(read_register(*cpu, sim::REG_SCDR), 'x');
    EXPECT_EQ(sim::pending_interrupt(*cpu), sim::SOURCE_NONE);
    cpu->memory[sim::REG_SCCR2] = sim::SCCR2_RIE | sim::SCCR2_ILIE;  // the input has ended
    EXPECT_EQ(sim::pending_interrupt(*cpu), sim::SOURCE_SCI);
}

// The timed receiver: a byte is there from the cycle its character time
// ends, interrupts with RIE, and is taken by SCSR then SCDR; the line's end
// is found one character time after the last byte.
TEST(SimInterrupts, TimedReceiverDeliversAtCharacterTimes) {
    auto cpu = std::make_unique<sim::Cpu>();
    cpu->console.character_cycles = 100;
    cpu->console.scripted = "ab";
    sim::reset(*cpu, simtest::CODE_ORIGIN);
    cpu->memory[sim::REG_SCCR2] = sim::SCCR2_RIE;
    cpu->ccr = 0;
    const std::uint8_t READY = sim::SCSR_TDRE | sim::SCSR_TC;
    EXPECT_EQ(read_at(*cpu, 99, sim::REG_SCSR), READY);
    EXPECT_EQ(sim::pending_interrupt(*cpu), sim::SOURCE_NONE);
    EXPECT_EQ(sim::next_peripheral_event(*cpu), 100u);
    EXPECT_EQ(read_at(*cpu, 100, sim::REG_SCSR), READY | sim::SCSR_RDRF);
    EXPECT_EQ(sim::pending_interrupt(*cpu), sim::SOURCE_SCI);
    EXPECT_EQ(read_at(*cpu, 150, sim::REG_SCDR), 'a');
    EXPECT_EQ(sim::pending_interrupt(*cpu), sim::SOURCE_NONE);
    // "b" waits unread past the end of the input: IDLE, and no overrun.
    EXPECT_EQ(read_at(*cpu, 299, sim::REG_SCSR), READY | sim::SCSR_RDRF);
    EXPECT_EQ(read_at(*cpu, 300, sim::REG_SCSR), READY | sim::SCSR_RDRF | sim::SCSR_IDLE);
    EXPECT_EQ(read_at(*cpu, 300, sim::REG_SCDR), 'b');
    EXPECT_EQ(read_at(*cpu, 400, sim::REG_SCSR), READY | sim::SCSR_IDLE);
    EXPECT_EQ(sim::next_peripheral_event(*cpu), sim::RTI_BASE_PERIOD);
}

// ---- runs ---------------------------------------------------------------

std::unique_ptr<sim::Cpu> program(const char* code, std::uint64_t limit) {
    auto cpu = fresh();
    simtest::place(*cpu, simtest::CODE_ORIGIN, simtest::parse_bytes(code));
    cpu->cycle_limit = limit;
    return cpu;
}

void set_vector(sim::Cpu& cpu, std::uint16_t vector, std::uint16_t target) {
    simtest::place(cpu, vector, {static_cast<std::uint8_t>(target >> 8), static_cast<std::uint8_t>(target)});
}

// WAI with I set waits for an XIRQ once X is clear; without a request to
// come it ends the run at once. The handler starts at the request's cycle.
TEST(SimInterrupts, WaiWithISetWakesOnXirq) {
    // lds #$01FF; ldaa #$10; tap (X clear, I set); wai
    const char* code = "8E 01 FF 86 10 06 3E";
    auto cpu = program(code, 100000);
    cpu->memory[0xD000] = 0xCF;  // stop
    set_vector(*cpu, 0xFFF4, 0xD000);
    cpu->io.xirq.requests = {5000};
    EXPECT_EQ(sim::run(*cpu), sim::OUTCOME_STOPPED);
    EXPECT_EQ(cpu->cycles, 5000u + 2);
    EXPECT_EQ(cpu->ccr & (sim::CC_X | sim::CC_I), sim::CC_X | sim::CC_I);
    EXPECT_EQ(cpu->memory[0x01FF], 0x07);  // the return address: past the WAI
    auto alone = program(code, 100000);
    EXPECT_EQ(sim::run(*alone), sim::OUTCOME_WAI_MASKED);
    EXPECT_EQ(alone->pc, 0xC006);
}

// An illegal opcode with a vector traps like SWI, stacking the address of
// the opcode (of its prefix).
TEST(SimInterrupts, IllegalOpcodeTrapsWhenItsVectorIsSet) {
    auto cpu = program("8E 01 FF 01 18 87", 1000);  // lds; nop; $18 $87
    cpu->trap_illegal_opcodes = true;
    cpu->memory[0xD000] = 0xCF;
    set_vector(*cpu, sim::VECTOR_ILLEGAL, 0xD000);
    EXPECT_EQ(sim::run(*cpu), sim::OUTCOME_STOPPED);
    EXPECT_EQ(cpu->sp, 0x01F6);
    EXPECT_EQ(cpu->memory[0x01FE], 0xC0);
    EXPECT_EQ(cpu->memory[0x01FF], 0x04);
    EXPECT_EQ(cpu->cycles, 3u + 2 + sim::INTERRUPT_ENTRY_CYCLES + 2);
    EXPECT_EQ(cpu->instructions, 3u);
}

// An interrupt with the stack pointer near $0000 stacks across the wrap,
// and a handler anywhere, even in the stacked bytes, is run like any code:
// here CCR $C0 and B $00 are "subb #0", then A $00 is an illegal opcode.
TEST(SimInterrupts, StackWrapsAndVectorsPointAnywhere) {
    // lds #$0003; cli; bra *
    auto cpu = program("8E 00 03 0E 20 FE", 20000);
    cpu->io.irq.requests = {10};
    set_vector(*cpu, 0xFFF2, 0xFFFB);  // the stacked CCR
    EXPECT_EQ(sim::run(*cpu), sim::OUTCOME_ILLEGAL_OPCODE);
    EXPECT_EQ(cpu->pc, 0xFFFD);
    EXPECT_EQ(cpu->sp, 0xFFFA);
    EXPECT_EQ(cpu->memory[0x0002], 0xC0);  // the return address, $C004
    EXPECT_EQ(cpu->memory[0x0003], 0x04);
    EXPECT_EQ(cpu->memory[0xFFFB], 0xC0);  // the CCR: S and X, I clear
}

// Any value written to any register of the block, then a run with every
// vector on an RTI and interrupts open: whatever storm follows is defined.
TEST(SimInterrupts, AnyWriteToTheRegisterBlock) {
    const std::uint8_t VALUES[] = {0x00, 0xFF, 0x55, 0xAA, 0x0F, 0xF0};
    for (std::uint8_t value : VALUES) {
        SCOPED_TRACE(int(value));
        auto cpu = program("8E 01 FF 0E 20 FE", 300000);  // lds; cli; bra *
        for (std::uint16_t vector = sim::VECTOR_TABLE; vector < sim::VECTOR_RESET; vector += 2)
            set_vector(*cpu, vector, 0xD000);
        cpu->memory[0xD000] = 0x3B;  // rti
        cpu->io.irq.requests = {100, 200};
        cpu->io.xirq.requests = {300};
        cpu->console.scripted = "abc";
        for (unsigned address = sim::REGISTER_BASE; address < sim::REGISTER_BASE + 0x40u; ++address)
            write_at(*cpu, 0, static_cast<std::uint16_t>(address), value);
        cpu->cycles = 0;
        cpu->ccr = sim::CC_I;  // X clear; I until the program's CLI
        EXPECT_EQ(sim::run(*cpu), sim::OUTCOME_CYCLE_LIMIT) << simtest::describe_registers(*cpu);
    }
}

// From a terminal, a receive interrupt waits for a byte without holding up
// the program, and comes soon after the byte is typed.
TEST(SimInterrupts, TerminalInputIsPolledForReceiveInterrupts) {
    simtest::TerminalPipe terminal;
    ASSERT_TRUE(terminal.open());
    // ldaa #RIE; staa SCCR2; cli; bra *
    auto cpu = program("86 20 B7 10 2D 0E 20 FE", 50000);
    terminal.attach(cpu->console);
    simtest::place(*cpu, 0xD000, simtest::parse_bytes("F6 10 2F CF"));  // ldab SCDR; stop
    set_vector(*cpu, 0xFFD6, 0xD000);
    EXPECT_EQ(sim::run(*cpu), sim::OUTCOME_CYCLE_LIMIT);
    ASSERT_TRUE(terminal.type('k'));
    cpu->cycle_limit = 60000;
    EXPECT_EQ(sim::run(*cpu), sim::OUTCOME_STOPPED);
    EXPECT_EQ(cpu->b, 'k');
    EXPECT_LT(cpu->cycles, 50000u + 2100);
}

}  // namespace
