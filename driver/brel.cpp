// The driver's run: the options in command-line order, then each file by
// its class, then one assembler run over everything that became assembly.
#include "driver/driver.h"
#include "driver/report.h"
#include "host/host.h"

namespace nobu {

// Turns a command line into tool runs, with its state kept in this one global record. The options
// are all read first, filling separate lists for the preprocessor, compiler and assembler, so an
// option also affects files named before it. Then each input goes through the stages its
// one-letter suffix calls for: C through preprocessor and compiler, .i through the compiler, and
// the resulting assembly joins the assembler's file list. A single assembler run at the end takes
// that list, unless an error was counted or an option stops earlier. The record must be reset
// before anything reads it, and temporaries are removed last.
Driver driver;

namespace {

// Checked while building, so a malformed command template stops the build instead of a user's run.
static_assert(valid_template(PREPROCESSOR_TEMPLATE) && valid_template(COMPILER_TEMPLATE) &&
              valid_template(ASSEMBLER_TEMPLATE));

constexpr std::string_view SOURCE_CLASSES = "csiCSI";   // announced, and counted for -o
constexpr std::string_view OVERWRITTEN_CLASSES = "ciCI";  // -o must not name these
constexpr std::string_view PREPROCESSED_CLASSES = "iI";   // but -E writes one

constexpr std::string_view USAGE_TEXT =
    "Usage: nobu [options] file...\n"
    "Compiles C (.c, .i) and assembles 68HC11 assembly (.s, .o and the rest) into\n"
    "one S-record file, through nobupp, nobucom and nobuas.\n"
    "  -o name   the S-record file (default nobuout.s19); with -c, -S or -E and\n"
    "            one source, the file of that step\n"
    "  -c, -S    stop after producing assembly (stem.s)\n"
    "  -E        preprocess only (stem.i, or standard output for a name without\n"
    "            a suffix)\n"
    "  -s        do not show each file's name before its commands\n"
    "  -v        show the version and every command; twice: show, run nothing\n"
    "  -O0 -O -O1 -O2 -O3 -Os   the improvement level (the last one counts; -O0:\n"
    "            none, the others: the one there is)\n"
    "  -Wall -Wextra -Werror -w  warnings: likely mistakes, more, as errors, none\n"
    "  -std=c89 -ansi -pedantic  the language level: -pedantic with C89 refuses\n"
    "            // comments, inline and declarations after statements\n"
    "  -M -MM    a make rule of each source's files on standard output (-MM:\n"
    "            without the target headers), instead of compiling\n"
    "  -MD -MMD  the rule in stem.d as the run goes on (or beside the -o name\n"
    "            of -c and -S); -MF file: in that file; -MT target: its target;\n"
    "            -MP: an empty rule for each header too\n"
    "  -Dname[=value] -Uname -Idir -C -T...   passed to the preprocessor\n"
    "  -N        do not pass the directory of the target headers\n"
    "  -A -O... -P -n -t... -w                passed to the compiler\n"
    "  -dX       passed to the compiler as -sX\n"
    "  -g -p -pg passed to the compiler; -b too when counting support is installed\n"
    "  -Bdir     run dirnobucom as the compiler (give dir with its final /)\n"
    "  -Wptext -Wftext -Wltext   text to the preprocessor, compiler, assembler;\n"
    "            other -W forms go to the compiler as -s (switch density)\n"
    "  -map=NAME the memory map: a preset (default, e9, a1) or\n"
    "            ram=FIRST-LAST,rom=FIRST-LAST[,regs=ADDR][,stack=BYTES] (hex\n"
    "            addresses, decimal bytes of stack room)\n"
    "  --size    after the build, print the ROM and RAM used against the map and\n"
    "            the deepest stack use, in all and per function\n"
    "  --long32, -mlong32   long and unsigned long are 32 bits (to nobucom, and\n"
    "            -D__LONG32__=1 and the sizes of #if sizeof to nobupp); the library\n"
    "            takes its 32-bit variants; all units must be compiled alike\n"
    "  -l and any other option   passed to the assembler\n"
    "  --help    show this text\n"
    "  --version show the version\n"
    "The startup file crt.s is taken from the current directory, else from\n"
    "$NOBU_LIB, else from the driver's installation; the library modules that\n"
    "define what the program leaves undefined come from lib/ in $NOBU_LIB, else\n"
    "in the installation. Exit status: 0, 1 after errors, 8 for a misused -o,\n"
    "100 when a program cannot be started or the run was interrupted.\n";

std::string version_line() {
    return driver.invocation + " version " + std::to_string(VERSION_MAJOR) + "." + std::to_string(VERSION_MINOR) +
           "\n";
}

// "--help" or "--version" anywhere on the command line: the text on
// standard output and nothing else.
bool information_requested(const std::vector<std::string>& arguments) {
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument != "--help" && argument != "--version") continue;
        host::File out = host::standard_output();
        host::write(out, argument == "--help" ? std::string(USAGE_TEXT) : version_line());
        return true;
    }
    return false;
}

