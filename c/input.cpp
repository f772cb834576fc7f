// Input buffering, line counting and control lines.
#include "c/input.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "c/diagnostics.h"
#include "c/lex.h"
#include "c/main.h"
#include "c/strings.h"
#include "c/sym.h"

Input input;

namespace {


bool is_blank_or_tab(unsigned char c) { return c == ' ' || c == '\t'; }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
bool ends_line(unsigned char c) { return c == '\n' || c == 0; }

// Reads until the area is full or the input ends, so that a pipe that
// delivers a few bytes at a time still yields the look-ahead the lexer
// relies on. Returns the count; records the end in input.bytes_read.
long read_block() {
    long total = 0;
    while (total < INPUT_BLOCK) {
        long got = host::read(input.input_file, reading_area() + total, static_cast<std::size_t>(INPUT_BLOCK - total));
        if (got < 0) assertion_failure("input");
        if (got == 0) {
            input.bytes_read = 0;
            return total;
        }
        total += got;
    }
    input.bytes_read = total;
    return total;
}

void mark_exhausted() {
    input.input_position = input.input_limit = reading_area();
    *reading_area() = 0;
    input.end_marker = reading_area();
}

bool at_line_start() { return input.input_position - input.input_buffer == input.line_start; }

void warn_at_control_line(const char* message) {
    lex.current_coordinate = Coordinate{input.current_file, 0, input.line_number};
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
    if (input.input_position == input.input_limit && input.bytes_read != 0) fill_buffer();
    return *input.input_position;
}

// Blanks and tabs of a control line, across the end of a block.
void skip_blanks_and_tabs() {
    while (is_blank_or_tab(control_char())) ++input.input_position;
}

void read_line_mark() {
    // Digits beyond 32 bits wrap, as the line count itself would.
    std::uint32_t n = 0;
    while (is_digit(control_char())) n = n * 10 + static_cast<std::uint32_t>(*input.input_position++ - '0');
    // One lower than named: the line end of the mark itself counts 1.
    input.line_number = n - 1;
    skip_blanks_and_tabs();
    if (*input.input_position != '"') return;
    ++input.input_position;
    // Collected outside the buffer: a refill overwrites what was read.
    std::string name;
    for (unsigned char c = control_char(); c != '"' && !ends_line(c); c = control_char()) {
        name += static_cast<char>(c);
        ++input.input_position;
    }
    input.current_file = intern(name.data(), static_cast<int>(name.size()));
    if (input.primary_file == nullptr) input.primary_file = input.current_file;
}

// "#pragma ref a b c" marks a, b and c as used; other pragmas are ignored.
void read_pragma_tokens() {
    skip_blanks_and_tabs();
    if (ends_line(*input.input_position)) return;
    if (read_token() != TK_IDENT || std::strcmp(lex.token_text, "ref") != 0) return;
    for (;;) {
        skip_blanks_and_tabs();
        if (ends_line(*input.input_position)) return;
        if (read_token() == TK_IDENT && lex.token_symbol != nullptr) ++lex.token_symbol->ref_count;
    }
}

void read_pragma() {
    input.reading_control_line = true;
    read_pragma_tokens();
    input.reading_control_line = false;
}

// Skips to the end of the control line, across block boundaries, and steps
// over the line end. False when the input ended first.
bool skip_rest_of_line() {
    for (;;) {
        while (!ends_line(*input.input_position)) ++input.input_position;
        if (*input.input_position == 0) {
            if (at_input_end(input.input_position)) return false;
            ++input.input_position;  // a stray zero byte inside the line
            continue;
        }
        if (input.input_position == input.input_limit && input.bytes_read != 0) {
            fill_buffer();
            continue;
        }
        if (input.input_position == input.input_limit) {  // the line runs to the end of the input
            mark_exhausted();
            return false;
        }
        ++input.input_position;
        return true;
    }
}

// input.input_position is at the "#" of a control line.
bool read_control_line() {
    ++input.input_position;
    skip_blanks_and_tabs();
    if (input.input_limit - input.input_position < INPUT_LOOKAHEAD) fill_buffer();
    const unsigned char* p = input.input_position;
    if (starts_with(p, "pragma")) {
        input.input_position += 6;
        read_pragma();
    } else if (is_digit(*p)) {
        read_line_mark();
    } else if (starts_with(p, "line")) {
        input.input_position += 4;
        skip_blanks_and_tabs();
        if (is_digit(*input.input_position))
            read_line_mark();
        else if (options.ansi_level >= 2)
            warn_at_control_line("unrecognized \"line\" control line\n");
    } else if (options.ansi_level >= 2 && !ends_line(*p)) {
        warn_at_control_line("unrecognized control line\n");
    }
    return skip_rest_of_line();
}

bool control_line() {
    // A control line met while a string is being joined must leave the
    // string's position as it was.
    Coordinate saved = lex.current_coordinate;
    bool more = read_control_line();
    lex.current_coordinate = saved;
    return more;
}

// At the start of a line: consumes the control lines that begin here.
void handle_control_lines() {
    for (;;) {
        if (input.input_limit - input.input_position < INPUT_LOOKAHEAD) fill_buffer();
        // The blanks may run past the end of the block; the lexer would
        // skip them anyway, and columns count from input.line_start.
        skip_blanks_and_tabs();
        if (*input.input_position != '#') return;
        if (!control_line()) return;
        ++input.line_number;
        input.line_start = input.input_position - input.input_buffer;
    }
}

}  // namespace

