// The formatter and its three output streams.
//
// The assembly output is written in blocks: characters are stored at
// output.write_position and the buffer goes out only at a flush check (after a
// newline or a string piece) once the flush limit has been passed, which
// leaves FLUSH_MARGIN bytes for the rest of the line. A stream whose buffer
// fills up anyway is written out early instead of being overrun. Messages
// are formatted into their own stream and written at the end of each call.
#include "c/output.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "c/diagnostics.h"
#include "c/input.h"
#include "c/lex.h"
#include "c/strings.h"
#include "c/types.h"

namespace {

constexpr host::File unowned_file(int fd) { return host::File{fd, false, false, -1}; }

// The active stream and its position, saved while another one is used.
struct ActiveStream {
    int stream;
    char* position;
};

ActiveStream switch_to(int stream) {
    ActiveStream previous{output.current_stream, output.write_position};
    output.streams[output.current_stream].saved_position = output.write_position;
    output.current_stream = stream;
    output.write_position = output.streams[stream].saved_position;
    return previous;
}

void switch_back(ActiveStream previous) {
    output.streams[output.current_stream].saved_position = output.write_position;
    output.current_stream = previous.stream;
    output.write_position = previous.position;
}

// A string result that outgrows its 120 bytes moves to a larger buffer.
// Long results are valid input (a prototype with many parameters under -P,
// a long name); cutting them would corrupt names and refusing them would
// stop the run.
void grow_string_stream() {
    OutputStream& stream = output.streams[STREAM_STRING];
    auto used = static_cast<std::size_t>(output.write_position - stream.buffer_start);
    std::vector<char> bigger(2 * (used + 1));
    std::memcpy(bigger.data(), stream.buffer_start, used);
    output.string_spill->swap(bigger);
    char* start = output.string_spill->data();
    // One byte stays free for the terminating zero.
    stream.buffer_start = start;
    stream.buffer_end = stream.flush_limit = start + output.string_spill->size() - 1;
    output.write_position = start + used;
}

void stream_full() {
    if (output.current_stream == STREAM_STRING)
        grow_string_stream();
    else
        flush_output();
}

inline void put_char(char c) {
    if (output.write_position == output.streams[output.current_stream].buffer_end) stream_full();
    *output.write_position++ = c;
}

inline void flush_check() {
    if (output.write_position > output.streams[output.current_stream].flush_limit) flush_output();
}

FormatArg next_arg(FormatArgs args, int& index) {
    if (index >= args.count) assertion_failure("output");
    return args.items[index++];
}

long integer_arg(FormatArgs args, int& index) {
    FormatArg arg = next_arg(args, index);
    if (arg.kind != FormatKind::INTEGER) assertion_failure("output");
    return arg.integer;
}

const void* pointer_arg(FormatArgs args, int& index, FormatKind kind) {
    FormatArg arg = next_arg(args, index);
    if (arg.kind == FormatKind::NULL_POINTER) return nullptr;
    if (arg.kind != kind) assertion_failure("output");
    return arg.pointer;
}

// Digits of an unsigned value, built right to left.
void put_unsigned(std::uint32_t n, unsigned base) {
    char digits[12];
    char* p = digits + sizeof digits;
    *--p = 0;
    do {
        *--p = "0123456789abcdef"[n % base];
        n /= base;
    } while (n != 0);
    put_string(p);
}

// Works on the negative magnitude so that -32768 prints correctly.
void put_signed(std::int16_t n) {
    char digits[8];
    char* p = digits + sizeof digits;
    *--p = 0;
    int m = n < 0 ? n : -n;
    do {
        *--p = static_cast<char>('0' - m % 10);
        m /= 10;
    } while (m != 0);
    if (n < 0) *--p = '-';
    put_string(p);
}

void put_token_name(long code) {
    const char* name = token_names[static_cast<unsigned long>(code) % TOKEN_CODES];
    if (name == nullptr) assertion_failure("output");
    put_string(name);
}

void put_coordinate(const Coordinate* c) {
    if (c == nullptr) assertion_failure("output");
    if (c->file != nullptr && *c->file != 0) format_to_output("%s:", c->file);
    // Lines are counted in 32 bits unsigned; %d, 16 bits signed, would
    // show lines beyond 32767 as negative numbers.
    put_unsigned(c->line, 10);
}

}  // namespace

Output output;

