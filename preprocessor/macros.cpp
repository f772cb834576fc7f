// The macro table, #define and #undef, macro calls with argument
// collection, substitution and rescanning, token pasting, and the guard
// against endless recursion.
#include "preprocessor/pp.h"

#include <cstring>

namespace pp {

MacroState macros;

namespace {

std::string_view current_identifier() {
    return std::string_view(input.identifier, static_cast<std::size_t>(input.identifier_length));
}

// ---------------------------------------------------------------------------
// Calls

void recover_from_recursion() {
    int c = 0;
    bool read_any = false;
    while (input.current && !input.current->source) {
        c = get();
        read_any = true;
        if (c == 0) break;
    }
    if (read_any && c != 0) unget();
    macros.recursion = 0;
}

void store_argument_byte(int c) { sink_put(SINK_ARGUMENTS, c); }

void end_argument(int index) {
    macros.argument_length[index] = macros.arguments_length - macros.argument_start[index];
    store_argument_byte(0);
}

// Reads the arguments of a call after its "(" into the argument area.
int collect_arguments() {
    macros.arguments_length = 0;
    macros.argument_count = 0;
    for (;;) {
        int c;
        do {
            c = get();
            if (c == '\n') output.line_mark_needed = true;
        } while (c == '\n' || is_blank(c));
        if (c == ')' && macros.argument_count == 0) return 0;
        if (macros.argument_count == PP_MAX_ARGUMENTS) fatal("Too many arguments in macro expansion");
        int index = macros.argument_count++;
        macros.argument_start[index] = macros.arguments_length;
        int depth = 0;
        for (;;) {
            if (c == 0) {
                end_argument(index);
                error("end of file within macro argument");
                return macros.argument_count;
            }
            if (depth == 0 && (c == ',' || c == ')')) break;
            if (c == '(') ++depth;
            if (c == ')') --depth;
            if (char_class(c) == CC_QUOTE) {
                scan_quoted(c, SINK_ARGUMENTS);
            } else if (c == '\\') {
                store_argument_byte(c);
                c = get();
                if (c == 0) continue;
                store_argument_byte(c);
            } else if (c != CH_PASTE) {
                if (c == '\n') output.line_mark_needed = true;
                store_argument_byte(c);
            }
            c = get();
        }
        end_argument(index);
        if (c == ')') return macros.argument_count;
    }
}

struct Expansion {
    unsigned char text[PP_EXPANSION_SIZE];
    int length = 0;
    const MacroDef* def = nullptr;
    TokenEnd end;           // how the text so far ends
    // An argument begins or has ended here: the next character must not
    // join the text before it into another token.
    bool boundary = false;
};

void put_expansion_byte(Expansion& expansion, unsigned char c) {
    if (expansion.length >= PP_EXPANSION_SIZE) {
        fatal("Out of space in macro \"%s\" arg expansion", expansion.def->name.c_str());
    }
    expansion.text[expansion.length++] = c;
    expansion.end = advance_token_end(expansion.end, c);
}

void put_expansion(Expansion& expansion, unsigned char c) {
    if (expansion.boundary) {
        expansion.boundary = false;
        if (would_join(expansion.end, c)) put_expansion_byte(expansion, ' ');
    }
    put_expansion_byte(expansion, c);
}

std::string_view argument(int index) {
    if (index < 0 || index >= macros.argument_count) return {};
    return std::string_view(reinterpret_cast<const char*>(macros.arguments + macros.argument_start[index]),
                            static_cast<std::size_t>(macros.argument_length[index]));
}

void put_argument(Expansion& expansion, std::string_view text) {
    for (char c : text) put_expansion(expansion, static_cast<unsigned char>(c));
}

// A parameter that filled a whole literal of the body: an argument that
// is already such a literal is not quoted twice.
void put_string_argument(Expansion& expansion, std::string_view text) {
    int delimiter = expansion.length > 0 ? expansion.text[expansion.length - 1] : -1;
    if (!text.empty() && static_cast<unsigned char>(text.front()) == delimiter) {
        --expansion.length;
        if (text.size() >= 2 && static_cast<unsigned char>(text.back()) == delimiter) text.remove_suffix(1);
    }
    put_argument(expansion, text);
}

bool is_white(int c) { return is_blank(c) || c == '\n'; }

// "#" before a parameter: the argument as a string literal. Blanks and
// line ends between its tokens become one space, and inside its literals
// a backslash and a double quote get a backslash before them.
void put_stringized(Expansion& expansion, std::string_view text) {
    put_expansion(expansion, '"');
    int quote = 0;  // the delimiter of the literal being copied
    bool blank = false;
    bool any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (quote == 0) {
            if (is_white(c)) {
                blank = any;
                continue;
            }
            if (c == CH_NO_EXPAND || c == CH_PASTE) continue;
            if (blank) put_expansion(expansion, ' ');
            blank = false;
            any = true;
            if (char_class(c) == CC_QUOTE) quote = c;
        } else if (c == '\\' && i + 1 < text.size()) {
            put_expansion(expansion, '\\');
            put_expansion(expansion, '\\');
            c = static_cast<unsigned char>(text[++i]);
        } else if (c == quote) {
            quote = 0;
        }
        if (c == '"' || (c == '\\' && quote != 0)) put_expansion(expansion, '\\');
        put_expansion(expansion, c);
    }
    put_expansion(expansion, '"');
}

// "##": blanks before it go, and what follows is written against the text
// before it.
void start_join(Expansion& expansion) {
    while (expansion.length > 0 && is_white(expansion.text[expansion.length - 1])) --expansion.length;
    expansion.boundary = false;
}

void substitute(const MacroDef* def) {
    Expansion expansion;
    expansion.def = def;
    const std::string& body = def->text;
    bool joining = false;  // right after "##"
    for (std::size_t i = 0; i < body.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(body[i]);
        bool next = i + 1 < body.size();
        if (b >= CH_PARAMETER && b <= CH_LAST_PARAMETER) {
            expansion.boundary = !joining;
            put_argument(expansion, argument(b - CH_PARAMETER));
            expansion.boundary = true;
        } else if (b == CH_STRING_PARAMETER && next) {
            put_string_argument(expansion, argument(static_cast<unsigned char>(body[++i]) - CH_PARAMETER));
        } else if (b == CH_STRINGIZE && next) {
            put_stringized(expansion, argument(static_cast<unsigned char>(body[++i]) - CH_PARAMETER));
        } else if (b == CH_JOIN) {
            start_join(expansion);
            joining = true;
            continue;
        } else if (b == CH_LITERAL && next) {
            put_expansion(expansion, static_cast<unsigned char>(body[++i]));
        } else {
            if (b == CH_PASTE) expansion.boundary = false;
            put_expansion(expansion, b);
        }
        joining = false;
    }
    push_text(std::string_view(reinterpret_cast<const char*>(expansion.text), static_cast<std::size_t>(expansion.length)),
              def->name);
}

// Looks for the "(" of a call to a function-like macro.
bool expand_call(const MacroDef* def) {
    bool blank = false;
    bool newline = false;
    int c;
    for (;;) {
        c = get();
        if (c == '\n' && input.in_directive) break;  // a control line ends here
        if (c == '\n') {
            newline = true;
            output.line_mark_needed = true;
        } else if (is_blank(c)) {
            blank = true;
        } else {
            break;
        }
    }
    if (c != '(') {
        if (c != 0) unget();
        warning("Macro \"%s\" needs arguments", def->name.c_str());
        macros.left_unexpanded = true;
        macros.skipped_blank = blank;
        macros.skipped_newline = newline;
        return false;
    }
    int count = collect_arguments();
    if (count != def->arg_count) warning("Wrong number of macro arguments for \"%s\"", def->name.c_str());
    substitute(def);
    return true;
}

ExpansionRecord& recent_expansion(uint64_t number) {
    return macros.recent[(number - 1) % PP_RECENT_EXPANSIONS];
}

// Numbers the expansion of `def` about to begin and remembers where its
// name was read.
uint64_t note_expansion(const MacroDef* def) {
    uint64_t number = ++macros.begun;
    recent_expansion(number) = {def, input.identifier_origin};
    return number;
}

// The macro the recursion error names. Each expansion was read from the
// text of the one before it on this chain; the first macro that comes
// back further along belongs to the cycle. The macro being expanded when
// the counter runs out may be one the cycle only passes through, such as
// an empty one.
const std::string& cycle_member(const MacroDef* def, uint64_t number) {
    std::vector<const MacroDef*> chain;
    for (uint64_t n = number; n != 0 && n + PP_RECENT_EXPANSIONS > macros.begun; n = recent_expansion(n).caller) {
        chain.push_back(recent_expansion(n).def);
    }
    for (std::size_t i = 0; i < chain.size(); ++i) {
        for (std::size_t j = i + 1; j < chain.size(); ++j) {
            if (chain[i] == chain[j]) return chain[i]->name;
        }
    }
    return def->name;
}

// Pushes the text of `def`; false when a function-like macro has no
// arguments and stays as it is.
bool push_expansion(const MacroDef* def) {
    switch (def->arg_count) {
    case MACRO_LINE:
        push_text(std::to_string(source_line()), def->name);
        return true;
    case MACRO_FILE: {
        InputLevel* file = innermost_file();
        push_text("\"" + (file ? level_display_name(*file) : std::string()) + "\"", def->name);
        return true;
    }
    case MACRO_OBJECT:
        macros.argument_count = 0;
        substitute(def);
        return true;
    default:
        if (def->arg_count < 0) fatal("Bug: Illegal __ macro \"%s\"", def->name.c_str());
        return expand_call(def);
    }
}

// Expands the macro whose name has just been read. False when a
// function-like macro has no arguments and stays as it is.
bool expand(const MacroDef* def) {
    flush_deferred_comment();
    uint64_t number = note_expansion(def);
    if (macros.recursion == 0) macros.outermost = def->name;
    if (++macros.recursion >= PP_RECURSION_LIMIT) {
        error("Recursive macro definition of \"%s\"", cycle_member(def, number).c_str());
        write_diagnostic_text("(Defined by \"" + macros.outermost + "\")\n");
        recover_from_recursion();
        return true;
    }
    if (!push_expansion(def)) return false;
    input.current->expansion = number;
    return true;
}

// ---------------------------------------------------------------------------
// #define

int find_parameter(int parameter_count) {
    std::string_view name = current_identifier();
    for (int i = 0; i < parameter_count; ++i) {
        std::string_view candidate(reinterpret_cast<const char*>(macros.arguments + macros.argument_start[i]),
                                   static_cast<std::size_t>(macros.argument_length[i]));
        if (candidate == name) return i;
    }
    return -1;
}

// A #define body being stored in the work buffer.
struct Body {
    std::string_view name;    // the macro's own name
    int parameter_count = MACRO_OBJECT;
    int name_start = -1;      // where the last name stored begins (its mark included)
    int name_end = -1;
    bool after_join = false;  // the name after "##" is part of a new one: it gets no mark
};

// Stores the identifier just scanned, which is no parameter.
void store_name(Body& body) {
    body.name_start = input.work_length;
    if (current_identifier() == body.name && !body.after_join) save(CH_NO_EXPAND);
    for (char ch : identifier_text()) save(static_cast<unsigned char>(ch));
    body.name_end = input.work_length;
}

void body_identifier(Body& body, int c) {
    scan_identifier(c);
    int parameter = find_parameter(body.parameter_count);
    if (parameter >= 0) {
        save(CH_PARAMETER + parameter);
        return;
    }
    store_name(body);
}

// A literal whose whole content is one parameter name becomes the
// string-parameter form.
void body_quoted(int delimiter, int parameter_count) {
    int start = input.work_length;
    if (!scan_quoted(delimiter, SINK_BODY)) return;
    std::string_view content(reinterpret_cast<const char*>(input.work + start + 1),
                             static_cast<std::size_t>(input.work_length - start - 2));
    for (int i = 0; i < parameter_count; ++i) {
        std::string_view candidate(reinterpret_cast<const char*>(macros.arguments + macros.argument_start[i]),
                                   static_cast<std::size_t>(macros.argument_length[i]));
        if (candidate == content) {
            input.work_length = start + 1;
            save(CH_STRING_PARAMETER);
            save(CH_PARAMETER + i);
            save(delimiter);
            return;
        }
    }
}

void drop_stored_blanks() {
    while (input.work_length > 0 && input.work[input.work_length - 1] == ' ') --input.work_length;
}

// What follows a pasting point "#". Returns the next character to process.
int paste_operand(int c) {
    if (is_letter(c)) return c;
    if (is_digit(c)) {
        while (is_digit(c)) {
            save(c);
            c = get();
        }
        save(CH_PASTE);
        return c;
    }
    if (c == '\n') unget();  // the message names the line of the "#"
    warning("Strange character after # (%d.)", c);
    return c == '\n' ? get() : c;
}

// "##": the tokens on either side are joined when the macro is expanded.
// The name before it loses its no-expansion mark, for the joined name is
// another one.
int body_join(Body& body) {
    drop_stored_blanks();
    if (body.name_end == input.work_length && body.name_start >= 0 && input.work[body.name_start] == CH_NO_EXPAND) {
        std::memmove(input.work + body.name_start, input.work + body.name_start + 1,
                     static_cast<std::size_t>(input.work_length - body.name_start - 1));
        --input.work_length;
    }
    bool at_start = input.work_length == 0;
    save(CH_JOIN);
    body.after_join = true;
    int c = skip_blanks();
    if (at_start || c == '\n' || c == 0) {
        if (c == '\n') unget();
        warning("Nothing to join with ## in macro \"%s\"", std::string(body.name).c_str());
        if (c == '\n') c = get();
    }
    return c;
}

// Whether the "#" just read follows a name, a number or a parameter with
// nothing between: there it is a pasting point.
bool follows_name_directly() {
    if (input.work_length == 0) return false;
    int last = input.work[input.work_length - 1];
    return is_letter(last) || is_digit(last) || (last >= CH_PARAMETER && last <= CH_LAST_PARAMETER);
}

// "#" in a body. "##" joins tokens; in a function-like macro, "#" that
// does not follow a name directly and comes before a parameter makes a
// string literal of the argument; otherwise it is a pasting point.
// Returns the next character to process.
int body_hash(Body& body) {
    int c = get();
    if (c == '#') return body_join(body);
    if (c != 0) unget();
    bool may_stringize = body.parameter_count >= 0 && !follows_name_directly();
    c = skip_blanks();
    if (may_stringize && is_letter(c)) {
        scan_identifier(c);
        int parameter = find_parameter(body.parameter_count);
        if (parameter >= 0) {
            save(CH_STRINGIZE);
            save(CH_PARAMETER + parameter);
            return get();
        }
        drop_stored_blanks();
        save(CH_PASTE);
        store_name(body);
        return get();
    }
    drop_stored_blanks();
    save(CH_PASTE);
    return paste_operand(c);
}

void read_body(int c, std::string_view name, int parameter_count) {
    Body body;
    body.name = name;
    body.parameter_count = parameter_count;
    while (is_blank(c)) c = get();
    while (c != '\n' && c != 0) {
        switch (char_class(c)) {
        case CC_LETTER:
            body_identifier(body, c);
            break;
        case CC_DIGIT:
        case CC_DOT:
            scan_number(c, SINK_BODY);
            break;
        case CC_QUOTE:
            body_quoted(c, parameter_count);
            break;
        case CC_BLANK:
            save(' ');
            do c = get();
            while (is_blank(c));
            continue;
        case CC_BACKSLASH:
            save('\\');
            c = get();
            if (c == 0) continue;
            if (c == '\n') output.line_mark_needed = true;
            sink_put(SINK_BODY, c);  // an escaped byte may lie in the parameter range
            break;
        default:
            if (c == '#') {
                c = body_hash(body);
                continue;
            }
            sink_put(SINK_BODY, c);
            break;
        }
        body.after_join = false;
        c = get();
    }
    if (c == '\n') unget();
    if (input.work_length > 0 && input.work[input.work_length - 1] == ' ') --input.work_length;
}

// Reads "(a, b, ...)" into the argument area; -1 after a syntax error.
int read_parameters() {
    int count = 0;
    int c = skip_blanks();
    if (c == ')') return 0;
    for (;;) {
        if (!is_letter(c)) {
            discard_line(c);
            error("#define syntax error");
            return -1;
        }
        if (count == PP_MAX_ARGUMENTS) fatal("Too many arguments for macro");
        scan_identifier(c);
        macros.argument_start[count] = macros.arguments_length;
        for (char ch : current_identifier()) {
            if (macros.arguments_length >= PP_ARGUMENT_AREA) fatal("Macro work area overflow");
            macros.arguments[macros.arguments_length++] = static_cast<unsigned char>(ch);
        }
        macros.argument_length[count] = macros.arguments_length - macros.argument_start[count];
        ++count;
        c = skip_blanks();
        if (c == ',') {
            c = skip_blanks();
            continue;
        }
        if (c == ')') return count;
        discard_line(c);
        error("#define syntax error");
        return -1;
    }
}

// The name after #define or #undef; false once `message` has been given.
bool read_directive_name(const char* message, std::string& name) {
    int c = skip_blanks();
    if (!is_letter(c)) {
        discard_line(c);
        error("%s", message);
        return false;
    }
    scan_identifier(c);
    name.assign(current_identifier());
    return true;
}

}  // namespace

