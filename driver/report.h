// The cost report of `nobu --size`: ROM and RAM used against the memory
// map, from the assembler's section summary, and the deepest stack use
// along the call graph, from the frame lines the compiler writes after each
// function (and crt.s carries for its own routines):
//
//   *@frame NAME BYTES [interrupt] calls CALLEE1 CALLEE2 ...
//
// BYTES is what the function itself ever has on the stack below its return
// address; a callee "*" is a call through a pointer. A call costs 2 bytes
// of return address, an interrupt's entry the 9 bytes the CPU stacks.
//
// The parsing, the graph and the formatting are free functions over plain
// records, so they are tested without running anything; report.cpp's
// `size_report` reads the files of one build and prints.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "sim/memory_map.h"

namespace nobu::report {

inline constexpr int RETURN_ADDRESS_BYTES = 2;
inline constexpr int INTERRUPT_ENTRY_BYTES = 9;
// The start-up code's entry, reached from the reset vector with nothing
// on the stack; without its frame line, main is the root, called once.
inline constexpr std::string_view START_NAME = "__start";
inline constexpr std::string_view MAIN_NAME = "_main";

struct Frame {
    std::string name;
    int bytes = 0;
    bool interrupt = false;
    bool through_pointer = false;      // a callee "*"
    std::vector<std::string> callees;  // the named ones, each once
    bool library = false;              // from the start-up or run-time files
    bool xirq = false;                 // the XIRQ vector's handler
};

// What one line of assembly is to the report.
enum class LineKind { other, frame, malformed };
// A line that begins with "*@frame" is a frame line; one that does not
// follow the format is malformed, with the reason in `error`.
LineKind parse_frame_line(std::string_view line, Frame& frame, std::string& error);

// What the report reads from the assembly files of a build.
struct FrameSet {
    std::vector<Frame> frames;
    // The names the equate "__vector_xirq equ NAME" gives: XIRQ is not
    // masked by a maskable handler, so it can come on top of one.
    std::vector<std::string> xirq_handlers;
    std::vector<std::string> problems;  // "FILE:LINE: REASON" for each malformed frame line
};
void read_frames(std::string_view text, std::string_view file, bool library, FrameSet& set);

// One line of the assembler's summary:
//   section N first $XXXX end $YYYY bytes B [load $ZZZZ]
// `end` is one past the last address (up to $10000).
struct Section {
    int number = 0;
    std::uint32_t first = 0;
    std::uint32_t end = 0;
    std::uint32_t bytes = 0;
    bool loaded = false;
    std::uint32_t load = 0;
};
bool parse_section_line(std::string_view line, Section& section);

// ROM and RAM used against the map. A section counts where its addresses
// lie; a section loaded into ROM (its bytes are copied to RAM at start-up)
// counts in both, unless its image lies inside the range of a ROM section
// that already reserves it. What lies in neither is `elsewhere`.
struct MemoryUse {
    std::uint32_t rom = 0;
    std::uint32_t ram = 0;
    std::uint32_t elsewhere = 0;
    std::uint32_t variables_end = 0;  // one past the last variable in RAM; ram.first if none
};
MemoryUse measure_memory(const std::vector<Section>& sections, const memory_map::Map& map);

// One function's place in the call graph. `deepest` is the most the call
// has on the stack below its return address (below the stacked registers
// for a handler): its frame, then the deepest callee and its return
// address, and so on down. `unknown` names what can make it deeper still.
struct FunctionCost {
    std::string name;
    int frame = 0;
    std::int64_t deepest = 0;  // wide: frames of up to $FFFF bytes along long chains
    bool interrupt = false;
    std::vector<std::string> path;     // the function, then the callees of the deepest path
    std::vector<std::string> unknown;  // "recursion in _f", "call through pointer in _g", ...
};

struct StackUse {
    bool known_root = false;  // a frame line for the start-up or main
    std::string root;
    std::int64_t root_depth = 0;  // the root's deepest, with main's return address when main is the root
    std::string handler;      // the deepest maskable interrupt handler, empty if none
    std::int64_t handler_depth = 0;  // with its 9 bytes of entry
    std::string xirq;         // the XIRQ handler, which can come on top of that, empty if none
    std::int64_t xirq_depth = 0;
    std::int64_t total = 0;  // root_depth + handler_depth + xirq_depth
    std::vector<std::string> unknown;
    std::vector<FunctionCost> functions;  // those the program reaches, and every one of the user's files
    std::vector<std::string> problems;    // frame lines given twice
};
// Recursion (every function of a cycle) and calls through pointers are
// named as unknown, and so are callees without a frame line; the figures
// count each function of a cycle at most once. On top of the root go the
// deepest maskable handler and then the XIRQ handler (a frame marked
// `xirq`), each once.
StackUse measure_stack(const std::vector<Frame>& frames);

// The report's text.
std::string format_report(const memory_map::Map& map, const MemoryUse& memory, const StackUse& stack);

// The assembler's option that prints its section summary on standard
// output after a run without errors.
inline constexpr std::string_view SUMMARY_OPTION = "-m";

// The assembly files of one build: the run-time's (the map file, the
// startup and support files, the end file) and the user's.
struct BuildFiles {
    std::vector<std::string> library;
    std::vector<std::string> user;
};

// `captured` holds what the assembler printed with SUMMARY_OPTION. After
// a successful assembly its summary lines become the report, printed on
// standard output after the assembler's other lines (a symbol table asked
// for); after a failed one, all of it is passed on as it is. False, with a
// message, when the report cannot be made.
bool print_size_report(host::File& captured, const BuildFiles& files, const memory_map::Map& map, bool assembled,
                       std::string& error);

}  // namespace nobu::report
