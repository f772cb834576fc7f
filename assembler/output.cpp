// Output of the assembler: the byte emitter, S-records, the listing, the
// symbol table and cross reference, and the console stream.
#include <algorithm>

#include "assembler/assembler.h"
#include "host/host.h"

namespace nobuas {

// Turns the assembler's bytes into S-records and listing lines, and gathers its console text. In
// pass 1 a byte only moves the location; in pass 2 emit_byte() also keeps it for the current
// listing line and adds it to a pending record. That record goes out when it is full, when the
// image address wraps, or when flush_record() is called after a jump of the location. Record,
// listing and heading lines are built in one shared scratch string, so each is handed to its
// writer before the next begins.
LineOutput line_output;

namespace {

constexpr int RECORD_MAX_BYTES = 32;
constexpr int LISTING_ROW_BYTES = 6;
constexpr std::size_t CONSOLE_FLUSH_SIZE = 1 << 16;
// Count 03 covers two address bytes and the checksum; FC is the complement of 03 + 00 + 00.
constexpr std::string_view TERMINATOR_RECORD = "S9030000FC\n";
constexpr int FIRST_PAGE_NUMBER = 2;
constexpr int XREF_FIRST_ROW = 10;  // numbers on the first row; later rows hold one more
constexpr std::string_view XREF_INDENT = "                      ";  // 22 blanks
constexpr std::string_view HEADING_GAP = "                                   ";  // 35 blanks

struct OutputFile {
    host::Writer writer;
    bool open = false;
};

struct PendingRecord {
    std::uint16_t address = 0;
    std::uint8_t data[RECORD_MAX_BYTES];
    int count = 0;
};

struct Output {
    std::string* capture = nullptr;  // console text goes here instead of stdout
    std::string console;
    OutputFile object;
    OutputFile listing;
    PendingRecord record;
    int page_number = FIRST_PAGE_NUMBER;
    std::string scratch;   // one formatted line
};
Output output;

constexpr char HEX_UPPER[] = "0123456789ABCDEF";
constexpr char HEX_LOWER[] = "0123456789abcdef";

// Writes exactly `digits` digits, highest first; higher bits are dropped, so 0x1234 with two
// digits gives "34".
void append_hex(std::string& out, unsigned value, int digits, const char* alphabet) {
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += alphabet[(value >> shift) & 0xF];
}

// Like "%0*d" with a minimum width, or "%*d" when `fill` is a blank.
void append_decimal(std::string& out, unsigned value, int width, char fill) {
    char digits[12];
    int n = 0;
    // The body runs before the test, so zero still yields one digit. Digits come out lowest first
    // and are appended in reverse.
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = n; i < width; ++i) out += fill;
    while (n > 0) out += digits[--n];
}

// "%-10s"
void append_name(std::string& out, std::string_view name) {
    out += name;
    for (std::size_t i = name.size(); i < 10; ++i) out += ' ';
}

// "%-10s %04x": name and value
void start_symbol_line(std::string& line, const AsmSymbol& symbol) {
    line.clear();
    append_name(line, symbol.name);
    line += ' ';
    append_hex(line, symbol.value, 4, HEX_LOWER);
}

bool open_output(OutputFile& file, const std::string& name) {
    file = OutputFile{};
    if (!host::create(file.writer.file, name.c_str(), host::Mode::text)) return false;
    file.open = true;
    return true;
}

// A file that was never opened counts as success. The close comes first in its expression, so it
// runs even when the flush failed.
bool close_output(OutputFile& file) {
    if (!file.open) return true;
    bool ok = host::flush(file.writer);
    ok = host::close(file.writer.file) && ok;
    file.open = false;
    return ok;
}

// The count includes two address bytes and the checksum. Bytes 86 05 at $1000 give count 05 and
// sum 05+10+00+86+05 = A0, whose complement is 5F: "S105100086055F". The record is left as it is;
// flush_record() empties it.
void write_record() {
    PendingRecord& record = output.record;
    std::string& line = output.scratch;
    line.assign("S1");
    unsigned count = static_cast<unsigned>(record.count + 3);
    unsigned sum = count + (record.address >> 8) + (record.address & 0xFF);
    append_hex(line, count, 2, HEX_UPPER);
    append_hex(line, record.address, 4, HEX_UPPER);
    for (int i = 0; i < record.count; ++i) {
        append_hex(line, record.data[i], 2, HEX_UPPER);
        sum += record.data[i];
    }
    append_hex(line, ~sum & 0xFF, 2, HEX_UPPER);
    line += '\n';
    host::put(output.object.writer, line);
}

void advance_location() {
    if (++assembly.location == 0) ++assembly.location_wraps;
}

// The S-record address of the location: the load address in a loaded
// section.
std::uint16_t image_address() { return static_cast<std::uint16_t>(assembly.location + assembly.image_offset); }

// A record never claims addresses beyond $FFFF: it is cut where the image
// address wraps.
void put_image_byte(std::uint8_t byte) {
    PendingRecord& record = output.record;
    record.data[record.count++] = byte;
    advance_location();
    // The location has already moved past the byte, so an image address of 0 means this byte went
    // to $FFFF and the next one needs a new record.
    if (record.count == RECORD_MAX_BYTES || image_address() == 0) flush_record();
}

void append_listing_bytes(std::string& line, int from, int to) {
    for (int i = from; i < to; ++i) {
        line += ' ';
        append_hex(line, line_output.bytes[i], 2, HEX_LOWER);
    }
}

}  // namespace

// Drops console text not yet flushed and restarts page numbering. A null capture sends console
// text to standard output.
void reset_output(std::string* console_capture) {
    output = Output{};
    output.capture = console_capture;
    line_output = LineOutput{};
}

