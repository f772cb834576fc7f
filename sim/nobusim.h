// The nobusim program: command line, loading, running and the reports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

inline constexpr std::uint64_t SIM_DEFAULT_MAX_CYCLES = 10'000'000'000ULL;

// Exit statuses besides the program's own (the value of B at STOP).
inline constexpr int SIM_STATUS_USAGE = 2;
inline constexpr int SIM_STATUS_CYCLE_LIMIT = 124;
inline constexpr int SIM_STATUS_ILLEGAL_OPCODE = 125;
inline constexpr int SIM_STATUS_WAI_MASKED = 126;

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
    bool help = false;
};

// Parses the arguments after the program name; on failure returns false
// with the message (without the "nobusim: " prefix) in `error`.
bool parse_options(const std::vector<std::string>& arguments, Options& options, std::string& error);

// Runs the whole program and returns its exit status.
int nobusim_main(int argc, char** argv);

}  // namespace sim
