// nobu: the command driver. It sorts its file arguments by suffix and runs
// the preprocessor, the compiler and the assembler as child processes with
// command lines built from fixed templates; it never reads a source itself.
//
// The run's state lives in one record, `driver`. brel.cpp reads the command
// line and decides what each file needs, commands.cpp builds and runs the
// commands and removes the intermediate files, layout.cpp knows where the
// startup file and the target headers are.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "host/messages.h"
#include "sim/memory_map.h"

namespace nobu {

inline constexpr int VERSION_MAJOR = 1;
inline constexpr int VERSION_MINOR = 8;

inline constexpr int STATUS_SUCCESS = 0;
inline constexpr int STATUS_ERRORS = 1;
inline constexpr int STATUS_OUTPUT_MISUSE = 8;     // -o last, or naming a source
inline constexpr int STATUS_CANNOT_RUN = 100;      // a child cannot start, or interrupted

// The startup path built from NOBU_LIB, with its terminating NUL, must fit
// in this many characters.
inline constexpr std::size_t STARTUP_PATH_LIMIT = 1024;

inline constexpr std::string_view STARTUP_FILE = "crt.s";
// Assembled after every other file, from beside the startup file: it ends
// the sections and writes the vector table. A directory without one holds
// a startup file that does all of that itself.
inline constexpr std::string_view END_FILE = "crtend.s";
// The run-time support of point counting (-b), installed beside the startup
// file; its presence is what makes -b acceptable.
inline constexpr std::string_view COUNTING_SUPPORT_FILE = "bbexit.s";
// The formatted output that traces (-t through printf) and null checks
// (-n) call, installed beside the startup file too.
inline constexpr std::string_view FORMATTING_SUPPORT_FILE = "printf.s";
// Beside the startup file: the support compiled under --long32, where it
// differs (printf.s).
inline constexpr std::string_view LONG32_SUPPORT_DIRECTORY = "long32/";
// The library's modules are in this directory beside the startup file of
// the installation (or of NOBU_LIB), with the index of their public names.
inline constexpr std::string_view LIBRARY_DIRECTORY = "lib";
inline constexpr std::string_view INDEX_FILE = "INDEX";
inline constexpr std::string_view DEFAULT_OUTPUT = "nobuout.s19";
inline constexpr std::string_view COMPILER_PROGRAM = "nobucom";

// A module name the driver chooses has at most this many characters, as
// nobucom accepts them (-Xmodule=NAME).
inline constexpr std::size_t MODULE_NAME_LIMIT = 12;

// Strings in the order they were appended.
struct StringList {
    std::vector<std::string> items;
};

void append(StringList& list, std::string text);
bool contains(const StringList& list, std::string_view text);

// A command template: plain words and slots "$1".."$3", each standing for
// all strings of the list of that number given to build_command.
using Template = std::span<const std::string_view>;

// Every program is asked for messages in the form editors follow
// ("FILE:LINE: error: TEXT").
inline constexpr std::array<std::string_view, 6> PREPROCESSOR_TEMPLATE{
    "nobupp", messages::FILE_LINE_OPTION, "-DHC11", "$1", "$2", "$3"};
inline constexpr std::array<std::string_view, 5> COMPILER_TEMPLATE{COMPILER_PROGRAM, messages::FILE_LINE_OPTION,
                                                                   "$1", "$2", "$3"};
inline constexpr std::array<std::string_view, 6> ASSEMBLER_TEMPLATE{
    "nobuas", messages::FILE_LINE_OPTION, "-o", "$3", "$1", "$2"};

// The list number of a slot element (its second character), or 0 when the
// element is a plain word.
constexpr int slot_number(std::string_view element) {
    if (element.size() < 2 || element[0] != '$' || element[1] < '0' || element[1] > '9') return 0;
    int digit = element[1] - '0';
    return digit == 0 ? -1 : digit;
}

constexpr bool valid_template(std::span<const std::string_view> words) {
    for (std::string_view word : words) {
        int slot = slot_number(word);
        if (slot < 0 || slot > 3) return false;
    }
    return true;
}

// A source the run compiles: a C file or a preprocessed one. The same file
// named twice is one unit.
struct Unit {
    std::string source;
    std::string stem;    // of its intermediate files, stem.i and stem.s
    std::string module;  // given to nobucom; empty: the one it takes itself
};

// What the options of a gcc user asked for (gcc_options.cpp).
enum class Optimization { unspecified, none, basic, more, most, size };  // -O0, -O/-O1, -O2, -O3, -Os
enum class DependencyMode { none, only, alongside };  // -M/-MM, -MD/-MMD

struct GccOptions {
    Optimization optimization = Optimization::unspecified;
    DependencyMode dependencies = DependencyMode::none;
    bool skip_system_headers = false;  // -MM, -MMD
    bool phony_targets = false;        // -MP
    std::string dependency_file;       // -MF
    StringList targets;                // -MT
};

struct Driver {
    std::string invocation = "nobu";  // every message begins with it
    int compile_only = 0;             // -c
    int assembly_only = 0;            // -S
    int preprocess_only = 0;          // -E
    int silent = 0;                   // -s: no per-file headings
    int verbosity = 0;                // -v count; 2 or more is a dry run
    int error_count = 0;
    std::string output_name;          // -o, empty when not given
    std::string compiler_directory;   // -B
    bool compiler_directory_given = false;
    std::string compiler_program = std::string(COMPILER_PROGRAM);
    StringList preprocessor_options;
    StringList compiler_options;
    StringList assembler_leading;     // the assembler's options, then the startup file
    StringList assembler_files;
    StringList remove_list;           // intermediate files to delete at the end
    StringList default_include;
    StringList inputs;                // the file names of the command line
    std::vector<Unit> units;          // in command-line order
    // The S-record file a failed run must not leave behind; empty when the
    // run writes none (-c, -S, -E, a dry run).
    std::string target;
    int announced_class_count = 0;    // files of class c, s or i, in either case
    memory_map::Map map;              // -map, when map_given
    bool map_given = false;
    bool size_report = false;         // --size
    bool long32 = false;              // --long32: long and unsigned long are 32 bits
    StringList compiled_assembly;     // the .s files this run's compiler wrote
    GccOptions gcc;
};

extern Driver driver;

// brel.cpp
int run_driver(const std::vector<std::string>& arguments);
// The one character after the last dot of the name's final component, or
// '\0' when there is no dot or not exactly one character follows it.
char file_class(std::string_view name);
// The name without its directory part and its last suffix.
std::string source_stem(std::string_view name);

// stem.i or stem.s in the current directory. A stem that begins with "-"
// gets "./" in front, or the tools would read the name as an option.
std::string intermediate_name(const std::string& stem, std::string_view suffix);
// Whether the name is, or is the same file as, one of the command line.
bool names_an_input(const std::string& name);

// gcc_options.cpp
// An option as a gcc user means it; false when it is none of those, and
// the driver's own letter mapping decides.
bool gcc_option(std::string_view option);
// -MF and -MT given apart from their value: takes the next argument and
// returns true. `next` is null when there is none.
bool gcc_option_with_value(std::string_view option, const std::string* next);
// The preprocessor's options for one unit: the run's, with the dependency
// options of -MD and its kin.
StringList unit_preprocessor_options(const Unit& unit);
// -M, -MM: the unit's make rule instead of its compilation.
bool dependencies_only();
void list_dependencies(const Unit& unit);

// units.cpp
// Makes the units of the command line's sources and chooses their stems
// and module names.
void plan_units();
const Unit& unit_of(const std::string& source);

// commands.cpp
std::vector<std::string> build_command(Template words, const StringList* first, const StringList* second,
                                       const StringList* third);
// Shows and runs one command; returns the child's exit status (0 in a dry
// run). A program that cannot be started ends the run with status 100.
// With `output`, the child's standard output goes to that file.
int run_command(const std::vector<std::string>& command, const host::File* output = nullptr);
// All that a child wrote into `captured` (run_command's `output`), from its
// beginning; false when it cannot be read.
bool read_captured(host::File& captured, std::string& text);
// The program a command word names: a word with a '/' as it is; otherwise
// the first executable of that name in the driver's own directory or in an
// absolute directory of PATH, never the current directory. Empty when none.
std::string find_program(std::string_view name);
void add_temporary(std::string name);
// Removes the intermediate files, shown first when commands are shown.
void remove_temporaries();
// Removes an output that a failed step or run leaves, shown like the
// intermediate files. Nothing in a dry run.
void remove_failed_output(const std::string& name);
// Records the S-record file of the run for removal if the run fails or
// is interrupted.
void set_target(std::string name);
void catch_interrupts();
void report_error(std::string_view message);
void write_error_stream(std::string_view text);

// map.cpp
// -map=NAME or -map=ADDRESSES: the memory map the program is built for.
void map_option(std::string_view option);
// The map as the equates crt.s reads (CRT_VARIABLES, CRT_CODE ...).
std::string map_equates(const memory_map::Map& map);
// With -map, writes the map file (a temporary) and puts it on the
// assembler's command line; it must come right before the startup file.
void add_map_file();
// crtend.s beside the startup file, or empty when that directory has none.
std::string end_file_beside(const std::string& startup_path);

// library.cpp
// What the program's assembly files say of the model they were compiled
// for: nobucom marks a unit compiled under --long32 with the line
// "*@long 32". False, after an error naming one file of each kind, when a
// unit marked so meets one compiled without it (one this run compiled, or
// one with the compiler's frame lines), or --long32 meets one without it.
// Hand-written files without the mark go with either, and so does one
// that says "*@long any" (for a file with frame lines of its own). `long32`
// is whether the program is built with 32-bit long: --long32, or a marked
// file.
bool program_model(const StringList& files, bool& long32);
// The library modules the program needs: those that define what the files
// (the program's, then crtend.s) leave undefined, and what these need in
// turn, in the order found. Empty without a library.
// With `long32`, a name is looked up in lib/long32/INDEX first (the
// modules compiled under --long32), then in lib/INDEX.
StringList search_library(const StringList& files, const std::string& end_file, bool long32);

// report.cpp
// Under --size (and not in a dry run): a temporary file for the assembler's
// standard output, where its section summary goes. False without one.
bool open_size_capture(host::File& captured);
// After the assembler's run over `files` (the startup and support files
// are on assembler_leading): what it printed, and after a successful run
// the cost report, on standard output. A report that cannot be made
// counts as an error.
void print_sizes(host::File& captured, const StringList& files, bool assembled);

// layout.cpp
// The directories of the startup file and of the target headers that come
// with this driver: the project's runtime/ and include/ when it runs from
// its build tree, PREFIX/share/nobu and PREFIX/share/nobu/include when it
// is installed as PREFIX/bin/nobu. Empty when the driver cannot tell where
// it is.
std::string library_startup_directory();
std::string library_include_directory();
// The directory of the library's modules, with its separator: lib/ in
// NOBU_LIB when that is set, else beside the installation's startup file
// (a crt.s in the current directory does not move it). Empty when unknown.
std::string library_module_directory();

enum class StartupSource { current_directory, nobu_lib, library, none };

// Where the startup file comes from: "crt.s" in the current directory,
// else NOBU_LIB (used whether or not the file is there), else the
// library's own. `path` is empty for `none` and when the NOBU_LIB path
// would not fit the startup-path buffer (`too_long`).
struct StartupLocation {
    StartupSource source = StartupSource::none;
    std::string path;
    bool too_long = false;
};
StartupLocation locate_startup();
// A "/" added to a directory unless it already ends with one.
std::string with_separator(std::string directory);
// Whether an option that depends on the host's installation is accepted.
bool host_option(std::string_view option);

}  // namespace nobu
