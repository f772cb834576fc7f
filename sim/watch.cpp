#include "sim/watch.h"

#include <cstdio>
#include <string>

namespace sim {

namespace {

using memory_map::Area;

// What each kind of message says after the address.
constexpr std::array<const char*, WATCH_KIND_COUNT> KIND_TEXT = {
    "outside the memory map",
    "outside the memory map (lost)",
    "in ROM (ignored)",
    "before anything was written to it",
};

// For the count of messages not shown.
constexpr std::array<const char*, WATCH_KIND_COUNT> KIND_SUMMARY = {
    "read outside the memory map",
    "written outside the memory map",
    "of ROM written",
    "read before anything was written to them",
};

bool is_read(WatchKind kind) { return kind == WATCH_READ_OUTSIDE || kind == WATCH_READ_UNWRITTEN; }

std::string hex_address(std::uint16_t address) {
    char text[8];
    std::snprintf(text, sizeof text, "$%04X", address);
    return text;
}

void put_line(host::Writer& err, const std::string& text) {
    host::put(err, "nobusim: ");
    host::put(err, text);
    host::put(err, "\n");
}

bool in_register_block(std::uint16_t address) { return (address & REGISTER_MASK) == REGISTER_BASE; }

// The bytes whose reads are checked against what was written: the map's
// RAM, or without a map every address but the register block.
bool tracked(const Watch& watch, std::uint16_t address) {
    if (watch.has_map) return memory_map::area_of(watch.map, address) == Area::ram;
    return !in_register_block(address);
}

// How many bytes below the stack's top SP = `sp` is: the bytes the stack
// then holds, from sp + 1 up to the top.
std::uint16_t stack_depth(const WatchStack& stack, std::uint16_t sp) {
    auto depth = static_cast<std::uint16_t>(stack.top - sp);
    return depth < 0x8000 ? depth : 0;
}

// The lowest SP, which may have wrapped past $0000.
std::uint16_t lowest_sp(const WatchStack& stack) { return static_cast<std::uint16_t>(stack.top - stack.deepest); }

// What a read before any write went to: a byte of the stack in use, or the
// nearest symbol at or below the address among the variables (of several at
// one address a C name, _name, wins over an equate): "$0042 (_count+1)".
std::string describe_read(const Watch& watch, std::uint16_t address, std::uint16_t sp) {
    std::string text = hex_address(address);
    const WatchStack& stack = watch.stack;
    if (stack.live && stack_depth(stack, address) < stack_depth(stack, sp))
        return text + " (stack, SP+" + std::to_string(static_cast<std::uint16_t>(address - sp)) + ")";
    if (!watch.symbols || (watch.has_variables_end && address >= watch.variables_end)) return text;
    const Symbol* best = nullptr;
    for (const Symbol& symbol : *watch.symbols) {
        if (symbol.value > address || !tracked(watch, symbol.value)) continue;
        bool nearer = !best || symbol.value > best->value;
        bool c_name_at_same = best && symbol.value == best->value && symbol.name.starts_with('_') &&
                              !best->name.starts_with('_');
        if (nearer || c_name_at_same) best = &symbol;
    }
    if (!best) return text;
    text += " (" + best->name;
    if (address != best->value) text += "+" + std::to_string(address - best->value);
    return text + ")";
}

void report(Watch& watch, const Cpu& cpu, WatchKind kind, std::uint16_t address) {
    if (watch.reported[kind].test(address)) return;
    watch.reported[kind].set(address);
    if (++watch.addresses[kind] > WATCH_MESSAGES_PER_KIND || !watch.err) return;
    std::string where = kind == WATCH_READ_UNWRITTEN ? describe_read(watch, address, cpu.sp) : hex_address(address);
    put_line(*watch.err, std::string(is_read(kind) ? "read of " : "write to ") + where + " " + KIND_TEXT[kind] +
                             ", by the instruction at " + hex_address(watch.pc));
}

// S-record bytes where a checked map has nothing: the board has no memory
// for them, so the program as built cannot work there.
void report_loaded_outside(const Watch& watch, const std::bitset<MEMORY_SIZE>& loaded) {
    unsigned count = 0;
    std::uint16_t first = 0;
    for (unsigned address = 0; address < MEMORY_SIZE; ++address) {
        auto at = static_cast<std::uint16_t>(address);
        if (!loaded.test(address) || memory_map::area_of(watch.map, at) != Area::outside) continue;
        if (count++ == 0) first = at;
    }
    if (count == 0 || !watch.err) return;
    put_line(*watch.err, "the S-records load " + std::to_string(count) + " byte" + (count == 1 ? "" : "s") +
                             " outside the memory map, the first at " + hex_address(first));
}

// The stack holds SP+1 up to its top; it has run into the variables once
// it holds a byte below their end (when it starts above them), or, with no
// end known, once it is deeper than the map's stack room.
void check_stack_depth(Watch& watch) {
    WatchStack& stack = watch.stack;
    if (stack.warned || !watch.err) return;
    std::string text;
    if (watch.has_variables_end) {
        int lowest_byte = stack.top - stack.deepest + 1;
        if (stack.top < watch.variables_end || lowest_byte >= watch.variables_end) return;
        text = "the stack runs into the variables (SP " + hex_address(lowest_sp(stack)) + ", " +
               WATCH_VARIABLES_END_SYMBOL + " " + hex_address(watch.variables_end) + ")";
    } else {
        if (stack.deepest <= watch.map.stack_room) return;
        text = "the stack grows past its room of " + std::to_string(watch.map.stack_room) + " bytes (SP " +
               hex_address(lowest_sp(stack)) + ")";
    }
    stack.warned = true;
    put_line(*watch.err, text + ", by the instruction at " + hex_address(watch.pc));
}

}  // namespace

void watch_begin(Watch& watch, Cpu& cpu, const std::bitset<MEMORY_SIZE>& loaded) {
    watch.written = loaded;
    for (auto& kind : watch.reported) kind.reset();
    watch.addresses = {};
    watch.stack = WatchStack{};
    watch.stack.reset_sp = cpu.sp;
    watch.pc = cpu.pc;
    if (watch.check_map) report_loaded_outside(watch, loaded);
    cpu.watch = &watch;
}

void watch_read(Watch& watch, const Cpu& cpu, std::uint16_t address) {
    if (watch.check_map && memory_map::area_of(watch.map, address) == Area::outside) {
        report(watch, cpu, WATCH_READ_OUTSIDE, address);
        return;
    }
    if (watch.check_reads && !watch.written.test(address) && tracked(watch, address))
        report(watch, cpu, WATCH_READ_UNWRITTEN, address);
}

bool watch_write(Watch& watch, const Cpu& cpu, std::uint16_t address) {
    if (watch.check_map) {
        Area area = memory_map::area_of(watch.map, address);
        if (area == Area::outside || area == Area::rom) {
            report(watch, cpu, area == Area::rom ? WATCH_WRITE_ROM : WATCH_WRITE_OUTSIDE, address);
            return false;
        }
    }
    watch.written.set(address);
    return true;
}

// The stack is followed whatever is checked: reads name its bytes.
void watch_after(Watch& watch, const Cpu& cpu) {
    WatchStack& stack = watch.stack;
    if (!stack.live) {
        if (cpu.sp == stack.reset_sp) return;
        stack.live = true;
        stack.top = cpu.sp;
    }
    std::uint16_t depth = stack_depth(stack, cpu.sp);
    if (depth > stack.deepest) {
        stack.deepest = depth;
        if (watch.check_stack) check_stack_depth(watch);
    }
}

void watch_end(Watch& watch, host::Writer& err) {
    for (unsigned kind = 0; kind < WATCH_KIND_COUNT; ++kind) {
        if (watch.addresses[kind] <= WATCH_MESSAGES_PER_KIND) continue;
        put_line(err, std::to_string(watch.addresses[kind] - WATCH_MESSAGES_PER_KIND) + " more addresses " +
                          KIND_SUMMARY[kind] + " not shown");
    }
    if (!watch.check_stack) return;
    const WatchStack& stack = watch.stack;
    if (!stack.live) {
        put_line(err, "stack: SP never set");
        return;
    }
    std::string wrapped = stack.deepest > stack.top ? ", wrapped past $0000" : "";
    put_line(err, "stack: " + std::to_string(stack.deepest) + " bytes used, lowest SP " +
                      hex_address(lowest_sp(stack)) + wrapped + " (top " + hex_address(stack.top) + ", room " +
                      std::to_string(watch.map.stack_room) + " bytes)");
}

}  // namespace sim
