// Instrumentation of the generated code (-n, -t, -C, -b) and profile data
// (-a): the entry points the main program calls.
#pragma once

#include <cstdint>

struct Tree;
struct Coordinate;

struct Instrumentation {
    std::uint16_t point_counter = 0;        // counting points made so far
    std::int16_t profile_entry_count = -1;  // -1 while no profile is in use
};
extern Instrumentation instrumentation;
void reset_instrumentation();

void enable_null_checks();
void enable_tracing(const char* function_name);
void enable_call_profiling();
void enable_point_counting();
// 1 success, 0 the file cannot be opened, -1 malformed.
int read_profile(const char* file_name);
void finish_counting(std::uint16_t points);
void finish_null_checks();

// Whether the expression parser is to add instrumentation; all false until
// the instrumentation is built, whatever the options say.
bool null_checks_on();
bool call_profiling_on();
bool point_counting_on();
// The tree that counts one pass through the point at `where` (-b), and
// the tree that records a call made at `where` (-C, -b); null while there
// is nothing to add.
Tree* point_counting_tree(const Coordinate& where);
Tree* call_site_hook(const Coordinate& where);
