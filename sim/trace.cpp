#include "sim/trace.h"

#include <cinttypes>
#include <cstdio>

#include "sim/opcodes.h"

namespace sim {

namespace {

std::string hex8(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "$%02X", value & 0xFF);
    return text;
}

std::string hex16(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "$%04X", value & 0xFFFF);
    return text;
}

std::string operand_text(const OpcodeInfo& info, const std::uint8_t* operand, std::uint16_t next_pc) {
    auto target = [&](std::uint8_t offset) {
        return hex16(static_cast<std::uint16_t>(next_pc + static_cast<std::int8_t>(offset)));
    };
    switch (info.mode) {
    case MODE_IMMEDIATE8: return "#" + hex8(operand[0]);
    case MODE_IMMEDIATE16: return "#" + hex16(operand[0] << 8 | operand[1]);
    case MODE_DIRECT: return hex8(operand[0]);
    case MODE_EXTENDED: return hex16(operand[0] << 8 | operand[1]);
    case MODE_INDEXED_X: return hex8(operand[0]) + ",x";
    case MODE_INDEXED_Y: return hex8(operand[0]) + ",y";
    case MODE_RELATIVE: return target(operand[0]);
    case MODE_BIT_DIRECT: return hex8(operand[0]) + ",#" + hex8(operand[1]);
    case MODE_BIT_INDEXED_X: return hex8(operand[0]) + ",x,#" + hex8(operand[1]);
    case MODE_BIT_INDEXED_Y: return hex8(operand[0]) + ",y,#" + hex8(operand[1]);
    case MODE_BRANCH_DIRECT: return hex8(operand[0]) + ",#" + hex8(operand[1]) + "," + target(operand[2]);
    case MODE_BRANCH_INDEXED_X:
        return hex8(operand[0]) + ",x,#" + hex8(operand[1]) + "," + target(operand[2]);
    case MODE_BRANCH_INDEXED_Y:
        return hex8(operand[0]) + ",y,#" + hex8(operand[1]) + "," + target(operand[2]);
    default: return "";
    }
}

}  // namespace

Decoded disassemble(const Memory& memory, std::uint16_t pc) {
    std::uint8_t window[5];
    for (unsigned i = 0; i < sizeof window; ++i) window[i] = memory[static_cast<std::uint16_t>(pc + i)];
    Page page = page_of_prefix(window[0]);
    unsigned opcode_index = page == PAGE_1 ? 0 : 1;
    const OpcodeInfo& info = OPCODE_MAP[page][window[opcode_index]];
    Decoded decoded;
    unsigned shown = info.mode == MODE_ILLEGAL ? opcode_index + 1 : info.length;
    for (unsigned i = 0; i < shown; ++i) {
        char text[4];
        std::snprintf(text, sizeof text, i ? " %02X" : "%02X", window[i]);
        decoded.bytes += text;
    }
    if (info.mode == MODE_ILLEGAL) {
        decoded.text = "???";
        return decoded;
    }
    decoded.length = info.length;
    std::string operand =
        operand_text(info, window + opcode_index + 1, static_cast<std::uint16_t>(pc + info.length));
    char text[48];
    std::snprintf(text, sizeof text, operand.empty() ? "%s" : "%-5s %s", info.mnemonic, operand.c_str());
    decoded.text = text;
    return decoded;
}

Outcome run_traced(Cpu& cpu, host::Writer& trace) {
    for (;;) {
        if (cpu.cycles >= cpu.cycle_limit) return OUTCOME_CYCLE_LIMIT;
        std::uint16_t pc = cpu.pc;
        Decoded decoded = disassemble(cpu.memory, pc);
        Outcome outcome = step(cpu);
        if (outcome == OUTCOME_ILLEGAL_OPCODE) return outcome;
        char line[160];
        std::snprintf(line, sizeof line,
                      "%10" PRIu64 "  %04X  %-14s  %-22s  A=%02X B=%02X X=%04X Y=%04X SP=%04X CCR=%02X\n",
                      cpu.cycles, pc, decoded.bytes.c_str(), decoded.text.c_str(), cpu.a, cpu.b, cpu.x,
                      cpu.y, cpu.sp, cpu.ccr);
        host::put(trace, line);
        if (outcome != OUTCOME_RUNNING) return outcome;
    }
}

}  // namespace sim
