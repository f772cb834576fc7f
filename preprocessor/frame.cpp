// The frame of nobupp: command line, predefined names, the main loop that
// turns input lines into output lines, and the exit status.
#include "preprocessor/pp.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "host/messages.h"

namespace pp {

RunState run;

namespace {

constexpr const char* HELP_TEXT =
    "The following options are valid:\n"
    "  -C\t\t\tWrite source file comments to output\n"
    "  -Dsymbol=value\tDefine a symbol with the given (optional) value\n"
    "  -Idirectory\t\tAdd a directory to the #include search list\n"
    "  -N\t\t\tDon't predefine target-specific names\n"
    "  -Stext\t\tSpecify sizes for #if sizeof\n"
    "  -Usymbol\t\tUndefine symbol\n";

constexpr const char* GCC_OPTIONS_TEXT =
    "  -isystemdir\t\tLike -I; its headers are system headers\n"
    "  -M, -MM\t\tWrite a make rule of the files read instead of the text\n"
    "  -MD, -MMD\t\tWrite the rule beside the text (-MM, -MMD: no system headers)\n"
    "  -MFfile\t\tThe file of the rule (default: standard output)\n"
    "  -MTtarget\t\tThe rule's target (default: the input's stem with .s)\n"
    "  -MP\t\t\tA rule without prerequisites for every header too\n"
    "  -std=c89, -ansi\tWith -pedantic: refuse // comments\n"
    "  -w\t\t\tNo warnings\n"
    "  -Werror\t\tWarnings count as errors\n";

constexpr const char* USAGE_TEXT =
    "Usage: nobupp [options] [input [output]]\n"
    "Preprocesses C source for nobucom; \"-\" or no name is the standard stream.\n";

constexpr const char* LONG_OPTIONS_TEXT =
    "  --messages=file-line\tMessages as FILE:LINE: error: TEXT\n"
    "  --help\t\tShow this text\n"
    "  --version\t\tShow the version\n";

constexpr const char* VERSION_TEXT = "nobupp version 1.0\n";

void out_of_memory() { fatal("Out of memory"); }

// "--help" or "--version" anywhere on the command line: the text on
// standard output and nothing else.
bool information_requested(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view argument(argv[i]);
        if (argument != "--help" && argument != "--version") continue;
        host::File out = host::standard_output();
        if (argument == "--help") {
            host::write(out, std::string(USAGE_TEXT) + HELP_TEXT + GCC_OPTIONS_TEXT + LONG_OPTIONS_TEXT);
        } else {
            host::write(out, VERSION_TEXT);
        }
        return true;
    }
    return false;
}

void add_include_dir(std::string dir) {
    if (run.include_dirs.size() == static_cast<std::size_t>(PP_MAX_INCLUDE_DIRS)) fatal("Too many include directories");
    run.include_dirs.push_back(std::move(dir));
}

// The value of -D is read like the text of a line, where bytes of the
// marker range would paste or hide names: each is an error and reads as a
// blank.
void define_option(const char* text) {
    const char* equal = std::strchr(text, '=');
    std::string name = equal ? std::string(text, static_cast<std::size_t>(equal - text)) : std::string(text);
    std::string value = equal ? equal + 1 : "1";
    for (char& ch : value) {
        int c = static_cast<unsigned char>(ch);
        if (!is_marker_byte(c)) continue;
        error("illegal character (%d decimal) in option \"-D%s\"", c, name.c_str());
        ch = ' ';
    }
    define_text(name, encode_literal(value), MACRO_OBJECT);
}

void option(const char* argument) {
    if (std::strncmp(argument, "-isystem", 8) == 0 && argument[8] != 0) {
        add_include_dir(argument + 8);
        gcc.system_dirs.emplace_back(argument + 8);
        return;
    }
    if (gcc_option(argument)) return;
    int letter = static_cast<unsigned char>(argument[1]);
    if (letter >= 'a' && letter <= 'z') letter -= 'a' - 'A';
    const char* rest = argument + 2;
    switch (letter) {
    case 'C':
        run.keep_comments_option = true;
        break;
    case 'D':
        define_option(rest);
        break;
    case 'E':
        run.ignore_errors = true;
        break;
    case 'I':
        add_include_dir(rest);
        break;
    case 'N':
        ++run.no_predefine_count;
        break;
    case 'S':
        set_sizes(rest, argument);
        break;
    case 'U':
        if (!delete_entry(rest)) warning("\"%s\" wasn't defined", rest);
        break;
    default:
        if (diagnostics.file_line) {
            warning("unknown option `%s'", argument);
            break;
        }
        warning("Unknown option \"%s\"", argument);
        write_diagnostic_text(HELP_TEXT);
        break;
    }
}

void write_identifier() {
    put_out(std::string_view(input.identifier, static_cast<std::size_t>(input.identifier_length)));
    if (!input.identifier_tail.empty()) put_out(input.identifier_tail);
}

// A line being written: a blank waiting to be written, and how the text
// written so far ends.
struct LineState {
    bool space = false;
    TokenEnd end;
};

// A function-like macro written without arguments stays as it is; what
// was skipped looking for its "(" is given back. After line ends the
// output line ends too, so that the next line is read as a line of its
// own (it may be a directive), with a line mark.
bool after_unexpanded(LineState& line) {
    if (macros.skipped_newline) {
        output.line_mark_needed = true;
        return true;
    }
    if (macros.skipped_blank) line.space = true;
    return false;
}

// Before a token that begins with `first`: the blank that stood before
// it, or, when a macro's text began or ended between the two, a space
// where the token would otherwise join the one before into another.
void separate(LineState& line, bool crossed, int first) {
    if (line.space || (crossed && would_join(line.end, first))) put_out(' ');
    line.space = false;
}

unsigned char last_written() { return static_cast<unsigned char>(output.buffer[output.length - 1]); }

// Writes one line of text starting with `c`: blanks shrink to one space,
// identifiers go through macro expansion.
void process_line(int c) {
    LineState line;
    for (;;) {
        bool crossed = input.crossed;  // a macro's text began or ended just before `c`
        input.crossed = false;
        switch (char_class(c)) {
        case CC_END:
            return;
        case CC_BLANK:
            line.space = true;
            break;
        case CC_LETTER: {
            int next = expand_if_macro(c);
            if (next != CH_IDENTIFIER) {
                c = next;
                continue;
            }
            if (paste_identifier()) break;
            if (input.identifier_length > 0) {
                separate(line, crossed || input.identifier_after_boundary, input.identifier[0]);
                write_identifier();
                bool wide_prefix = input.identifier_length == 1 && input.identifier[0] == 'L';
                line.end = {wide_prefix ? TOKEN_L : TOKEN_IDENTIFIER, last_written()};
            }
            flush_deferred_comment();
            if (macros.left_unexpanded && after_unexpanded(line)) return;
            break;
        }
        case CC_DIGIT:
        case CC_DOT: {
            separate(line, crossed, c);
            bool number = scan_number(c, SINK_OUTPUT);
            line.end = number ? TokenEnd{TOKEN_NUMBER, last_written()} : TokenEnd{TOKEN_OTHER, '.'};
            flush_deferred_comment();
            break;
        }
        case CC_QUOTE:
            separate(line, crossed, c);
            scan_quoted(c, SINK_OUTPUT);
            line.end = {TOKEN_OTHER, static_cast<unsigned char>(c)};
            break;
        default:
            if (c == '\n') return;
            if (c == CH_PASTE) {
                input.crossed = crossed;  // what follows still meets the text before
                break;
            }
            separate(line, crossed, c);
            put_out(static_cast<char>(c));
            line.end = {TOKEN_OTHER, static_cast<unsigned char>(c)};
            break;
        }
        c = get();
    }
}

void main_loop() {
    write_line_mark();
    for (;;) {
        int pending = 0;
        int c;
        for (;;) {
            c = skip_blanks();
            if (c == '\n') {
                ++pending;
            } else if (c == '#') {
                run.keep_comments = false;
                pending = control(pending);
                run.keep_comments = run.keep_comments_option && conditionals.compiling;
            } else if (c != 0 && !conditionals.compiling) {
                skip_line();
                ++pending;
            } else {
                break;
            }
        }
        if (c == 0) break;
        // Marks stand only before lines read from a file: inside an
        // expansion the line count is the expansion's own.
        if (current_is_file() && (output.line_mark_needed || pending > 4)) {
            write_line_mark();
        } else {
            while (pending-- > 0) put_out('\n');
        }
        process_line(c);
        flush_deferred_comment();
        put_out('\n');
        if (!current_is_file()) output.line_mark_needed = true;
    }
    if (conditionals.depth > 0) error("Inside #ifdef block at end of input, depth = %d", conditionals.depth);
}

void report_open_failure(const std::string& name, const std::string& text, const char* format) {
    write_diagnostic_text(name + ": " + text + "\n");
    error(format, name.c_str());
}

// Why a file cannot be read as input, or "" when it can.
std::string input_problem(const std::string& name) {
    host::File file;
    if (!host::open_read(file, name.c_str(), host::Mode::text)) return host::error_text();
    host::close(file);
    return host::readable(name.c_str()) ? "" : "Is a directory";
}

bool open_files(const std::vector<std::string>& files) {
    std::string input_name = files.size() > 0 && files[0] != "-" ? files[0] : "";
    std::string output_name = files.size() > 1 && files[1] != "-" ? files[1] : "";
    diagnostics.primary_name = input_name.empty() ? "<stdin>" : input_name;
    // The input is opened first, so that a missing input leaves no empty
    // output file behind.
    if (!input_name.empty()) {
        std::string problem = input_problem(input_name);
        if (!problem.empty() || !push_file(input_name, false)) {
            report_open_failure(input_name, problem.empty() ? host::error_text() : problem,
                                "Can't open input file \"%s\"");
            return false;
        }
        note_input_file(input_name, false);
    } else {
        push_file("", true);
        note_input_file("-", false);
    }
    if (!output_name.empty() && !input_name.empty() && host::same_file(input_name.c_str(), output_name.c_str())) {
        report_open_failure(output_name, "it is the input file", "Can't open output file \"%s\"");
        return false;
    }
    if (gcc.mode == DependencyMode::only) {
        output.discarded = true;  // the rule is the output
    } else if (output_name.empty()) {
        output.file = host::standard_output();
    } else if (host::create(output.file, output_name.c_str(), host::Mode::text)) {
        output.name = output_name;
    } else {
        report_open_failure(output_name, host::error_text(), "Can't open output file \"%s\"");
        return false;
    }
    return true;
}

void append_environment_include() {
    const char* dir = host::environment("NOBU_INCLUDE");
    if (!dir || !*dir) return;
    std::string text(dir);
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    add_include_dir(text);
    gcc.system_dirs.push_back(text);
}

}  // namespace

