// nobuas: a two-pass 68HC11 assembler writing Motorola S-records.
//
// The modules share the records declared here. Each module keeps its own
// state in one record of its own and resets it at the start of a run, so
// the assembler can be run several times in one process (the unit tests do).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nobuas {

// Limits of a source line. A line is read whole, however long, so that a
// long comment never becomes code. Its statement part (the label, the
// mnemonic and as much of the operand as the statement reads) is at most
// LIMIT_STATEMENT characters, and a longer one is an error. Longer labels,
// mnemonics and file names are cut, never overflow.
inline constexpr std::size_t LIMIT_STATEMENT = 126;
inline constexpr std::size_t LIMIT_LABEL = 39;
inline constexpr std::size_t LIMIT_MNEMONIC = 9;
inline constexpr std::size_t LIMIT_FILE_NAME = 127;
// Every symbol is defined through the label field, so a name in an
// expression is looked up by as many characters as a label can hold:
// written out in full, a longer label still finds itself.
inline constexpr std::size_t LIMIT_SYMBOL_NAME = LIMIT_LABEL;

// Exit statuses besides the error count.
inline constexpr int STATUS_USAGE = 1;
inline constexpr int STATUS_FATAL = 255;
// The error count is reported up to this value: an exit status is only
// eight bits wide, and 256 errors must not read as success.
inline constexpr int STATUS_MOST_ERRORS = 254;

// The state of the whole run.
struct Assembly {
    int pass = 1;
    std::uint16_t location = 0;     // wraps at 16 bits
    std::uint32_t location_wraps = 0;  // times it ran past $FFFF since the section's org
    std::uint16_t image_offset = 0;    // S-record address minus location (load)
    std::uint16_t line_start = 0;   // location when the current statement began
    std::uint32_t line_number = 0;  // per file, set by line-number marks
    std::uint32_t line_sequence = 0;  // every line read in this pass, never wraps
    int file_index = 0;             // 1-based position on the command line
    std::string file_name;          // current name, at most LIMIT_FILE_NAME
    int error_count = 0;
    bool listing = false;
    bool symbols = false;
    bool cycles = false;
    bool cross_reference = false;
    bool summary = false;  // -m: the sections' addresses and sizes
    // --messages=file-line: "FILE:LINE: error: TEXT" on standard error.
    // There a "*@line LINE FILE" comment (nobucom's, before an inline
    // assembly line, a label or a vector binding of a C unit) makes
    // messages name that line of the C source, up to a "*@line" comment
    // without them.
    bool file_line_messages = false;
    bool in_source_span = false;
    std::string span_file;
    std::uint32_t span_line = 0;
    bool fatal_warnings = false;  // --fatal-warnings: each warning counts as an error
    // -u: pass 1 only, then the names still undefined on standard output;
    // every message is held back (the assembly proper reports them).
    bool undefined_only = false;
    std::vector<std::string> sources;  // as named on the command line
};

// The current source line split into its fields (NUL-terminated).
struct SourceLine {
    std::string text;  // the whole line, up to a NUL byte in it
    char label[LIMIT_LABEL + 1];
    char mnemonic[LIMIT_MNEMONIC + 1];
    const char* operand = "";  // the rest of `text` after the mnemonic
    const char* cursor = "";   // read position in `operand`
    std::size_t fields_end = 0;  // where the label or mnemonic ends in `text`
};

extern Assembly assembly;
extern SourceLine source_line;

// Instruction classes; the numbers are those of the opcode table.
enum class OpClass : std::uint8_t {
    inherent = 0,
    general = 1,
    relative = 3,
    general_no_immediate = 6,
    page2_inherent = 13,
    memory_only = 15,
    general_word = 16,
    bit_branch = 17,
    bit_set_clear = 18,
    compare_d = 19,
    x_word = 20,
    x_store = 21,
    y_word = 22,
    y_store = 23,
    directive = 35,  // '#': `opcode` holds the directive code
};

struct OpcodeEntry {
    std::string_view mnemonic;
    OpClass op_class;
    std::uint8_t opcode;
    std::uint8_t cycles;
};

// Mnemonic tables are searched by binary search, so they must be sorted.
constexpr bool sorted_by_mnemonic(std::span<const OpcodeEntry> entries) {
    for (std::size_t i = 1; i < entries.size(); ++i) {
        if (!(entries[i - 1].mnemonic < entries[i].mnemonic)) return false;
    }
    return true;
}

// The entry of `mnemonic` in a sorted table, or nullptr.
const OpcodeEntry* find_mnemonic(std::span<const OpcodeEntry> entries, std::string_view mnemonic);