// The option is only reported and reaches no tool; the run goes on and no error is counted here.
void warn_ignored(std::string_view option) {
    write_error_stream(driver.invocation + ": " + std::string(option) + " ignored\n");
}

bool in_class_set(char cls, std::string_view set) { return cls != '\0' && set.find(cls) != std::string_view::npos; }

// -dX reaches the compiler as -sX; so does every -W form the driver has no
// other use for.
void density_option(std::string_view option) {
    // Only the second character changes: "-dX" becomes "-sX" and "-Wxyz" becomes "-sxyz". The
    // option must have at least two characters, which holds because callers choose this path by
    // its second one.
    std::string text(option);
    text[1] = 's';
    append(driver.compiler_options, text);
}

void verbose_option(std::string_view option) {
    // The first -v prints the version and is passed on to the compiler. Later ones only raise the
    // level, and from 2 on input_readable treats the run as a dry one.
    if (++driver.verbosity > 1) return;
    write_error_stream(version_line());
    append(driver.compiler_options, std::string(option));
}

void compiler_directory_option(std::string_view option) {
    // A repeated -B is reported, yet the later directory still replaces the earlier one.
    if (driver.compiler_directory_given) report_error("-B overwrites earlier option");
    driver.compiler_directory_given = true;
    driver.compiler_directory = std::string(option.substr(2));
    if (driver.compiler_directory.empty()) report_error("missing directory in -B option");
    // The two parts are joined as they stand, so "-Btools/" gives a program inside tools, while
    // "-Btools" would glue the word onto the program's name. compile() puts the result in place of
    // the template's first word.
    driver.compiler_program = driver.compiler_directory + std::string(COMPILER_PROGRAM);
}

// -b, -g, -p and everything beginning with them.
void host_dependent_option(std::string_view option) {
    if (!host_option(option)) {
        warn_ignored(option);
        return;
    }
    // Anything beginning with -g is cut down to plain "-g", so "-g3" arrives as "-g"; the -b and
    // -p forms keep their full text.
    append(driver.compiler_options, option[1] == 'g' ? std::string("-g") : std::string(option));
}

// -W followed by the tool's letter and the text for it.
void pass_through_option(std::string_view option) {
    // Four characters are the least that hold "-W", a tool letter and some text. "-Wl" alone
    // therefore goes to the compiler as "-sl".
    if (option.size() < 4) {
        density_option(option);
        return;
    }
    // Drops "-W" and the tool letter: "-Wp-DX" leaves "-DX".
    std::string text(option.substr(3));
    switch (option[2]) {
    case 'a':
        // Nothing of ours takes assembler text this way; -Wl reaches nobuas.
        break;
    case 'f':
        // "-Wf-C" reaches the compiler as "-C" only when host_option accepts "-b"; otherwise it is
        // passed on as "-sf-C".
        if (text == "-C" && !host_option("-b")) {
            density_option(option);
        } else {
            append(driver.compiler_options, text);
        }
        break;
    case 'l':
        append(driver.assembler_leading, text);
        break;
    case 'o':
        if (!host_option(text)) density_option(option);
        break;
    case 'p':
        append(driver.preprocessor_options, text);
        break;
    default:
        density_option(option);
        break;
    }
}

