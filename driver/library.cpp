// The library search: after the units are compiled, the modules of the
// library (runtime/lib, installed as PREFIX/share/nobu/lib) that define the
// names the program's files leave undefined join the assembly, until no
// name is missing that a module defines. The assembler tells what is
// missing (nobuas -u), INDEX which module defines a name. A name the
// program defines itself is never missing, so its module never comes; a
// name no module defines is left for the assembly proper to report.
#include <map>

#include "driver/driver.h"
#include "host/host.h"

namespace nobu {

namespace {

inline constexpr std::array<std::string_view, 4> UNDEFINED_TEMPLATE{"nobuas", "-u", "$1", "$2"};
static_assert(valid_template(UNDEFINED_TEMPLATE));

struct Library {
    std::string directory;                     // with its separator
    std::map<std::string, std::string> index;  // public name -> module file
};

std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

// "NAME FILE" lines; "#" comments and blank lines are skipped, and so is a
// line whose file would lead out of the library's directory.
void read_index_text(Library& library, std::string_view text) {
    for (std::string_view line : lines_of(text)) {
        if (line.empty() || line[0] == '#') continue;
        std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos || blank == 0) continue;
        std::string_view file = line.substr(blank + 1);
        if (file.empty() || file.find('/') != std::string_view::npos) continue;
        library.index.emplace(std::string(line.substr(0, blank)), std::string(file));
    }
}

// False when there is no library: no directory, or one without INDEX.
bool load_library(Library& library) {
    library.directory = library_module_directory();
    if (library.directory.empty()) return false;
    std::string text;
    std::string index = library.directory + std::string(INDEX_FILE);
    if (!host::read_file(index.c_str(), host::Mode::text, text)) return false;
    read_index_text(library, text);
    return true;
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

bool small_printf_serves(const StringList& files) {
    bool marked = false;
    for (const std::string& file : files.items) {
        std::string text;
        if (!host::read_file(file.c_str(), host::Mode::text, text)) return false;
        if (text.find("\n*@printf full") != std::string::npos) return false;
        if (text.find("\n*@printf small") != std::string::npos) {
            marked = true;
            continue;
        }
        for (std::string_view name : SMALL_PRINTF_NAMES) {
            if (names_word(text, name)) return false;
        }
    }
    return marked;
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

// Adds the modules that define the names of the assembler's answer; true
// when one was new. With small_printf, printf and sprintf come from the
// small module.
bool add_defining_modules(const Library& library, std::string_view answer, bool small_printf, StringList& modules) {
    bool added = false;
    for (std::string_view name : lines_of(answer)) {
        auto entry = library.index.find(std::string(name));
        if (entry == library.index.end()) continue;
        std::string path = library.directory +
                           (small_printf && small_printf_name(name) ? std::string(SMALL_PRINTF_MODULE) : entry->second);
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

}  // namespace

StringList search_library(const StringList& files, const std::string& end_file) {
    StringList modules;
    Library library;
    if (!load_library(library)) return modules;
    std::string answer;
    bool small_printf = small_printf_serves(files);
    // Each round adds a module or ends, and INDEX names finitely many.
    while (ask_undefined(files, modules, end_file, answer) &&
           add_defining_modules(library, answer, small_printf, modules)) {
        answer.clear();
    }
    show_modules(modules, library);
    return modules;
}

}  // namespace nobu
