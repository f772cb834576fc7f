// The nobusim program: command line, loading, running and the reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/loader.h"
#include "sim/memory_map.h"

namespace sim {

inline constexpr std::uint64_t SIM_DEFAULT_MAX_CYCLES = 10'000'000'000ULL;

// Exit statuses besides the program's own (the value of B at STOP).
inline constexpr int SIM_STATUS_USAGE = 2;
inline constexpr int SIM_STATUS_CYCLE_LIMIT = 124;
inline constexpr int SIM_STATUS_ILLEGAL_OPCODE = 125;
inline constexpr int SIM_STATUS_WAI_MASKED = 126;

// The fastest line --baud takes: one character per E cycle.
inline constexpr std::uint64_t SIM_MAX_BAUD = 20'000'000;

// Where the bytes of the profile channel ($1037) go, in the current
// directory.
inline constexpr const char* SIM_PROFILE_FILE = "prof.out";

// Input files longer than this are refused unread: an S-record file that
// fills all 64 KB with one byte per record is well under 1 MB.
inline constexpr std::size_t SIM_MAX_SRECORD_FILE = 4u << 20;
inline constexpr std::size_t SIM_MAX_SYMBOL_FILE = 16u << 20;

struct DumpRange {
    std::uint16_t from;
    std::uint16_t to;
};

struct Options {
    std::string file;
    bool regs = false;
    bool cycles = false;
    bool trace = false;
    bool has_start = false;
    std::uint16_t start = 0;
    std::uint64_t max_cycles = SIM_DEFAULT_MAX_CYCLES;
    std::vector<DumpRange> dumps;
    std::vector<std::uint64_t> irq_cycles;   // --irq, in the order given
    std::vector<std::uint64_t> xirq_cycles;  // --xirq
    std::string symbols;                     // --symbols file, "" if none
    bool profile = false;
    Fill ram_fill;                           // --fill-ram, --seed
    bool has_seed = false;
    bool has_map = false;                    // --map, which also turns on the two below
    memory_map::Map map{};
    bool stack_report = false;               // --stack-report
    bool check_reads = false;                // --check-reads
    std::uint64_t baud = 0;                  // --baud, 0: untimed
    bool help = false;
    bool version = false;
};

// Parses the arguments after the program name; on failure returns false
// with the message (without the "nobusim: " prefix) in `error`.
bool parse_options(const std::vector<std::string>& arguments, Options& options, std::string& error);

// Runs the whole program and returns its exit status.
int nobusim_main(int argc, char** argv);

}  // namespace sim