// --long32 (or -mlong32, as a porting user may type it): the compiler
// makes long 32 bits, the preprocessor knows it (__LONG32__, and the sizes
// of #if sizeof: char, short, int, long, float, double), and the library
// search takes the modules compiled so. Given twice, it counts once.
constexpr std::string_view LONG32_COMPILER_OPTION = "--long32";
constexpr std::array<std::string_view, 2> LONG32_PREPROCESSOR_OPTIONS{"-D__LONG32__=1", "-S1,2,2,4,4,4"};

void long32_option() {
    if (driver.long32) return;
    driver.long32 = true;
    append(driver.compiler_options, std::string(LONG32_COMPILER_OPTION));
    for (std::string_view option : LONG32_PREPROCESSOR_OPTIONS) append(driver.preprocessor_options, std::string(option));
}

void option(std::string_view option) {
    if (gcc_option(option)) return;
    char letter = option.size() > 1 ? option[1] : '\0';
    switch (letter) {
    case 'c':
        ++driver.compile_only;
        break;
    case 'S':
        ++driver.assembly_only;
        break;
    case 'E':
        ++driver.preprocess_only;
        break;
    case 's':
        ++driver.silent;
        break;
    case 'v':
        verbose_option(option);
        break;
    case 'B':
        compiler_directory_option(option);
        break;
    case 'C':
    case 'D':
    case 'I':
    case 'T':
    case 'U':
        append(driver.preprocessor_options, std::string(option));
        break;
    case 'N':
        driver.default_include.items.clear();
        break;
    case 'A':
    case 'O':
    case 'P':
    case 'a':  // profile data: the counts an instrumented run left
    case 'n':
    case 't':
    case 'w':
        append(driver.compiler_options, std::string(option));
        break;
    case 'd':
        density_option(option);
        break;
    case 'b':
    case 'g':
    case 'p':
        host_dependent_option(option);
        break;
    case 'G':
    case 'f':
        warn_ignored(option);
        break;
    case 'W':
        pass_through_option(option);
        break;
    case '-':
        if (option == "--size") {
            driver.size_report = true;
        } else if (option == "--long32") {
            long32_option();
        } else {
            append(driver.assembler_leading, std::string(option));
        }
        break;
    case 'm':
        if (option == "-map" || option.starts_with("-map=")) {
            map_option(option);
        } else if (option == "-mlong32") {
            long32_option();
        } else {
            append(driver.assembler_leading, std::string(option));
        }
        break;
    default:
        append(driver.assembler_leading, std::string(option));
        break;
    }
}

// Called only while arguments are being read, so the run ends before any input is processed.
[[noreturn]] void output_misuse(std::string_view message) {
    write_error_stream(driver.invocation + ": " + std::string(message) + "\n");
    host::exit_process(STATUS_OUTPUT_MISUSE);
}

// -c, -S and -E stop before the assembler; then -o names the one file of
// the last step.
bool stops_early() { return driver.compile_only || driver.assembly_only || driver.preprocess_only; }

