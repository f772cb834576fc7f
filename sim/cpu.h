// The 68HC11 processor core: registers, 64 KB of memory with the register
// block at $1000, the interrupt system, and the instruction interpreter.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/host.h"
#include "sim/registers.h"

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

inline constexpr std::size_t MEMORY_SIZE = 0x10000;

struct Watch;  // sim/watch.h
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
//
// With `character_cycles` set (nobusim --baud) the receiver is timed
// instead: the line delivers the input's bytes one character time apart,
// the first one character time after reset, into the data register whether
// the program is ready or not. A byte that finds RDRF still set is lost and
// sets OR; reading SCSR with RDRF or OR set and then SCDR clears both, as on
// the chip. SCSR reads nothing ahead; IDLE is set once the line has found
// the input's end.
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
    // The timed receiver.
    std::uint64_t character_cycles = 0;      // 0: untimed
    std::uint64_t receive_due = UINT64_MAX;  // when the line delivers its next byte
    std::uint8_t data = 0;                   // SCDR
    bool full = false;                       // RDRF
    bool overrun = false;                    // OR
    bool status_seen = false;                // SCSR was read with RDRF or OR set
};

// The E clock the simulator's timing assumes, and the bits of a character
// on the serial line (start, eight data, stop).
inline constexpr std::uint64_t E_CLOCK_HZ = 2'000'000;
inline constexpr std::uint64_t SCI_BITS_PER_CHARACTER = 10;

// The profile channel: what the program writes to REG_PROFILE_DATA goes to
// the host file `path`, created (or emptied) at the first byte of the run,
// so a run that sends nothing leaves an earlier file alone. Without a path
// the bytes collect in `captured` (tests use the string). A file that cannot
// be written is reported once the run has ended.
struct ProfileChannel {
    std::string path;
    host::Writer output;
    bool open = false;
    bool failed = false;
    std::string error;  // the host's text for the failure
    std::string captured;
};

// The timer. TCNT is not stored but follows from the cycle count: it had
// counted `origin_ticks` at cycle `origin_cycle` and counts one more every
// 2^prescale_shift cycles since (the origin moves when the prescaler does).
struct Timer {
    std::uint64_t origin_cycle = 0;
    std::uint64_t origin_ticks = 0;
    unsigned prescale_shift = 0;
    std::uint64_t ticks_applied = 0;         // compares are done up to this count
    std::uint64_t rti_due = RTI_BASE_PERIOD;  // cycle at which RTIF is set next
};

// The IRQ or XIRQ input: each request asserts the line at its cycle, and
// the line stays asserted until the interrupt is taken.
struct InterruptLine {
    std::vector<std::uint64_t> requests;  // ascending cycles
    std::size_t next = 0;                 // the first request not yet asserted
    bool asserted = false;
};

struct Peripherals {
    Timer timer;
    InterruptLine irq;
    InterruptLine xirq;
    // With RIE set, input from a terminal is looked at again at this cycle.
    std::uint64_t sci_poll_due = UINT64_MAX;
};

enum Outcome : std::uint8_t {
    OUTCOME_RUNNING,
    OUTCOME_STOPPED,         // STOP executed; pc is past it
    OUTCOME_CYCLE_LIMIT,     // cycles reached cycle_limit; pc is the next instruction
    OUTCOME_ILLEGAL_OPCODE,  // pc is the opcode's address, see illegal_opcode
    OUTCOME_WAI_MASKED,      // WAI that nothing can end (I set, no XIRQ to come); pc is the WAI
};

// Entering an interrupt takes as long as SWI: the opcode fetch that is
// thrown away, nine bytes stacked and the vector fetched.
inline constexpr unsigned INTERRUPT_ENTRY_CYCLES = 14;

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
    // The run loop hands over to service() once cycles reach this: the
    // cycle of the next timer or line event, the cycle limit, or at once
    // after anything that may change what is pending.
    std::uint64_t next_event = 0;
    bool waiting = false;  // in WAI: the registers are stacked, pc is the WAI
    // Set when the program has an illegal-opcode vector: such an opcode then
    // traps through it instead of ending the run.
    bool trap_illegal_opcodes = false;
    // The offending opcode: one byte, or prefix * 256 + opcode.
    std::uint16_t illegal_opcode = 0;
    // Entries through a vector (interrupts, SWI, traps), and of the last one
    // the cycle it began at and its vector.
    std::uint64_t interrupts = 0;
    std::uint64_t interrupt_cycle = 0;
    std::uint16_t interrupt_vector = 0;
    // With a Watch, step() and service() show it every data access first;
    // run() keeps its instructions unwatched, so a watched run goes through
    // run_monitored().
    Watch* watch = nullptr;
    Peripherals io;
    Console console;
    ProfileChannel profile_channel;
    Memory memory{};
};

// Registers to their reset state (CCR $D0, the others 0), PC at `start`;
// the timer, port A and SCI registers to theirs, the cycle count to 0.
void reset(Cpu& cpu, std::uint16_t start);

// Executes the instruction at pc (a waiting processor included: the caller
// calls service() when cycles reach next_event, as run() does).
Outcome step(Cpu& cpu);

// Brings the peripherals up to the cycle count, ends the run at the cycle
// limit, and takes the interrupt that is due, if any; a processor in WAI
// waits here for one. Returns OUTCOME_RUNNING to go on.
Outcome service(Cpu& cpu);

// Executes instructions until one ends the run or the cycle limit is reached
// (checked before each instruction and interrupt).
Outcome run(Cpu& cpu);

// The console side of the register block, as instructions see it.
// console_input_ready() tells whether a received byte waits, reading ahead
// as a status read does.
bool console_input_ready(Console& console);
std::uint8_t console_status(Console& console);
std::uint8_t console_receive(Console& console);
void console_transmit(Console& console, std::uint8_t byte);
// The timed receiver takes what the line delivered up to cycle `now`; when
// input from a terminal has no byte yet it looks again `poll_cycles` later.
void console_line_advance(Console& console, std::uint64_t now, std::uint64_t poll_cycles);

// A byte for the profile channel.
void profile_channel_send(ProfileChannel& channel, std::uint8_t byte);
// Writes out what the channel holds and closes its file; false when the
// file could not be created or written.
bool profile_channel_close(ProfileChannel& channel);

}  // namespace sim
