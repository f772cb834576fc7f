// Input buffering, line counting and control lines.
#include "c/input.h"

#include <cstring>
#include <string>

#include "c/diagnostics.h"
#include "c/lex.h"
#include "c/main.h"
#include "c/strings.h"
#include "c/sym.h"

unsigned char input_buffer[INPUT_CARRY + INPUT_BLOCK + 1];
unsigned char* input_position = input_buffer + INPUT_CARRY;
unsigned char* input_limit = input_buffer + INPUT_CARRY;
std::ptrdiff_t line_start = INPUT_CARRY;
std::uint16_t line_number = 1;
const char* current_file = nullptr;
const char* primary_file = nullptr;
long bytes_read = -1;
bool reading_control_line = false;

namespace {

unsigned char* const reading_area = input_buffer + INPUT_CARRY;
host::File input_file;
// The zero byte that ends the input, once the end is in the buffer.
const unsigned char* end_marker = nullptr;

bool is_blank_or_tab(unsigned char c) { return c == ' ' || c == '\t'; }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
bool ends_line(unsigned char c) { return c == '\n' || c == 0; }

// Reads until the area is full or the input ends, so that a pipe that
// delivers a few bytes at a time still yields the look-ahead the lexer
// relies on. Returns the count; records the end in bytes_read.
long read_block() {
    long total = 0;
    while (total < INPUT_BLOCK) {
        long got = host::read(input_file, reading_area + total, static_cast<std::size_t>(INPUT_BLOCK - total));
        if (got < 0) assertion_failure("input");
        if (got == 0) {
            bytes_read = 0;
            return total;
        }
        total += got;
    }
    bytes_read = total;
    return total;
}

void mark_exhausted() {
    input_position = input_limit = reading_area;
    *reading_area = 0;
    end_marker = reading_area;
}

bool at_line_start() { return input_position - input_buffer == line_start; }

void warn_at_control_line(const char* message) {
    current_coordinate = Coordinate{current_file, 0, line_number};
    report_warning(message);
}

bool starts_with(const unsigned char* p, const char* word) {
    for (; *word != 0; ++p, ++word)
        if (*p != static_cast<unsigned char>(*word)) return false;
    return true;
}

// The next character of a control line; at the end of a block the next
// block is read first, so that a mark longer than the look-ahead (a long
// include path) is read whole.
unsigned char control_char() {
    if (input_position == input_limit && bytes_read != 0) fill_buffer();
    return *input_position;
}

// Blanks and tabs of a control line, across the end of a block.
void skip_blanks_and_tabs() {
    while (is_blank_or_tab(control_char())) ++input_position;
}

void read_line_mark() {
    std::uint16_t n = 0;
    while (is_digit(control_char()))
        n = static_cast<std::uint16_t>(n * 10 + (*input_position++ - '0'));
    // One lower than named: the line end of the mark itself counts 1.
    line_number = static_cast<std::uint16_t>(n - 1);
    skip_blanks_and_tabs();
    if (*input_position != '"') return;
    ++input_position;
    // Collected outside the buffer: a refill overwrites what was read.
    std::string name;
    for (unsigned char c = control_char(); c != '"' && !ends_line(c); c = control_char()) {
        name += static_cast<char>(c);
        ++input_position;
    }
    current_file = intern(name.data(), static_cast<int>(name.size()));
    if (primary_file == nullptr) primary_file = current_file;
}

// "#pragma ref a b c" marks a, b and c as used; other pragmas are ignored.
void read_pragma_tokens() {
    skip_blanks_and_tabs();
    if (ends_line(*input_position)) return;
    if (read_token() != TK_IDENT || std::strcmp(token_text, "ref") != 0) return;
    for (;;) {
        skip_blanks_and_tabs();
        if (ends_line(*input_position)) return;
        if (read_token() == TK_IDENT && token_symbol != nullptr) ++token_symbol->ref_count;
    }
}

void read_pragma() {
    reading_control_line = true;
    read_pragma_tokens();
    reading_control_line = false;
}

// Skips to the end of the control line, across block boundaries, and steps
// over the line end. False when the input ended first.
bool skip_rest_of_line() {
    for (;;) {
        while (!ends_line(*input_position)) ++input_position;
        if (*input_position == 0) {
            if (at_input_end(input_position)) return false;
            ++input_position;  // a stray zero byte inside the line
            continue;
        }
        if (input_position == input_limit && bytes_read != 0) {
            fill_buffer();
            continue;
        }
        if (input_position == input_limit) {  // the line runs to the end of the input
            mark_exhausted();
            return false;
        }
        ++input_position;
        return true;
    }
}

// input_position is at the "#" of a control line.
bool read_control_line() {
    ++input_position;
    skip_blanks_and_tabs();
    if (input_limit - input_position < INPUT_LOOKAHEAD) fill_buffer();
    const unsigned char* p = input_position;
    if (starts_with(p, "pragma")) {
        input_position += 6;
        read_pragma();
    } else if (is_digit(*p)) {
        read_line_mark();
    } else if (starts_with(p, "line")) {
        input_position += 4;
        skip_blanks_and_tabs();
        if (is_digit(*input_position))
            read_line_mark();
        else if (ansi_level >= 2)
            warn_at_control_line("unrecognized \"line\" control line\n");
    } else if (ansi_level >= 2 && !ends_line(*p)) {
        warn_at_control_line("unrecognized control line\n");
    }
    return skip_rest_of_line();
}

bool control_line() {
    // A control line met while a string is being joined must leave the
    // string's position as it was.
    Coordinate saved = current_coordinate;
    bool more = read_control_line();
    current_coordinate = saved;
    return more;
}

// At the start of a line: consumes the control lines that begin here.
void handle_control_lines() {
    for (;;) {
        if (input_limit - input_position < INPUT_LOOKAHEAD) fill_buffer();
        // The blanks may run past the end of the block; the lexer would
        // skip them anyway, and columns count from line_start.
        skip_blanks_and_tabs();
        if (*input_position != '#') return;
        if (!control_line()) return;
        ++line_number;
        line_start = input_position - input_buffer;
    }
}

}  // namespace