// The first pass: every option, in order; the file names go to `inputs`.
void read_arguments(const std::vector<std::string>& arguments) {
    bool output_given = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.starts_with("-o")) {
            if (i + 1 == arguments.size()) output_misuse("unrecognized option `" + argument + "'");
            driver.output_name = arguments[++i];
            output_given = true;
        } else if (gcc_option_with_value(argument, i + 1 < arguments.size() ? &arguments[i + 1] : nullptr)) {
            if (i + 1 < arguments.size()) ++i;
        } else if (argument.starts_with("-")) {
            option(argument);
        } else {
            append(driver.inputs, argument);
            if (in_class_set(file_class(argument), SOURCE_CLASSES)) ++driver.announced_class_count;
        }
    }
    char output_class = file_class(driver.output_name);
    if (output_given && in_class_set(output_class, OVERWRITTEN_CLASSES) &&
        !(driver.preprocess_only && in_class_set(output_class, PREPROCESSED_CLASSES))) {
        output_misuse("-o would overwrite " + driver.output_name);
    }
    if (stops_early() && output_given && driver.announced_class_count != 1) {
        write_error_stream(driver.invocation + ": -o " + driver.output_name + " ignored\n");
        driver.output_name.clear();
    }
    for (const std::string& include : driver.default_include.items) append(driver.preprocessor_options, include);
}

// A dry run makes no checks: every file counts as readable.
bool input_readable(const std::string& name) {
    if (driver.verbosity >= 2 || host::readable(name.c_str())) return true;
    report_error("can't read `" + name + "'");
    return false;
}

int preprocess(const std::string& name, const StringList& options, const StringList* output) {
    StringList input{{name}};
    return run_command(build_command(PREPROCESSOR_TEMPLATE, &options, &input, output));
}

void process_file(const std::string& name);

// An intermediate file must not be one the user named as an input (a.i
// beside a.c, a hand-written a.s): writing it would destroy the input, and
// a .i file would be removed at the end as well.
bool overwrites_input(const std::string& intermediate) {
    if (!names_an_input(intermediate)) return false;
    report_error("`" + intermediate + "' would overwrite an input file");
    return true;
}

// The file a step writes: the -o name if one is left for the run's single
// source and the step is the last one (the preprocessor under -E, the
// compiler under -c and -S), else the intermediate name.
std::string step_output(const Unit& unit, std::string_view suffix) {
    bool last_step = suffix == ".i" ? driver.preprocess_only != 0 : driver.compile_only || driver.assembly_only;
    if (last_step && !driver.output_name.empty()) return driver.output_name;
    return intermediate_name(unit.stem, suffix);
}

// The compiler options for one unit: the run's, and the module name the
// driver chose for it.
StringList unit_compiler_options(const Unit& unit) {
    StringList options = driver.compiler_options;
    if (!unit.module.empty()) append(options, "-Xmodule=" + unit.module);
    return options;
}

// Compiles a preprocessed unit to stem.s and, unless -S, hands that on to
// the assembler.
void compile(const std::string& preprocessed, const Unit& unit) {
    std::array<std::string_view, COMPILER_TEMPLATE.size()> words = COMPILER_TEMPLATE;
    words[0] = driver.compiler_program;
    StringList options = unit_compiler_options(unit);
    StringList input{{preprocessed}};
    std::string assembly = step_output(unit, ".s");
    if (overwrites_input(assembly)) return;
    StringList output{{assembly}};
    if (run_command(build_command(words, &options, &input, &output)) != 0) {
        ++driver.error_count;
        remove_failed_output(assembly);  // half written: no later step may take it
        return;
    }
    append(driver.compiled_assembly, assembly);
    if (!driver.assembly_only) process_file(assembly);
}

void process_source(const std::string& name) {
    if (!input_readable(name)) return;
    const Unit& unit = unit_of(name);
    if (dependencies_only()) {
        list_dependencies(unit);
        return;
    }
    std::string preprocessed = step_output(unit, ".i");
    if (overwrites_input(preprocessed)) return;
    if (!driver.preprocess_only) add_temporary(preprocessed);
    StringList output{{preprocessed}};
    if (preprocess(name, unit_preprocessor_options(unit), &output) != 0) {
        ++driver.error_count;
        if (driver.preprocess_only) remove_failed_output(preprocessed);
        return;
    }
    if (!driver.preprocess_only) compile(preprocessed, unit);
}

void process_preprocessed(const std::string& name) {
    if (!input_readable(name) || driver.preprocess_only) return;
    compile(name, unit_of(name));
}

