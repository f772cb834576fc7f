/*
 * Turns the text of a memory map option into a Map, and tells which part of a Map an address lies
 * in. parse_map first tries the text as a preset's name; otherwise it reads key=value items into a
 * local Map, has check_map look for contradictions and then hands the result to the caller.
 * Presets skip check_map, so a new entry in PRESETS must keep its rules by itself.
 */
#include "memory_map.h"

#include <charconv>

namespace memory_map {
namespace {

// default: expanded mode on nobusim's 64 KB, as crt.s has always laid it out
// (RAM from $1040, code from $4000). It is not checked: a program may use
// any address, as on a board with memory everywhere.
// e9: MC68HC11E9 in single-chip mode: 512 bytes of RAM, 12 KB of ROM.
// a1: MC68HC11A1: 256 bytes of internal RAM; the code in an external
// 8 KB ROM at the top of the address space.
const Map PRESETS[] = {
    {"default", {0x1040, 0x3FFF}, {0x4000, 0xFFFF}, 0x1000, 1024, false},
    {"e9", {0x0000, 0x01FF}, {0xD000, 0xFFFF}, 0x1000, 128, true},
    {"a1", {0x0000, 0x00FF}, {0xE000, 0xFFFF}, 0x1000, 64, true},
};

// Digits alone: from_chars stops at the x of "0x10", and the test of `end` then refuses the text.
// Four digits at most keep the value within 16 bits.
bool parse_hex(std::string_view text, std::uint16_t& value) {
    if (text.empty() || text.size() > 4) return false;
    unsigned parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed, 16);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    value = static_cast<std::uint16_t>(parsed);
    return true;
}

bool parse_range(std::string_view text, Range& range) {
    auto dash = text.find('-');
    if (dash == std::string_view::npos) return false;
    return parse_hex(text.substr(0, dash), range.first) && parse_hex(text.substr(dash + 1), range.last) &&
           range.first <= range.last;
}

bool parse_decimal(std::string_view text, std::uint16_t& value) {
    unsigned parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed, 10);
    // The bound matters for values that fit an unsigned but not 16 bits: 65535 passes, 65536 does
    // not.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || parsed > 0xFFFF) return false;
    value = static_cast<std::uint16_t>(parsed);
    return true;
}

// Both ends are inclusive, so 0000-01FF and 0200-02FF touch without overlapping.
bool overlaps(Range a, Range b) { return a.first <= b.last && b.first <= a.last; }

bool check_map(const Map& map, std::string& error) {
    // The last address wraps for a base near the top ($FFF0 + 63 gives $002F), so `registers` is
    // used only after the next test has passed. The highest base that fits is $FFC0.
    Range registers{map.registers, static_cast<std::uint16_t>(map.registers + REGISTER_BLOCK_SIZE - 1)};
    if (map.registers > 0x10000 - REGISTER_BLOCK_SIZE) {
        error = "the register block does not fit below $10000";
    } else if (overlaps(map.ram, map.rom)) {
        error = "RAM and ROM overlap";
    } else if (overlaps(map.ram, registers) || overlaps(map.rom, registers)) {
        error = "RAM or ROM overlaps the register block";
    } else if (map.stack_room >= map.ram.last - map.ram.first + 1) {
        error = "the stack room takes all of RAM";
    } else {
        return true;
    }
    return false;
}

}  // namespace

// The pointer is to the static table and stays valid; names match exactly, including case.
const Map* find_preset(std::string_view name) {
    for (const Map& map : PRESETS)
        if (map.name == name) return &map;
    return nullptr;
}

const char* preset_names() { return "default, e9, a1"; }

bool parse_map(std::string_view text, Map& out, std::string& error) {
    if (const Map* preset = find_preset(text)) {
        out = *preset;
        return true;
    }
    if (text.find('=') == std::string_view::npos) {
        error = "unknown memory map \"" + std::string(text) + "\" (presets: " + preset_names() +
                "; or ram=FIRST-LAST,rom=FIRST-LAST[,regs=ADDR][,stack=BYTES])";
        return false;
    }
    // The values an item may leave out: registers at $1000 and 128 bytes of stack.
    Map map{"custom", {0, 0}, {0, 0}, 0x1000, 128, true};
    bool has_ram = false;
    bool has_rom = false;
    while (!text.empty()) {
        auto comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        auto equals = item.find('=');
        std::string_view key = item.substr(0, equals);
        // An item without "=" gets an empty value, which each of the parsers below refuses.
        std::string_view value = equals == std::string_view::npos ? std::string_view() : item.substr(equals + 1);
        bool good = false;
        if (key == "ram") {
            good = has_ram = parse_range(value, map.ram);
        } else if (key == "rom") {
            good = has_rom = parse_range(value, map.rom);
        } else if (key == "regs") {
            good = parse_hex(value, map.registers);
        } else if (key == "stack") {
            good = parse_decimal(value, map.stack_room);
        }
        if (!good) {
            error = "bad memory map item \"" + std::string(item) + "\"";
            return false;
        }
    }
    if (!has_ram || !has_rom) {
        error = "a memory map by addresses needs ram=FIRST-LAST and rom=FIRST-LAST";
        return false;
    }
    if (!check_map(map, error)) return false;
    // `out` is untouched until here, so a failed parse leaves the caller's map as it was.
    out = map;
    return true;
}

// With e9, $01FF is RAM, $0200 outside, $103F a register and $1040 outside again.
Area area_of(const Map& map, std::uint16_t address) {
    if (address >= map.ram.first && address <= map.ram.last) return Area::ram;
    if (address >= map.rom.first && address <= map.rom.last) return Area::rom;
    if (address >= map.registers && address - map.registers < REGISTER_BLOCK_SIZE) return Area::registers;
    return Area::outside;
}

}  // namespace memory_map