MacroDef* find_macro(std::string_view name) {
    auto found = macros.table.find(name);
    return found != macros.table.end() && found->second.defined ? &found->second : nullptr;
}

MacroDef* look_up(int c) {
    scan_identifier(c);
    if (input.identifier_marked) return nullptr;
    return find_macro(current_identifier());
}

// A name keeps its record once defined; a new definition starts it afresh.
MacroDef* define_entry(std::string_view name) {
    auto found = macros.table.find(name);
    if (found == macros.table.end()) found = macros.table.emplace(std::string(name), MacroDef{}).first;
    MacroDef& def = found->second;
    def = MacroDef{};
    def.defined = true;
    def.name.assign(name);
    return &def;
}

bool delete_entry(std::string_view name) {
    MacroDef* def = find_macro(name);
    if (!def) return false;
    *def = MacroDef{};
    def->name.assign(name);
    return true;
}

void define_text(std::string_view name, std::string_view value, int arg_count) {
    MacroDef* def = define_entry(name);
    def->has_text = true;
    def->text.assign(value);
    def->arg_count = arg_count;
}

void define_builtins() {
    define_entry("__LINE__")->arg_count = MACRO_LINE;
    define_entry("__FILE__")->arg_count = MACRO_FILE;
}

void clear_macros() {
    macros.table.clear();
    macros.recent = {};
    macros.begun = 0;
    macros.recursion = 0;
}

