// The library search: after the units are compiled, the modules of the
// library (runtime/lib, installed as PREFIX/share/nobu/lib) that define the
// names the program's files leave undefined join the assembly, until no
// name is missing that a module defines. The assembler tells what is
// missing (nobuas -u), INDEX which module defines a name. A name the
// program defines itself is never missing, so its module never comes; a
// name no module defines is left for the assembly proper to report.
//
// A program built with 32-bit long (--long32) takes the modules of
// lib/long32/ first: the C modules that compile otherwise under --long32
// (they use long, or call one that does), with an INDEX of their own. A program whose printf formats
// print floating values takes the formatter of float/ beside the one it
// would take otherwise.
#include <map>

#include "driver/driver.h"
#include "host/host.h"

namespace nobu {

namespace {

inline constexpr std::array<std::string_view, 4> UNDEFINED_TEMPLATE{"nobuas", "-u", "$1", "$2"};
static_assert(valid_template(UNDEFINED_TEMPLATE));

struct Library {
    std::string directory;                     // with its separator
    std::map<std::string, std::string> index;  // public name -> module file, relative to directory
};

constexpr std::string_view LONG32_DIRECTORY = "long32/";
// A module with a variant that prints floating values has it in float/
// beside it (the formatter: format.s, long32/format.s).
constexpr std::string_view FLOAT_DIRECTORY = "float/";

constexpr std::string_view LONG32_MARK = "*@long 32";
// What a hand-written file says that serves both models even though it
// carries frame lines.
constexpr std::string_view EITHER_MODEL_MARK = "*@long any";
constexpr std::string_view FLOAT_PRINTF_MARK = "*@printf float";
// nobucom follows every function with its frame line: a file that has one
// was compiled, not written by hand.
constexpr std::string_view FRAME_MARK = "*@frame ";

std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

// Whether the text has this line (at its start or after a line end,
// followed by a line end or the text's end).
bool has_line(std::string_view text, std::string_view line) {
    for (std::size_t at = text.find(line); at != std::string_view::npos; at = text.find(line, at + 1)) {
        std::size_t after = at + line.size();
        if ((at == 0 || text[at - 1] == '\n') && (after == text.size() || text[after] == '\n')) return true;
    }
    return false;
}

// "NAME FILE" lines; "#" comments and blank lines are skipped, and so is a
// line whose file would lead out of the library's directory. The files
// are taken as relative to `subdirectory` (empty, or with its separator);
// a name already known keeps its module.
void read_index_text(Library& library, std::string_view text, std::string_view subdirectory) {
    for (std::string_view line : lines_of(text)) {
        if (line.empty() || line[0] == '#') continue;
        std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos || blank == 0) continue;
        std::string_view file = line.substr(blank + 1);
        if (file.empty() || file.find('/') != std::string_view::npos) continue;
        library.index.emplace(std::string(line.substr(0, blank)), std::string(subdirectory) + std::string(file));
    }
}

bool read_index(Library& library, std::string_view subdirectory) {
    std::string text;
    std::string index = library.directory + std::string(subdirectory) + std::string(INDEX_FILE);
    if (!host::read_file(index.c_str(), host::Mode::text, text)) return false;
    read_index_text(library, text, subdirectory);
    return true;
}

// False when there is no library: no directory, or one without INDEX.
// With long32, long32/INDEX comes first (a library without it has no
// 32-bit variants, and its modules serve as they are).
bool load_library(Library& library, bool long32) {
    library.directory = library_module_directory();
    if (library.directory.empty()) return false;
    if (long32) read_index(library, LONG32_DIRECTORY);
    return read_index(library, "");
}

// The float variant of a module file, when the library has one; else the
// file itself.
std::string float_variant(const Library& library, const std::string& file) {
    std::size_t slash = file.rfind('/');
    std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    std::string variant = file.substr(0, start) + std::string(FLOAT_DIRECTORY) + file.substr(start);
    return host::readable((library.directory + variant).c_str()) ? variant : file;
}

// The small printf (lib/small/printf.s) stands in for the library's printf
// and sprintf when no file of the program needs more: a compiled unit that
// uses them only in ways it serves says "*@printf small" (c/formats.h); a
// file that says "*@printf full", or that names _printf or _sprintf
// without a mark (assembly written by hand), needs the full one.
constexpr std::array<std::string_view, 2> SMALL_PRINTF_NAMES{"_printf", "_sprintf"};
constexpr std::string_view SMALL_PRINTF_MODULE = "small/printf.s";

bool identifier_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

bool names_word(std::string_view text, std::string_view word) {
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        std::size_t after = at + word.size();
        if ((at == 0 || !identifier_character(text[at - 1])) &&
            (after == text.size() || !identifier_character(text[after])))
            return true;
    }
    return false;
}

// Whether one file still lets the small printf serve; `marked` is set by a
// unit that says it does.
bool small_printf_allowed(const std::string& text, bool& marked) {
    if (text.find("\n*@printf full") != std::string::npos) return false;
    if (text.find("\n*@printf small") != std::string::npos) {
        marked = true;
        return true;
    }
    for (std::string_view name : SMALL_PRINTF_NAMES) {
        if (names_word(text, name)) return false;
    }
    return true;
}

