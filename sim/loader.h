// Loading Motorola S-record files into the simulator's memory.
#pragma once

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
};

// Whether the file set the vector at `address` (in $FFC0-$FFFE).
bool vector_loaded(const LoadResult& result, std::uint16_t address);

// Loads S1 records into `memory`; S0 and S5 records are checked and
// ignored, S9 ends the file. Every record's syntax, length and checksum is
// verified; blank lines are skipped. Memory before the bad record stays
// as loaded.
LoadResult load_srecords(std::string_view text, Memory& memory);

}  // namespace sim
