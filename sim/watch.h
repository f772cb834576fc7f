// Watching a run as the target board would see it: data accesses outside
// the memory map, writes to ROM (which leave it as it is), reads of RAM
// that nothing has loaded or written yet, and the stack's low-water mark.
//
// Once watch_begin() has installed it (Cpu::watch), every data access of
// the program comes here before it is made, and the monitored run loop
// calls watch_before() and watch_after() around each instruction and each
// interrupt entry. Messages go out as the run meets them, each address once
// per kind and at most WATCH_MESSAGES_PER_KIND of a kind; watch_end() says
// how many more there were and gives the stack report.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "host/host.h"
#include "sim/cpu.h"
#include "sim/memory_map.h"
#include "sim/profile.h"

namespace sim {

enum WatchKind : std::uint8_t {
    WATCH_READ_OUTSIDE,
    WATCH_WRITE_OUTSIDE,
    WATCH_WRITE_ROM,
    WATCH_READ_UNWRITTEN,
    WATCH_KIND_COUNT,
};

inline constexpr unsigned WATCH_MESSAGES_PER_KIND = 10;

// The symbol that marks the end of the variables (one past the last byte).
inline constexpr const char* WATCH_VARIABLES_END_SYMBOL = "__data_end";

// Depths count down from the top modulo 64 KB, so a stack that runs below
// $0000 and wraps to $FFxx goes on getting deeper; SP above the top (more
// pulled than pushed) is depth 0.
struct WatchStack {
    bool live = false;         // SP has left its reset value: the program has set it
    std::uint16_t reset_sp = 0;
    std::uint16_t top = 0;     // the first value the program gave SP
    std::uint16_t deepest = 0;  // the most bytes below the top since
    bool warned = false;
};

struct Watch {
    memory_map::Map map{};
    bool has_map = false;      // --map given: RAM is the map's, else all but the registers
    bool check_map = false;    // report accesses outside the map and writes to ROM
    bool check_reads = false;  // report reads of RAM nothing has written
    bool check_stack = false;  // the stack report and its warnings
    bool has_variables_end = false;
    std::uint16_t variables_end = 0;     // from the symbols
    const SymbolTable* symbols = nullptr;  // names for the addresses of variables
    host::Writer* err = nullptr;
    std::uint16_t pc = 0;  // the instruction being executed
    std::bitset<MEMORY_SIZE> written;  // loaded from the S-records or written since
    std::array<std::bitset<MEMORY_SIZE>, WATCH_KIND_COUNT> reported;
    std::array<unsigned, WATCH_KIND_COUNT> addresses{};  // distinct addresses met, per kind
    WatchStack stack;
};

// Sets up `watch` for a run of `cpu` (reset, loaded from the S-records whose
// bytes are `loaded`) and hooks it into the processor's data accesses.
// Reports S-record bytes that a checked map has no memory for.
void watch_begin(Watch& watch, Cpu& cpu, const std::bitset<MEMORY_SIZE>& loaded);

// Called before each data access; watch_write returns false for a write
// the board would lose (to ROM, or outside the map).
void watch_read(Watch& watch, const Cpu& cpu, std::uint16_t address);
bool watch_write(Watch& watch, const Cpu& cpu, std::uint16_t address);

// Before an instruction at `pc`, or an interrupt entry from it; and after
// it, for the stack.
inline void watch_before(Watch& watch, std::uint16_t pc) { watch.pc = pc; }
void watch_after(Watch& watch, const Cpu& cpu);

// The counts of messages not shown, and the stack report.
void watch_end(Watch& watch, host::Writer& err);

}  // namespace sim
