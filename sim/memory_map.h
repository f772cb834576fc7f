// Memory maps of the target: where RAM, the register block and ROM lie on
// the boards the toolchain knows, and a map given by addresses. nobu turns
// the chosen map into the start-up file's memory-map equates; nobusim runs
// a program with the same map and reports accesses outside it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace memory_map {

struct Range {
    std::uint16_t first;  // first address
    std::uint16_t last;   // last address, inclusive
};

struct Map {
    std::string name;           // the preset's name, or "custom"
    Range ram;                  // variables upward from ram.first, the stack downward from ram.last
    Range rom;                  // code and constants; the vectors take its last 42 bytes when it reaches $FFFF
    std::uint16_t registers;    // the 64-byte register block
    std::uint16_t stack_room;   // bytes of RAM kept for the stack: variables must end below it
    bool checked;               // nobusim reports accesses outside RAM, ROM and the registers
};

constexpr std::uint16_t REGISTER_BLOCK_SIZE = 64;
constexpr std::uint16_t VECTORS_FIRST = 0xFFD6;

// The preset of that name ("default", "e9", "a1"), or nullptr.
const Map* find_preset(std::string_view name);

// The names of the presets, for messages and --help: "default, e9, a1".
const char* preset_names();

// A preset's name, or a map by addresses:
//   "ram=0000-01FF,rom=D000-FFFF[,regs=1000][,stack=128]" (hex addresses, decimal stack)
// On failure returns false and sets `error` to a message without a program name.
bool parse_map(std::string_view text, Map& out, std::string& error);

// Which part of the map an address is in.
enum class Area { ram, rom, registers, outside };
Area area_of(const Map& map, std::uint16_t address);

}  // namespace memory_map
