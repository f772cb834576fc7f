// Internal interface of the preprocessor nobupp.
//
// One loop (frame.cpp) reads characters from a stack of input levels
// (input.cpp), copies text to the output with line marks (output.cpp),
// and hands each control line to directives.cpp, which uses the macro
// table (macros.cpp) and the #if evaluator (expr.cpp). Every module keeps
// its state in one record declared here.
#pragma once

#include "host/host.h"

#include <array>
#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pp {

// ---------------------------------------------------------------------------
// Character classes and marker bytes

enum CharClass : unsigned char {
    CC_LETTER,
    CC_DIGIT,
    CC_QUOTE,
    CC_DOT,
    CC_BLANK,
    CC_BACKSLASH,
    CC_END,
    CC_OPERATOR,
    CC_OTHER,
};

// Bytes the macro machinery puts into text; none of them is ever written.
inline constexpr int CH_NO_EXPAND = 0x1D;    // the identifier after it is never looked up
inline constexpr int CH_PASTE = 0x1E;        // pasting separator
inline constexpr int CH_PARAMETER = 0x7F;    // + n: parameter n of a stored body
inline constexpr int CH_LAST_PARAMETER = CH_PARAMETER + 30;
inline constexpr int CH_LITERAL = 0x9E;      // in a body: the next byte stands for itself
inline constexpr int CH_STRING_PARAMETER = 0x9F;  // a parameter filling a whole literal
inline constexpr int CH_STRINGIZE = 0xA0;    // in a body: "#" and the parameter byte after it
inline constexpr int CH_JOIN = 0xA1;         // in a body: "##", the tokens beside it are joined
inline constexpr int CH_LAST_BODY_MARKER = CH_JOIN;
// Returned by expand_if_macro: an identifier that is not expanded now sits
// in the identifier buffer.
inline constexpr int CH_IDENTIFIER = 256;
// Returned by get_in_token: the next character lies beyond the end or the
// start of a macro's text, so it begins a token of its own (it has been
// pushed back).
inline constexpr int CH_BOUNDARY = 258;

// Source bytes that would read as the markers above.
inline bool is_marker_byte(int c) { return c == CH_NO_EXPAND || c == CH_PASTE; }
// Bytes a stored body escapes with CH_LITERAL.
inline bool is_body_marker(int c) { return c >= CH_PARAMETER && c <= CH_LAST_BODY_MARKER; }

constexpr std::array<CharClass, 256> make_char_classes() {
    std::array<CharClass, 256> table{};
    for (auto& entry : table) entry = CC_OTHER;
    for (int c = 'a'; c <= 'z'; ++c) table[c] = CC_LETTER;
    for (int c = 'A'; c <= 'Z'; ++c) table[c] = CC_LETTER;
    table['_'] = table['$'] = table[CH_NO_EXPAND] = CC_LETTER;
    for (int c = '0'; c <= '9'; ++c) table[c] = CC_DIGIT;
    table['"'] = table['\''] = CC_QUOTE;
    table['.'] = CC_DOT;
    table[' '] = table['\t'] = CC_BLANK;
    table['\\'] = CC_BACKSLASH;
    table[0] = CC_END;
    for (char c : std::string_view("+-*/%&|^=<>?:!~()")) table[static_cast<unsigned char>(c)] = CC_OPERATOR;
    return table;
}
inline constexpr std::array<CharClass, 256> CHAR_CLASS = make_char_classes();

inline CharClass char_class(int c) { return c >= 0 && c < 256 ? CHAR_CLASS[c] : CC_OTHER; }
inline bool is_blank(int c) { return char_class(c) == CC_BLANK; }
inline bool is_letter(int c) { return char_class(c) == CC_LETTER; }
inline bool is_digit(int c) { return char_class(c) == CC_DIGIT; }

// Source line numbers: 32 bits, so that generated sources of more than
// 65 535 lines keep their positions in messages and line marks.
using LineNumber = uint32_t;

// ---------------------------------------------------------------------------
// Limits