// Until input_init or input_from_string there is nothing to read: the
// input is at its end.
void reset_input() {
    input.buffer_memory.assign(INPUT_CARRY + INPUT_BLOCK + 1, 0);
    input.buffer_memory.shrink_to_fit();
    input.input_buffer = input.buffer_memory.data();
    input.carry_room = INPUT_CARRY;
    input.input_file = host::File{};
    input.line_start = INPUT_CARRY;
    input.line_number = 1;
    input.current_file = input.primary_file = nullptr;
    input.bytes_read = 0;
    input.reading_control_line = false;
    mark_exhausted();
}

bool at_input_end(const unsigned char* p) { return *p == 0 && p == input.end_marker; }

namespace {

// A buffer with room to carry n characters, holding the n before the limit
// at the end of that room.
void make_carry_room(std::ptrdiff_t n) {
    std::ptrdiff_t room = std::max(n, 2 * input.carry_room);
    std::vector<unsigned char> bigger(static_cast<std::size_t>(room + INPUT_BLOCK + 1));
    std::memcpy(bigger.data() + room - n, input.input_limit - n, static_cast<std::size_t>(n));
    input.buffer_memory.swap(bigger);
    input.input_buffer = input.buffer_memory.data();
    input.carry_room = room;
}

}  // namespace

void fill_buffer() {
    if (input.bytes_read == 0) return;
    std::ptrdiff_t n = std::max<std::ptrdiff_t>(input.input_limit - input.input_position, 0);
    // Whatever is carried, the reading area continues the text at the old
    // limit; the start of the line, an index, moves with it.
    input.line_start -= (input.input_limit - input.input_buffer) - input.carry_room;
    if (n > input.carry_room) {
        std::ptrdiff_t old_room = input.carry_room;
        make_carry_room(n);
        input.line_start += input.carry_room - old_room;
    } else {
        std::memmove(reading_area() - n, input.input_position, static_cast<std::size_t>(n));
    }
    input.input_position = reading_area() - n;
    input.input_limit = reading_area() + read_block();
    *input.input_limit = '\n';
}

void next_line() {
    if (input.input_position - 1 == input.input_limit) {  // the sentinel: only a refill
        fill_buffer();
        if (input.input_position >= input.input_limit) {
            mark_exhausted();
            return;
        }
        if (!at_line_start()) return;
    } else {
        ++input.line_number;
        input.line_start = input.input_position - input.input_buffer;
    }
    if (!input.reading_control_line) handle_control_lines();
}

void input_init(const host::File& file) {
    input.input_file = file;
    input.input_limit = reading_area();
    *input.input_limit = '\n';
    input.input_position = input.input_limit + 1;  // as if the sentinel had just been read
    input.line_start = input.carry_room;
    input.line_number = 1;
    input.current_file = nullptr;
    input.bytes_read = -1;
    input.end_marker = nullptr;
    next_line();
}

void input_from_string(const char* text) {
    std::size_t n = std::strlen(text);
    if (n + 1 > static_cast<std::size_t>(INPUT_BLOCK)) assertion_failure("input");
    std::memcpy(reading_area(), text, n + 1);
    input.input_position = reading_area();
    input.input_limit = reading_area() + n + 1;
    *input.input_limit = '\n';
    input.line_start = input.carry_room;
    input.bytes_read = 0;
    input.end_marker = reading_area() + n;
}
