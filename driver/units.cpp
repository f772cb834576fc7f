// The units of the program: every source the run compiles, with the names
// it gives each one before anything runs.
//
// All units are assembled in one run, so two things must differ between
// them: their intermediate files in the current directory, and the module
// name that nobucom puts into their static and generated names. The file
// names alone do not ensure either (a/util.c and b/util.c, uart_rx.c and
// uart_tx.c), but the driver sees every source of the program and can
// choose.
#include <set>

#include "driver/driver.h"
#include "host/host.h"

namespace nobu {

namespace {

// The compiler takes the module name from the name of its input file: at
// most this many letters and digits from the start of the final component.
constexpr std::size_t COMPILER_MODULE_LIMIT = 8;

bool ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool ascii_digit(char c) { return c >= '0' && c <= '9'; }
bool ascii_alnum(char c) { return ascii_letter(c) || ascii_digit(c); }

bool same_source(const std::string& a, const std::string& b) {
    return a == b || host::same_file(a.c_str(), b.c_str());
}

// The module name nobucom gives itself for an input of this name.
std::string compiler_module_name(std::string_view input) {
    std::size_t separator = input.find_last_of("/\\");
    std::string_view base = separator == std::string_view::npos ? input : input.substr(separator + 1);
    std::size_t length = 0;
    while (length < base.size() && length < COMPILER_MODULE_LIMIT && ascii_alnum(base[length])) ++length;
    return std::string(base.substr(0, length));
}

bool preprocessed_source(const std::string& name) {
    char cls = file_class(name);
    return cls == 'i' || cls == 'I';
}

// The file nobucom reads for the unit: the preprocessed text of a C
// source, or the source itself when it is preprocessed already.
std::string compiler_input(const Unit& unit) {
    return preprocessed_source(unit.source) ? unit.source : intermediate_name(unit.stem, ".i");
}

// The intermediate files the unit writes when it gets this stem.
std::vector<std::string> written_files(const Unit& unit, const std::string& stem) {
    std::vector<std::string> files;
    if (!preprocessed_source(unit.source)) files.push_back(intermediate_name(stem, ".i"));
    if (!driver.preprocess_only) files.push_back(intermediate_name(stem, ".s"));
    return files;
}

bool any_of_files(const std::vector<std::string>& files, auto test) {
    for (const std::string& file : files) {
        if (test(file)) return true;
    }
    return false;
}

// `wanted` itself when free, else with "_2", "_3" … in place of its end
// so that it stays within `limit` characters.
template <typename Free>
std::string first_free(const std::string& wanted, std::size_t limit, Free free) {
    if (free(wanted)) return wanted;
    for (int number = 2;; ++number) {
        std::string suffix = "_" + std::to_string(number);
        std::string candidate = wanted.substr(0, limit > suffix.size() ? limit - suffix.size() : 0) + suffix;
        if (free(candidate)) return candidate;
    }
}

// A unit writes its intermediate files under its own stem unless an
// earlier unit writes one of the same name: then it gets a numbered stem
// whose files no unit writes and no input has. A unit whose files would
// overwrite an input keeps its stem, so that compile reports it.
void choose_stems() {
    std::set<std::string> written;
    auto is_written = [&](const std::string& file) { return written.contains(file); };
    for (Unit& unit : driver.units) {
        std::vector<std::string> files = written_files(unit, unit.stem);
        if (!any_of_files(files, names_an_input) && any_of_files(files, is_written)) {
            unit.stem = first_free(unit.stem, std::string::npos, [&](const std::string& stem) {
                std::vector<std::string> candidate = written_files(unit, stem);
                return !any_of_files(candidate, names_an_input) && !any_of_files(candidate, is_written);
            });
            files = written_files(unit, unit.stem);
        }
        written.insert(files.begin(), files.end());
    }
}

// A module name made from the whole stem: what is no letter, digit or "_"
// becomes "_", a name that does not begin with a letter or "_" gets one.
// Names beginning with "__" are the library's (runtime/lib/regenerate.sh):
// a program's unit gets one "_" fewer.
std::string module_name_from_stem(const std::string& stem) {
    std::string name;
    for (char c : stem) name += ascii_alnum(c) || c == '_' ? c : '_';
    if (name.empty() || !(ascii_letter(name[0]) || name[0] == '_')) name.insert(0, "_");
    while (name.starts_with("__")) name.erase(0, 1);
    return name.substr(0, MODULE_NAME_LIMIT);
}

// A unit keeps the compiler's module name when no other unit of the run
// gets the same and the name does not begin with a digit (its line labels
// are the module name and a number, and a symbol begins with no digit).
// The others are named after their whole stem, numbered where that still
// meets another unit's name.
void choose_module_names() {
    std::vector<std::string> defaults;
    std::multiset<std::string> counts;
    for (const Unit& unit : driver.units) {
        defaults.push_back(compiler_module_name(compiler_input(unit)));
        counts.insert(defaults.back());
    }
    std::set<std::string> taken;
    std::vector<bool> renamed;
    for (const std::string& name : defaults) {
        bool kept = counts.count(name) == 1 && (name.empty() || !ascii_digit(name[0]));
        if (kept) taken.insert(name);
        renamed.push_back(!kept);
    }
    for (std::size_t i = 0; i < driver.units.size(); ++i) {
        if (!renamed[i]) continue;
        Unit& unit = driver.units[i];
        unit.module = first_free(module_name_from_stem(source_stem(unit.source)), MODULE_NAME_LIMIT,
                                 [&](const std::string& name) { return !taken.contains(name); });
        taken.insert(unit.module);
        if (unit.module == defaults[i]) unit.module.clear();  // nobucom takes it itself
    }
}

}  // namespace

void plan_units() {
    for (const std::string& name : driver.inputs.items) {
        char cls = file_class(name);
        if (cls != 'c' && cls != 'C' && cls != 'i' && cls != 'I') continue;
        bool known = false;
        for (const Unit& unit : driver.units) known = known || same_source(unit.source, name);
        if (!known) driver.units.push_back(Unit{name, source_stem(name), ""});
    }
    choose_stems();
    choose_module_names();
}

const Unit& unit_of(const std::string& source) {
    for (const Unit& unit : driver.units) {
        if (same_source(unit.source, source)) return unit;
    }
    // plan_units made a unit of every source of the command line.
    static const Unit none;
    return none;
}

}  // namespace nobu
