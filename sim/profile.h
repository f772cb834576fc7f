// Where a run's cycles go: per function, with self and total cycles and
// entries, and per source-line label (the compiler's module.N labels).
//
// A function is code entered by JSR or BSR, an interrupt handler (SWI and
// traps included), or the code run from reset. Its self cycles are those of
// its own instructions (and of WAI's wait); its total adds what it called,
// counted once through recursion. Calls and returns are followed through the
// stack pointer: a return (RTS, RTI, or a JMP through X or Y, which leaves
// a routine that has pulled its return address itself) ends every frame
// whose return address lies below the stack pointer, so code that leaves a
// routine otherwise is accounted for at the next one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "sim/cpu.h"

namespace sim {

struct Symbol {
    std::string name;
    std::uint16_t value = 0;
};
using SymbolTable = std::vector<Symbol>;

// Reads the assembler's symbol-table printout ("name value" lines after a
// form feed; the cross-reference form is read too). False on a line that is
// neither, with its 1-based number in `bad_line`.
bool parse_symbol_table(std::string_view text, SymbolTable& symbols, int& bad_line);

struct ProfileFunction {
    std::uint16_t address = 0;
    std::uint64_t self = 0;
    std::uint64_t total = 0;
    std::uint64_t calls = 0;
    unsigned active = 0;  // frames of it on the call stack
};

struct ProfileFrame {
    std::uint32_t function = 0;
    std::uint16_t return_sp = 0;  // the stack pointer once it has returned
    std::uint64_t entry_cycle = 0;
};

struct Profile {
    std::vector<std::uint64_t> address_cycles = std::vector<std::uint64_t>(MEMORY_SIZE);
    std::vector<std::int32_t> function_at = std::vector<std::int32_t>(MEMORY_SIZE, -1);
    std::vector<ProfileFunction> functions;
    std::vector<ProfileFrame> frames;
};

// What an instruction does to the call stack.
enum CallKind : std::uint8_t { CALL_NONE, CALL_SUBROUTINE, CALL_RETURN };
CallKind call_kind(const Memory& memory, std::uint16_t pc);

// The code at pc entered once, at the run's start.
void profile_begin(Profile& profile, const Cpu& cpu);
// After step() ran the instruction at `pc`, or service() ran at `pc`;
// `cycles` and `entries` are the processor's counts from before.
void profile_instruction(Profile& profile, const Cpu& cpu, std::uint16_t pc, CallKind kind, std::uint64_t cycles,
                         std::uint64_t entries);
void profile_service(Profile& profile, const Cpu& cpu, std::uint16_t pc, std::uint64_t cycles, std::uint64_t entries);
// Ends the frames still open at the run's end.
void profile_end(Profile& profile, const Cpu& cpu);

// The two tables, highest first, each under a line starting with "#".
void write_profile(const Profile& profile, const SymbolTable& symbols, host::Writer& out);

}  // namespace sim
