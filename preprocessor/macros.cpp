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

// The link that points at the entry for `name`, or at the place where it
// would go: chains are sorted by hash, and by name among equal hashes.
MacroDef** chain_position(std::string_view name, uint16_t hash, bool& found) {
    MacroDef** link = &macros.chains[hash % PP_MACRO_CHAINS];
    found = false;
    while (MacroDef* def = *link) {
        if (def->hash > hash) break;
        if (def->hash == hash) {
            int order = std::string_view(def->name).compare(name);
            if (order == 0) {
                found = true;
                break;
            }
            if (order > 0) break;
        }
        link = &def->link;
    }
    return link;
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
};

void put_expansion(Expansion& expansion, unsigned char c) {
    if (expansion.length >= PP_EXPANSION_SIZE) {
        fatal("Out of space in macro \"%s\" arg expansion", expansion.def->name.c_str());
    }
    expansion.text[expansion.length++] = c;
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

void substitute(const MacroDef* def) {
    Expansion expansion;
    expansion.def = def;
    const std::string& body = def->text;
    for (std::size_t i = 0; i < body.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(body[i]);
        if (b >= CH_PARAMETER && b <= CH_LAST_PARAMETER) {
            put_argument(expansion, argument(b - CH_PARAMETER));
        } else if (b == CH_STRING_PARAMETER && i + 1 < body.size()) {
            put_string_argument(expansion, argument(static_cast<unsigned char>(body[++i]) - CH_PARAMETER));
        } else if (b == CH_LITERAL && i + 1 < body.size()) {
            put_expansion(expansion, static_cast<unsigned char>(body[++i]));
        } else {
            put_expansion(expansion, b);
        }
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

// Expands the macro whose name has just been read. False when a
// function-like macro has no arguments and stays as it is.
bool expand(const MacroDef* def) {
    flush_deferred_comment();
    if (macros.recursion == 0) macros.outermost = def->name;
    if (++macros.recursion >= PP_RECURSION_LIMIT) {
        error("Recursive macro definition of \"%s\"", def->name.c_str());
        write_diagnostic_text("(Defined by \"" + macros.outermost + "\")\n");
        recover_from_recursion();
        return true;
    }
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

void body_identifier(int c, std::string_view name, int parameter_count) {
    scan_identifier(c);
    int parameter = find_parameter(parameter_count);
    if (parameter >= 0) {
        save(CH_PARAMETER + parameter);
        return;
    }
    if (current_identifier() == name) save(CH_NO_EXPAND);
    for (char ch : identifier_text()) save(static_cast<unsigned char>(ch));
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

// "#" in a body: a pasting point. Returns the next character to process.
int body_paste() {
    while (input.work_length > 0 && input.work[input.work_length - 1] == ' ') --input.work_length;
    save(CH_PASTE);
    int c = skip_blanks();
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

void read_body(int c, std::string_view name, int parameter_count) {
    while (is_blank(c)) c = get();
    while (c != '\n' && c != 0) {
        switch (char_class(c)) {
        case CC_LETTER:
            body_identifier(c, name, parameter_count);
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
                c = body_paste();
                continue;
            }
            sink_put(SINK_BODY, c);
            break;
        }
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

uint16_t name_hash(std::string_view name) {
    unsigned hash = 0;
    for (char c : name) hash += static_cast<unsigned char>(c);
    return static_cast<uint16_t>(hash + name.size());
}

MacroDef* find_macro(std::string_view name, uint16_t hash) {
    bool found;
    MacroDef** link = chain_position(name, hash, found);
    return found ? *link : nullptr;
}

MacroDef* look_up(int c) {
    scan_identifier(c);
    if (input.identifier_marked) return nullptr;
    return find_macro(current_identifier(), input.identifier_hash);
}

MacroDef* define_entry(std::string_view name) {
    delete_entry(name);
    uint16_t hash = name_hash(name);
    bool found;
    MacroDef** link = chain_position(name, hash, found);
    MacroDef* def = new MacroDef;
    def->hash = hash;
    def->name.assign(name);
    def->link = *link;
    *link = def;
    return def;
}

bool delete_entry(std::string_view name) {
    bool found;
    MacroDef** link = chain_position(name, name_hash(name), found);
    if (!found) return false;
    MacroDef* def = *link;
    *link = def->link;
    delete def;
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
    for (MacroDef*& chain : macros.chains) {
        while (chain) {
            MacroDef* next = chain->link;
            delete chain;
            chain = next;
        }
    }
    macros.recursion = 0;
}

std::string encode_literal(std::string_view text) {
    std::string stored;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c >= CH_PARAMETER && c <= CH_STRING_PARAMETER) stored.push_back(static_cast<char>(CH_LITERAL));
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
        push_text(joined, "");
        return true;
    }
    if (is_digit(c)) {
        // The digits and letters that follow, up to the separator that
        // ends a run of digits in a body. An argument has no separator
        // after it, so the run also ends at any other character instead
        // of swallowing the text that follows the call.
        input.work_length = 0;
        for (char ch : first) save(static_cast<unsigned char>(ch));
        while ((is_digit(c) || is_letter(c)) && c != CH_NO_EXPAND) {
            save(c);
            c = get();
        }
        if (c != CH_PASTE && c != 0) unget();
        push_text(std::string_view(reinterpret_cast<const char*>(input.work), static_cast<std::size_t>(input.work_length)),
                  "");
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
    const MacroDef* old = find_macro(name, name_hash(name));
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