std::string format_date(const host::DateTime& now) {
    static constexpr const char* DAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    std::snprintf(text, sizeof text, "\"%s %s %2d %02d:%02d:%02d %d\"", DAYS[(now.weekday % 7 + 7) % 7],
                  MONTHS[((now.month - 1) % 12 + 12) % 12], now.day, now.hour, now.minute, now.second, now.year);
    return text;
}

void reset_state() {
    pop_all_levels();
    clear_macros();
    input.line = 0;
    input.in_string = false;
    input.in_define = false;
    input.work_length = 0;
    conditionals = ConditionalState{};
    run = RunState{};
    gcc = GccOptionState{};
    expr = ExprState{};
    diagnostics.error_count = 0;
    diagnostics.warning_count = 0;
    diagnostics.file_line = false;
    diagnostics.primary_name.clear();
    output.length = 0;
    output.ended_line = true;
    output.line_mark_needed = false;
    output.have_mark_name = false;
    output.discarded = false;
    output.mark_name.clear();
}

namespace {

// The message form is known before the first option can have a message.
bool file_line_requested(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == messages::FILE_LINE_OPTION) return true;
    }
    return false;
}

}  // namespace

int run_preprocessor(int argc, char** argv) {
    if (information_requested(argc, argv)) return 0;
    diagnostics.file_line = file_line_requested(argc, argv);
    std::set_new_handler(out_of_memory);
    define_builtins();
    define_text("__DATE__", format_date(host::local_time()), MACRO_OBJECT);
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == messages::FILE_LINE_OPTION) continue;
        if (argv[i][0] == '-' && argv[i][1] != 0) {
            option(argv[i]);
        } else {
            files.push_back(argv[i]);
        }
    }
    if (files.size() > 2) {
        error("Too many file arguments.  Usage: cpp [input [output]]");
        return 1;
    }
    if (!open_files(files)) return 1;
    append_environment_include();
    run.keep_comments = run.keep_comments_option;
    main_loop();
    if (!finish_output()) {
        error("Can't write output file \"%s\"", output.name.empty() ? "-" : output.name.c_str());
        return 1;
    }
    if ((diagnostics.error_count == 0 || run.ignore_errors) && !write_dependencies()) {
        error("Can't write dependency file \"%s\"", gcc.file.empty() ? "-" : gcc.file.c_str());
        return 1;
    }
    if (diagnostics.error_count > 0) {
        write_diagnostic_text(std::to_string(diagnostics.error_count) +
                              (diagnostics.error_count == 1 ? " error in preprocessor\n" : " errors in preprocessor\n"));
        if (!run.ignore_errors) return 1;
    }
    return 0;
}

}  // namespace pp
