// The main program's option settings, read by the whole compiler, and its
// entry points.
#pragma once

#include <cstdint>

extern const char* program_name;
extern std::int16_t debug_level;         // -g, -gN
extern std::uint16_t xref_level;         // -x: keep the function arena
extern std::uint16_t ansi_level;         // -A, counted: extra warnings
extern std::uint16_t print_declarations; // -P
extern std::uint16_t no_warnings;        // -w
extern float switch_density;             // -sN
extern std::int16_t error_limit;         // -eN
extern const char* input_name;
extern const char* output_name;

// The code generator's argument list: the invocation name, then everything
// the option reader passes on, null-terminated; count includes the name.
struct GeneratorArguments {
    const char** list;
    int count;
};

// Reads the options after argv[0] into the settings; returns what is passed
// on to the code generator.
GeneratorArguments read_options(int argc, char** argv);
// The whole run: options, files, compilation; returns the exit status.
int run_compiler(int argc, char** argv);
// Compiles a piece of C source in memory as a further part of the unit.
void compile_text(const char* text);
