// The 68HC11 processor core: registers, 64 KB of memory with the SCI
// console in the register block, and the instruction interpreter.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/host.h"

namespace sim {

// Condition code register bits.
inline constexpr std::uint8_t CC_S = 0x80;  // STOP disable
inline constexpr std::uint8_t CC_X = 0x40;  // XIRQ mask
inline constexpr std::uint8_t CC_H = 0x20;  // half carry
inline constexpr std::uint8_t CC_I = 0x10;  // interrupt mask
inline constexpr std::uint8_t CC_N = 0x08;
inline constexpr std::uint8_t CC_Z = 0x04;
inline constexpr std::uint8_t CC_V = 0x02;
inline constexpr std::uint8_t CC_C = 0x01;

inline constexpr std::uint8_t CPU_RESET_CCR = CC_S | CC_X | CC_I;

// Serial communications interface registers and status bits.
inline constexpr std::uint16_t SCI_SCSR = 0x102E;
inline constexpr std::uint16_t SCI_SCDR = 0x102F;
inline constexpr std::uint8_t SCSR_TDRE = 0x80;
inline constexpr std::uint8_t SCSR_TC = 0x40;
inline constexpr std::uint8_t SCSR_RDRF = 0x20;
// Set for good once the console input has ended, so a program can tell the
// end of input from a byte not yet arrived.
inline constexpr std::uint8_t SCSR_IDLE = 0x10;

inline constexpr std::uint16_t VECTOR_SWI = 0xFFF6;
inline constexpr std::uint16_t VECTOR_RESET = 0xFFFE;

inline constexpr std::size_t MEMORY_SIZE = 0x10000;
using Memory = std::array<std::uint8_t, MEMORY_SIZE>;

// The SCI seen as the console. Bytes the program transmits go to `output`,
// or collect in `captured` when there is none; received bytes come from
// `input`, or from `scripted` when there is none (tests use the strings).
//
// Whether input has a byte is only known by reading it, so polling SCSR
// with nothing received yet reads ahead one byte. From a file or a pipe
// that read waits for the byte or the end of input, which keeps runs
// repeatable; from a terminal (`wait_for_input` false) it only takes a
// byte already typed, so a program that merely prints never waits for the
// keyboard. At end of input RDRF stays clear and IDLE set for good.
struct Console {
    host::Writer* output = nullptr;
    bool flush_lines = false;  // flush `output` after each newline
    std::string captured;
    host::Reader* input = nullptr;
    bool wait_for_input = true;
    std::string scripted;
    std::size_t scripted_pos = 0;
    int pending = -1;          // received byte not yet read from SCDR
    bool input_ended = false;
};

enum Outcome : std::uint8_t {
    OUTCOME_RUNNING,
    OUTCOME_STOPPED,         // STOP executed; pc is past it
    OUTCOME_CYCLE_LIMIT,     // cycles reached cycle_limit; pc is the next instruction
    OUTCOME_ILLEGAL_OPCODE,  // pc is the opcode's address, see illegal_opcode
    OUTCOME_WAI_MASKED,      // WAI with I set: nothing can wake it; pc is the WAI
};

struct Cpu {
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint16_t sp = 0;
    std::uint16_t pc = 0;
    std::uint8_t ccr = CPU_RESET_CCR;
    std::uint64_t cycles = 0;
    std::uint64_t instructions = 0;
    std::uint64_t cycle_limit = UINT64_MAX;
    // The offending opcode: one byte, or prefix * 256 + opcode.
    std::uint16_t illegal_opcode = 0;
    Console console;
    Memory memory{};
};

// Registers to their reset state (CCR $D0, the others 0), PC at `start`.
void reset(Cpu& cpu, std::uint16_t start);

// Executes one instruction.
Outcome step(Cpu& cpu);

// Executes instructions until one ends the run or the cycle limit is reached
// (checked before each instruction).
Outcome run(Cpu& cpu);

// The console side of the register block, as instructions see it.
std::uint8_t console_status(Console& console);
std::uint8_t console_receive(Console& console);
void console_transmit(Console& console, std::uint8_t byte);

}  // namespace sim
