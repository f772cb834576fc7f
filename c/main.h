// The main program's option settings, read by the whole compiler, and its
// entry points.
#pragma once

#include <cstdint>

// The option settings: set while the options are read, afterwards only
// read. The counters are flags; only ansi_level tells 1 from 2.
struct Options {
    const char* program_name = "nobucom";
    bool file_line_messages = false;       // --messages=file-line
    std::int16_t debug_level = 0;          // -g, -gN
    std::uint16_t xref_level = 0;          // -x: keep the function arena
    std::uint16_t ansi_level = 0;          // -A, counted: extra warnings
    std::uint16_t print_declarations = 0;  // -P
    std::uint16_t no_warnings = 0;         // -w
    float switch_density = 0.5f;           // -sN
    std::int16_t error_limit = 20;         // -eN
    const char* input_name = nullptr;
    const char* output_name = nullptr;
    bool long32 = false;        // --long32: long and unsigned long are 4 bytes
    bool profile_read = false;  // a -a has read its file: later ones are ignored
};
extern Options options;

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
// It starts from reset_compiler's state, so runs in one process never see
// each other; a fatal error (FatalError) ends the run here.
int run_compiler(int argc, char** argv);
// Puts every module of the compiler in its state before a run: releases all
// memory, clears every table and setting, and makes the elementary types.
void reset_compiler();
// Compiles a piece of C source in memory as a further part of the unit.
void compile_text(const char* text);