// frame.cpp
// Runs the assembler on a command line (args[0] is the invocation name) and
// returns the exit status. With `console_capture` set, everything meant for
// standard output is appended to it instead.
int run_assembler(const std::vector<std::string>& args, std::string* console_capture = nullptr);
// The current line as messages name it: "file(line)", after the
// command-line name of the file when there are several; "file:line" in the
// file-line form.
std::string current_position();
// The file and line messages name for the current line: in the file-line
// form, inside a "*@line" span, the C source line.
std::string_view message_file();
std::uint32_t message_line();
// "file(line)" or, in the file-line form, "file:line".
std::string position_text(std::string_view file, std::uint32_t line);
void report_error(std::string_view message);
// An error at a position that current_position or position_text gave.
void report_error_at(std::string_view position, std::string_view message);
// An error about the program as a whole, at no line.
void report_program_error(std::string_view message);
void report_warning(std::string_view message);
[[noreturn]] void fatal(std::string_view message);
bool is_blank(char c);       // space, tab, newline
void skip_spaces(const char*& p);  // spaces and tabs

// symbols.cpp
// A line of the program as messages name it: the current file name (an
// index into the names the symbol table keeps) and the line number.
struct SourcePlace {
    std::uint32_t file = 0;
    std::uint32_t line = 0;
};
struct AsmSymbol {
    std::string name;
    std::uint16_t value = 0;
    std::vector<std::uint32_t> references;  // definition line, then the uses
    SourcePlace defined_at;
    bool defined_again = false;  // first of its name, defined again with another value
};
void reset_symbols();
bool is_symbol_start(char c);
bool is_symbol_char(char c);
void define_symbol(std::string_view name, std::uint16_t value);
AsmSymbol* find_symbol(std::string_view name);
// A name used in an expression and not (yet) defined: pass 1 keeps the use
// for the end of the pass, pass 2 reports it at once. Either way each name
// is reported once, with the place of its first use.
void note_undefined_use(std::string_view name);
// The end of pass 1: one error for each name defined more than once with
// different values (with all its places), then one for each name still
// undefined.
void check_definitions();
// The end of pass 1 under -u: each name used and defined nowhere, once, in
// the order of its first use.
std::vector<std::string> undefined_names();
// All symbols in byte-wise name order, equal names in definition order.
std::vector<const AsmSymbol*> sorted_symbols();
void record_forward_reference();
bool take_forward_reference();  // pass 2: true when the held record is this line
void rewind_forward_references();

// expression.cpp
struct Expression {
    std::int16_t value = 0;
    // The same expression in unbounded arithmetic (held within +-2^40), so
    // that a caller can tell when the 16-bit value lost bits.
    std::int64_t exact = 0;
    bool force_byte = false;
    bool force_word = false;
    bool names_undefined = false;  // a name in it was not defined (yet)
};
extern Expression expression;
// Reads one expression at source_line.cursor and advances past it.
std::int16_t evaluate();

// encode.cpp
const OpcodeEntry* find_instruction(std::string_view mnemonic);
void encode(const OpcodeEntry& entry);

// directives.cpp
const OpcodeEntry* find_directive(std::string_view mnemonic);
void run_directive(const OpcodeEntry& entry);

// sections.cpp
void reset_sections();  // each pass: section 0 current, both at 0
void select_section(int number);
void set_origin(std::uint16_t address);  // also ends the section's load and limit
// rmb: forward by `count`, or backward when it is negative.
void reserve_bytes(std::int64_t count);
// From here on the section's bytes go into the S-records from `address` on.
// An address not `known` (named further down) is checked in pass 2 only.
void start_load(std::uint16_t address, bool known);
// The section must not go past `last` until its next org. A limit not
// `known` (its expression named a symbol defined further down) is checked
// in pass 2 only.
void set_limit(std::uint16_t last, bool known);
// The end of a pass: an error for each limit overflowed, and for a section
// or load image that ran past $FFFF, each with the count of bytes.
void check_sections();
// -m: "section N first $XXXX end $YYYY bytes B [load $ZZZZ]" for each
// section that was used.
void print_section_summary();

// conditionals.cpp
void reset_conditionals();       // a new run: pass 1 decides afresh
void start_conditionals_pass();  // pass 2 takes pass 1's decisions from the first
// Handles the line if its mnemonic is ifdef, ifndef, else or endif.
bool conditional_directive();
bool assembling();  // false inside a branch that is skipped
// The end of a source file: each conditional it left open is an error.
void end_conditionals_file();

// output.cpp
struct LineOutput {
    std::uint8_t bytes[64];
    int kept = 0;        // bytes held for the listing
    int emitted = 0;     // bytes emitted by the line
    bool address_mark = false;
    bool page = false;
    int cycles = 0;
};
extern LineOutput line_output;

void reset_output(std::string* console_capture);
void start_output_pass_2();  // empty pending record at address 0
void console_put(std::string_view text);
// A message: the console, or standard error in the file-line form.
void message_put(std::string_view text);
void console_flush();
bool open_object_file(const std::string& name);
bool open_listing_file(const std::string& name);
// Flushes and closes the output files; false if any write failed.
bool close_object_file();
bool close_listing_file();
void clear_line_output();
void emit_byte(std::uint8_t byte);
void emit_word(std::uint16_t value);
// Zero bytes in the S-records only, not in the listing (rmb in a loaded
// section); pass 2 only.
void emit_image_zeros(std::uint32_t count);
void flush_record();
void write_listing_line();
void page_heading();
void print_symbols();
void print_cross_reference();
void write_terminator();

}  // namespace nobuas
