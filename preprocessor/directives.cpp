// Control lines: conditional compilation, #include with its search,
// #line, #pragma and #assert (#define and #undef are in macros.cpp).
#include "preprocessor/pp.h"

#include <cstring>
#include <filesystem>

namespace pp {

// Carries out the control lines of the input and keeps the stack of open conditionals. control
// reads the directive's name, lets skipped_directive deal with it while compiling is off, and
// otherwise passes it to carry_out, which calls the function for it. These functions share the
// input state with the reader and agree on who finishes the line: true leaves the line end for
// control to check, false means there is nothing left for it to read. Conditionals change only
// conditionals.compiling and their stack entry, while #include pushes a new input level.
ConditionalState conditionals;

namespace {

// DIR_UNKNOWN has no entry in the table below; it is what find_directive gives for a name that
// matches none.
enum Directive {
    DIR_IF,
    DIR_IFDEF,
    DIR_IFNDEF,
    DIR_ELIF,
    DIR_ELSE,
    DIR_ENDIF,
    DIR_INCLUDE,
    DIR_DEFINE,
    DIR_UNDEF,
    DIR_LINE,
    DIR_PRAGMA,
    DIR_ASSERT,
    DIR_ERROR,
    DIR_UNKNOWN,
};

struct DirectiveName {
    std::string_view name;
    Directive directive;
};

constexpr DirectiveName DIRECTIVES[] = {
    {"if", DIR_IF},         {"ifdef", DIR_IFDEF},   {"ifndef", DIR_IFNDEF},   {"elif", DIR_ELIF},
    {"else", DIR_ELSE},     {"endif", DIR_ENDIF},   {"include", DIR_INCLUDE}, {"define", DIR_DEFINE},
    {"undef", DIR_UNDEF},   {"line", DIR_LINE},     {"pragma", DIR_PRAGMA},   {"assert", DIR_ASSERT},
    {"error", DIR_ERROR},
};

Directive find_directive(std::string_view name) {
    for (const DirectiveName& entry : DIRECTIVES) {
        if (entry.name == name) return entry.directive;
    }
    return DIR_UNKNOWN;
}

void open_conditional(unsigned char bits, const std::string& name) {
    if (conditionals.depth == PP_MAX_CONDITIONALS) fatal("Too many nested #%s statements", name.c_str());
    // The depth is raised first, so entry 0 stays unused and the innermost conditional is
    // entries[depth]. The array therefore needs PP_MAX_CONDITIONALS + 1 elements.
    conditionals.entries[++conditionals.depth] = bits;
}

// The open conditional for #elif, #else and #endif, or null after the
// error (the line is then skipped).
unsigned char* current_conditional(const std::string& name, bool else_forbidden) {
    if (conditionals.depth == 0) {
        error("#%s must be in an #if", name.c_str());
        skip_line();
        return nullptr;
    }
    unsigned char* entry = &conditionals.entries[conditionals.depth];
    if (else_forbidden && (*entry & IF_ELSE_SEEN)) {
        error("#%s may not follow #else", name.c_str());
        skip_line();
        return nullptr;
    }
    return entry;
}

// The operand of #if/#elif or #ifdef/#ifndef: 1 taken, 0 not taken, -1
// missing (the error is given and the line skipped).
int test_condition(Directive directive) {
    int c = skip_blanks();
    if (directive == DIR_IF || directive == DIR_ELIF) {
        if (c != '\n' && c != 0) {
            // The first character goes back so that evaluate reads the expression from its start.
            unget();
            return evaluate() != 0;
        }
    } else if (is_letter(c)) {
        bool defined = look_up(c) != nullptr;
        // One comparison serves both directives: for #ifndef the right side is false, so an
        // undefined name gives false == false, which is taken.
        return defined == (directive == DIR_IFDEF);
    }
    discard_line(c);
    error("#if, #ifdef, or #ifndef without an argument");
    skip_line();
    return -1;
}

// Returns false when the line has been skipped already.
bool do_if(Directive directive, const std::string& name) {
    // Opened before the operand is tested, so that after a missing operand the #endif still finds
    // its conditional. This runs only while compiling is on, hence the bit.
    open_conditional(IF_WAS_COMPILING, name);
    int taken = test_condition(directive);
    if (taken < 0) return false;
    if (taken) {
        conditionals.entries[conditionals.depth] |= IF_TRUE_SEEN;
    } else {
        conditionals.compiling = false;
    }
    return true;
}

bool do_elif(const std::string& name) {
    unsigned char* entry = current_conditional(name, true);
    if (!entry) return false;
    // The condition is evaluated only if the surrounding text is compiled and no group has been
    // taken yet. After "#if 1" the expression of an #elif is skipped unread, so it need not be
    // valid.
    if ((*entry & IF_WAS_COMPILING) && !(*entry & IF_TRUE_SEEN)) {
        int taken = test_condition(DIR_ELIF);
        if (taken < 0) return false;
        conditionals.compiling = taken != 0;
        if (taken) *entry |= IF_TRUE_SEEN;
        return true;
    }
    conditionals.compiling = false;
    skip_line();
    return false;
}

bool do_else(const std::string& name) {
    unsigned char* entry = current_conditional(name, true);
    if (!entry) return false;
    *entry |= IF_ELSE_SEEN;
    if (*entry & IF_WAS_COMPILING) {
        // Both tests are needed. In "#if 0, #elif 1, #elif 1, #else" compiling is off when #else
        // comes, because the second #elif turned it off, but IF_TRUE_SEEN is set and keeps the
        // #else group out.
        conditionals.compiling = !conditionals.compiling && !(*entry & IF_TRUE_SEEN);
    }
    return true;
}

bool do_endif(const std::string& name) {
    unsigned char* entry = current_conditional(name, false);
    if (!entry) return false;
    bool was_compiling = *entry & IF_WAS_COMPILING;
    // Output resumes here after skipped lines, so a new line mark is asked for.
    if (!conditionals.compiling && was_compiling) output.line_mark_needed = true;
    conditionals.compiling = was_compiling;
    --conditionals.depth;
    return true;
}

// ---------------------------------------------------------------------------
// #include

// The search for an #include file. Only regular files are read: a device
// or a pipe may never end. One that is found is passed over, and named if
// nothing else is found.
struct IncludeSearch {
    // Set when a path was readable but not a regular file; open_include then picks the message
    // that says so.
    bool found_other = false;
};

bool try_include(IncludeSearch& search, const std::string& path, bool system) {
    if (!host::readable(path.c_str())) return false;
    std::error_code failure;
    // The error_code form does not throw: a path whose type cannot be found out counts as not
    // regular.
    if (!std::filesystem::is_regular_file(path, failure)) {
        search.found_other = true;
        return false;
    }
    // Checked once a file to open has been found, so a name that does not exist gets the message
    // about opening and not this one.
    if (input.file_depth >= PP_MAX_FILE_DEPTH) fatal("Too many nested #include files");
    if (!push_file(path, false)) return false;
    note_input_file(path, system);
    return true;
}

// Returns only with the file pushed as the new input level; otherwise it ends in fatal.
void open_include(const std::string& name, bool quoted) {
    IncludeSearch search;
    if (quoted) {
        std::string candidate = name;
        InputLevel* file = innermost_file();
        std::size_t slash = file ? file->name.rfind('/') : std::string::npos;
        // A quoted name without a slash is looked for beside the including file: "b.h" in src/a.c
        // becomes src/b.h. A name with a slash is tried as written. Either way the include
        // directories follow if that fails.
        if (name.find('/') == std::string::npos && slash != std::string::npos) {
            candidate = file->name.substr(0, slash + 1) + name;
        }
        // A file found this way is a system file if the one including it is.
        if (try_include(search, candidate, file && is_system_file(file->name))) return;
    }
    for (const std::string& dir : run.include_dirs) {
        if (dir.size() + name.size() > 510) fatal("Filename work buffer overflow");
        // An absolute name is not joined to the directory, which then only decides whether the
        // file counts as a system file.
        if (try_include(search, name[0] == '/' ? name : dir + "/" + name, is_system_dir(dir))) return;
    }
    if (search.found_other) fatal("Include file \"%s\" is not a regular file", name.c_str());
    fatal("Cannot open include file \"%s\"", name.c_str());
}

void do_include() {
    // The operand may come from a macro, so it is expanded before the delimiter is looked at.
    int c = expand_if_macro(skip_blanks());
    if (c != '"' && c != '<') {
        discard_line(c == CH_IDENTIFIER ? ' ' : c);
        error("#include syntax error");
        skip_line();
        return;
    }
    int delimiter = c == '<' ? '>' : '"';
    input.work_length = 0;
    input.in_string = true;
    while ((c = get()) != '\n' && c != 0) {
        // A macro's own name in its text carries the no-expansion mark.
        if (c != CH_NO_EXPAND) save(c);
    }
    input.in_string = false;
    if (c == '\n') unget();  // read again after the included file
    while (input.work_length > 0 && is_blank(input.work[input.work_length - 1])) --input.work_length;
    // The buffer holds the name and the closing delimiter but not the opening one: <a.h> leaves
    // "a.h>", 4 characters, of which 3 are the name. A length below 2 means that the name is empty
    // or the delimiter missing.
    if (input.work_length < 2 || input.work[input.work_length - 1] != delimiter) {
        error("#include syntax error");
        skip_line();
        return;
    }
    std::string name(reinterpret_cast<const char*>(input.work), static_cast<std::size_t>(input.work_length - 1));
    open_include(name, delimiter == '"');
}

// ---------------------------------------------------------------------------
// #line, #pragma, #assert

void do_line() {
    input.work_length = 0;
    int c;
    while ((c = get()) != '\n' && c != 0) save(c);
    // Put back for control, which looks for the line end after the directive.
    if (c == '\n') unget();
    std::string_view text(reinterpret_cast<const char*>(input.work), static_cast<std::size_t>(input.work_length));
    std::size_t at = 0;
    while (at < text.size() && is_blank(static_cast<unsigned char>(text[at]))) ++at;
    LineNumber number = 0;
    while (at < text.size() && is_digit(static_cast<unsigned char>(text[at]))) {
        number = number * 10 + static_cast<LineNumber>(text[at++] - '0');
    }
    input.line = number - 1;
    while (at < text.size() && (is_blank(static_cast<unsigned char>(text[at])) || is_digit(static_cast<unsigned char>(text[at])))) {
        ++at;
    }
    std::string_view name = text.substr(at);
    while (!name.empty() && is_blank(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
    if (!name.empty()) {
        std::size_t last = name.rfind('"');
        // Takes what stands between the first and the last quote, so in "# 1 "x.h" 1 3" the
        // numbers after the name are dropped. A name without quotes is kept whole.
        if (name.front() == '"' && last > 0) name = name.substr(1, last - 1);
        if (InputLevel* file = innermost_file()) {
            // Only the displayed name changes. The level's own name stays, and open_include goes
            // on taking the directory from it.
            file->line_name.assign(name);
            file->has_line_name = true;
        }
    }
    output.line_mark_needed = true;
}

void do_pragma() {
    put_out("#pragma ");
    int c;
    while ((c = get_visible()) != '\n' && c != 0) put_out(static_cast<char>(c));
    if (c == '\n') unget();
}

void do_assert() {
    // The run goes on after a failed assertion, as after other errors, until the error limit is
    // reached.
    if (evaluate() == 0) error("Preprocessor assertion failure");
}

// "#error text": the text, as written without its comments and outer
// blanks, is an error message.
void do_error() {
    std::string text;
    int c = skip_blanks();
    for (; c != '\n' && c != 0; c = get_visible()) {
        if (c != CH_NO_EXPAND) text.push_back(static_cast<char>(c));
    }
    if (c == '\n') unget();
    while (!text.empty() && is_blank(static_cast<unsigned char>(text.back()))) text.pop_back();
    // The text is passed as an argument and not as the format, so a % in it is printed as it is.
    error("#error%s%s", text.empty() ? "" : " ", text.c_str());
}

// While compiling is off only the nesting of conditionals is followed;
// every other line, an unknown directive or #error too, is skipped unread,
// for a skipped group need not hold valid directives.
bool skipped_directive(Directive directive, const std::string& name) {
    switch (directive) {
    case DIR_IF:
    case DIR_IFDEF:
    case DIR_IFNDEF:
        // With no bits set, #elif and #else of this conditional cannot turn compiling on, and its
        // #endif leaves it off.
        open_conditional(0, name);
        skip_line();
        return true;
    case DIR_ELIF:
    case DIR_ELSE:
    case DIR_ENDIF:
        // These three must reach carry_out even in a skipped group, since they may end it.
        return false;
    default:
        skip_line();
        return true;
    }
}

// Carries out a directive; false when its line has been skipped already.
bool carry_out(Directive directive, const std::string& name) {
    switch (directive) {
    case DIR_IF:
    case DIR_IFDEF:
    case DIR_IFNDEF:
        return do_if(directive, name);
    case DIR_ELIF:
        return do_elif(name);
    case DIR_ELSE:
        return do_else(name);
    case DIR_ENDIF:
        return do_endif(name);
    case DIR_INCLUDE:
        do_include();
        // After a successful #include the next character comes from the included file, so a check
        // of the line end would read that file's first line.
        return false;
    case DIR_DEFINE:
        do_define();
        return true;
    case DIR_UNDEF:
        do_undef();
        return true;
    case DIR_LINE:
        do_line();
        return true;
    case DIR_PRAGMA:
        do_pragma();
        return true;
    case DIR_ASSERT:
        do_assert();
        return true;
    case DIR_ERROR:
        do_error();
        return true;
    case DIR_UNKNOWN:
        break;
    }
    error("Illegal # command \"%s\"", name.c_str());
    skip_line();
    return false;
}

}  // namespace

// pending counts line ends not yet put out. The result adds the one of this control line, so the
// caller can keep the output lines in step.
int control(int pending) {
    int c = skip_blanks();
    if (c == '\n' || c == 0) return pending + 1;
    Directive directive;
    std::string name;
    // "# 12 "x.h"" is read as #line. The digit goes back because do_line reads the number itself.
    if (is_digit(c)) {
        unget();
        directive = DIR_LINE;
        name = "line";
    } else {
        scan_identifier(c);
        name = identifier_text();
        directive = find_directive(name);
    }
    if (input.current && !input.current->source) warning("Control line \"%s\" within macro expansion", name.c_str());
    if (!conditionals.compiling && skipped_directive(directive, name)) return pending + 1;
    // These two start on a fresh output line, so one held line end is written now and taken off
    // the count: with pending 3 the result is 3, not 4.
    if ((directive == DIR_LINE || directive == DIR_PRAGMA) && pending > 0) {
        put_out('\n');
        --pending;
    }
    input.in_directive = true;
    bool check_end = carry_out(directive, name);
    input.in_directive = false;
    // Text left after a complete directive gives only a warning, and the rest of the line is
    // dropped.
    if (check_end) {
        c = skip_blanks();
        if (c != '\n' && c != 0) {
            warning("Unexpected text in #control line ignored");
            skip_line();
        }
    }
    return pending + 1;
}

}  // namespace pp
