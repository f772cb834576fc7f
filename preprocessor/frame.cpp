// The frame of nobupp: command line, predefined names, the main loop that
// turns input lines into output lines, and the exit status.
#include "preprocessor/pp.h"

#include <cstdio>
#include <cstring>
#include <new>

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

void out_of_memory() { fatal("Out of memory"); }

void add_include_dir(std::string dir) {
    if (run.include_dirs.size() == static_cast<std::size_t>(PP_MAX_INCLUDE_DIRS)) fatal("Too many include directories");
    run.include_dirs.push_back(std::move(dir));
}

void define_option(const char* text) {
    const char* equal = std::strchr(text, '=');
    std::string name = equal ? std::string(text, static_cast<std::size_t>(equal - text)) : std::string(text);
    define_text(name, encode_literal(equal ? equal + 1 : "1"), MACRO_OBJECT);
}

void option(const char* argument) {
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
        warning("Unknown option \"%s\"", argument);
        write_diagnostic_text(HELP_TEXT);
        break;
    }
}

void write_identifier() {
    put_out(std::string_view(input.identifier, static_cast<std::size_t>(input.identifier_length)));
    if (!input.identifier_tail.empty()) put_out(input.identifier_tail);
}

// A function-like macro written without arguments stays as it is; what
// was skipped looking for its "(" is given back. After line ends the
// output line ends too, so that the next line is read as a line of its
// own (it may be a directive), with a line mark.
bool after_unexpanded(bool& space) {
    if (macros.skipped_newline) {
        output.line_mark_needed = true;
        return true;
    }
    if (macros.skipped_blank) space = true;
    return false;
}

void flush_space(bool& space) {
    if (space) put_out(' ');
    space = false;
}

// Writes one line of text starting with `c`: blanks shrink to one space,
// identifiers go through macro expansion.
void process_line(int c) {
    bool space = false;
    for (;;) {
        switch (char_class(c)) {
        case CC_END:
            return;
        case CC_BLANK:
            space = true;
            break;
        case CC_LETTER: {
            int next = expand_if_macro(c);
            if (next != CH_IDENTIFIER) {
                c = next;
                continue;
            }
            if (paste_identifier()) break;
            flush_space(space);
            write_identifier();
            flush_deferred_comment();
            if (macros.left_unexpanded && after_unexpanded(space)) return;
            break;
        }
        case CC_DIGIT:
        case CC_DOT:
            flush_space(space);
            scan_number(c, SINK_OUTPUT);
            flush_deferred_comment();
            break;
        case CC_QUOTE:
            flush_space(space);
            scan_quoted(c, SINK_OUTPUT);
            break;
        default:
            if (c == '\n') return;
            if (c == CH_PASTE) break;
            flush_space(space);
            put_out(static_cast<char>(c));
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
    // The input is opened first, so that a missing input leaves no empty
    // output file behind.
    if (!input_name.empty()) {
        std::string problem = input_problem(input_name);
        if (!problem.empty() || !push_file(input_name, false)) {
            report_open_failure(input_name, problem.empty() ? host::error_text() : problem,
                                "Can't open input file \"%s\"");
            return false;
        }
    } else {
        push_file("", true);
    }
    if (!output_name.empty() && !input_name.empty() && host::same_file(input_name.c_str(), output_name.c_str())) {
        report_open_failure(output_name, "it is the input file", "Can't open output file \"%s\"");
        return false;
    }
    if (output_name.empty()) {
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
    expr = ExprState{};
    diagnostics.error_count = 0;
    output.length = 0;
    output.ended_line = true;
    output.line_mark_needed = false;
    output.have_mark_name = false;
    output.mark_name.clear();
}

int run_preprocessor(int argc, char** argv) {
    std::set_new_handler(out_of_memory);
    define_builtins();
    define_text("__DATE__", format_date(host::local_time()), MACRO_OBJECT);
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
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
    if (diagnostics.error_count > 0) {
        write_diagnostic_text(std::to_string(diagnostics.error_count) +
                              (diagnostics.error_count == 1 ? " error in preprocessor\n" : " errors in preprocessor\n"));
        if (!run.ignore_errors) return 1;
    }
    return 0;
}

}  // namespace pp
