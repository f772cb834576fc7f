// Input levels (files and macro expansions), the character reader with
// comment and escaped-line-end handling, and the scanners.
#include "preprocessor/pp.h"

#include <cstring>

namespace pp {

InputState input;

namespace {

constexpr std::size_t TEXT_START = 1;  // buffer[0] is the history byte

// Everything but the text buffer, without a cleared temporary record: this
// runs once per expansion. The strings keep their storage for the next name.
void reset_level(InputLevel& level) {
    level.position = nullptr;
    level.saved_line = 0;
    level.source = nullptr;
    level.parent = nullptr;
    level.name.clear();
    level.line_name.clear();
    level.has_line_name = false;
    level.ended_expansions = 0;
    level.counted = false;
    level.expansion = 0;
    level.patched = false;
    level.original.clear();
}

InputLevel* allocate_level() {
    InputLevel* level = input.free_levels;
    if (level) {
        input.free_levels = level->parent;
        reset_level(*level);
    } else {
        level = new InputLevel;
    }
    return level;
}

void link_level(InputLevel* level) {
    if (input.current) input.current->saved_line = input.line;
    level->parent = input.current;
    input.current = level;
    input.line = 1;
}

// Takes the current level off the stack; the line number comes back from
// the level below.
void pop_level() {
    InputLevel* level = input.current;
    input.current = level->parent;
    if (level->source) {
        host::close(level->source->file);
        delete level->source;
        level->source = nullptr;
        --input.file_depth;
    }
    level->parent = input.free_levels;
    input.free_levels = level;
    if (input.current) input.line = input.current->saved_line;
}

void reduce_recursion(uint16_t count) {
    macros.recursion = macros.recursion > count ? macros.recursion - count : 0;
}

// Next byte of a file, -1 at its end.
int next_file_byte(FileSource& source) {
    if (source.position == source.length) {
        if (source.ended) return -1;
        long got = host::read(source.file, source.chunk.data(), source.chunk.size());
        if (got <= 0) {
            source.ended = true;
            return -1;
        }
        source.position = 0;
        source.length = static_cast<std::size_t>(got);
    }
    return source.chunk[source.position++];
}

// Makes sure a file at the end of its chunk knows whether more follows.
void look_ahead(FileSource& source) {
    if (source.position == source.length && !source.ended) {
        long got = host::read(source.file, source.chunk.data(), source.chunk.size());
        if (got <= 0) {
            source.ended = true;
        } else {
            source.position = 0;
            source.length = static_cast<std::size_t>(got);
        }
    }
}

// Reads the next piece of a file: up to PP_PIECE_SIZE characters, or a
// whole line with its newline. A last line without a newline gets one, so
// that a directive or token never runs into the file that follows. NUL
// bytes would end the piece early, so they are dropped with a warning.
bool read_piece(InputLevel& level) {
    FileSource& source = *level.source;
    unsigned char* text = level.buffer + TEXT_START;
    unsigned char history = level.position >= level.buffer + 2 ? level.position[-2] : '\n';
    std::size_t length = 0;
    bool dropped_nul = false;
    bool hit_end = false;
    while (length < static_cast<std::size_t>(PP_PIECE_SIZE)) {
        if (source.position < source.length) {
            // Copy straight from the chunk, up to a newline.
            std::size_t room = static_cast<std::size_t>(PP_PIECE_SIZE) - length;
            std::size_t available = source.length - source.position;
            std::size_t take = available < room ? available : room;
            const unsigned char* from = source.chunk.data() + source.position;
            const void* newline = std::memchr(from, '\n', take);
            std::size_t count =
                newline ? static_cast<std::size_t>(static_cast<const unsigned char*>(newline) - from) + 1 : take;
            if (!std::memchr(from, 0, count)) {
                std::memcpy(text + length, from, count);
                length += count;
                source.position += count;
                if (newline) break;
                continue;
            }
        }
        int c = next_file_byte(source);
        if (c < 0) {
            hit_end = true;
            break;
        }
        if (c == 0) {
            dropped_nul = true;
            continue;
        }
        text[length++] = static_cast<unsigned char>(c);
        if (c == '\n') break;
    }
    if (length == 0 && hit_end) return false;
    if (length > 0 && text[length - 1] != '\n') {
        if (!hit_end) {
            look_ahead(source);
            hit_end = source.ended;
        }
        if (hit_end) text[length++] = '\n';
    }
    text[length] = 0;
    level.buffer[0] = history;
    level.position = text;
    level.patched = false;
    if (dropped_nul) warning("NUL character in input ignored");
    return true;
}

// A comment: "/" and "*" have been read.
void keep_comment_text(std::string_view text) {
    if (input.defer_comments) {
        output.deferred_comment.append(text);
    } else {
        put_out(text);
    }
}

// Returned by get() while the text after a comment is read, when another
// comment begins there: the loop in read_comments() takes it, so that a
// run of comments does not nest calls without bound.
constexpr int CH_COMMENT_FOLLOWS = 257;

// Reads one comment up to its "*/"; "/" and "*" have been read, with the
// in-string flag set. False after the end of input inside it.
bool skip_comment_text() {
    bool keep = run.keep_comments;
    if (keep) keep_comment_text("/*");
    int c = get();
    for (;;) {
        if (c == 0) {
            input.in_string = false;
            error("EOF in comment");
            return false;
        }
        if (keep) {
            char ch = static_cast<char>(c);
            keep_comment_text(std::string_view(&ch, 1));
        }
        if (c == '\n' && !keep) output.line_mark_needed = true;
        if (c == '*') {
            c = get();
            if (c == '/') {
                if (keep) keep_comment_text("/");
                break;
            }
            continue;
        }
        if (c == '/') {
            c = get();
            if (c == '*') warning("Nested comments");
            continue;
        }
        c = get();
    }
    input.in_string = false;
    return true;
}

// A file level keeps its piece as read before a byte of it is replaced,
// so that messages show the line as written.
void keep_original(InputLevel& level) {
    if (!level.source || level.patched) return;
    level.original = level_text(level);
    level.patched = true;
}

// Comments, one after another; what follows the last decides what they
// read as.
int read_comments() {
    int c;
    do {
        if (!skip_comment_text()) return 0;
        input.after_comment = true;
        c = get();
        input.after_comment = false;
        input.in_string = true;  // for the next comment's text
    } while (c == CH_COMMENT_FOLLOWS);
    input.in_string = false;
    if (c == '\n' || is_blank(c)) return c;  // the comments vanish
    unget();
    // The comment reads as one blank. It is written into the byte before
    // the read position, so that pushing the blank back reads it again.
    InputLevel* level = input.current;
    if (level && level->position > level->buffer) {
        keep_original(*level);
        level->position[-1] = ' ';
    }
    return ' ';
}

// A marker byte read from a file outside a literal or a comment: C has no
// use for it there, and read as it is it would paste or hide a name. It
// reads as a blank after an error.
int stray_marker_byte(InputLevel& level, int c) {
    keep_original(level);
    level.position[-1] = ' ';
    error("illegal character (%d decimal) in input", c);
    return ' ';
}

// A "//" comment, both slashes read, up to the end of its line (an
// escaped line end continues it). The line end is returned, read: what
// the caller pushes back is then the line end itself. A file that ends
// inside the comment ends it; the parent's character read is given back.
int read_line_comment() {
    // System headers are not held to the language level of the program.
    InputLevel* file = innermost_file();
    // Nor is a group that a conditional skips.
    if (gcc.strict_c89 && conditionals.compiling && !(file && is_system_file(file->name)))
        error("`//' comments are not C89");
    bool keep = run.keep_comments;
    if (keep) keep_comment_text("/*");
    InputLevel* level = input.current;
    input.in_string = true;
    int c = get();
    int previous = 0;
    while (c != '\n' && c != 0 && input.current == level) {
        if (c == '\\') {
            int next = get();
            if (next == '\n' && input.current == level) {
                output.line_mark_needed = true;
                c = get();
                continue;
            }
            if (next != 0) unget();
        }
        if (keep) {
            if (previous == '*' && c == '/') keep_comment_text("\\");  // "*/" would end the kept comment
            char ch = static_cast<char>(c);
            keep_comment_text(std::string_view(&ch, 1));
        }
        previous = c;
        c = get();
    }
    input.in_string = false;
    if (keep) keep_comment_text(" */");
    if (c == '\n' && input.current == level) return c;
    if (c != 0) unget();
    return ' ';
}

int after_slash() {
    input.in_string = true;
    int c = get();
    input.in_string = false;
    if (c == '/') return read_line_comment();
    if (c == '*') {
        if (input.after_comment) return CH_COMMENT_FOLLOWS;
        input.in_string = true;
        return read_comments();
    }
    if (c != 0) unget();
    return '/';
}

}  // namespace

int get_slow() {
    int popped = 0;
    for (;;) {
        InputLevel* level = input.current;
        if (!level) return 0;
        int c = *level->position++;
        if (c == 0) {
            if (!level->source) {
                // Only levels the counter counted may take from it: text
                // pushed by pasting ends without having been counted, and
                // would otherwise let macros feed each other without end.
                reduce_recursion(level->ended_expansions);
                if (level->counted) ++popped;
                pop_level();
                input.crossed = true;
                continue;
            }
            if (read_piece(*level)) continue;
            pop_level();
            if (input.current) output.line_mark_needed = true;
            continue;
        }
        if (is_marker_byte(c) && level->source && !input.in_string) c = stray_marker_byte(*level, c);
        if (level->parent) {
            if (popped) {
                level->parent->ended_expansions = static_cast<uint16_t>(level->parent->ended_expansions + popped);
            } else {
                reduce_recursion(level->parent->ended_expansions);
                level->parent->ended_expansions = 0;
            }
        }
        popped = 0;
        if (c == '\n') ++input.line;
        if (input.in_string) return c;
        // Looking past the end of an expansion would read the text after
        // it, and the character looked at could not be pushed back into
        // the level it came from: the same text would be read again.
        bool expansion_ends = !level->source && *level->position == 0;
        if (c == '/') return expansion_ends ? c : after_slash();
        if (c == '\\' && !input.in_define && !expansion_ends) {
            input.in_string = true;
            int next = get();
            input.in_string = false;
            if (next == '\n') {
                output.line_mark_needed = true;
                continue;
            }
            if (next != 0) unget();
            return '\\';
        }
        if (c == '\f' || c == '\v') return ' ';
        return c;
    }
}

void unget() {
    InputLevel* level = input.current;
    if (!level) return;
    if (level->position <= level->buffer) fatal("Too much pushback");
    --level->position;
    if (*level->position == '\n') --input.line;
}

int get_visible() {
    int c;
    do c = get();
    while (c == CH_PASTE);
    return c;
}

int skip_blanks() {
    int c;
    do c = get();
    while (is_blank(c));
    return c;
}

void skip_line() {
    int c;
    do c = get();
    while (c != '\n' && c != 0);
}

void discard_line(int c) {
    while (c != '\n' && c != 0) c = get();
    if (c == '\n') unget();
}

bool current_is_file() { return input.current && input.current->source; }

InputLevel* innermost_file() {
    InputLevel* level = input.current;
    while (level && !level->source) level = level->parent;
    return level;
}

LineNumber source_line() {
    InputLevel* file = innermost_file();
    if (file == nullptr || file == input.current) return input.line;
    return file->saved_line;
}

const std::string& level_display_name(const InputLevel& level) {
    return level.has_line_name ? level.line_name : level.name;
}

const char* level_text(const InputLevel& level) {
    if (level.patched) return level.original.c_str();
    return reinterpret_cast<const char*>(level.buffer + TEXT_START);
}

bool push_file(const std::string& name, bool standard_input) {
    host::File file;
    if (standard_input) {
        file = host::standard_input(host::Mode::text);
    } else if (!host::open_read(file, name.c_str(), host::Mode::text)) {
        return false;
    }
    InputLevel* level = allocate_level();
    level->source = new FileSource;
    level->source->file = file;
    level->name = name;
    level->buffer[0] = '\n';
    level->buffer[TEXT_START] = 0;  // empty: the first get() reads a piece
    level->position = level->buffer + TEXT_START;
    link_level(level);
    ++input.file_depth;
    output.line_mark_needed = true;
    return true;
}

namespace {

InputLevel* new_text_level(std::string_view name) {
    InputLevel* level = allocate_level();
    level->name.assign(name);
    level->buffer[0] = ' ';
    level->position = level->buffer + TEXT_START;
    link_level(level);
    return level;
}

}  // namespace

void push_text(std::string_view text, std::string_view name) {
    if (text.size() > static_cast<std::size_t>(PP_EXPANSION_SIZE)) {
        fatal("Out of space in macro \"%s\" arg expansion", std::string(name).c_str());
    }
    InputLevel* level = new_text_level(name);
    level->counted = !name.empty();
    if (level->parent) level->expansion = level->parent->expansion;
    input.crossed = true;
    unsigned char* to = level->buffer + TEXT_START;
    std::memcpy(to, text.data(), text.size());
    to[text.size()] = 0;
}

void pop_all_levels() {
    while (input.current) pop_level();
}

void scan_identifier(int c) {
    input.identifier_after_boundary = input.crossed;
    input.crossed = false;
    input.identifier_origin = input.current ? input.current->expansion : 0;
    input.identifier_marked = c == CH_NO_EXPAND;
    if (input.identifier_marked) c = get();
    input.identifier_tail.clear();
    int length = 0;
    // The first character is taken whatever it is (a directive name may
    // begin with anything); a mark inside a name starts the next one.
    if (c != 0 && c != '\n' && c != CH_NO_EXPAND) {
        input.defer_comments = run.keep_comments;
        for (;;) {
            if (length < PP_IDENTIFIER_SIZE) {
                input.identifier[length++] = static_cast<char>(c);
            } else {
                input.identifier_tail.push_back(static_cast<char>(c));
            }
            c = get_in_token();
            CharClass kind = char_class(c);
            if ((kind != CC_LETTER && kind != CC_DIGIT) || c == CH_NO_EXPAND) break;
        }
        input.defer_comments = false;
    }
    give_back(c);
    input.identifier[length] = 0;
    input.identifier_length = length;
}

std::string identifier_text() {
    std::string text(input.identifier, static_cast<std::size_t>(input.identifier_length));
    text += input.identifier_tail;
    return text;
}

void set_identifier(std::string_view text) {
    std::size_t significant = text.size() < PP_IDENTIFIER_SIZE ? text.size() : PP_IDENTIFIER_SIZE;
    text.copy(input.identifier, significant);
    input.identifier[significant] = 0;
    input.identifier_length = static_cast<int>(significant);
    input.identifier_tail.assign(text.substr(significant));
}

void save(int c) {
    if (input.work_length >= PP_WORK_SIZE) fatal("Work buffer overflow");
    input.work[input.work_length++] = static_cast<unsigned char>(c);
}

void sink_put(Sink sink, int c) {
    switch (sink) {
    case SINK_OUTPUT:
        put_out(static_cast<char>(c));
        break;
    case SINK_WORK:
        save(c);
        break;
    case SINK_BODY:
        if (is_body_marker(c)) save(CH_LITERAL);
        save(c);
        break;
    case SINK_ARGUMENTS:
        if (macros.arguments_length >= PP_ARGUMENT_AREA) fatal("Macro work area overflow");
        macros.arguments[macros.arguments_length++] = static_cast<unsigned char>(c);
        break;
    }
}

namespace {

bool is_hex_letter(int c) { return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The suffix letters of a number: one "l" after a number with a point or
// exponent, one "l" and one "u" in either order after an integer.
int scan_number_suffix(int c, bool is_float, Sink sink) {
    bool long_seen = false;
    bool unsigned_seen = is_float;
    for (;;) {
        if (!long_seen && (c == 'l' || c == 'L')) {
            long_seen = true;
        } else if (!unsigned_seen && (c == 'u' || c == 'U')) {
            unsigned_seen = true;
        } else {
            return c;
        }
        sink_put(sink, c);
        c = get_in_token();
    }
}

bool scan_number_text(int c, Sink sink) {
    int radix = 10;
    bool dot_seen = false;
    bool exponent_seen = false;
    bool octal_89 = false;
    if (c == '.') {
        int next = get_in_token();
        if (!is_digit(next)) {
            give_back(next);
            sink_put(sink, '.');
            return false;
        }
        sink_put(sink, '.');
        dot_seen = true;
        c = next;
    } else if (c == '0') {
        sink_put(sink, c);
        c = get_in_token();
        if (c == 'x' || c == 'X') {
            radix = 16;
            sink_put(sink, c);
            c = get_in_token();
        } else {
            radix = 8;
        }
    }
    for (;;) {
        if (is_digit(c)) {
            if (c >= '8') octal_89 = true;
        } else if (radix == 16 && is_hex_letter(c)) {
            // hexadecimal digit
        } else if (radix != 16 && c == '.') {
            if (dot_seen) break;
            dot_seen = true;
            radix = 10;
        } else if (radix != 16 && (c == 'e' || c == 'E')) {
            if (exponent_seen) break;
            exponent_seen = true;
            radix = 10;
            // The exponent's sign belongs to the number: 9.2e+09 is one
            // token, not 9.2e, + and an octal 09.
            sink_put(sink, c);
            c = get_in_token();
            if (c != '+' && c != '-') continue;
        } else {
            break;
        }
        sink_put(sink, c);
        c = get_in_token();
    }
    c = scan_number_suffix(c, dot_seen || exponent_seen, sink);
    give_back(c);
    if (octal_89 && radix == 8) warning("Illegal digit in octal number");
    return true;
}

// Two-character tokens that a space must keep apart when their halves
// come from different texts.
constexpr std::string_view JOINING_PAIRS[] = {
    "++", "--", "->", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "==",
    "!=", "<=", ">=", "<<", ">>", "&&", "||", "##", "/*", "//", "..",
};

}  // namespace

TokenEnd advance_token_end(TokenEnd end, int c) {
    TokenKind kind = TOKEN_OTHER;
    if (c == CH_NO_EXPAND || c == CH_PASTE || c == '\n' || is_blank(c)) {
        kind = TOKEN_NONE;
    } else if (is_letter(c)) {
        if (end.kind == TOKEN_NUMBER) {
            kind = TOKEN_NUMBER;  // a number takes the letters that follow it
        } else if (end.kind == TOKEN_IDENTIFIER || end.kind == TOKEN_L) {
            kind = TOKEN_IDENTIFIER;
        } else {
            kind = c == 'L' ? TOKEN_L : TOKEN_IDENTIFIER;
        }
    } else if (is_digit(c)) {
        bool in_name = end.kind == TOKEN_IDENTIFIER || end.kind == TOKEN_L;
        kind = in_name ? TOKEN_IDENTIFIER : TOKEN_NUMBER;
    } else if (c == '.' && end.kind == TOKEN_NUMBER) {
        kind = TOKEN_NUMBER;
    }
    return {kind, static_cast<unsigned char>(c)};
}

bool would_join(TokenEnd end, int next) {
    switch (end.kind) {
    case TOKEN_NONE:
        return false;
    case TOKEN_IDENTIFIER:
    case TOKEN_L:
        if (is_letter(next) || is_digit(next)) return true;
        return end.kind == TOKEN_L && char_class(next) == CC_QUOTE;  // a wide literal
    case TOKEN_NUMBER:
        if (is_letter(next) || is_digit(next) || next == '.') return true;
        return (next == '+' || next == '-') && (end.last == 'e' || end.last == 'E');
    case TOKEN_OTHER:
        break;
    }
    if (end.last == '.' && is_digit(next)) return true;
    if (next < 0 || next > 0x7F) return false;
    const char pair[2] = {static_cast<char>(end.last), static_cast<char>(next)};
    for (std::string_view joining : JOINING_PAIRS) {
        if (joining == std::string_view(pair, 2)) return true;
    }
    return false;
}

bool scan_number(int c, Sink sink) {
    input.crossed = false;
    input.defer_comments = run.keep_comments;
    bool number = scan_number_text(c, sink);
    input.defer_comments = false;
    return number;
}

bool scan_quoted(int delimiter, Sink sink) {
    input.in_string = true;
    sink_put(sink, delimiter);
    int c;
    while ((c = get()) != delimiter) {
        if (c == '\n' || c == 0) {
            if (c == '\n') unget();
            input.in_string = false;
            error("Unterminated string");
            return false;
        }
        if (c == '\\') {
            c = get();
            if (c == 0) {
                sink_put(sink, '\\');
                continue;
            }
            if (c == '\n') {
                // A literal continued on the next line is joined, as
                // the compiler reads a literal on one line only.
                output.line_mark_needed = true;
                continue;
            }
            sink_put(sink, '\\');
        }
        sink_put(sink, c);
    }
    sink_put(sink, c);
    input.in_string = false;
    return true;
}

}  // namespace pp