inline constexpr int PP_PIECE_SIZE = 511;        // characters of a line read at once
inline constexpr int PP_EXPANSION_SIZE = 511;    // characters of one expansion
inline constexpr int PP_WORK_SIZE = 512;         // the shared work buffer
inline constexpr int PP_IDENTIFIER_SIZE = 31;    // significant characters of a name
inline constexpr int PP_ARGUMENT_AREA = 1024;    // parameter names or actual arguments
inline constexpr int PP_MAX_ARGUMENTS = 31;
inline constexpr int PP_MAX_INCLUDE_DIRS = 6;
inline constexpr int PP_MAX_CONDITIONALS = 31;
inline constexpr int PP_MAX_FILE_DEPTH = 50;     // nested input files
inline constexpr int PP_RECURSION_LIMIT = 1000;
// Expansions remembered for naming a macro of a recursive cycle: enough
// to hold every expansion the recursion counter can count.
inline constexpr int PP_RECENT_EXPANSIONS = 1024;
// A message shows at most this many enclosing input levels in full.
inline constexpr int PP_CONTEXT_LEVELS = 8;
// Errors shown: one more stops the run with "too many errors". Warnings
// shown: those after them are left out. So the messages stay short
// whatever the input (macros that call each other can raise an error at
// every step).
inline constexpr int PP_ERROR_LIMIT = 20;
inline constexpr int PP_WARNING_LIMIT = 100;

// ---------------------------------------------------------------------------
// Diagnostics (diagnostics.cpp)

enum class Severity { warning, error, fatal };

struct DiagnosticState {
    int error_count = 0;
    int warning_count = 0;
    std::string* capture = nullptr;  // when set, messages go here instead of standard error
    // --messages=file-line: "FILE:LINE: error: TEXT" and the include chain,
    // instead of "nobupp: line N, Error: TEXT" and the input's text.
    bool file_line = false;
    std::string primary_name;  // the input file, for messages after its end
};
extern DiagnosticState diagnostics;

void warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void error(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void fatal(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Text straight to standard error (or the capture), without a heading.
void write_diagnostic_text(std::string_view text);
std::string format_text(const char* format, va_list args);

// ---------------------------------------------------------------------------
// Output and line marks (output.cpp)

struct OutputState {
    host::File file;
    std::string name;           // output file name, empty for standard output
    std::vector<char> buffer = std::vector<char>(1 << 16);
    std::size_t length = 0;
    bool ended_line = true;     // the text written before the buffer ends a line
    bool failed = false;
    bool discarded = false;     // -M: the text is read for its files, not written
    // A kept comment read while looking past the end of a name or number
    // waits here until that token has been written.
    std::string deferred_comment;
    bool line_mark_needed = false;
    bool have_mark_name = false;
    std::string mark_name;
};
extern OutputState output;

void flush_output();
inline void put_out(char c) {
    if (output.length == output.buffer.size()) flush_output();
    output.buffer[output.length++] = c;
}
void put_out(std::string_view text);
void put_number(long value);
bool output_at_line_start();
void flush_deferred_comment();
void write_line_mark();
// Makes sure the output ends a line, writes it out; false on a write error.
bool finish_output();
// After a fatal error: a named output file is removed, standard output flushed.
void abandon_output();

// ---------------------------------------------------------------------------
// Run state (frame.cpp)

struct RunState {
    bool keep_comments_option = false;  // -C
    bool keep_comments = false;         // comments copied to the output right now
    bool ignore_errors = false;         // -E
    int no_predefine_count = 0;         // -N
    std::vector<std::string> include_dirs;
};
extern RunState run;

// ---------------------------------------------------------------------------
// Input levels and scanning (input.cpp)

struct FileSource {
    host::File file;
    std::vector<unsigned char> chunk = std::vector<unsigned char>(1 << 16);
    std::size_t position = 0;
    std::size_t length = 0;
    bool ended = false;
};

// A level taken from the free list gets its fields back field by field
// (reset_level in input.cpp: a field added here is reset there too); its
// text buffer is left as it is, for each push writes its text and the NUL
// after it (clearing the whole level per expansion took most of the time
// of an input full of macros).
struct InputLevel {
    unsigned char* position = nullptr;        // next byte to read
    LineNumber saved_line = 0;                // line number while a level above is read
    FileSource* source = nullptr;             // none for an expansion
    InputLevel* parent = nullptr;
    std::string name;                         // file name as opened, macro name, or ""
    std::string line_name;                    // set by #line
    bool has_line_name = false;
    uint16_t ended_expansions = 0;            // for the recursion guard
    bool counted = false;                     // a macro expansion the recursion counter counted
    // Number of the expansion whose text this level holds (pasted text
    // takes its enclosing expansion's), 0 for a file.
    uint64_t expansion = 0;
    // A file level whose piece had a byte replaced (a comment read as a
    // blank) keeps the piece as read, for the context of messages.
    bool patched = false;
    std::string original;
    // One byte of history in front of the text: a returned blank can be
    // written there so that pushing it back reads a blank again.
    unsigned char buffer[PP_PIECE_SIZE + 4] = {};
};

// Where a scanner copies its characters. SINK_BODY is the work buffer
// while a #define body is stored: bytes that would read as markers are
// escaped there.
enum Sink { SINK_OUTPUT, SINK_WORK, SINK_BODY, SINK_ARGUMENTS };

struct InputState {
    InputLevel* current = nullptr;
    InputLevel* free_levels = nullptr;
    LineNumber line = 0;
    bool in_string = false;   // characters come raw: no comments, no escaped line ends
    bool in_define = false;   // a #define body keeps its escaped line ends
    bool defer_comments = false;  // kept comments go to output.deferred_comment
    bool in_directive = false;    // a control line is being carried out
    bool after_comment = false;   // the character after a comment is being read
    // Set when reading passed the end or the start of a macro's text; a
    // scanner clears it at the start of a token.
    bool crossed = false;
    int file_depth = 0;
    unsigned char work[PP_WORK_SIZE + 1] = {};
    int work_length = 0;
    // The identifier last scanned: its significant part and the characters
    // beyond it (kept so that text is never cut).
    char identifier[PP_IDENTIFIER_SIZE + 1] = {};
    int identifier_length = 0;
    bool identifier_marked = false;  // preceded by the no-expansion mark
    bool identifier_after_boundary = false;  // a macro text began or ended right before it
    uint64_t identifier_origin = 0;  // the expansion it was read from, 0 for a file
    std::string identifier_tail;
};
extern InputState input;

// Bytes get() cannot hand out without a closer look.
constexpr std::array<bool, 256> make_get_special() {
    std::array<bool, 256> table{};
    for (int c : std::array<int, 8>{0, CH_NO_EXPAND, CH_PASTE, '\n', '/', '\\', '\f', '\v'}) table[c] = true;
    return table;
}
inline constexpr std::array<bool, 256> GET_SPECIAL = make_get_special();

int get_slow();
// The next character of the input, 0 when all input is exhausted.
inline int get() {
    InputLevel* level = input.current;
    if (level) {
        unsigned char c = *level->position;
        if (!GET_SPECIAL[c] && (!level->parent || level->parent->ended_expansions == 0)) {
            ++level->position;
            return c;
        }
    }
    return get_slow();
}
void unget();
// get() inside a token: CH_BOUNDARY, with the character pushed back, when
// it would come from beyond a macro text's start or end.
inline int get_in_token() {
    int c = get();
    if (input.crossed && c != 0) {
        unget();
        return CH_BOUNDARY;
    }
    return c;
}
// Pushes back the character that ended a token, unless there is none.
inline void give_back(int c) {
    if (c != 0 && c != CH_BOUNDARY) unget();
}
int get_visible();
int skip_blanks();
void skip_line();
// Reads to the end of the line and leaves its newline to be read again;
// `c` is the character read last.
void discard_line(int c);
bool current_is_file();
InputLevel* innermost_file();
// The line of the source file being read, also while a macro's text is: what
// __LINE__ stands for wherever it is written (an expansion's own line count
// would tell the user nothing).
LineNumber source_line();
const std::string& level_display_name(const InputLevel& level);
// The text of the piece a file level is reading.
const char* level_text(const InputLevel& level);

bool push_file(const std::string& name, bool standard_input);
// Pushes text as a new level, named after a macro or "".
void push_text(std::string_view text, std::string_view name);
void pop_all_levels();

// How the text written so far ends, as far as it decides whether the next
// character would join the last token into another one.
enum TokenKind : unsigned char { TOKEN_NONE, TOKEN_IDENTIFIER, TOKEN_L, TOKEN_NUMBER, TOKEN_OTHER };
struct TokenEnd {
    TokenKind kind = TOKEN_NONE;
    unsigned char last = 0;
};
TokenEnd advance_token_end(TokenEnd end, int c);
// True when `next` written right after `end` would continue its token or
// make a longer one ("+" "+", "1" "x", "/" "*", "L" "\"").
bool would_join(TokenEnd end, int next);

void scan_identifier(int c);
std::string identifier_text();  // the whole identifier as written
void set_identifier(std::string_view text);
// False when `c` was a "." that begins no number (only it is copied).
bool scan_number(int c, Sink sink);
bool scan_quoted(int delimiter, Sink sink);
void sink_put(Sink sink, int c);
void save(int c);

// ---------------------------------------------------------------------------
// Macros (macros.cpp)

struct MacroDef {
    bool defined = false;  // false after #undef: the record stays, so pointers to it stay valid
    bool has_text = false;
    std::string text;
    int arg_count = 0;  // 0..31 function-like, -1 object-like, -2 __LINE__, -3 __FILE__
    std::string name;
};

inline constexpr int MACRO_OBJECT = -1;
inline constexpr int MACRO_LINE = -2;
inline constexpr int MACRO_FILE = -3;

// Names hash as a whole, so that the table finds a name in about the same
// time however many macros are defined.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// One expansion begun: the macro and the expansion whose text held its
// name (0 when it was read from a file).
struct ExpansionRecord {
    const MacroDef* def = nullptr;
    uint64_t caller = 0;
};

struct MacroState {
    std::unordered_map<std::string, MacroDef, NameHash, std::equal_to<>> table;
    int recursion = 0;
    std::string outermost;
    // The latest expansions, by number (expansion n at (n - 1) modulo the size).
    std::array<ExpansionRecord, PP_RECENT_EXPANSIONS> recent{};
    uint64_t begun = 0;
    unsigned char arguments[PP_ARGUMENT_AREA] = {};
    int arguments_length = 0;
    int argument_start[PP_MAX_ARGUMENTS] = {};
    int argument_length[PP_MAX_ARGUMENTS] = {};
    int argument_count = 0;
    // Set when expand_if_macro left a function-like macro unexpanded for
    // want of arguments, with what was skipped looking for "(".
    bool left_unexpanded = false;
    bool skipped_blank = false;
    bool skipped_newline = false;
};
extern MacroState macros;

MacroDef* find_macro(std::string_view name);
MacroDef* look_up(int c);
MacroDef* define_entry(std::string_view name);
bool delete_entry(std::string_view name);
void define_text(std::string_view name, std::string_view value, int arg_count);
void define_builtins();
void clear_macros();
int expand_if_macro(int c);
bool paste_identifier();
void do_define();
void do_undef();
// The stored form of literal text (-D values): marker-range bytes escaped.
std::string encode_literal(std::string_view text);

// ---------------------------------------------------------------------------
// Directives and conditionals (directives.cpp)

inline constexpr unsigned char IF_WAS_COMPILING = 1;
inline constexpr unsigned char IF_ELSE_SEEN = 2;
inline constexpr unsigned char IF_TRUE_SEEN = 4;

struct ConditionalState {
    bool compiling = true;
    int depth = 0;
    unsigned char entries[PP_MAX_CONDITIONALS + 1] = {};
};
extern ConditionalState conditionals;

int control(int pending);

// ---------------------------------------------------------------------------
// #if expressions (expr.cpp)

struct SizeEntry {
    int bits;
    int size;
    int pointer_size;
};

inline constexpr int SIZE_ROWS = 7;
inline constexpr int LONG_SIZE_ROW = 3;
inline constexpr std::array<SizeEntry, SIZE_ROWS> DEFAULT_SIZES = {{
    {0x01, 1, 2},   // char
    {0x10, 2, 2},   // short
    {0x02, 2, 2},   // int
    {0x20, 2, 2},   // long
    {0x04, 4, 2},   // float
    {0x08, 4, 2},   // double: IEEE single, as float
    {0x200, 0, 2},  // function pointer
}};

struct ExprState {
    std::array<SizeEntry, SIZE_ROWS> sizes = DEFAULT_SIZES;
};
extern ExprState expr;

// An #if value: in long's width (16 or 32 bits, by the sizes table),
// sign-extended.
using Value = int32_t;
Value evaluate();
void set_sizes(const char* text, const char* option);

// ---------------------------------------------------------------------------
// Options a gcc user types: dependency rules, the language level, the
// warning switches (depend.cpp)

enum class DependencyMode { none, only, alongside };  // -M/-MM, -MD/-MMD

struct GccOptionState {
    DependencyMode mode = DependencyMode::none;
    bool skip_system = false;            // -MM, -MMD
    bool phony_targets = false;          // -MP
    std::string file;                    // -MF; empty: standard output for -M
    std::vector<std::string> targets;    // -MT, written as given
    std::vector<std::string> system_dirs;  // -isystem: their headers are system headers
    std::vector<std::string> files;      // the input, then each file included, once
    std::vector<std::string> system_files;
    bool strict_c89 = false;             // -std=c89 (or -ansi) with -pedantic
    bool c89 = false;
    bool pedantic = false;
    bool no_warnings = false;            // -w
    bool warnings_are_errors = false;    // -Werror
};
extern GccOptionState gcc;

// A gcc-style option; false when the argument is none of them.
bool gcc_option(const char* argument);
// An include directory whose files are system headers, searched after -I.
bool is_system_dir(const std::string& dir);
// A file opened as input: `found_in_system` when the search found it in a
// system directory or beside a system header.
void note_input_file(const std::string& path, bool found_in_system);
bool is_system_file(const std::string& path);
// Writes the rule of -M/-MD; false when its file cannot be written.
bool write_dependencies();

// ---------------------------------------------------------------------------
// Frame (frame.cpp)

std::string format_date(const host::DateTime& now);
void reset_state();
int run_preprocessor(int argc, char** argv);

}  // namespace pp
