// Disassembly of single instructions and the instruction trace.
#pragma once

#include <cstdint>
#include <string>

#include "host/host.h"
#include "sim/cpu.h"

namespace sim {

struct Decoded {
    std::uint8_t length = 0;  // 0 for an illegal opcode
    std::string bytes;        // "18 CE 12 34"
    std::string text;         // "ldy   #$1234"
};

// Decodes the instruction at `pc` from memory without touching the SCI.
Decoded disassemble(const Memory& memory, std::uint16_t pc);

// Like run(), writing after each instruction one line with the cycle count
// so far, its address, bytes, mnemonic and operand, and the registers.
Outcome run_traced(Cpu& cpu, host::Writer& trace);

}  // namespace sim
