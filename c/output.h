// Formatted output: the assembly text, diagnostics and interned strings all
// go through one small formatter with the compiler's own conversions
//   %c character   %d signed 16-bit   %o octal   %x hexadecimal   %s string
//   %k token name  %t type            %w source coordinate
// and no flags, widths or precisions; "%" before any other character prints
// that character. Integers are taken as 16-bit values.
//
// Arguments are checked: a conversion given the wrong kind of argument, or
// too few arguments, is an internal error rather than a wild read.
#pragma once

#include <concepts>
#include <cstddef>
#include <vector>

#include "host/host.h"

struct Type;
struct Coordinate;

enum class FormatKind : unsigned char { NONE, INTEGER, STRING, TYPE, COORDINATE, NULL_POINTER };

struct FormatArg {
    FormatKind kind;
    long integer;
    const void* pointer;
};

template <std::integral T>
FormatArg format_arg(T n) { return {FormatKind::INTEGER, static_cast<long>(n), nullptr}; }
inline FormatArg format_arg(const char* s) { return {FormatKind::STRING, 0, s}; }
inline FormatArg format_arg(const Type* t) { return {FormatKind::TYPE, 0, t}; }
inline FormatArg format_arg(const Coordinate* c) { return {FormatKind::COORDINATE, 0, c}; }
inline FormatArg format_arg(std::nullptr_t) { return {FormatKind::NULL_POINTER, 0, nullptr}; }

struct FormatArgs {
    const FormatArg* items;
    int count;
};

// Output streams: 0 the string stream of format_string, 1 the assembly
// output, 2 the message stream.
constexpr int STREAM_STRING = 0;
constexpr int STREAM_ASSEMBLY = 1;
constexpr int STREAM_MESSAGE = 2;

constexpr int ASSEMBLY_BUFFER_SIZE = 4096;
constexpr int MESSAGE_BUFFER_SIZE = 512;
constexpr int STRING_BUFFER_SIZE = 120;
constexpr int FLUSH_MARGIN = 80;  // room kept beyond a stream's flush limit

struct OutputStream {
    host::File file;        // written to when the stream is flushed
    char* saved_position;   // write position while another stream is active
    char* buffer_start;
    char* flush_limit;      // passing it makes the next flush check write out
    char* buffer_end;       // hard end: never written beyond
};

// The formatter's state: the three streams, the active one and its write
// position (the position of a stream that is not active lives in its
// saved_position).
struct Output {
    OutputStream streams[3];
    int current_stream;
    char* write_position;
    char assembly_buffer[ASSEMBLY_BUFFER_SIZE];
    char message_buffer[MESSAGE_BUFFER_SIZE];
    // The larger buffer of a string result that outgrows its 120 bytes,
    // while format_string runs.
    std::vector<char>* string_spill;
};
extern Output output;
// Empty streams: the assembly output on the standard output, messages on
// the standard error.
void reset_output();

void vformat(const char* format, FormatArgs args);
void vformat_to_fd(int fd, const char* format, FormatArgs args);
const char* vformat_string(const char* format, FormatArgs args);
void put_string(const char* s);
void flush_output();
// Sets the file of the assembly output (standard output until then).
void set_output_fd(const host::File& file);
// Makes the assembly output active again, whatever stream was active; for
// the internal-error report.
void return_to_assembly_stream();

// Formats into the active stream: normally the assembly output.
template <typename... A>
void format_to_output(const char* format, const A&... args) {
    const FormatArg list[] = {format_arg(args)..., FormatArg{}};
    vformat(format, FormatArgs{list, static_cast<int>(sizeof...(A))});
}

// Descriptor 1 is the assembly output; any other descriptor is written
// through the message stream and reaches it before the call returns.
template <typename... A>
void format_to_fd(int fd, const char* format, const A&... args) {
    const FormatArg list[] = {format_arg(args)..., FormatArg{}};
    vformat_to_fd(fd, format, FormatArgs{list, static_cast<int>(sizeof...(A))});
}

// Formats into a 120-byte buffer and returns the interned result; a longer
// result continues in a larger buffer.
template <typename... A>
const char* format_string(const char* format, const A&... args) {
    const FormatArg list[] = {format_arg(args)..., FormatArg{}};
    return vformat_string(format, FormatArgs{list, static_cast<int>(sizeof...(A))});
}
