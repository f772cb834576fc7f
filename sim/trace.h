// Disassembly of single instructions and the instruction trace.
#pragma once

#include <cstdint>
#include <string>

#include "host/host.h"
#include "sim/cpu.h"
#include "sim/profile.h"

namespace sim {

struct Decoded {
    std::uint8_t length = 0;  // 0 for an illegal opcode
    std::string bytes;        // "18 CE 12 34"
    std::string text;         // "ldy   #$1234"
};

// Decodes the instruction at `pc` from memory without touching the SCI.
Decoded disassemble(const Memory& memory, std::uint16_t pc);

// Like run(), watched instruction by instruction. With `trace`, writes after
// each instruction one line with the cycle count so far, its address,
// bytes, mnemonic and operand, and the registers, and a line for each
// interrupt taken; with `profile`, counts where the cycles go (between
// profile_begin and profile_end, which the caller makes); with a Watch
// installed (cpu.watch), tells it of each instruction and interrupt entry.
Outcome run_monitored(Cpu& cpu, host::Writer* trace, Profile* profile);

inline Outcome run_traced(Cpu& cpu, host::Writer& trace) { return run_monitored(cpu, &trace, nullptr); }

}  // namespace sim
