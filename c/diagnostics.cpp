// Errors, warnings, syntax-error recovery and internal failures.
//
// Every diagnostic is one line on the error stream, headed by the primary
// file when the position lies in another file (an included one), then by
// the position itself.
#include "c/diagnostics.h"

#include <cstring>

#include "c/input.h"
#include "c/lex.h"
#include "c/main.h"
#include "c/warnings.h"

Diagnostics diagnostics;

namespace {

constexpr int SKIP_SHOWN = 8;       // skipped tokens shown on the "skipping" line
constexpr int LITERAL_SHOWN = 20;   // characters of a literal shown, quote included
constexpr int NUMBER_SHOWN = 64;    // characters of a number's text shown

void print_number_text() {
    // A number's text lies in the input buffer from its first character up
    // to the input position.
    const auto* start = reinterpret_cast<const unsigned char*>(lex.token_text);
    char text[NUMBER_SHOWN + 1];
    int n = 0;
    if (start >= input.input_buffer && start < input.input_position) {
        while (start + n < input.input_position && n < NUMBER_SHOWN) {
            text[n] = static_cast<char>(start[n]);
            ++n;
        }
    }
    text[n] = 0;
    format_to_fd(2, " `%s'", text);
}

void print_literal() {
    format_to_fd(2, " ");
    int shown = lex.literal_length < LITERAL_SHOWN - 1 ? lex.literal_length : LITERAL_SHOWN - 1;
    for (int i = 0; i <= shown; ++i) {
        unsigned char c = lex.literal_buffer[i];
        if (c >= 32 && c <= 126)
            format_to_fd(2, "%c", c);
        else
            format_to_fd(2, "\\%o", c);
    }
    if (lex.literal_length > shown)
        format_to_fd(2, " ...");
    else
        format_to_fd(2, "%c", lex.literal_buffer[0]);
}

bool written_as_literal() { return reinterpret_cast<const unsigned char*>(lex.token_text) == lex.literal_buffer; }

// The membership test compares with the terminating zero too, so a token of
// kind 0 always stops the skipping.
bool is_stop_kind(int kind, const char* stop_kinds) {
    const char* k = stop_kinds;
    while (*k != 0 && *k != kind) ++k;
    return *k == kind;
}

}  // namespace

void reset_diagnostics() { diagnostics = Diagnostics{}; }

namespace {

// Errors of both kinds count toward the limit.
void stop_at_error_limit() {
    if (diagnostics.error_count + diagnostics.syntax_error_count < options.error_limit) return;
    // Keeps the report below from reaching the limit again.
    diagnostics.error_count = -1;
    diagnostics.syntax_error_count = 0;
    report_error("too many errors\n");
    throw FatalError{1};
}

}  // namespace

void vreport_error(const char* format, FormatArgs args) {
    put_message_heading(messages::Severity::error);
    vformat_to_fd(2, format, args);
    ++diagnostics.error_count;
    stop_at_error_limit();
}

void vreport_warning(const char* format, FormatArgs args) {
    if (options.no_warnings) return;
    put_message_heading(messages::Severity::warning);
    vformat_to_fd(2, format, args);
    if (language.warnings_are_errors) {  // -Werror
        ++diagnostics.error_count;
        stop_at_error_limit();
    }
}

const char* message_file_name(const Coordinate& at) {
    if (at.file != nullptr && *at.file != 0) return at.file;
    if (options.input_name != nullptr && std::strcmp(options.input_name, "-") != 0) return options.input_name;
    return "<stdin>";
}

void put_message_heading(messages::Severity severity) {
    const Coordinate& at = lex.current_coordinate;
    if (options.file_line_messages) {
        format_to_fd(2, "%s", messages::file_line_heading(message_file_name(at), at.line, severity).c_str());
        return;
    }
    if (input.current_file != input.primary_file && input.primary_file != nullptr && *input.primary_file != 0)
        format_to_fd(2, "%s: ", input.primary_file);
    format_to_fd(2, "%w: ", &at);
    if (severity == messages::Severity::warning) format_to_fd(2, "warning: ");
}

void print_token() {
    switch (lex.current_token) {
    case TK_IDENT: format_to_fd(2, " `%s'", lex.token_text); break;
    case TK_FLOAT_CONST: print_number_text(); break;
    case TK_INT_CONST:
        if (written_as_literal())
            print_literal();
        else
            print_number_text();
        break;
    case TK_STRING_CONST: print_literal(); break;
    case TK_INC: format_to_fd(2, " \"%k\"", lex.current_token); break;
    default: format_to_fd(2, " `%k'", lex.current_token); break;
    }
}

int expect_token(int token) {
    if (lex.current_token == token) {
        lex.current_token = read_token();
        return lex.current_token;
    }
    put_message_heading(messages::Severity::error);  // counted apart, once its line is complete
    format_to_fd(2, "syntax error; found");
    print_token();
    format_to_fd(2, " expecting `%k'\n", token);
    ++diagnostics.syntax_error_count;
    stop_at_error_limit();
    return 0;
}

void skip_to(int token, const char* stop_kinds) {
    int skipped = 0;
    while (lex.current_token != token && lex.current_token != TK_END &&
           !is_stop_kind(token_kind[lex.current_token], stop_kinds)) {
        ++skipped;
        if (skipped == 1) {
            put_message_heading(messages::Severity::note);
            format_to_fd(2, "skipping");
        }
        if (skipped <= SKIP_SHOWN)
            print_token();
        else if (skipped == SKIP_SHOWN + 1)
            format_to_fd(2, " ...\n");
        lex.current_token = read_token();
    }
    if (skipped > SKIP_SHOWN) {
        put_message_heading(messages::Severity::note);
        format_to_fd(2, "up to");
        print_token();
    }
    if (skipped > 0) format_to_fd(2, "\n");
}

void check_token(int token, const char* stop_kinds) {
    if (lex.current_token == token) {
        lex.current_token = read_token();
        return;
    }
    expect_token(token);
    skip_to(token, stop_kinds);
    if (lex.current_token == token) lex.current_token = read_token();
}

void report_internal_error(const char* module, const char* format, int line) {
    // A failure while reporting a failure must not loop.
    if (diagnostics.in_internal_error) throw FatalError{1};
    diagnostics.in_internal_error = true;
    return_to_assembly_stream();
    OutputStream& assembly = output.streams[STREAM_ASSEMBLY];
    if (output.write_position > assembly.buffer_start && output.write_position[-1] != '\n' &&
        output.write_position < assembly.buffer_end)
        *output.write_position++ = '\n';
    flush_output();
    report_error("compiler error in %s--", module);
    format_to_fd(2, format, line);
    throw FatalError{1};
}

void assertion_failure(const char* module, int line) {
    report_internal_error(module, "assertion failure at line %d\n", line);
}

void report_out_of_memory() {
    --diagnostics.error_count;  // the report must end the run with status 2, not reach the limit
    report_error("out of memory\n");
    throw FatalError{2};
}
