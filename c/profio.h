// Instrumentation of the generated code and profile data.
//
// Four options add code and data to the unit: -n tests every dereferenced
// pointer, -t traces calls and returns through a printf-like function, -C
// gives every function and call site a record and calls the run-time
// library's _prologue and _epilogue, and -b counts the passes through each
// statement and conditional operand (with -C on as well). -a reads the
// counts an instrumented run wrote and lets them weigh symbol references.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "c/input.h"

struct Tree;
struct Symbol;
struct Type;
struct ProfileFile;
struct ProfileFunction;
struct CallEdge;

// Where one counting point lies: the location word of the tables, and the
// line, which the location word has no room for.
struct PointLocation {
    std::uint16_t word;
    std::uint32_t line;
};

// point_locations: blocks of 200, so that no table is copied as points are
// added.
constexpr int POINT_BLOCK_SIZE = 200;
struct PointBlock {
    PointLocation entries[POINT_BLOCK_SIZE];
    int count;
    PointBlock* next;
};

// A file name of the unit's file table: its string constant and position.
struct UnitFile {
    Symbol* string;
    UnitFile* next;
};

// The trace format text being built, in the function arena.
struct FormatBuffer {
    char* start;
    char* position;
    char* limit;
};

// Keys of the profile data's lookups: a function of a file, and a call
// edge of a function.
struct FunctionKey {
    const ProfileFile* file;
    const char* name;
    bool operator==(const FunctionKey&) const = default;
};
struct EdgeKey {
    const ProfileFunction* callee;
    const char* caller;
    const char* caller_file;
    std::uint16_t column;
    std::uint32_t line;
    bool operator==(const EdgeKey&) const = default;
};
struct FunctionKeyHash {
    std::size_t operator()(const FunctionKey& k) const;
};
struct EdgeKeyHash {
    std::size_t operator()(const EdgeKey& k) const;
};

struct Instrumentation {
    Symbol* null_check_symbol = nullptr;  // _YYnull: -n is on
    Symbol* trace_function = nullptr;     // -t is on
    Symbol* profile_header = nullptr;     // call profiling is on (-C, -b)
    Symbol* point_counts = nullptr;       // point counting is on (-b)
    std::uint16_t point_counter = 0;      // counting points made so far
    bool points_exhausted = false;        // the limit was reached and reported
    PointBlock* first_points = nullptr;   // point_locations
    PointBlock* last_points = nullptr;
    UnitFile* first_file = nullptr;       // unit_files, in order of first use
    UnitFile* last_file = nullptr;
    int file_count = 0;
    std::unordered_map<const char*, int> file_positions;  // name -> 1-based index
    Symbol* function_record = nullptr;
    Symbol* previous_function_record = nullptr;
    Symbol* caller_symbol = nullptr;
    Symbol* prologue_symbol = nullptr;
    Symbol* epilogue_symbol = nullptr;
    Symbol* call_number_local = nullptr;
    FormatBuffer format_buffer = {};
    Tree* trace_arguments = nullptr;
    Symbol* null_text = nullptr;
    std::int16_t profile_entry_count = -1;  // -1 while no profile is in use

    // Profile data read with -a, and the one-entry caches of the lookups.
    ProfileFile* profile_files = nullptr;
    std::unordered_map<const char*, ProfileFile*> files_by_name;
    std::unordered_map<FunctionKey, ProfileFunction*, FunctionKeyHash> functions;
    std::unordered_map<EdgeKey, CallEdge*, EdgeKeyHash> edges;
    ProfileFile* function_cache = nullptr;
    ProfileFile* block_cache = nullptr;
};
extern Instrumentation instrumentation;
void reset_instrumentation();

// ---- the options ----
void enable_null_checks();
void enable_tracing(const char* function_name);
void enable_call_profiling();
void enable_point_counting();
// 1 success, 0 the file cannot be opened, -1 malformed.
int read_profile(const char* file_name);
// The symbols the options made before the code generator knew the module
// name get their assembly names again, now with it, so that the statics of
// two instrumented units never share a name.
void name_early_symbols();

bool null_checks_on();
bool tracing_on();
bool call_profiling_on();
bool point_counting_on();

// ---- hooks of the expression parser and the statements ----

// The tree that counts one pass through the point at `where` (-b); null
// once the unit has as many points as its counts can hold.
Tree* count_point(const Coordinate& where);
// The call of _YYnull with the current line, for a null pointer (-n).
Tree* null_pointer_call();
// The tree that records in _caller the call made at `where`; null outside
// a function.
Tree* call_site_hook(const Coordinate& where);
// _prologue(function record, header), at the start of a function.
Tree* entry_profile_call();
// _epilogue(function record), before each return.
Tree* exit_profile_call();
// Trace calls, made statements of the function where they are called.
void trace_entry(Symbol* function, Symbol** params);
void trace_return(Symbol* function, Symbol* value);
// The function's record, after its code.
void write_function_record(const char* name, const Coordinate& where);

// ---- profile data ----
// The entry count of a function, or -1 when the data do not list it.
int function_count(const char* name, const char* file);
// The passes through the point at (line, column) of the file, or -1.
int block_count(const char* file, std::uint16_t column, std::uint32_t line);

// ---- the end of the unit ----
void finish_counting(std::uint16_t points);
void finish_null_checks();
