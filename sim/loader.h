// Loading Motorola S-record files into the simulator's memory.
#pragma once

#include <bitset>
#include <cstdint>
#include <string_view>

#include "sim/cpu.h"

namespace sim {

struct LoadResult {
    bool ok = true;
    int bad_line = 0;               // 1-based line of the first bad record
    bool has_reset_vector = false;  // both bytes at $FFFE-$FFFF were loaded
    // Bit n: both bytes of the vector at $FFC0 + 2n were loaded.
    std::uint32_t vectors_loaded = 0;
    std::bitset<MEMORY_SIZE> loaded;  // the addresses the records gave a byte
};

// Whether the file set the vector at `address` (in $FFC0-$FFFE).
bool vector_loaded(const LoadResult& result, std::uint16_t address);

// What RAM holds at reset, before the S-records are loaded over it: zeros,
// one pattern byte, or pseudo-random bytes from a seed (the same seed gives
// the same bytes on every host).
enum class RamFill : std::uint8_t { zeros, pattern, random };

struct Fill {
    RamFill kind = RamFill::zeros;
    std::uint8_t pattern = 0;
    std::uint64_t seed = 1;
};

// Fills memory from `first` to `last` as `fill` says, leaving the register
// block alone: registers are not RAM and keep their reset state.
void fill_memory(Memory& memory, std::uint16_t first, std::uint16_t last, const Fill& fill);

// Loads S1 records into `memory`; S0 and S5 records are checked and
// ignored, S9 ends the file. Every record's syntax, length and checksum is
// verified; blank lines are skipped. Memory before the bad record stays
// as loaded.
LoadResult load_srecords(std::string_view text, Memory& memory);

}  // namespace sim
