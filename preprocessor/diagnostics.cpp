// Messages: "nobupp: line N, Severity: text", then the input stack as
// context, from the current level outward. With --messages=file-line:
// "FILE:LINE: error: text", then the macros and includes it came through.
#include "preprocessor/pp.h"

#include <cstdio>

#include "host/messages.h"

namespace pp {

// Puts together the text of a message and writes it to diagnostics.capture when that is set,
// otherwise to standard error. The variadic entry points hand their arguments to report, which
// joins the line number, severity, formatted text and input stack into one string before writing
// it. Processing goes on after a warning or an error; fatal calls abandon_output and then ends the
// process with status 1.
DiagnosticState diagnostics;

namespace {

// Source text may or may not carry its own newline, so one is added only where it is missing; an
// empty line gives a bare newline.
void append_line(std::string& text, const char* line) {
    std::string_view view(line);
    text += view;
    if (view.empty() || view.back() != '\n') text += '\n';
}

const std::string& shown_file_name(const InputLevel& level) {
    static const std::string STANDARD_INPUT = "<stdin>";
    const std::string& name = level_display_name(level);
    return name.empty() ? STANDARD_INPUT : name;
}

// An enclosing level in the file-line form: the macro being expanded, or
// the file and line of an #include. The file the heading names is left
// out.
void append_chain_level(std::string& text, const InputLevel& level) {
    if (!level.source) {
        if (!level.name.empty()) text += "  in macro " + level.name + "\n";
        return;
    }
    if (&level == innermost_file()) return;
    text += "  included from " + shown_file_name(level) + ":" + std::to_string(level.saved_line) + "\n";
}

void append_level(std::string& text, const InputLevel& level) {
    if (diagnostics.file_line) {
        append_chain_level(text, level);
        return;
    }
    if (!level.source) {
        text += "from macro " + level.name + "\n";
        return;
    }
    text += "from file " + level_display_name(level) + ", line " + std::to_string(level.saved_line) + ":\n";
    append_line(text, level_text(level));
}

// The input stack from the current level outward. A deep stack (macros
// that call each other) shows its innermost and outermost levels and the
// number left out, so that a message stays short however deep it is.
std::string context() {
    std::string text;
    InputLevel* level = input.current;
    if (!level) return text;
    if (level->source && !diagnostics.file_line) append_line(text, level_text(*level));
    int depth = 0;
    for (InputLevel* outer = level->parent; outer; outer = outer->parent) ++depth;
    constexpr int SHOWN_EACH_END = PP_CONTEXT_LEVELS / 2;
    int index = 0;
    for (InputLevel* outer = level->parent; outer; outer = outer->parent, ++index) {
        bool shown = depth <= PP_CONTEXT_LEVELS || index < SHOWN_EACH_END || index >= depth - SHOWN_EACH_END;
        if (shown) {
            append_level(text, *outer);
        } else if (index == SHOWN_EACH_END) {
            if (diagnostics.file_line) text += "  ";
            text += "... " + std::to_string(depth - 2 * SHOWN_EACH_END) + " more levels ...\n";
        }
    }
    return text;
}

// The file-line form's heading: the file being read and its line (the
// line a macro call stands on), after the end of input the input file's
// last line, and before the input is opened the program's name.
std::string file_line_heading(Severity severity) {
    messages::Severity shown = severity == Severity::warning ? messages::Severity::warning : messages::Severity::error;
    if (const InputLevel* file = innermost_file()) {
        return messages::file_line_heading(shown_file_name(*file), source_line(), shown);
    }
    if (diagnostics.primary_name.empty() || input.line == 0) return messages::program_heading("nobupp", shown);
    return messages::file_line_heading(diagnostics.primary_name, input.line, shown);
}

std::string heading(Severity severity) {
    if (diagnostics.file_line) return file_line_heading(severity);
    static constexpr const char* WORDS[] = {"Warning", "Error", "Fatal error"};
    return "nobupp: line " + std::to_string(input.line) + ", " + WORDS[static_cast<int>(severity)] + ": ";
}

// An error past the limit ends the run in place of its message.
void stop_at_error_limit() {
    write_diagnostic_text(heading(Severity::fatal) + "too many errors\n");
    abandon_output();
    host::exit_process(1);
}

// Whether a warning is shown; the first one left out says that the rest
// are.
bool warning_shown() {
    if (diagnostics.warning_count > PP_WARNING_LIMIT) return false;
    if (++diagnostics.warning_count <= PP_WARNING_LIMIT) return true;
    write_diagnostic_text(heading(Severity::warning) + "too many warnings, no more are shown\n");
    return false;
}

void report(Severity severity, const char* format, va_list args) {
    if (severity == Severity::error && diagnostics.error_count >= PP_ERROR_LIMIT) stop_at_error_limit();
    if (severity == Severity::warning && (gcc.no_warnings || !warning_shown())) return;
    std::string text = heading(severity);
    text += format_text(format, args);
    text += '\n';
    text += context();
    write_diagnostic_text(text);
    if (severity == Severity::error || (severity == Severity::warning && gcc.warnings_are_errors))
        ++diagnostics.error_count;
}

}  // namespace

std::string format_text(const char* format, va_list args) {
    va_list copy;
    // Formatting consumes an argument list. The first attempt works on a copy, so that args can
    // still be read when a longer text needs a second pass.
    va_copy(copy, args);
    char small[256];
    int length = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (length < 0) return format;
    if (static_cast<std::size_t>(length) < sizeof small) return std::string(small, static_cast<std::size_t>(length));
    // One byte more for the terminating null that vsnprintf writes; the resize below removes it
    // again.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void write_diagnostic_text(std::string_view text) {
    if (diagnostics.capture) {
        diagnostics.capture->append(text);
        return;
    }
    host::File err = host::standard_error();
    host::write(err, text);
}

void warning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    report(Severity::warning, format, args);
    va_end(args);
}

void error(const char* format, ...) {
    va_list args;
    va_start(args, format);
    report(Severity::error, format, args);
    va_end(args);
}

void fatal(const char* format, ...) {
    va_list args;
    va_start(args, format);
    report(Severity::fatal, format, args);
    va_end(args);
    abandon_output();
    host::exit_process(1);
}

}  // namespace pp