void reset_output() {
    char* assembly = output.assembly_buffer;
    char* message = output.message_buffer;
    output.streams[STREAM_STRING] = {unowned_file(-1), nullptr, nullptr, nullptr, nullptr};
    output.streams[STREAM_ASSEMBLY] = {unowned_file(1), assembly, assembly,
                                       assembly + ASSEMBLY_BUFFER_SIZE - FLUSH_MARGIN, assembly + ASSEMBLY_BUFFER_SIZE};
    output.streams[STREAM_MESSAGE] = {unowned_file(2), message, message, message + MESSAGE_BUFFER_SIZE - FLUSH_MARGIN,
                                      message + MESSAGE_BUFFER_SIZE};
    output.current_stream = STREAM_ASSEMBLY;
    output.write_position = assembly;
    output.string_spill = nullptr;
}

void vformat(const char* format, FormatArgs args) {
    int index = 0;
    for (const char* p = format; *p != 0; ++p) {
        if (*p != '%') {
            put_char(*p);
            if (*p == '\n') flush_check();
            continue;
        }
        if (*++p == 0) {  // a lone "%" at the end prints itself
            put_char('%');
            break;
        }
        switch (*p) {
        case 'c': put_char(static_cast<char>(integer_arg(args, index))); break;
        case 'd': put_signed(static_cast<std::int16_t>(integer_arg(args, index))); break;
        case 'o': put_unsigned(static_cast<std::uint16_t>(integer_arg(args, index)), 8); break;
        case 'x': put_unsigned(static_cast<std::uint16_t>(integer_arg(args, index)), 16); break;
        case 's': {
            const auto* s = static_cast<const char*>(pointer_arg(args, index, FormatKind::STRING));
            if (s != nullptr) put_string(s);
            break;
        }
        case 'k': put_token_name(integer_arg(args, index)); break;
        case 't': print_type(static_cast<const Type*>(pointer_arg(args, index, FormatKind::TYPE))); break;
        case 'w':
            put_coordinate(static_cast<const Coordinate*>(pointer_arg(args, index, FormatKind::COORDINATE)));
            break;
        default: put_char(*p); break;
        }
    }
}

void vformat_to_fd(int fd, const char* format, FormatArgs args) {
    if (fd == 1) {
        vformat(format, args);
        return;
    }
    output.streams[STREAM_MESSAGE].file = fd == 2 ? host::standard_error() : unowned_file(fd);
    ActiveStream previous = switch_to(STREAM_MESSAGE);
    vformat(format, args);
    flush_output();
    switch_back(previous);
}

const char* vformat_string(const char* format, FormatArgs args) {
    char buffer[STRING_BUFFER_SIZE];
    std::vector<char> spill;
    OutputStream outer = output.streams[STREAM_STRING];
    std::vector<char>* outer_spill = output.string_spill;
    output.string_spill = &spill;
    // One byte stays free for the terminating zero.
    output.streams[STREAM_STRING] = {unowned_file(-1), buffer, buffer, buffer + STRING_BUFFER_SIZE - 1,
                                     buffer + STRING_BUFFER_SIZE - 1};
    ActiveStream previous = switch_to(STREAM_STRING);
    vformat(format, args);
    *output.write_position = 0;
    const char* text = output.streams[STREAM_STRING].buffer_start;
    int length = static_cast<int>(output.write_position - text);
    switch_back(previous);
    output.streams[STREAM_STRING] = outer;
    output.string_spill = outer_spill;
    return intern(text, length);
}

void put_string(const char* s) {
    while (*s != 0) put_char(*s++);
    flush_check();
}

void flush_output() {
    if (output.current_stream == STREAM_STRING) assertion_failure("output");
    OutputStream& stream = output.streams[output.current_stream];
    if (output.write_position > stream.buffer_start) {
        // A failing write is ignored: there is nowhere left to report it.
        (void)host::write(stream.file, stream.buffer_start,
                          static_cast<std::size_t>(output.write_position - stream.buffer_start));
    }
    output.write_position = stream.buffer_start;
    stream.saved_position = stream.buffer_start;
}

void set_output_fd(const host::File& file) { output.streams[STREAM_ASSEMBLY].file = file; }

// Used by the internal-error report: whatever stream is active, go back to
// the assembly output so that it can be completed and flushed.
void return_to_assembly_stream() {
    if (output.current_stream == STREAM_ASSEMBLY) return;
    output.current_stream = STREAM_ASSEMBLY;
    output.write_position = output.streams[STREAM_ASSEMBLY].saved_position;
}
