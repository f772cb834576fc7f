// The preprocessed text: buffered output and line marks.
#include "preprocessor/pp.h"

#include <cstdio>

namespace pp {

OutputState output;

void flush_output() {
    if (output.length == 0) return;
    output.ended_line = output.buffer[output.length - 1] == '\n';
    if (!output.failed && !output.discarded && !host::write(output.file, output.buffer.data(), output.length)) {
        output.failed = true;
    }
    output.length = 0;
}

void put_out(std::string_view text) {
    for (char c : text) put_out(c);
}

void put_number(long value) {
    char digits[24];
    int length = std::snprintf(digits, sizeof digits, "%ld", value);
    put_out(std::string_view(digits, static_cast<std::size_t>(length)));
}

void flush_deferred_comment() {
    if (output.deferred_comment.empty()) return;
    put_out(output.deferred_comment);
    output.deferred_comment.clear();
}

bool output_at_line_start() {
    return output.length == 0 ? output.ended_line : output.buffer[output.length - 1] == '\n';
}

// "#line N" and, when the file changed since the last mark, its name. A
// line left open (by a #pragma or a kept comment) is ended first, so that
// the mark always stands on a line of its own.
void write_line_mark() {
    if (!output_at_line_start()) put_out('\n');
    if (run.keep_comments_option) put_out('\n');
    put_out("#line ");
    put_number(input.line);
    if (InputLevel* file = innermost_file()) {
        const std::string& name = level_display_name(*file);
        if (!output.have_mark_name || name != output.mark_name) {
            put_out(" \"");
            put_out(name);
            put_out('"');
            output.mark_name = name;
            output.have_mark_name = true;
        }
    }
    put_out('\n');
    output.line_mark_needed = false;
}

bool finish_output() {
    if (!output_at_line_start()) put_out('\n');
    flush_output();
    if (output.file.fd >= 0 && !host::close(output.file)) output.failed = true;
    return !output.failed;
}

void abandon_output() {
    if (output.name.empty()) {
        flush_output();
        return;
    }
    output.length = 0;
    host::close(output.file);
    host::remove_file(output.name.c_str());
}

}  // namespace pp
