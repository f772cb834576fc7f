// State of the 68HC11 code generator shared by its modules: the options,
// the module name, and the frame of the function being compiled.
#pragma once

#include <bitset>
#include <cstdint>

struct Symbol;

// One named parameter or local of the current function, for the "-dbg"
// comments under the function's label.
struct FrameVariable {
    const char* name;
    std::int16_t offset;  // frame offset: negative for locals
    FrameVariable* next;  // the one placed before it
};

constexpr int MODULE_NAME_LIMIT = 8;

// Every argument starts at an even offset of the argument area, whatever
// its type's alignment in memory: a callee that reads arguments through
// <stdarg.h> knows only their sizes, and finds each one at the last one's
// place plus its size rounded up to even.
constexpr int ARGUMENT_SLOT = 2;
inline int argument_offset(int offset) { return (offset + ARGUMENT_SLOT - 1) / ARGUMENT_SLOT * ARGUMENT_SLOT; }

// A module name given with "-module=NAME" (nobucom -Xmodule=NAME): the
// driver names the units of one program that way when the names taken
// from their files would meet.
constexpr int GIVEN_MODULE_NAME_LIMIT = 12;
constexpr int LINES_TRACKED = 4096;

// The improvement level of "-O2" and "-Os": the passes that run after the
// default code's own test it. Passes that trade bytes for cycles choose by
// it; the others run at both.
enum ImproveLevel : std::uint8_t {
    IMPROVE_NONE = 0,  // the default code, as it always was
    IMPROVE_SPEED,     // "-O2": fewer cycles, bytes where that pays
    IMPROVE_SIZE,      // "-Os": fewer bytes
};

struct CodeGenerator {
    std::uint16_t dbg_flag;       // "-dbg": comments in the translated code
    std::uint16_t no_flow_flag;   // "-O0": no flow improvement
    ImproveLevel improve;         // "-O2", "-Os"; the last of them and "-O0" wins
    const char* module_name;      // makes static and local names unique per unit
    std::int16_t frame_offset;    // running offset while parameters or locals are placed
    std::int16_t frame_max;       // largest local extent; later the frame size
    std::int16_t extra_frame;     // outgoing argument area
    std::int16_t param_bytes;     // size of the incoming parameters
    FrameVariable* frame_variables;  // newest first
    std::uint16_t pending_line;   // a line waiting for its marker, 0 for none
    std::bitset<LINES_TRACKED> lines_seen;  // never cleared during a run
    bool in_function;             // emit_function is running its walks
    bool interrupt_handler;       // the function being compiled is one
    bool in_data_section;         // the last section line written was "sect 1"
    // A parameter or local of the function has a volatile part: the
    // improving level keeps every access to the frame as it is.
    bool volatile_frame;
};

extern CodeGenerator generator;

// The module name for an input file name (null: no input file).
const char* module_name_of(const char* input_name);
// Whether `name` may be given as a module name: a letter or "_", then
// letters, digits and "_", at most GIVEN_MODULE_NAME_LIMIT in all.
bool valid_module_name(const char* name);
