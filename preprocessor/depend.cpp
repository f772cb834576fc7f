// The options a gcc user types: make rules of the files a unit reads
// (-M, -MM, -MD, -MMD, -MF, -MT, -MP), the language level (-std=, -ansi,
// -pedantic) and the warning switches (-w, -Werror).
#include "preprocessor/pp.h"

#include <algorithm>
#include <span>

namespace pp {

// Keeps what the gcc-style options ask for in one shared state, and writes the make rule from it.
// gcc_option takes one argument at a time and records it; while the input is read, note_input_file
// collects each path once, in the order of first reading. write_dependencies has to come after the
// reading, since rule_text uses the list as it stands then. The mode has to be set before the
// reading, because without it no path enters that list.
GccOptionState gcc;

namespace {

// make's rules break after this many columns, the continuation lines
// beginning with a blank.
constexpr std::size_t RULE_WIDTH = 75;

// The -std= values of C89; the others (c99, gnu99, c11 ...) take C99's
// habits as nobupp always does.
constexpr const char* C89_LEVELS[] = {"c89", "c90", "gnu89", "gnu90", "iso9899:1990", "iso9899:199409"};
constexpr const char* LATER_LEVELS[] = {"c99", "gnu99", "c9x", "gnu9x", "iso9899:1999", "c11", "gnu11",
                                        "c17", "gnu17", "c18", "gnu18", "iso9899:2011", "iso9899:2017"};

bool listed(std::string_view value, std::span<const char* const> list) {
    return std::any_of(list.begin(), list.end(), [&](const char* entry) { return value == entry; });
}

void language_level(std::string_view value, const char* argument) {
    if (listed(value, C89_LEVELS)) {
        gcc.c89 = true;
    } else if (listed(value, LATER_LEVELS)) {
        gcc.c89 = false;
    } else {
        // An unknown level is reported, but it still counts as a recognised option: gcc.c89 keeps
        // its value and gcc_option returns true.
        error("unknown language standard in \"%s\"", argument);
    }
}

// The file and target names must be joined to -MF and -MT: the bare option fails the size test and
// gives false, as an unknown option does.
bool dependency_option(std::string_view option) {
    if (option == "-M" || option == "-MM") {
        gcc.mode = DependencyMode::only;
    } else if (option == "-MD" || option == "-MMD") {
        gcc.mode = DependencyMode::alongside;
    } else if (option == "-MP") {
        gcc.phony_targets = true;
        return true;
    } else if (option.starts_with("-MF") && option.size() > 3) {
        gcc.file = std::string(option.substr(3));
        return true;
    } else if (option.starts_with("-MT") && option.size() > 3) {
        gcc.targets.emplace_back(option.substr(3));
        return true;
    } else {
        return false;
    }
    // Only the four options that set the mode get here, so the last of them decides: -MM followed
    // by -MD leaves the mode alongside and skip_system false.
    gcc.skip_system = option.starts_with("-MM");
    return true;
}

// A name as make reads it in a list of prerequisites.
std::string make_word(const std::string& name) {
    std::string word;
    for (char c : name) {
        if (c == ' ' || c == '\t' || c == '#') word += '\\';
        if (c == '$') word += '$';
        word += c;
    }
    return word;
}

std::string default_target() {
    // The conditional yields a temporary string in either case; binding it to a const reference
    // keeps it alive to the end of the function.
    const std::string& input = gcc.files.empty() ? std::string() : gcc.files.front();
    std::size_t slash = input.rfind('/');
    std::string last = slash == std::string::npos ? input : input.substr(slash + 1);
    // The dot is looked for after the directory has been cut off, so one in a directory name does
    // no harm: "../lib.d/a.b.c" gives "a.b.s", and "../lib.d/main" gives "main.s".
    std::size_t dot = last.rfind('.');
    return make_word((dot == std::string::npos ? last : last.substr(0, dot)) + ".s");
}

std::string rule_text() {
    std::string text;
    std::string line;
    // Targets from -MT go in as typed, without make_word's escapes; the default target has them.
    for (const std::string& target : gcc.targets) line += (line.empty() ? "" : " ") + target;
    if (line.empty()) line = default_target();
    line += ':';
    std::vector<std::string> prerequisites;
    for (const std::string& file : gcc.files) {
        if (gcc.skip_system && is_system_file(file)) continue;
        prerequisites.push_back(make_word(file));
    }
    for (const std::string& word : prerequisites) {
        // The size test on line keeps a word that is too long by itself from leaving an empty line
        // before it. The closing " \" is not counted in the width.
        if (line.size() + 1 + word.size() > RULE_WIDTH && line.size() > 1) {
            text += line + " \\\n";
            line.clear();
        }
        line += ' ' + word;
    }
    text += line + '\n';
    if (!gcc.phony_targets) return text;
    // Starts at 1 to leave out the first prerequisite. The others get an empty rule each, so that
    // make does not stop when a header has been deleted.
    for (std::size_t i = 1; i < prerequisites.size(); ++i) text += '\n' + prerequisites[i] + ":\n";
    return text;
}

}  // namespace

bool gcc_option(const char* argument) {
    std::string_view option(argument);
    if (option.starts_with("-M")) return dependency_option(option);
    if (option.starts_with("-std=")) {
        language_level(option.substr(5), argument);
    } else if (option == "-ansi") {
        gcc.c89 = true;
    } else if (option == "-pedantic" || option == "-pedantic-errors") {
        gcc.pedantic = true;
    } else if (option == "-w") {
        gcc.no_warnings = true;
    } else if (option == "-Werror") {
        gcc.warnings_are_errors = true;
    } else {
        return false;
    }
    // Worked out again after each of these options, so the order of -ansi and -pedantic does not
    // matter, and a later -std=c99 turns it off again.
    gcc.strict_c89 = gcc.c89 && gcc.pedantic;
    return true;
}

bool is_system_dir(const std::string& dir) {
    return std::find(gcc.system_dirs.begin(), gcc.system_dirs.end(), dir) != gcc.system_dirs.end();
}

bool is_system_file(const std::string& path) {
    return std::find(gcc.system_files.begin(), gcc.system_files.end(), path) != gcc.system_files.end();
}

void note_input_file(const std::string& path, bool found_in_system) {
    // Recorded before the mode is looked at, because open_include asks is_system_file about the
    // including file even when no rule is wanted.
    if (found_in_system && !is_system_file(path)) gcc.system_files.push_back(path);
    if (gcc.mode == DependencyMode::none) return;
    if (std::find(gcc.files.begin(), gcc.files.end(), path) == gcc.files.end()) gcc.files.push_back(path);
}

bool write_dependencies() {
    if (gcc.mode == DependencyMode::none) return true;
    std::string text = rule_text();
    if (gcc.file.empty()) {
        host::File out = host::standard_output();
        return host::write(out, text);
    }
    host::File file;
    if (!host::create(file, gcc.file.c_str(), host::Mode::text)) return false;
    // The result is held until the file has been closed, so a failed write closes it too.
    bool written = host::write(file, text);
    host::close(file);
    return written;
}

}  // namespace pp