bool small_printf_name(std::string_view name) {
    for (std::string_view small : SMALL_PRINTF_NAMES) {
        if (name == small) return true;
    }
    return false;
}

// One question: the names still undefined with these modules, in `answer`.
// False when there is no answer (a dry run, a failed run).
bool ask_undefined(const StringList& files, const StringList& modules, const std::string& end_file,
                   std::string& answer) {
    StringList sources = files;
    for (const std::string& module : modules.items) append(sources, module);
    if (!end_file.empty()) append(sources, end_file);
    std::vector<std::string> command = build_command(UNDEFINED_TEMPLATE, &driver.assembler_leading, &sources, nullptr);
    if (driver.verbosity >= 2) {
        run_command(command);  // shown only
        return false;
    }
    host::File captured;
    if (!host::create_temporary(captured)) {
        report_error("can't make a temporary file for the library search: " + host::error_text());
        return false;
    }
    bool answered = run_command(command, &captured) == 0 && read_captured(captured, answer);
    host::close(captured);
    return answered;
}

// How the program takes its modules beyond what INDEX says.
struct Choice {
    bool small_printf = false;  // printf and sprintf from the small module
    bool float_printf = false;  // the formatter's float variant
};

// One read of every file for both choices: a file that says "*@printf
// float" (c/formats.h) needs the formatter that prints floating values; an
// unreadable file keeps the full printf (the assembler reports it).
Choice choose_printf(const StringList& files) {
    Choice choice;
    bool small_allowed = true;
    bool marked = false;
    for (const std::string& file : files.items) {
        std::string text;
        if (!host::read_file(file.c_str(), host::Mode::text, text)) {
            small_allowed = false;
            continue;
        }
        if (has_line(text, FLOAT_PRINTF_MARK)) choice.float_printf = true;
        if (small_allowed) small_allowed = small_printf_allowed(text, marked);
    }
    choice.small_printf = small_allowed && marked;
    return choice;
}

// The file of the module that serves the name for the program.
std::string module_file(const Library& library, std::string_view name, const std::string& indexed,
                        const Choice& choice) {
    if (choice.small_printf && small_printf_name(name)) return std::string(SMALL_PRINTF_MODULE);
    return choice.float_printf ? float_variant(library, indexed) : indexed;
}

// Adds the modules that define the names of the assembler's answer; true
// when one was new.
bool add_defining_modules(const Library& library, std::string_view answer, const Choice& choice,
                          StringList& modules) {
    bool added = false;
    for (std::string_view name : lines_of(answer)) {
        auto entry = library.index.find(std::string(name));
        if (entry == library.index.end()) continue;
        std::string path = library.directory + module_file(library, name, entry->second, choice);
        if (contains(modules, path)) continue;
        append(modules, path);
        added = true;
    }
    return added;
}

void show_modules(const StringList& modules, const Library& library) {
    if (driver.verbosity < 1 || modules.items.empty()) return;
    std::string line = driver.invocation + ": from the library:";
    for (const std::string& path : modules.items) line += " " + path.substr(library.directory.size());
    write_error_stream(line + "\n");
}

// What one file says of its model.
struct ModelMarks {
    bool long32 = false;    // "*@long 32"
    bool compiled = false;  // written by nobucom
};

ModelMarks model_marks(const std::string& file) {
    ModelMarks marks;
    std::string text;
    if (!host::read_file(file.c_str(), host::Mode::text, text)) return marks;  // the assembler says so
    if (has_line(text, EITHER_MODEL_MARK)) return marks;
    marks.long32 = has_line(text, LONG32_MARK);
    marks.compiled = contains(driver.compiled_assembly, file) || text.starts_with(FRAME_MARK) ||
                     text.find("\n" + std::string(FRAME_MARK)) != std::string::npos;
    return marks;
}

}  // namespace

bool program_model(const StringList& files, bool& long32) {
    long32 = driver.long32;
    if (driver.verbosity >= 2) return true;  // a dry run reads no file
    const std::string* marked = nullptr;
    const std::string* unmarked = nullptr;
    for (const std::string& file : files.items) {
        ModelMarks marks = model_marks(file);
        if (marks.long32 && marked == nullptr) marked = &file;
        if (!marks.long32 && marks.compiled && unmarked == nullptr) unmarked = &file;
    }
    if (marked != nullptr) long32 = true;
    if (unmarked == nullptr || !long32) return true;
    if (marked != nullptr) {
        report_error(*marked + " was compiled with --long32 and " + *unmarked +
                     " without it: compile every unit of the program alike");
    } else {
        report_error("--long32 given, but " + *unmarked + " was compiled without it");
    }
    return false;
}

StringList search_library(const StringList& files, const std::string& end_file, bool long32) {
    StringList modules;
    Library library;
    if (!load_library(library, long32)) return modules;
    std::string answer;
    Choice choice = choose_printf(files);
    // Each round adds a module or ends, and INDEX names finitely many.
    while (ask_undefined(files, modules, end_file, answer) && add_defining_modules(library, answer, choice, modules)) {
        answer.clear();
    }
    show_modules(modules, library);
    return modules;
}

}  // namespace nobu
