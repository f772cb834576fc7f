// The compiler's main program: options, files, and the run in order.
#include "c/main.h"

#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "c/dag.h"
#include "c/decl.h"
#include "c/diagnostics.h"
#include "c/expr.h"
#include "c/formats.h"
#include "c/initializers.h"
#include "c/input.h"
#include "c/lex.h"
#include "c/output.h"
#include "c/profio.h"
#include "c/strings.h"
#include "c/stmt.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/types.h"
#include "c/warnings.h"
#include "c/backend.h"
#include "host/messages.h"

// Runs one compilation from the command line to an exit status. run_compiler resets every module,
// then compile reads the settings, opens the two files, reads the first token and drives the
// parser between begin_program and end_program. The settings gather in the global options, while
// arguments not known here are collected in a list for the code generator. A failure that ends the
// run travels as a FatalError up to run_compiler, which closes both files on that path as on the
// normal one.
Options options;

namespace {

constexpr int COMPILER_VERSION_MAJOR = 1;
constexpr int COMPILER_VERSION_MINOR = 8;
constexpr int GENERATOR_VERSION_MAJOR = 0;
constexpr int GENERATOR_VERSION_MINOR = 48;
constexpr const char* DEFAULT_PROFILE = "prof.out";
constexpr const char* DEFAULT_TRACE_FUNCTION = "printf";

// The comparison stops at the prefix's length, and a shorter s differs at its zero byte, so arg[2]
// may be read once a two-character prefix has matched.
bool starts_with(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// There is no bounds check here: the list must have room, which read_options provides when it
// allocates it.
void pass_on(GeneratorArguments& args, const char* text) { args.list[args.count++] = text; }

// Drops the X but keeps the dash: "-Xmodule=NAME" becomes "-module=NAME" and "-XO0" becomes "-O0".
// The result is interned because the local string is gone on return, while the argument list keeps
// the pointer.
const char* without_x(const char* arg) {
    std::string text = std::string("-") + (arg + 2);
    return intern(text.data(), static_cast<int>(text.size()));
}

// A failed read leaves profile_read clear, so a later -a may still supply the data. "-a" alone
// uses the default file name, "-afoo" reads foo.
void read_profile_option(const char* arg) {
    if (options.profile_read) return;  // the first successful read wins
    const char* name = arg[2] != 0 ? arg + 2 : DEFAULT_PROFILE;
    if (read_profile(name) == 1) {
        options.profile_read = true;
        instrumentation.profile_entry_count = 0;
    }
}

void set_switch_density(const char* text) {
    // Text without a number converts to 0, so a bare "-s" sets the density to 0 and does not keep
    // the default.
    double d = std::strtod(text, nullptr);
    // Narrowing a value beyond float's range is undefined: it saturates.
    if (d > FLT_MAX)
        options.switch_density = std::numeric_limits<float>::infinity();
    else if (d < -FLT_MAX)
        options.switch_density = -std::numeric_limits<float>::infinity();
    else
        options.switch_density = static_cast<float>(d);
}

void set_error_limit(const char* text) {
    // Base 0 lets the number be written in decimal, octal or hexadecimal: "-e0x10" means 16. A
    // result below 1, which includes text without digits, leaves the earlier limit in force.
    auto n = static_cast<std::int16_t>(std::strtol(text, nullptr, 0));
    if (n >= 1) options.error_limit = n;
}

// The descriptor is a parameter because -v reports on standard error and then compiles, keeping
// the text out of assembly written to standard output, whereas --version answers on standard
// output.
void write_versions(int fd) {
    format_to_fd(fd, "%s version %d.%d\n", options.program_name, COMPILER_VERSION_MAJOR, COMPILER_VERSION_MINOR);
    format_to_fd(fd, "%s version %d.%d\n", "HC11 code generator", GENERATOR_VERSION_MAJOR, GENERATOR_VERSION_MINOR);
}

void print_versions() { write_versions(2); }

// This is a format string whose one %s takes the program name, so a percent sign added to the text
// would be taken as a directive.
constexpr const char* HELP_TEXT =
    "Usage: %s [options] [input [output]]\n"
    "Compiles one preprocessed C unit into 68HC11 assembly. A missing name or \"-\"\n"
    "means standard input or standard output.\n"
    "  -A        extra warnings (given twice: more)\n"
    "  -w        no warnings\n"
    "  -Wall     the warnings of -A and those that catch likely mistakes:\n"
    "            assignments as conditions, constants out of range, comparisons\n"
    "            their types decide, undeclared functions, missing prototypes\n"
    "  -Wextra   the warnings of -A given twice\n"
    "  -Werror   warnings count as errors\n"
    "  -std=c89, -ansi   with -pedantic: refuse // comments, inline,\n"
    "            declarations after statements and in for\n"
    "  -eN       stop after N errors (default 20)\n"
    "  -P        declarations of the unit's globals on standard error\n"
    "  -g, -gN   debugging information (level N, -g is level 2)\n"
    "  -x        keep every function's symbols for a cross reference\n"
    "  -sD       density of switch tables (default 0.5)\n"
    "  -C        profile calls\n"
    "  -b        count the execution of each point (implies -C)\n"
    "  -n        check pointers for null before use\n"
    "  -t[name]  trace calls through name (default printf)\n"
    "  -a[file]  weigh by profile data from file (default prof.out)\n"
    "  -v        print the versions and go on\n"
    "  -Xopt     pass -opt to the code generator\n"
    "  -Xmodule=NAME  the module name of static and generated names\n"
    "  -XO0      no improvement of the generated code\n"
    "  -XO2, -XOs  improve it further: for speed, for size\n"
    "  --long32  long and unsigned long are 32 bits (float and double are\n"
    "            always IEEE single)\n"
    "  --messages=file-line  messages as FILE:LINE: error: TEXT\n"
    "  --help    show this text\n"
    "  --version show the versions\n"
    "Other options are passed to the code generator, which ignores those it does\n"
    "not know. Exit status: 0, 1 after errors, 2 when memory runs out.\n";

// --help and --version answer at once, before anything is read or written.
// Descriptor 1 is still the assembly output's standard output here.
bool answered_help_or_version(int argc, char** argv) {
    // All arguments are scanned, so "x.c --help" is answered too. When both options occur, the one
    // that comes first is answered.
    for (int i = 1; i < argc; ++i) {
        bool help = std::strcmp(argv[i], "--help") == 0;
        if (!help && std::strcmp(argv[i], "--version") != 0) continue;
        if (help)
            format_to_fd(1, HELP_TEXT, options.program_name);
        else
            write_versions(1);
        // compile returns right after this, without reaching the flush at its own end.
        flush_output();
        return true;
    }
    return false;
}

// One argument; the first matching test decides. No option takes the next
// argument as its value.
void read_option(const char* arg, GeneratorArguments& args) {
    // The order of the tests matters. The -ansi and -std=c89 of the help text also begin like -a
    // and -s, so read_language_option is asked before those prefixes; its branch is empty because
    // the call does the work. Likewise -XP must come before the general -X.
    if (arg == messages::FILE_LINE_OPTION) {
        options.file_line_messages = true;
    } else if (std::strcmp(arg, "--long32") == 0) {
        options.long32 = true;
        // The elementary types were made by reset_compiler before any option was read, so setting
        // the flag is not enough and the type module is told separately.
        use_long32();
    } else if (read_language_option(arg)) {
    } else if (std::strcmp(arg, "-g") == 0) {
        options.debug_level = 2;
    } else if (starts_with(arg, "-g") && is_digit(arg[2])) {
        // Only the first digit counts: "-g1" and "-g12" both give level 1. A -g followed by
        // something else falls through to the code generator.
        options.debug_level = static_cast<std::int16_t>(arg[2] - '0');
    } else if (std::strcmp(arg, "-x") == 0) {
        ++options.xref_level;
    } else if (std::strcmp(arg, "-A") == 0) {
        ++options.ansi_level;
    } else if (std::strcmp(arg, "-P") == 0) {
        ++options.print_declarations;
    } else if (std::strcmp(arg, "-w") == 0) {
        ++options.no_warnings;
    } else if (starts_with(arg, "-a")) {
        read_profile_option(arg);
    } else if (std::strcmp(arg, "-C") == 0) {
        enable_call_profiling();
    } else if (std::strcmp(arg, "-b") == 0) {
        enable_point_counting();
        enable_call_profiling();
    } else if (std::strcmp(arg, "-n") == 0) {
        enable_null_checks();
    } else if (starts_with(arg, "-t")) {
        enable_tracing(arg[2] != 0 ? arg + 2 : DEFAULT_TRACE_FUNCTION);
    } else if (std::strcmp(arg, "-v") == 0) {
        print_versions();
    } else if (starts_with(arg, "-s")) {
        set_switch_density(arg + 2);
    } else if (starts_with(arg, "-e")) {
        set_error_limit(arg + 2);
    } else if (std::strcmp(arg, "-") == 0 || arg[0] != '-') {
        // A lone "-" fills a slot like a name does, so "- out.s" reads standard input and writes
        // out.s. From the third name on, names go to the code generator.
        if (options.input_name == nullptr)
            options.input_name = arg;
        else if (options.output_name == nullptr)
            options.output_name = arg;
        else
            pass_on(args, arg);
    } else if (std::strcmp(arg, "-XP") == 0) {
        // The general rule below would produce "-P"; this option is handed on in lower case.
        pass_on(args, "-p");
    } else if (starts_with(arg, "-X")) {
        pass_on(args, without_x(arg));
    } else {
        pass_on(args, arg);  // the code generator ignores what it does not know
    }
}

// read_option stores no name that begins with a dash except "-" itself, so the first character is
// enough to recognise the standard streams.
bool names_a_file(const char* name) { return name != nullptr && name[0] != '-'; }

host::File open_input() {
    if (!names_a_file(options.input_name)) return host::standard_input(host::Mode::text);
    host::File file;
    if (!host::open_read(file, options.input_name, host::Mode::text)) {
        format_to_fd(2, "%s: can't read %s\n", options.program_name, options.input_name);
        throw FatalError{1};
    }
    return file;
}

host::File open_output() {
    if (!names_a_file(options.output_name)) return host::standard_output();
    host::File file;
    // Creating the output would truncate an input it names, however spelled.
    bool is_input = names_a_file(options.input_name) && host::same_file(options.input_name, options.output_name);
    // The identity test must come first: the short circuit then keeps create from touching a file
    // that is also the input. Both cases give the same message and status 1.
    if (is_input || !host::create(file, options.output_name, host::Mode::text)) {
        format_to_fd(2, "%s: can't write %s\n", options.program_name, options.output_name);
        throw FatalError{1};
    }
    return file;
}


}  // namespace

GeneratorArguments read_options(int argc, char** argv) {
    // Room for argc + 1 pointers suffices: with argc 3 these are the program name, at most two
    // arguments passed on and the closing null. The list lies in the permanent arena and is lost
    // at the next reset_memory.
    GeneratorArguments args{allocate_array<const char*>(static_cast<std::size_t>(argc) + 1, memory.permanent_arena), 0};
    pass_on(args, options.program_name);
    for (int i = 1; i < argc; ++i) read_option(argv[i], args);
    args.list[args.count] = nullptr;
    return args;
}

void compile_text(const char* text) {
    input_from_string(text);
    // parse_program starts from current_token, so the look-ahead must be loaded from the new text
    // before it is called.
    lex.current_token = read_token();
    parse_program();
}

namespace {

// The files of a run, closed when it ends, however it ends.
struct UnitFiles {
    // run_compiler owns both files and compile only fills them in, so they can still be closed
    // when an exception leaves compile halfway.
    host::File input;
    host::File output;
};

int compile(int argc, char** argv, UnitFiles& files) {
    if (argc > 0 && argv[0] != nullptr) options.program_name = argv[0];
    // This comes after the program name is set, which the answers print, and before read_options,
    // where -a would already read a file.
    if (answered_help_or_version(argc, argv)) return 0;
    GeneratorArguments args = read_options(argc, argv);
    if (type_system.void_pointer_type->size > type_system.int_type->size)
        report_internal_error("main", "assertion failure at line %d\n", 46);
    // The input is opened first, so an unreadable one ends the run before an existing output file
    // is truncated.
    files.input = open_input();
    files.output = open_output();
    input_init(files.input);
    set_output_fd(files.output);
    // First in the unit: the driver refuses to link units of both models.
    if (options.long32) format_to_output("*@long 32\n");
    lex.current_token = read_token();
    begin_program(args.count, args.list);
    name_early_symbols();
    parse_program();
    // The closing steps from here on also run after reported errors; the error counts affect only
    // the status returned below.
    finish_counting(instrumentation.point_counter);
    finish_null_checks();
    finish_program();
    end_program();
    write_format_mark();
    flush_output();
    return diagnostics.error_count > 0 || diagnostics.syntax_error_count > 0 ? 1 : 0;
}

// The host refusing memory to a container of the standard library ends the
// run like an arena that cannot grow.
int compile_or_stop(int argc, char** argv, UnitFiles& files) {
    // A FatalError is not caught here and passes on to run_compiler. report_out_of_memory must not
    // return, since this function has no status to give after it.
    try {
        return compile(argc, argv, files);
    } catch (const std::bad_alloc&) {
        report_out_of_memory();
    }
}

}  // namespace

void reset_compiler() {
    reset_memory();  // first: every other record may point into the arenas
    options = Options{};
    reset_output();
    reset_diagnostics();
    reset_strings();
    reset_input();
    reset_lexer();
    reset_symbols();
    reset_instrumentation();
    reset_expression_parser();
    reset_format_uses();
    reset_code_list();
    reset_declarations();
    reset_statements();
    reset_initializers();
    reset_language_options();
    // This comes last because the types are made in the memory and tables cleared above; an
    // earlier call would have its results wiped.
    type_init();
}

int run_compiler(int argc, char** argv) {
    reset_compiler();
    UnitFiles files;
    int status;
    try {
        status = compile_or_stop(argc, argv, files);
    } catch (const FatalError& stop) {
        // What the assembly output still holds is lost, as when a process
        // ends; an internal error has flushed it already.
        status = stop.status;
    }
    host::close(files.input);
    host::close(files.output);
    // Nothing may go on writing to or reading from the closed files.
    reset_output();
    reset_input();
    return status;
}
