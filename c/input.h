// Input buffering and line control.
//
// The preprocessed source is read in 4096-byte blocks into one buffer that
// the lexer scans in place. A newline sentinel follows the last character
// read, and between tokens at least 64 characters lie ahead of the input
// position unless the input is exhausted, so the lexer's inner loops never
// test for the end of the buffer. Line marks ("# 12 \"a.c\"", "#line 12")
// and "#pragma" lines are consumed here; the lexer never sees them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/host.h"

// A source position.
struct Coordinate {
    const char* file;      // interned; null before the first line mark
    std::uint16_t column;  // 0-based distance from the start of the line
    std::uint32_t line;    // generated units run past 65 535 lines
};

constexpr int INPUT_CARRY = 65;       // room for characters carried over, at first
constexpr int INPUT_BLOCK = 4096;     // size of one read
constexpr int INPUT_LOOKAHEAD = 64;   // characters guaranteed ahead of a token

struct Input {
    // The room for characters carried over from the previous block, the
    // reading area and the sentinel newline after the last character read.
    // The room grows to carry a token longer than it that straddles the end
    // of a block, so that every token lies whole in the buffer.
    unsigned char* input_buffer;
    std::ptrdiff_t carry_room;  // where the reading area starts
    std::vector<unsigned char> buffer_memory;
    unsigned char* input_position;  // next character to read
    unsigned char* input_limit;     // the sentinel newline
    // Start of the current line as an index into input_buffer; it may lie
    // before the buffer once the line's beginning has been read over, so it
    // is an index rather than a pointer. Columns are measured from it.
    std::ptrdiff_t line_start;
    std::uint32_t line_number;
    const char* current_file;  // of the latest line mark; null before one
    const char* primary_file;  // the first file a line mark names
    host::File input_file;     // read from; not owned
    long bytes_read;           // -1 before the first read, 0 once the input ended
    // Set while the tokens of a control line are read: the lexer then stays
    // on the line, and line ends inside it (in a comment) are only counted,
    // so no control line is read in the middle of another.
    bool reading_control_line;
    // The zero byte that ends the input, once the end is in the buffer.
    const unsigned char* end_marker;
};
extern Input input;
// No input yet: at the end of an empty input, line 1, no file names.
void reset_input();

// Starts reading a file: the first block is read and leading control lines
// are consumed.
void input_init(const host::File& file);
// Makes `text` the whole remaining input (it must fit in one block). Line
// number and file stay as they are.
void input_from_string(const char* text);
// Reads the next block, carrying over the unread characters.
void fill_buffer();
inline unsigned char* reading_area() { return input.input_buffer + input.carry_room; }
// Called by the lexer with input.input_position just past a line-end character.
void next_line();

// True when the zero byte at p is the end of the input rather than a stray
// zero byte in the source text.
bool at_input_end(const unsigned char* p);

inline std::uint16_t column_of(const unsigned char* p) {
    return static_cast<std::uint16_t>((p - input.input_buffer) - input.line_start);
}