bool at_input_end(const unsigned char* p) { return *p == 0 && p == end_marker; }

void fill_buffer() {
    if (bytes_read == 0) return;
    // Whatever was carried or not, the reading area continues the text at
    // the old limit; the start of the line moves with it.
    line_start -= input_limit - reading_area;
    if (input_position >= input_limit) {
        input_position = reading_area;
    } else {
        std::ptrdiff_t n = input_limit - input_position;
        if (n > INPUT_CARRY) assertion_failure("input");
        std::memmove(reading_area - n, input_position, static_cast<std::size_t>(n));
        input_position = reading_area - n;
    }
    input_limit = reading_area + read_block();
    *input_limit = '\n';
}

void next_line() {
    if (input_position - 1 == input_limit) {  // the sentinel: only a refill
        fill_buffer();
        if (input_position >= input_limit) {
            mark_exhausted();
            return;
        }
        if (!at_line_start()) return;
    } else {
        ++line_number;
        line_start = input_position - input_buffer;
    }
    if (!reading_control_line) handle_control_lines();
}

void input_init(const host::File& file) {
    input_file = file;
    input_limit = reading_area;
    *input_limit = '\n';
    input_position = input_limit + 1;  // as if the sentinel had just been read
    line_start = reading_area - input_buffer;
    line_number = 1;
    current_file = nullptr;
    bytes_read = -1;
    end_marker = nullptr;
    next_line();
}

void input_from_string(const char* text) {
    std::size_t n = std::strlen(text);
    if (n + 1 > static_cast<std::size_t>(INPUT_BLOCK)) assertion_failure("input");
    std::memcpy(reading_area, text, n + 1);
    input_position = reading_area;
    input_limit = reading_area + n + 1;
    *input_limit = '\n';
    line_start = reading_area - input_buffer;
    bytes_read = 0;
    end_marker = reading_area + n;
}