// The empty record starts at address 0; flush_record() gives it the real address after each jump.
// Open files, console text and the page number carry over.
void start_output_pass_2() {
    output.record = PendingRecord{};
    line_output = LineOutput{};
}

void console_put(std::string_view text) {
    output.console += text;
    if (output.console.size() >= CONSOLE_FLUSH_SIZE) console_flush();
}

// Messages for standard error skip the console buffer, so they can appear before console text put
// earlier.
void message_put(std::string_view text) {
    if (!assembly.file_line_messages || output.capture) {
        console_put(text);
        return;
    }
    host::File err = host::standard_error();
    host::write(err, text);
}

void console_flush() {
    if (output.capture) {
        *output.capture += output.console;
    } else if (!output.console.empty()) {
        host::File out = host::standard_output();
        host::write(out, output.console);
    }
    output.console.clear();
}

bool open_object_file(const std::string& name) { return open_output(output.object, name); }
bool open_listing_file(const std::string& name) { return open_output(output.listing, name); }
bool close_object_file() { return close_output(output.object); }
bool close_listing_file() { return close_output(output.listing); }

void clear_line_output() {
    line_output.kept = 0;
    line_output.emitted = 0;
    line_output.address_mark = false;
    line_output.page = false;
    line_output.cycles = 0;
}

void emit_byte(std::uint8_t byte) {
    if (assembly.pass == 2) {
        // Bytes beyond the array are left out of the listing but still counted in `emitted` and
        // written to the image.
        if (line_output.kept < static_cast<int>(sizeof line_output.bytes)) line_output.bytes[line_output.kept++] = byte;
        ++line_output.emitted;
        put_image_byte(byte);
    } else {
        advance_location();
    }
}

// Bypasses the listing bytes and does not test the pass, so callers must be in pass 2. It moves
// the location itself.
void emit_image_zeros(std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) put_image_byte(0);
}

// High byte first, the 68HC11 order: 0x1234 emits 12, then 34.
void emit_word(std::uint16_t value) {
    emit_byte(static_cast<std::uint8_t>(value >> 8));
    emit_byte(static_cast<std::uint8_t>(value));
}

// Call after changing the location or image offset: the pending bytes still go out under their old
// start address, and the next record takes the new one. Without an object file the bytes are
// discarded.
void flush_record() {
    if (assembly.pass != 2) return;
    if (output.record.count > 0 && output.object.open) write_record();
    output.record.count = 0;
    output.record.address = image_address();
}

void write_listing_line() {
    if (!output.listing.open) return;
    std::string& line = output.scratch;
    line.clear();
    append_decimal(line, assembly.line_number, 4, '0');
    line += ' ';
    if (line_output.emitted > 0 || line_output.address_mark) {
        // The location is already past the line's bytes, so the address comes from the saved line
        // start.
        append_hex(line, assembly.line_start, 4, HEX_LOWER);
    } else {
        line += "    ";
    }
    int first_row = line_output.kept < LISTING_ROW_BYTES ? line_output.kept : LISTING_ROW_BYTES;
    append_listing_bytes(line, 0, first_row);
    for (int i = first_row; i < LISTING_ROW_BYTES; ++i) line += "   ";
    line += "  ";
    // Both branches add six characters, which keeps the source text aligned.
    if (assembly.cycles) {
        if (line_output.cycles != 0) {
            line += '[';
            append_decimal(line, static_cast<unsigned>(line_output.cycles), 2, ' ');
            line += " ] ";
        } else {
            line += "      ";
        }
    }
    line += source_line.text;
    // Fourteen kept bytes give six beside the source text, then rows of six and two.
    for (int row = LISTING_ROW_BYTES; row < line_output.kept; row += LISTING_ROW_BYTES) {
        line += "\n    ";
        append_listing_bytes(line, row, std::min(row + LISTING_ROW_BYTES, line_output.kept));
    }
    line += '\n';
    host::put(output.listing.writer, line);
}

void page_heading() {
    if (!output.listing.open) return;
    std::string& line = output.scratch;
    line.clear();
    line += '\f';
    // `file_index` counts from 1.
    append_name(line, assembly.sources[static_cast<std::size_t>(assembly.file_index - 1)]);
    line += HEADING_GAP;
    line += "page ";
    append_decimal(line, static_cast<unsigned>(output.page_number++), 3, ' ');
    line += '\n';
    host::put(output.listing.writer, line);
}

void print_symbols() {
    console_put("\f");
    std::string line;
    for (const AsmSymbol* symbol : sorted_symbols()) {
        start_symbol_line(line, *symbol);
        line += '\n';
        console_put(line);
    }
}

void print_cross_reference() {
    console_put("\f");
    std::string line;
    for (const AsmSymbol* symbol : sorted_symbols()) {
        start_symbol_line(line, *symbol);
        line += " *";
        int on_row = 1;
        for (std::uint32_t number : symbol->references) {
            if (on_row <= XREF_FIRST_ROW) {
                ++on_row;
            } else {
                line += '\n';
                line += XREF_INDENT;
                // The number that opens a later row is not counted, so ten more follow it: 22
                // references print as rows of 10, 11 and 1.
                on_row = 1;
            }
            append_decimal(line, number, 4, '0');
            line += ' ';
        }
        line += '\n';
        console_put(line);
    }
}

// Pending bytes are not written here, so flush_record() must run first for the last data to
// precede the terminator.
void write_terminator() {
    if (output.object.open) host::put(output.object.writer, TERMINATOR_RECORD);
}

}  // namespace nobuas
