/*
 * Turns single instructions into text and runs the processor with tracing, profiling and watching
 * attached. Each turn of the monitored loop handles either a due event or one instruction: it
 * saves the state from before, lets the processor act, then passes the results to whichever
 * observers are present. An instruction is decoded ahead of its step but printed after it, so a
 * trace line pairs the bytes as they stood before execution with the registers they left behind.
 */
#include "sim/trace.h"

#include <cinttypes>
#include <cstdio>

#include "sim/opcodes.h"
#include "sim/watch.h"

namespace sim {

namespace {

// Writes the operand field of an instruction into `out` ("" if none).
void operand_text(char* out, std::size_t size, const OpcodeInfo& info, const std::uint8_t* operand,
                  std::uint16_t next_pc) {
    // The offset is signed and counts from the next instruction: with next_pc $1002 and offset $FE
    // (-2) the target is $1000. Branches on bits carry an address and a mask first, so their
    // offset is the third operand byte; the test relies on those modes being numbered from
    // MODE_BRANCH_DIRECT up. Other modes compute a target too, but do not print it.
    unsigned target = static_cast<std::uint16_t>(next_pc + static_cast<std::int8_t>(operand[info.mode >= MODE_BRANCH_DIRECT ? 2 : 0]));
    unsigned word = operand[0] << 8 | operand[1];
    switch (info.mode) {
    case MODE_IMMEDIATE8: std::snprintf(out, size, "#$%02X", operand[0]); break;
    case MODE_IMMEDIATE16: std::snprintf(out, size, "#$%04X", word); break;
    case MODE_DIRECT: std::snprintf(out, size, "$%02X", operand[0]); break;
    case MODE_EXTENDED: std::snprintf(out, size, "$%04X", word); break;
    case MODE_INDEXED_X: std::snprintf(out, size, "$%02X,x", operand[0]); break;
    case MODE_INDEXED_Y: std::snprintf(out, size, "$%02X,y", operand[0]); break;
    case MODE_RELATIVE: std::snprintf(out, size, "$%04X", target); break;
    case MODE_BIT_DIRECT: std::snprintf(out, size, "$%02X,#$%02X", operand[0], operand[1]); break;
    case MODE_BIT_INDEXED_X: std::snprintf(out, size, "$%02X,x,#$%02X", operand[0], operand[1]); break;
    case MODE_BIT_INDEXED_Y: std::snprintf(out, size, "$%02X,y,#$%02X", operand[0], operand[1]); break;
    case MODE_BRANCH_DIRECT:
        std::snprintf(out, size, "$%02X,#$%02X,$%04X", operand[0], operand[1], target);
        break;
    case MODE_BRANCH_INDEXED_X:
        std::snprintf(out, size, "$%02X,x,#$%02X,$%04X", operand[0], operand[1], target);
        break;
    case MODE_BRANCH_INDEXED_Y:
        std::snprintf(out, size, "$%02X,y,#$%02X,$%04X", operand[0], operand[1], target);
        break;
    default: out[0] = 0; break;
    }
}

void write_instruction(const Cpu& cpu, std::uint16_t pc, const Decoded& decoded, host::Writer& trace) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "%10" PRIu64 "  %04X  %-14s  %-22s  A=%02X B=%02X X=%04X Y=%04X SP=%04X CCR=%02X\n", cpu.cycles, pc,
                  decoded.bytes.c_str(), decoded.text.c_str(), cpu.a, cpu.b, cpu.x, cpu.y, cpu.sp, cpu.ccr);
    host::put(trace, line);
}

// The cycle count after the entry, the source and its vector, the handler.
void write_interrupt(const Cpu& cpu, host::Writer& trace) {
    // Stays "?" when no entry of SOURCES has this vector.
    const char* name = "?";
    for (const SourceInfo& source : SOURCES)
        if (source.vector == cpu.interrupt_vector) name = source.name;
    char line[120];
    std::snprintf(line, sizeof line, "%10" PRIu64 "  ----  interrupt %-4s via $%04X to $%04X  SP=%04X CCR=%02X\n",
                  cpu.cycles, name, cpu.interrupt_vector, cpu.pc, cpu.sp, cpu.ccr);
    host::put(trace, line);
}

}  // namespace

Decoded disassemble(const Memory& memory, std::uint16_t pc) {
    // Room for a prefix, an opcode and the three operand bytes operand_text may read. Addresses
    // wrap, so for pc $FFFF the second byte comes from $0000.
    std::uint8_t window[5];
    for (unsigned i = 0; i < sizeof window; ++i) window[i] = memory[static_cast<std::uint16_t>(pc + i)];
    Page page = page_of_prefix(window[0]);
    unsigned opcode_index = page == PAGE_1 ? 0 : 1;
    const OpcodeInfo& info = OPCODE_MAP[page][window[opcode_index]];
    Decoded decoded;
    // An illegal opcode shows just its prefix, if there is one, and the opcode byte; its length
    // stays 0.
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
    // The length counts the prefix: "18 CE 12 34" has length 4, its operand starts at window + 2
    // and the next instruction is at pc + 4.
    decoded.length = info.length;
    char operand[32];
    operand_text(operand, sizeof operand, info, window + opcode_index + 1,
                 static_cast<std::uint16_t>(pc + info.length));
    char text[48];
    if (operand[0]) {
        std::snprintf(text, sizeof text, "%-5s %s", info.mnemonic, operand);
    } else {
        std::snprintf(text, sizeof text, "%s", info.mnemonic);
    }
    decoded.text = text;
    return decoded;
}

Outcome run_monitored(Cpu& cpu, host::Writer* trace, Profile* profile) {
    Watch* watch = cpu.watch;
    for (;;) {
        std::uint16_t pc = cpu.pc;
        std::uint64_t cycles = cpu.cycles, entries = cpu.interrupts;
        if (watch) watch_before(*watch, pc);
        // A due event goes before the next instruction. The loop then starts over, because an
        // interrupt entry moves pc to the handler.
        if (cpu.cycles >= cpu.next_event) {
            Outcome outcome = service(cpu);
            if (watch) watch_after(*watch, cpu);
            // Servicing an event need not enter an interrupt; only a changed entry count earns a
            // trace line.
            if (trace && cpu.interrupts != entries) write_interrupt(cpu, *trace);
            if (profile) profile_service(*profile, cpu, pc, cycles, entries);
            if (outcome != OUTCOME_RUNNING) return outcome;
            continue;
        }
        Decoded decoded;
        // Decoding must come before step(), which may overwrite the instruction's own bytes.
        if (trace) decoded = disassemble(cpu.memory, pc);
        CallKind kind = profile ? call_kind(cpu.memory, pc) : CALL_NONE;
        Outcome outcome = step(cpu);
        if (watch) watch_after(*watch, cpu);
        // An illegal opcode ends the run without a trace line or a profile entry. Other final
        // outcomes are recorded first and returned below.
        if (outcome == OUTCOME_ILLEGAL_OPCODE) return outcome;
        if (trace) write_instruction(cpu, pc, decoded, *trace);
        if (profile) profile_instruction(*profile, cpu, pc, kind, cycles, entries);
        if (outcome != OUTCOME_RUNNING) return outcome;
    }
}

}  // namespace sim
