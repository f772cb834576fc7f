// The opcode map's own consistency, the decoder against the map, and the
// ways a run ends: STOP, illegal opcodes, WAI and the cycle limit, and the
// SCI console.
#include <gtest/gtest.h>

#include "sim/opcodes.h"
#include "sim/trace.h"
#include "sim_test_support.h"

namespace {

using sim::OPCODE_MAP;

int operand_bytes(sim::AddressMode mode) {
    switch (mode) {
    case sim::MODE_INHERENT: return 0;
    case sim::MODE_IMMEDIATE8: case sim::MODE_DIRECT: case sim::MODE_INDEXED_X:
    case sim::MODE_INDEXED_Y: case sim::MODE_RELATIVE: return 1;
    case sim::MODE_IMMEDIATE16: case sim::MODE_EXTENDED: case sim::MODE_BIT_DIRECT:
    case sim::MODE_BIT_INDEXED_X: case sim::MODE_BIT_INDEXED_Y: return 2;
    default: return 3;
    }
}

TEST(SimOpcodeMap, LengthsMatchModes) {
    for (int page = 0; page < sim::PAGE_COUNT; ++page) {
        for (int op = 0; op < 256; ++op) {
            const sim::OpcodeInfo& info = OPCODE_MAP[page][op];
            if (info.mode == sim::MODE_ILLEGAL || info.mode == sim::MODE_PREFIX) continue;
            SCOPED_TRACE(std::string(info.mnemonic));
            int prefix = page == sim::PAGE_1 ? 0 : 1;
            EXPECT_EQ(info.length, 1 + prefix + operand_bytes(info.mode)) << page << " " << op;
            EXPECT_GE(info.cycles, 2);
            // Y indexing is what the prefix pages are for: it never appears on page 1.
            bool uses_y = info.mode == sim::MODE_INDEXED_Y || info.mode == sim::MODE_BIT_INDEXED_Y ||
                          info.mode == sim::MODE_BRANCH_INDEXED_Y;
            if (page == sim::PAGE_1) {
                EXPECT_FALSE(uses_y);
            }
        }
    }
}

TEST(SimOpcodeMap, IllegalOpcodesOfPage1) {
    const int ILLEGAL[] = {0x00, 0x41, 0x42, 0x45, 0x4B, 0x4E, 0x51, 0x52, 0x55, 0x5B, 0x5E,
                           0x61, 0x62, 0x65, 0x6B, 0x71, 0x72, 0x75, 0x7B, 0x87, 0xC7};
    int illegal_count = 0;
    for (int op = 0; op < 256; ++op) illegal_count += OPCODE_MAP[sim::PAGE_1][op].mode == sim::MODE_ILLEGAL;
    EXPECT_EQ(illegal_count, static_cast<int>(std::size(ILLEGAL)));
    for (int op : ILLEGAL) EXPECT_EQ(OPCODE_MAP[sim::PAGE_1][op].mode, sim::MODE_ILLEGAL) << op;
    EXPECT_EQ(OPCODE_MAP[sim::PAGE_1][0x18].mode, sim::MODE_PREFIX);
    EXPECT_EQ(OPCODE_MAP[sim::PAGE_1][0x1A].mode, sim::MODE_PREFIX);
    EXPECT_EQ(OPCODE_MAP[sim::PAGE_1][0xCD].mode, sim::MODE_PREFIX);
}

// Every opcode of every page, executed from a neutral state: illegal ones
// trap without effect, the others take their length in bytes (unless they
// transfer control) and their cycles from the map.
TEST(SimOpcodeMap, DecoderAgreesWithMap) {
    const std::uint8_t PREFIX[] = {0, sim::PREFIX_PAGE_2, sim::PREFIX_PAGE_3, sim::PREFIX_PAGE_4};
    for (int page = 0; page < sim::PAGE_COUNT; ++page) {
        for (int op = 0; op < 256; ++op) {
            const sim::OpcodeInfo& info = OPCODE_MAP[page][op];
            if (info.mode == sim::MODE_PREFIX) continue;
            SCOPED_TRACE("page " + std::to_string(page + 1) + " opcode " + std::to_string(op));
            auto cpu = simtest::make_cpu();
            cpu->sp = 0x01FF;
            cpu->ccr = sim::CC_I;  // so that WAI reports at once
            std::vector<std::uint8_t> code;
            if (page != sim::PAGE_1) code.push_back(PREFIX[page]);
            // Operands of zero: branches fall through to the next instruction.
            code.push_back(static_cast<std::uint8_t>(op));
            code.resize(6, 0);
            simtest::place(*cpu, simtest::CODE_ORIGIN, code);
            cpu->x = 0x3000;  // keep the memory operands away from the code
            cpu->y = 0x3000;
            sim::Outcome outcome = sim::step(*cpu);
            if (info.mode == sim::MODE_ILLEGAL) {
                EXPECT_EQ(outcome, sim::OUTCOME_ILLEGAL_OPCODE);
                EXPECT_EQ(cpu->pc, simtest::CODE_ORIGIN);
                EXPECT_EQ(cpu->cycles, 0u);
                EXPECT_EQ(cpu->illegal_opcode, page == sim::PAGE_1 ? op : PREFIX[page] << 8 | op);
                continue;
            }
            EXPECT_NE(outcome, sim::OUTCOME_ILLEGAL_OPCODE);
            EXPECT_EQ(cpu->cycles, info.cycles);
            std::string name = info.mnemonic;
            bool transfers = name == "jmp" || name == "jsr" || name == "bsr" || name == "rts" ||
                             name == "rti" || name == "swi" || name == "wai";
            if (!transfers) {
                EXPECT_EQ(cpu->pc, simtest::CODE_ORIGIN + info.length) << name;
            }
        }
    }
}

TEST(SimOpcodeMap, DisassemblesEveryMode) {
    struct Case {
        const char* code;
        const char* bytes;
        const char* text;
    };
    const Case CASES[] = {
        {"01", "01", "nop"},
        {"86 12", "86 12", "ldaa  #$12"},
        {"CC 12 34", "CC 12 34", "ldd   #$1234"},
        {"96 10", "96 10", "ldaa  $10"},
        {"B6 12 34", "B6 12 34", "ldaa  $1234"},
        {"A6 05", "A6 05", "ldaa  $05,x"},
        {"18 A6 05", "18 A6 05", "ldaa  $05,y"},
        {"20 FE", "20 FE", "bra   $C000"},
        {"14 10 01", "14 10 01", "bset  $10,#$01"},
        {"1D 10 80", "1D 10 80", "bclr  $10,x,#$80"},
        {"18 1C 10 80", "18 1C 10 80", "bset  $10,y,#$80"},
        {"12 10 01 02", "12 10 01 02", "brset $10,#$01,$C006"},
        {"1F 10 01 FC", "1F 10 01 FC", "brclr $10,x,#$01,$C000"},
        {"18 1E 10 01 00", "18 1E 10 01 00", "brset $10,y,#$01,$C005"},
        {"1A 83 12 34", "1A 83 12 34", "cpd   #$1234"},
        {"CD EE 02", "CD EE 02", "ldx   $02,y"},
        {"41", "41", "???"},
        {"18 01", "18 01", "???"},
    };
    for (const Case& c : CASES) {
        auto cpu = simtest::make_cpu();
        simtest::place(*cpu, simtest::CODE_ORIGIN, simtest::parse_bytes(c.code));
        sim::Decoded decoded = sim::disassemble(cpu->memory, simtest::CODE_ORIGIN);
        EXPECT_EQ(decoded.bytes, c.bytes);
        EXPECT_EQ(decoded.text, c.text);
    }
}

// ---- ending a run -------------------------------------------------------

std::unique_ptr<sim::Cpu> program(const char* code, std::uint64_t limit = 1000) {
    auto cpu = simtest::make_cpu();
    simtest::place(*cpu, simtest::CODE_ORIGIN, simtest::parse_bytes(code));
    sim::reset(*cpu, simtest::CODE_ORIGIN);
    cpu->cycle_limit = limit;
    return cpu;
}

TEST(SimRun, ResetState) {
    sim::Cpu cpu;
    cpu.a = 1, cpu.x = 2, cpu.sp = 3, cpu.cycles = 4;
    sim::reset(cpu, 0x1234);
    EXPECT_EQ(simtest::describe_registers(cpu), "A=00 B=00 X=0000 Y=0000 S=0000 P=1234 CC=D0");
    EXPECT_EQ(cpu.cycles, 0u);
}

TEST(SimRun, StopEndsWithPcPastIt) {
    auto cpu = program("C6 2A CF");  // ldab #42; stop
    EXPECT_EQ(sim::run(*cpu), sim::OUTCOME_STOPPED);
    EXPECT_EQ(cpu->b, 42);
    EXPECT_EQ(cpu->pc, 0xC003);
    EXPECT_EQ(cpu->cycles, 4u);
    EXPECT_EQ(cpu->instructions, 2u);
}

// STOP ends the run even with the S bit of the reset state set.
TEST(SimRun, StopIgnoresSBit) {
    auto cpu = program("CF");
    ASSERT_TRUE(cpu->ccr & sim::CC_S);
    EXPECT_EQ(sim::run(*cpu), sim::OUTCOME_STOPPED);
}

TEST(SimRun, IllegalOpcodeLeavesPcOnIt) {
    auto cpu = program("01 18 87");
    EXPECT_EQ(sim::run(*cpu), sim::OUTCOME_ILLEGAL_OPCODE);
    EXPECT_EQ(cpu->pc, 0xC001);
    EXPECT_EQ(cpu->illegal_opcode, 0x1887);
    EXPECT_EQ(cpu->cycles, 2u);
}

TEST(SimRun, CycleLimitIsCheckedBeforeEachInstruction) {
    auto cpu = program("20 FE", 10);  // bra *: 3 cycles each
    EXPECT_EQ(sim::run(*cpu), sim::OUTCOME_CYCLE_LIMIT);
    EXPECT_EQ(cpu->cycles, 12u);
    EXPECT_EQ(cpu->pc, 0xC000);
    auto exact = program("01 01 CF", 4);  // the limit reached just before STOP
    EXPECT_EQ(sim::run(*exact), sim::OUTCOME_CYCLE_LIMIT);
    EXPECT_EQ(exact->pc, 0xC002);
}

TEST(SimRun, WaiMaskedAndUnmasked) {
    auto masked = program("8E 01 FF 3E");  // lds #$1FF; wai with I set from reset
    EXPECT_EQ(sim::run(*masked), sim::OUTCOME_WAI_MASKED);
    EXPECT_EQ(masked->pc, 0xC003);
    EXPECT_EQ(masked->sp, 0x01F6);
    // With I clear nothing can interrupt either: it waits out the limit.
    auto unmasked = program("8E 01 FF 0E 3E", 500);
    EXPECT_EQ(sim::run(*unmasked), sim::OUTCOME_CYCLE_LIMIT);
    EXPECT_EQ(unmasked->pc, 0xC004);
    EXPECT_EQ(unmasked->cycles, 500u);
}

// The program counter runs on from $FFFF to $0000, also inside an
// instruction, and branches wrap both ways:
//   $FFFE: ldx #$1234 (its last byte at $0000); $0001: bra $FFFD; $FFFD: stop
TEST(SimRun, ProgramCounterWrapsAtFFFF) {
    auto cpu = program("");
    simtest::place(*cpu, 0xFFFD, {0xCF, 0xCE, 0x12});
    simtest::place(*cpu, 0x0000, {0x34, 0x20, 0xFA});
    sim::reset(*cpu, 0xFFFE);
    EXPECT_EQ(sim::run(*cpu), sim::OUTCOME_STOPPED);
    EXPECT_EQ(cpu->x, 0x1234);
    EXPECT_EQ(cpu->pc, 0xFFFE);
    EXPECT_EQ(cpu->cycles, 3u + 3 + 2);
    sim::Decoded decoded = sim::disassemble(cpu->memory, 0x0001);
    EXPECT_EQ(decoded.text, "bra   $FFFD");
    EXPECT_EQ(sim::disassemble(cpu->memory, 0xFFFE).bytes, "CE 12 34");
}

// SWI through $FFF6 into a handler that bumps the A saved on the stack,
// then RTI back.
TEST(SimRun, SoftwareInterruptRoundTrip) {
    auto cpu = program("8E 01 FF 86 05 0E 3F CF");  // lds; ldaa #5; cli; swi; stop
    simtest::place(*cpu, 0xD000, simtest::parse_bytes("30 6C 02 3B"));  // tsx; inc 2,x; rti
    simtest::place(*cpu, sim::VECTOR_SWI, {0xD0, 0x00});
    EXPECT_EQ(sim::run(*cpu), sim::OUTCOME_STOPPED);
    EXPECT_EQ(cpu->a, 6);
    EXPECT_EQ(cpu->sp, 0x01FF);
    EXPECT_FALSE(cpu->ccr & sim::CC_I) << "RTI restores the mask SWI set";
    EXPECT_EQ(cpu->cycles, 3u + 2 + 2 + 14 + 3 + 6 + 12 + 2);
}

// ---- the SCI console ----------------------------------------------------

TEST(SimConsole, TransmitAndStatus) {
    // ldaa $102E; ldab #'h'; stab $102F; stop
    auto cpu = program("B6 10 2E C6 68 F7 10 2F CF");
    EXPECT_EQ(sim::run(*cpu), sim::OUTCOME_STOPPED);
    EXPECT_EQ(cpu->a, sim::SCSR_TDRE | sim::SCSR_TC | sim::SCSR_IDLE);  // input ended: RDRF clear, IDLE set
    EXPECT_EQ(cpu->console.captured, "h");
}

// Copies input to output until RDRF stays clear:
//   loop: ldaa $102E; bita #$20; beq done; ldab $102F; stab $102F; bra loop
//   done: stop
constexpr const char* ECHO = "B6 10 2E 85 20 27 08 F6 10 2F F7 10 2F 20 F1 CF";

TEST(SimConsole, EchoesInputUntilItEnds) {
    auto cpu = program(ECHO, 100000);
    cpu->console.scripted = std::string("ab\0\xff", 4);
    EXPECT_EQ(sim::run(*cpu), sim::OUTCOME_STOPPED);
    EXPECT_EQ(cpu->console.captured, std::string("ab\0\xff", 4));
}

TEST(SimConsole, DataRegisterReadsZeroAtEndAndTakesBytesInOrder) {
    // ldaa $102F; ldab $102F; stop
    auto cpu = program("B6 10 2F F6 10 2F CF");
    cpu->console.scripted = "Z";
    EXPECT_EQ(sim::run(*cpu), sim::OUTCOME_STOPPED);
    EXPECT_EQ(cpu->a, 'Z');
    EXPECT_EQ(cpu->b, 0);
}

// The rest of the register block is plain memory, and a 16-bit store over
// SCSR/SCDR transmits only the SCDR byte.
TEST(SimConsole, RegisterBlockIsOtherwisePlainMemory) {
    // ldd #$4142; std $102E; std $1000; ldaa $102D; stop
    auto cpu = program("CC 41 42 FD 10 2E FD 10 00 B6 10 2D CF");
    cpu->memory[0x102D] = 0x55;
    EXPECT_EQ(sim::run(*cpu), sim::OUTCOME_STOPPED);
    EXPECT_EQ(cpu->console.captured, "B");
    EXPECT_EQ(cpu->memory[0x1000], 0x41);
    EXPECT_EQ(cpu->a, 0x55);
}

// Bit instructions on the register block through X = $1000: BRCLR waits on
// RDRF in SCSR, BSET and BCLR work on a plain register.
//   ldx #$1000; wait: brclr $2E,x,#$20,wait; ldaa $2F,x
//   bset $28,x,#$81; bclr $28,x,#$01; staa $2F,x; stop
constexpr const char* POLL = "CE 10 00 1F 2E 20 FC A6 2F 1C 28 81 1D 28 01 A7 2F CF";

TEST(SimConsole, BitInstructionsOnTheRegisterBlock) {
    auto cpu = program(POLL);
    cpu->console.scripted = "Q";
    EXPECT_EQ(sim::run(*cpu), sim::OUTCOME_STOPPED);
    EXPECT_EQ(cpu->console.captured, "Q");
    EXPECT_EQ(cpu->memory[0x1028], 0x80);
    auto idle = program(POLL, 200);  // nothing to receive: it keeps waiting
    EXPECT_EQ(sim::run(*idle), sim::OUTCOME_CYCLE_LIMIT);
    EXPECT_EQ(idle->pc, 0xC003);
    EXPECT_EQ(idle->console.captured, "");
}

// From a terminal, SCSR shows only what was already typed: status reads
// must not wait for the keyboard.
TEST(SimConsole, TerminalInputIsPolledWithoutWaiting) {
    simtest::TerminalPipe terminal;
    ASSERT_TRUE(terminal.open());
    // ldaa $102E; ldab $102F; stop
    auto cpu = program("B6 10 2E F6 10 2F CF");
    terminal.attach(cpu->console);
    EXPECT_EQ(sim::run(*cpu), sim::OUTCOME_STOPPED);
    EXPECT_EQ(cpu->a, sim::SCSR_TDRE | sim::SCSR_TC);
    EXPECT_EQ(cpu->b, 0);
    ASSERT_TRUE(terminal.type('k'));
    sim::reset(*cpu, simtest::CODE_ORIGIN);
    EXPECT_EQ(sim::run(*cpu), sim::OUTCOME_STOPPED);
    EXPECT_EQ(cpu->a, sim::SCSR_TDRE | sim::SCSR_TC | sim::SCSR_RDRF);
    EXPECT_EQ(cpu->b, 'k');
}

}  // namespace