// Assembly and object files go to the assembler once each, however often
// they are named or produced.
void add_assembler_file_once(const std::string& name) {
    if (!contains(driver.assembler_files, name)) append(driver.assembler_files, name);
}

void process_classless(const std::string& name) {
    if (driver.preprocess_only && preprocess(name, driver.preprocessor_options, nullptr) != 0) ++driver.error_count;
    append(driver.assembler_files, name);
}

void process_file(const std::string& name) {
    switch (file_class(name)) {
    case 'c':
    case 'C':
        process_source(name);
        break;
    case 'i':
    case 'I':
        process_preprocessed(name);
        break;
    case 's':
    case 'S':
        if (!driver.preprocess_only) add_assembler_file_once(name);
        break;
    case 'o':
    case 'O':
        add_assembler_file_once(name);
        break;
    case '\0':
        process_classless(name);
        break;
    default:
        append(driver.assembler_files, name);
        break;
    }
}

void announce(const std::string& name) {
    // The count is complete before the first file is processed, so a run with a single source
    // prints no heading at all.
    if (driver.silent || driver.announced_class_count <= 1) return;
    if (in_class_set(file_class(name), SOURCE_CLASSES)) write_error_stream(name + ":\n");
}

// The compiler options whose generated code calls run-time support, and
// the file of the support.
struct SupportNeed {
    std::string_view option;
    std::string_view file;
};
// The "-C" here is the one "-Wf-C" puts among the compiler options; a plain -C goes to the
// preprocessor and asks for no support. Several options share a file, so the loop below checks
// that its path is not already listed.
constexpr SupportNeed SUPPORT_NEEDS[] = {
    {"-b", COUNTING_SUPPORT_FILE},      {"-C", COUNTING_SUPPORT_FILE},       {"-n", FORMATTING_SUPPORT_FILE},
    {"-t", FORMATTING_SUPPORT_FILE},    {"-tprintf", FORMATTING_SUPPORT_FILE},
};

// The support the instrumentation options need, from the startup file's
// directory, assembled right after the startup file: the user names no
// file for it. Support that is not installed is left out. A program built
// with 32-bit long takes the support's variant from long32/ there, where
// there is one.
void add_instrumentation_support(const std::string& startup_path, bool long32) {
    std::string directory = startup_path.substr(0, startup_path.size() - STARTUP_FILE.size());
    for (const SupportNeed& need : SUPPORT_NEEDS) {
        std::string path = directory + std::string(need.file);
        std::string variant = directory + std::string(LONG32_SUPPORT_DIRECTORY) + std::string(need.file);
        if (long32 && host::readable(variant.c_str())) path = variant;
        if (contains(driver.compiler_options, need.option) && !contains(driver.assembler_leading, path) &&
            host::readable(path.c_str()))
            append(driver.assembler_leading, path);
    }
}

// Puts the startup file (after the map file of -map) on the assembler's
// command line and returns its path; empty when there is none.
std::string add_startup_file(bool long32) {
    StartupLocation startup = locate_startup();
    if (startup.too_long) {
        report_error("NOBU_LIB is too long: the path of " + std::string(STARTUP_FILE) + " must stay below " +
                     std::to_string(STARTUP_PATH_LIMIT) + " characters");
        return std::string();
    }
    if (!startup.path.empty()) {
        add_map_file();
        append(driver.assembler_leading, startup.path);
        add_instrumentation_support(startup.path, long32);
    }
    bool found = startup.source == StartupSource::current_directory || startup.source == StartupSource::library ||
                 (startup.source == StartupSource::nobu_lib && host::readable(startup.path.c_str()));
    if (!found) report_error("startup file " + std::string(STARTUP_FILE) + " not found");
    return startup.path;
}

std::string s19_name() { return driver.output_name.empty() ? std::string(DEFAULT_OUTPUT) : driver.output_name; }

