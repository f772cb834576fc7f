// Diagnostics: errors and warnings headed by their source position, syntax
// errors with token skipping for recovery, the error limit, and the report
// of an internal consistency failure.
//
// A message carries its own trailing newline. Errors count toward the
// limit; warnings never do.
#pragma once

#include <cstdint>

#include "c/output.h"
#include "host/messages.h"

struct Diagnostics {
    std::int16_t error_count = 0;    // errors so far; decides the exit status
    // Syntax errors are kept out of error_count, so the code of the unit is
    // still generated after them; they fail the run all the same, and count
    // toward the error limit together with the other errors, so a run of
    // them stops like any other.
    int syntax_error_count = 0;
    bool in_internal_error = false;  // a failure while reporting one must not loop
};
extern Diagnostics diagnostics;
void reset_diagnostics();

// A fatal error ends the run: run_compiler catches it and returns `status`
// (1: error limit, internal error, a file that cannot be opened; 2: out of
// memory). Its message has been written when it is thrown.
struct FatalError {
    int status;
};

// The position a message begins with: "FILE:LINE: error: " with
// --messages=file-line, else the primary file when the line is another's,
// then "FILE:LINE: " and, for a warning, "warning: ".
void put_message_heading(messages::Severity severity);
// The file a position lies in as messages name it: the one the line marks
// name, or the input itself before any mark.
const char* message_file_name(const Coordinate& at);
void vreport_error(const char* format, FormatArgs args);
void vreport_warning(const char* format, FormatArgs args);

template <typename... A>
void report_error(const char* format, const A&... args) {
    const FormatArg list[] = {format_arg(args)..., FormatArg{}};
    vreport_error(format, FormatArgs{list, static_cast<int>(sizeof...(A))});
}

template <typename... A>
void report_warning(const char* format, const A&... args) {
    const FormatArg list[] = {format_arg(args)..., FormatArg{}};
    vreport_warning(format, FormatArgs{list, static_cast<int>(sizeof...(A))});
}

// Consumes the current token if it is `token` and returns the next one;
// otherwise reports a syntax error and returns 0.
int expect_token(int token);
// Skips tokens until `token`, a token whose kind is in the zero-terminated
// `stop_kinds`, a token of kind 0, or the end of input.
void skip_to(int token, const char* stop_kinds);
void check_token(int token, const char* stop_kinds);
// Prints the current token after "found", "skipping" or "up to".
void print_token();

// An internal consistency failure: flushes the assembly text, reports
// "compiler error in <module>--" and the message, ends the run with status 1.
[[noreturn]] void report_internal_error(const char* module, const char* format, int line);
// The usual form, "assertion failure at line N", with N the line of the
// check in the compiler's source unless given.
// (__builtin_LINE, as a default argument, is the caller's line with both
// compilers we build with.)
[[noreturn]] void assertion_failure(const char* module, int line = __builtin_LINE());

// Ends the run: "out of memory" and status 2.
[[noreturn]] void report_out_of_memory();