std::string encode_literal(std::string_view text) {
    std::string stored;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (is_body_marker(c)) stored.push_back(static_cast<char>(CH_LITERAL));
        stored.push_back(ch);
    }
    return stored;
}

int expand_if_macro(int c) {
    if (current_is_file()) macros.recursion = 0;
    macros.left_unexpanded = false;
    while (is_letter(c)) {
        const MacroDef* def = look_up(c);
        if (!def || !expand(def)) return CH_IDENTIFIER;
        c = get();
    }
    return c;
}

// Joined text is read again like an expansion, and counts as one for the
// recursion guard: a name joined from a macro's text may call that macro
// again (cat(f,oo) inside foo), and uncounted, such a cycle never ended.
void push_joined(std::string_view text) {
    ++macros.recursion;
    push_text(text, "");
    input.current->counted = true;
}

bool paste_identifier() {
    int c = get();
    if (c != CH_PASTE) {
        if (c != 0) unget();
        return false;
    }
    std::string first = identifier_text();
    c = expand_if_macro(get());
    if (c == CH_IDENTIFIER) {
        std::string joined = first + identifier_text();
        if (joined.size() > static_cast<std::size_t>(PP_WORK_SIZE)) {
            fatal("work buffer overflow doing %s #", first.c_str());
        }
        push_joined(joined);
        return true;
    }
    if (is_digit(c)) {
        // The digits and letters that follow, up to the separator that
        // ends a run of digits in a body. An argument has no separator
        // after it, so the run also ends at any other character instead
        // of swallowing the text that follows the call.
        input.work_length = 0;
        for (char ch : first) save(static_cast<unsigned char>(ch));
        input.crossed = false;
        while ((is_digit(c) || is_letter(c)) && c != CH_NO_EXPAND) {
            save(c);
            c = get_in_token();
        }
        if (c != CH_PASTE) give_back(c);
        push_joined(std::string_view(reinterpret_cast<const char*>(input.work), static_cast<std::size_t>(input.work_length)));
        return true;
    }
    if (c > ' ' && c < 0x7F) {
        error("Strange character '%c' after #", c);
    } else {
        error("Strange character (%d.) after #", c);
    }
    if (c != 0) unget();
    set_identifier(first);
    macros.left_unexpanded = false;
    return false;
}

void do_define() {
    std::string name;
    if (!read_directive_name("#define syntax error", name)) return;
    int c = get();
    int parameter_count = MACRO_OBJECT;
    macros.arguments_length = 0;
    if (c == '(') {
        parameter_count = read_parameters();
        if (parameter_count < 0) return;
        c = get();
    }
    input.work_length = 0;
    input.in_define = true;
    read_body(c, name, parameter_count);
    input.in_define = false;
    std::string_view text(reinterpret_cast<const char*>(input.work), static_cast<std::size_t>(input.work_length));
    const MacroDef* old = find_macro(name);
    bool differs = old && (!old->has_text || old->text != text);
    define_text(name, text, parameter_count);
    if (differs) error("Redefining defined variable \"%s\"", name.c_str());
}

void do_undef() {
    std::string name;
    if (!read_directive_name("Illegal #undef argument", name)) return;
    if (!delete_entry(name)) warning("Symbol \"%s\" not defined in #undef", name.c_str());
}

}  // namespace pp