// The S-record file of a run that goes as far as the assembler: a failed
// run must not leave one behind, not even an older one, or the next
// make would take it for up to date. One that is also an input stays.
void note_target() {
    if (stops_early() || driver.verbosity >= 2 || names_an_input(s19_name())) return;
    set_target(s19_name());
}

void assemble() {
    if (driver.error_count > 0 || driver.preprocess_only || driver.assembly_only || driver.compile_only) return;
    if (driver.assembler_files.items.empty()) return;
    StringList files = driver.assembler_files;
    bool long32 = false;
    if (!program_model(files, long32)) return;
    if (driver.size_report) append(driver.assembler_leading, std::string(report::SUMMARY_OPTION));
    std::string startup = add_startup_file(long32);
    std::string end = startup.empty() ? std::string() : end_file_beside(startup);
    if (driver.error_count == 0) {
        for (std::string& module : search_library(files, end, long32).items) append(files, std::move(module));
    }
    if (!end.empty()) append(files, end);
    StringList output{{s19_name()}};
    host::File summary;
    bool capture = open_size_capture(summary);
    bool assembled = run_command(build_command(ASSEMBLER_TEMPLATE, &driver.assembler_leading, &files, &output),
                                 capture ? &summary : nullptr) == 0;
    if (!assembled) ++driver.error_count;
    if (capture) {
        print_sizes(summary, files, assembled);
        host::close(summary);
    }
}

void reset_driver(const std::vector<std::string>& arguments) {
    driver = Driver{};
    if (!arguments.empty() && !arguments[0].empty()) driver.invocation = arguments[0];
    append(driver.preprocessor_options, "-D__BREL__");
    std::string include = library_include_directory();
    // A system directory: -MM leaves its headers out of the rules, and
    // -pedantic does not hold them to the program's language level.
    if (!include.empty()) append(driver.default_include, "-isystem" + include);
}

}  // namespace

char file_class(std::string_view name) {
    // Only the part after the last slash counts, so the dot in "v1.c/prog" gives no class.
    std::size_t slash = name.rfind('/');
    std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    std::size_t dot = last.rfind('.');
    // The dot and exactly one character must remain: "main.c" has 6 - 4 = 2 and gives 'c', while
    // "out.s19" has 7 - 3 = 4 and gives no class.
    if (dot == std::string_view::npos || last.size() - dot != 2) return '\0';
    return last[dot + 1];
}

// stem.i or stem.s in the current directory. A stem that begins with "-"
// gets "./" in front, or the tools would read the name as an option.
std::string intermediate_name(const std::string& stem, std::string_view suffix) {
    std::string name = stem.starts_with('-') ? "./" + stem : stem;
    return name + std::string(suffix);
}

bool names_an_input(const std::string& name) {
    for (const std::string& input : driver.inputs.items) {
        if (input == name || host::same_file(input.c_str(), name.c_str())) return true;
    }
    return false;
}

// Drops the directory and the last suffix only: "src/a.b.c" gives "a.b". Intermediate files named
// from it therefore land in the current directory.
std::string source_stem(std::string_view name) {
    std::size_t separator = name.rfind('/');
    std::string_view last = separator == std::string_view::npos ? name : name.substr(separator + 1);
    std::size_t dot = last.rfind('.');
    return std::string(dot == std::string_view::npos ? last : last.substr(0, dot));
}

int run_driver(const std::vector<std::string>& arguments) {
    reset_driver(arguments);
    if (information_requested(arguments)) return STATUS_SUCCESS;
    catch_interrupts();
    read_arguments(arguments);
    plan_units();
    note_target();
    for (const std::string& name : driver.inputs.items) {
        announce(name);
        process_file(name);
    }
    assemble();
    remove_temporaries();
    if (driver.error_count > 0 && !driver.target.empty()) remove_failed_output(driver.target);
    return driver.error_count > 0 ? STATUS_ERRORS : STATUS_SUCCESS;
}

}  // namespace nobu
