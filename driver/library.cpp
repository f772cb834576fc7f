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
// when one was new.
bool add_defining_modules(const Library& library, std::string_view answer, StringList& modules) {
    bool added = false;
    for (std::string_view name : lines_of(answer)) {
        auto entry = library.index.find(std::string(name));
        if (entry == library.index.end()) continue;
        std::string path = library.directory + entry->second;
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
    // Each round adds a module or ends, and INDEX names finitely many.
    while (ask_undefined(files, modules, end_file, answer) && add_defining_modules(library, answer, modules)) {
        answer.clear();
    }
    show_modules(modules, library);
    return modules;
}

}  // namespace nobu
