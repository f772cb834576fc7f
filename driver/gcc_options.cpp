// The options a gcc user types, read ahead of the driver's own letter
// mapping: optimization levels, warning switches, the language level and
// make's dependency files.
#include <algorithm>

#include "driver/driver.h"

namespace nobu {

namespace {

struct OptimizationSpelling {
    std::string_view option;
    Optimization level;
    std::string_view compiler_option;  // how nobucom's code generator takes it
};
constexpr OptimizationSpelling OPTIMIZATION_SPELLINGS[] = {
    {"-O0", Optimization::none, "-XO0"}, {"-O", Optimization::basic, "-XO2"},
    {"-O1", Optimization::basic, "-XO2"}, {"-O2", Optimization::more, "-XO2"},
    {"-O3", Optimization::most, "-XO2"},  {"-Os", Optimization::size, "-XOs"},
};

// The compiler keeps one level, the last one given, as gcc does. The code
// generator has one improving level, for speed (-XO2) or for size (-XOs):
// -O, -O1, -O2 and -O3 choose speed; the driver keeps the spelling's own
// level for the day the generator tells them apart.
bool optimization_option(std::string_view option) {
    const OptimizationSpelling* spelling =
        std::find_if(std::begin(OPTIMIZATION_SPELLINGS), std::end(OPTIMIZATION_SPELLINGS),
                     [&](const OptimizationSpelling& entry) { return entry.option == option; });
    if (spelling == std::end(OPTIMIZATION_SPELLINGS)) return false;
    std::erase_if(driver.compiler_options.items, [](const std::string& item) {
        return std::any_of(std::begin(OPTIMIZATION_SPELLINGS), std::end(OPTIMIZATION_SPELLINGS),
                           [&](const OptimizationSpelling& entry) { return entry.compiler_option == item; });
    });
    driver.gcc.optimization = spelling->level;
    append(driver.compiler_options, std::string(spelling->compiler_option));
    return true;
}

// Warnings and the language level: the preprocessor and the compiler
// each take the ones that concern them.
struct PassedOption {
    std::string_view option;
    bool to_preprocessor;
    bool to_compiler;
};
constexpr PassedOption PASSED_OPTIONS[] = {
    {"-Wall", false, true},    {"-Wextra", false, true},  {"-Werror", true, true},
    {"-w", true, true},        {"-ansi", true, true},     {"-pedantic", true, true},
    {"-pedantic-errors", true, true},
};

bool passed_option(std::string_view option) {
    if (option == "-Werror") append(driver.assembler_leading, "--fatal-warnings");
    if (option.starts_with("-std=")) {
        append(driver.preprocessor_options, std::string(option));
        append(driver.compiler_options, std::string(option));
        return true;
    }
    for (const PassedOption& entry : PASSED_OPTIONS) {
        if (entry.option != option) continue;
        if (entry.to_preprocessor) append(driver.preprocessor_options, std::string(option));
        if (entry.to_compiler) append(driver.compiler_options, std::string(option));
        return true;
    }
    return false;
}

bool dependency_option(std::string_view option) {
    if (option == "-M" || option == "-MM") {
        driver.gcc.dependencies = DependencyMode::only;
        ++driver.preprocess_only;  // as with gcc, -M stops after the preprocessor
    } else if (option == "-MD" || option == "-MMD") {
        if (driver.gcc.dependencies != DependencyMode::only) driver.gcc.dependencies = DependencyMode::alongside;
    } else if (option == "-MP") {
        driver.gcc.phony_targets = true;
        return true;
    } else if (option.starts_with("-MF") && option.size() > 3) {
        driver.gcc.dependency_file = std::string(option.substr(3));
        return true;
    } else if (option.starts_with("-MT") && option.size() > 3) {
        append(driver.gcc.targets, std::string(option.substr(3)));
        return true;
    } else {
        return false;
    }
    if (option.starts_with("-MM")) driver.gcc.skip_system_headers = true;
    return true;
}

// name.d for name.s or name.s19: the last suffix replaced.
std::string with_dependency_suffix(const std::string& name) {
    std::size_t slash = name.rfind('/');
    std::size_t dot = name.rfind('.');
    bool has_suffix = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (has_suffix ? name.substr(0, dot) : name) + ".d";
}

// The file the unit's rule goes to: -MF, else beside the one output -o
// names for the unit (-c or -S), else stem.d.
std::string dependency_file(const Unit& unit) {
    if (!driver.gcc.dependency_file.empty()) return driver.gcc.dependency_file;
    bool output_is_units = (driver.compile_only || driver.assembly_only) && !driver.output_name.empty();
    if (output_is_units) return with_dependency_suffix(driver.output_name);
    return intermediate_name(unit.stem, ".d");
}

// What make rebuilds from the unit: -MT, else the unit's assembly when
// the run stops there (the -o name for its one source) or only lists
// rules, else the S-record file.
StringList dependency_targets(const Unit& unit) {
    if (!driver.gcc.targets.items.empty()) return driver.gcc.targets;
    bool stops_at_assembly = driver.compile_only || driver.assembly_only;
    if (stops_at_assembly && !driver.output_name.empty()) return StringList{{driver.output_name}};
    if (stops_at_assembly || driver.preprocess_only) return StringList{{intermediate_name(unit.stem, ".s")}};
    return StringList{{driver.output_name.empty() ? std::string(DEFAULT_OUTPUT) : driver.output_name}};
}

void add_dependency_options(StringList& options, const Unit& unit, std::string_view mode) {
    append(options, std::string(mode));
    for (const std::string& target : dependency_targets(unit).items) append(options, "-MT" + target);
    if (driver.gcc.phony_targets) append(options, "-MP");
}

}  // namespace

bool gcc_option(std::string_view option) {
    if (option.starts_with("-M")) return dependency_option(option);
    return optimization_option(option) || passed_option(option);
}

bool gcc_option_with_value(std::string_view option, const std::string* next) {
    if (option != "-MF" && option != "-MT") return false;
    if (next == nullptr) {
        report_error("missing " + std::string(option == "-MF" ? "file" : "target") + " after " + std::string(option));
        return true;
    }
    dependency_option(std::string(option) + *next);
    return true;
}

StringList unit_preprocessor_options(const Unit& unit) {
    StringList options = driver.preprocessor_options;
    if (driver.gcc.dependencies != DependencyMode::alongside) return options;
    add_dependency_options(options, unit, driver.gcc.skip_system_headers ? "-MMD" : "-MD");
    append(options, "-MF" + dependency_file(unit));
    return options;
}

bool dependencies_only() { return driver.gcc.dependencies == DependencyMode::only; }

// -M writes the rule to -MF, else to the file -o names for the one
// source, else to standard output.
void list_dependencies(const Unit& unit) {
    StringList options = unit_preprocessor_options(unit);
    add_dependency_options(options, unit, driver.gcc.skip_system_headers ? "-MM" : "-M");
    std::string file = driver.gcc.dependency_file.empty() ? driver.output_name : driver.gcc.dependency_file;
    if (!file.empty()) append(options, "-MF" + file);
    StringList input{{unit.source}};
    if (run_command(build_command(PREPROCESSOR_TEMPLATE, &options, &input, nullptr)) != 0) ++driver.error_count;
}

}  // namespace nobu
