// The assembler frame: command line, the two passes over all source files,
// line splitting, line-number marks and diagnostics.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>

#include "assembler/assembler.h"
#include "host/host.h"
#include "host/messages.h"

namespace nobuas {

Assembly assembly;
SourceLine source_line;

namespace {

// Thrown by fatal() and caught by run_assembler(), so a fatal stop still
// closes the files and returns its status to the caller.
struct FatalStop {};

// The object file is written under a temporary name beside its target and
// renamed at the end of a run without errors. A run with errors removes the
// temporary and the object file an earlier run left, so that no build tool
// takes the failed build's output for an up-to-date one. A target that
// exists and is no plain file (a device such as /dev/null, a link) is
// written in place and left alone.
struct Frame {
    Assembly options;              // the flags as the command line set them
    std::string text;              // the current source file
    std::string object_name;       // the output files, once created
    std::string object_temporary;  // what is written for object_name ("" in place)
    std::string listing_name;
};
Frame frame;

constexpr std::string_view USAGE_OPTIONS = " [-l -s -c -cre -o ofile] files\n";
constexpr std::string_view HELP_TEXT =
    "Assembles the files, in order, as one 68HC11 program into Motorola S-records.\n"
    "  -l        write a listing file (the object file's stem with .lst)\n"
    "  -s        print the symbol table\n"
    "  -c        show cycle counts in the listing\n"
    "  -cre      print the cross reference\n"
    "  -m        print each section's addresses and size after a run without errors\n"
    "  --fatal-warnings  count every warning as an error\n"
    "  -u        print the names used and defined nowhere, one a line, and stop\n"
    "            after pass 1: no object file, no messages, exit status 0\n"
    "  -o ofile  the object file's name; one without a suffix gets .s19\n"
    "            (default: the first file's name up to its first dot, with .s19)\n"
    "  --messages=file-line  messages as FILE:LINE: error: TEXT on standard error\n"
    "  --help    show this text\n"
    "  --version show the version\n"
    "Options come before the files. The exit status is the number of errors,\n"
    "1 for a usage error and 255 for a fatal error.\n";
constexpr std::string_view VERSION_TEXT = " version 1.8\n";
constexpr std::string_view OBJECT_SUFFIX = ".s19";
constexpr std::string_view LISTING_SUFFIX = ".lst";
constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";
constexpr std::string_view OUT_OF_MEMORY = "Out of memory\n";

// Under -u the standard output carries only the undefined names.
bool messages_held() { return assembly.undefined_only; }

constexpr std::string_view PROGRAM_NAME = "nobuas";
constexpr std::string_view SOURCE_LINE_MARK = "*@line";

// A message of the file-line form that points into no file.
void put_program_message(std::string_view message) {
    if (!message.empty() && message.back() == '\n') message.remove_suffix(1);
    message_put(messages::program_heading(PROGRAM_NAME, messages::Severity::error) + std::string(message) + "\n");
}

// Counted, in either pass, so that a program missing a file's code never
// reads as a successful assembly.
void report_unreadable(const std::string& name) {
    ++assembly.error_count;
    if (messages_held()) return;
    if (assembly.file_line_messages) {
        put_program_message("can't open " + name);
    } else {
        console_put("as: can't open " + name + "\n");
    }
}

// Copies at most `limit` characters of `text` into `field` (limit + 1 bytes).
void copy_field(char* field, std::string_view text, std::size_t limit) {
    std::size_t n = std::min(text.size(), limit);
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

void set_file_name(std::string_view name) {
    assembly.file_name.assign(name.substr(0, LIMIT_FILE_NAME));
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// "#line 12 name" or "# 12 name": the next line is line 12 of `name`.
void line_mark() {
    const char* p = source_line.text.c_str() + 1;
    if (std::strncmp(p, "line", 4) == 0) p += 4;
    while (*p == ' ' || *p == '\t') ++p;
    if (!is_digit(*p)) {
        report_error("Illegal preprocessor line\n");
        return;
    }
    // A number past 32 bits would silently give another line.
    std::uint64_t number = 0;
    while (is_digit(*p) && number <= UINT32_MAX) number = number * 10 + static_cast<unsigned>(*p++ - '0');
    while (*p == ' ' || *p == '\t') ++p;
    const char* name = p;
    while (*p && !is_blank(*p)) ++p;
    if (p == name || number > UINT32_MAX) {
        report_error("Illegal preprocessor line\n");
        return;
    }
    assembly.line_number = static_cast<std::uint32_t>(number - 1);
    set_file_name(std::string_view(name, static_cast<std::size_t>(p - name)));
}

// In the file-line form: "*@line LINE FILE" names the C source line of the
// lines up to the next "*@line", which ends the span. Any other comment
// that begins so is only a comment.
void source_line_mark() {
    const char* p = source_line.text.c_str() + SOURCE_LINE_MARK.size();
    if (*p != '\0' && !is_blank(*p)) return;
    skip_spaces(p);
    if (*p == '\0') {
        assembly.in_source_span = false;
        return;
    }
    std::uint64_t number = 0;
    const char* digits = p;
    while (is_digit(*p) && number <= UINT32_MAX) number = number * 10 + static_cast<unsigned>(*p++ - '0');
    if (p == digits || number > UINT32_MAX || !is_blank(*p)) return;
    skip_spaces(p);
    std::string_view name(p);
    while (!name.empty() && is_blank(name.back())) name.remove_suffix(1);
    if (name.empty()) return;
    assembly.in_source_span = true;
    assembly.span_line = static_cast<std::uint32_t>(number);
    assembly.span_file.assign(name.substr(0, LIMIT_FILE_NAME));
}

// Splits a statement into label, mnemonic and operand.
void split_statement() {
    const char* text = source_line.text.c_str();
    const char* p = text;
    const char* start = p;
    while (*p && !is_blank(*p)) ++p;
    std::string_view label(start, static_cast<std::size_t>(p - start));
    if (!label.empty() && label.back() == ':') label.remove_suffix(1);
    copy_field(source_line.label, label, LIMIT_LABEL);
    source_line.fields_end = static_cast<std::size_t>(p - text);

    skip_spaces(p);
    start = p;
    while (*p && !is_blank(*p)) ++p;
    copy_field(source_line.mnemonic, std::string_view(start, static_cast<std::size_t>(p - start)),
               LIMIT_MNEMONIC);
    for (char* m = source_line.mnemonic; *m; ++m) {
        if (*m >= 'A' && *m <= 'Z') *m = static_cast<char>(*m - 'A' + 'a');
    }
    if (p != start) source_line.fields_end = static_cast<std::size_t>(p - text);

    skip_spaces(p);
    source_line.operand = p;
    source_line.cursor = p;
}

// What a statement read of its line: its label and mnemonic, and its
// operand up to where the instruction or directive stopped reading. The
// rest of the line is comment, of any length.
std::size_t statement_length() {
    std::size_t read = static_cast<std::size_t>(source_line.cursor - source_line.text.c_str());
    return std::max(source_line.fields_end, read);
}

void run_statement() {
    assembly.line_start = assembly.location;
    const char* label = source_line.label;
    std::string_view mnemonic = source_line.mnemonic;
    if (mnemonic.empty()) {
        if (*label) define_symbol(label, assembly.location);
        return;
    }
    if (const OpcodeEntry* entry = find_instruction(mnemonic)) {
        if (*label) define_symbol(label, assembly.location);
        line_output.cycles = entry->cycles;
        encode(*entry);
    } else if (const OpcodeEntry* directive = find_directive(mnemonic)) {
        run_directive(*directive);
    } else {
        report_error("Unrecognized Mnemonic");
    }
}

// Lines in a skipped branch are only looked at for the conditionals that
// keep the nesting.
void statement() {
    split_statement();
    bool assembled = assembling();
    if (!conditional_directive()) {
        if (!assembled) return;
        run_statement();
    }
    if (assembled && statement_length() > LIMIT_STATEMENT) {
        report_error("Statement longer than " + std::to_string(LIMIT_STATEMENT) + " characters");
    }
}

void process_line(std::string_view text) {
    // A NUL byte ends the line for every later step, as for any C string.
    source_line.text.assign(text.substr(0, text.find('\0')));
    source_line.label[0] = source_line.mnemonic[0] = '\0';
    source_line.operand = source_line.cursor = source_line.text.c_str() + source_line.text.size();
    source_line.fields_end = 0;
    ++assembly.line_number;
    ++assembly.line_sequence;
    clear_line_output();
    char first = source_line.text[0];
    if (first == '#') {
        line_mark();
    } else if (first == '*' && assembly.file_line_messages && source_line.text.starts_with(SOURCE_LINE_MARK)) {
        source_line_mark();
    } else if (first != '*' && first != ';' && first != '\0') {
        statement();
    }
    if (assembly.pass == 2 && assembly.listing && !line_output.page) write_listing_line();
}

// Lines end at a newline or at the end of the text.
void process_text(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t length = text.find('\n', pos);
        if (length == std::string_view::npos) length = text.size();
        length -= pos;
        process_line(text.substr(pos, length));
        pos += length + 1;
    }
}

void run_pass(int pass) {
    assembly.pass = pass;
    assembly.line_sequence = 0;
    start_conditionals_pass();
    for (std::size_t i = 0; i < assembly.sources.size(); ++i) {
        const std::string& name = assembly.sources[i];
        assembly.file_index = static_cast<int>(i + 1);
        assembly.line_number = 0;
        assembly.in_source_span = false;
        set_file_name(name);
        if (!host::read_file(name.c_str(), host::Mode::text, frame.text)) {
            report_unreadable(name);
            continue;
        }
        process_text(frame.text);
        end_conditionals_file();
        flush_record();
    }
    frame.text.clear();
}

// Pass 2 starts from the command-line flags again, so that "opt" lines act
// from where they stand: an "opt nol" late in pass 1 must not blank the
// listing from the top. "opt s" and "opt cre" are met again in pass 2.
void start_pass_2() {
    assembly.listing = frame.options.listing;
    assembly.symbols = frame.options.symbols;
    assembly.cycles = frame.options.cycles;
    assembly.cross_reference = frame.options.cross_reference;
    assembly.line_start = 0;
    start_output_pass_2();
    rewind_forward_references();
    reset_sections();
}

std::size_t last_component(const std::string& name) {
    std::size_t separator = name.rfind(host::PATH_SEPARATOR);
    return separator == std::string::npos ? 0 : separator + 1;
}

// The first source's name up to the first dot of its last component: a dot
// in a directory name must not send the output to another directory.
std::string source_stem(const std::string& name) { return name.substr(0, name.find('.', last_component(name))); }

bool has_suffix(const std::string& name) { return name.find('.', last_component(name)) != std::string::npos; }

// An -o name without its suffix, for the listing beside it.
std::string named_stem(const std::string& name) {
    std::size_t dot = name.rfind('.');
    return dot != std::string::npos && dot >= last_component(name) ? name.substr(0, dot) : name;
}

// The name is a source's, written alike or naming the same file another way.
bool names_a_source(const std::string& name) {
    return std::any_of(assembly.sources.begin(), assembly.sources.end(), [&](const std::string& source) {
        return source == name || host::same_file(source.c_str(), name.c_str());
    });
}

// Nothing there yet, or a plain file: it can be replaced by renaming.
bool replaceable(const std::string& name) {
    std::error_code failure;
    std::filesystem::file_type type = std::filesystem::symlink_status(name, failure).type();
    return type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular;
}

void create_object(const std::string& object_name) {
    std::string written = object_name;
    if (replaceable(object_name)) written += TEMPORARY_SUFFIX;
    if (names_a_source(object_name) || names_a_source(written) || !open_object_file(written)) {
        fatal("Can't create object file");
    }
    frame.object_name = object_name;
    if (written != object_name) frame.object_temporary = written;
}

// Creates the object (and listing) file. -o names the object file exactly,
// but a name without a suffix gets .s19; without -o the name comes from the
// first source. A name that is a source is refused: writing it would
// destroy that source.
void create_outputs(const std::string* named_output, bool want_listing) {
    std::string stem;
    std::string object_name;
    if (named_output && has_suffix(*named_output)) {
        object_name = *named_output;
        stem = named_stem(object_name);
    } else {
        stem = named_output ? *named_output : source_stem(assembly.sources[0]);
        object_name = stem + std::string(OBJECT_SUFFIX);
    }
    create_object(object_name);
    if (!want_listing) return;
    std::string listing_name = stem + std::string(LISTING_SUFFIX);
    if (listing_name == object_name || names_a_source(listing_name) || !open_listing_file(listing_name)) {
        fatal("Can't create listing file");
    }
    frame.listing_name = listing_name;
}

// After errors: no object file, neither this run's nor an earlier one's.
void discard_object() {
    close_object_file();
    if (frame.object_name.empty()) return;
    if (!frame.object_temporary.empty()) host::remove_file(frame.object_temporary.c_str());
    host::remove_file(frame.object_name.c_str());
}

// Gives the finished object file its name.
bool install_object() {
    if (frame.object_temporary.empty()) return true;
    std::error_code failure;
    std::filesystem::rename(frame.object_temporary, frame.object_name, failure);
    return !failure;
}

void empty_file(const std::string& name) {
    host::File file;
    if (!name.empty() && host::create(file, name.c_str(), host::Mode::text)) host::close(file);
}

// Memory ran out outside the symbol table, which reports that as an error
// and goes on: a source text, the forward references or a printout could
// not grow, and the run cannot go on. The source text is given back so that
// the message can be written; the object file is removed and the listing
// emptied as after pass-1 errors, since either may hold part of pass 2.
int stop_out_of_memory() {
    std::string().swap(frame.text);
    discard_object();
    close_listing_file();
    empty_file(frame.listing_name);
    console_flush();
    if (assembly.file_line_messages) {
        put_program_message(OUT_OF_MEMORY);
    } else {
        console_put(OUT_OF_MEMORY);
    }
    return STATUS_FATAL;
}

std::string_view invocation_name(const std::vector<std::string>& args) {
    return args.empty() ? "nobuas" : std::string_view(args[0]);
}

void put_usage(const std::vector<std::string>& args) {
    console_put("Usage: ");
    console_put(invocation_name(args));
    console_put(USAGE_OPTIONS);
}

int exit_status(int errors) { return std::min(errors, STATUS_MOST_ERRORS); }

// Closes the output files; a failed write is fatal, since the object file
// would be incomplete. The object file is kept only when there were no
// errors.
int finish(int status) {
    bool object_ok = close_object_file();
    bool listing_ok = close_listing_file();
    if (!object_ok) fatal("Can't write object file");
    if (!listing_ok) fatal("Can't write listing file");
    if (assembly.error_count != 0) {
        discard_object();
    } else if (!install_object()) {
        fatal("Can't write object file");
    }
    return status;
}

// The message form is known before the first option can have a message.
bool file_line_requested(const std::vector<std::string>& args) {
    for (std::size_t i = 1; i < args.size() && !args[i].empty() && args[i][0] == '-'; ++i) {
        if (args[i] == messages::FILE_LINE_OPTION) return true;
        if (args[i] == "-o") ++i;
    }
    return false;
}

int refuse_option(const std::string& option) {
    if (assembly.file_line_messages) {
        put_program_message("unknown option `" + option + "'");
    } else {
        console_put("invalid option " + option + "\n");
    }
    return STATUS_USAGE;
}

// -u: what the program still needs from elsewhere (the driver's library
// search asks). Errors of the program itself wait for the assembly proper.
int list_undefined_names() {
    run_pass(1);
    for (const std::string& name : undefined_names()) console_put(name + "\n");
    return 0;
}

int assemble(const std::vector<std::string>& args) {
    std::size_t i = 1;
    std::string object_name;
    bool have_object_name = false;
    assembly.file_line_messages = file_line_requested(args);
    for (; i < args.size() && !args[i].empty() && args[i][0] == '-'; ++i) {
        const std::string& option = args[i];
        if (option == messages::FILE_LINE_OPTION) {
            continue;
        } else if (option == "-l") {
            assembly.listing = true;
        } else if (option == "-s") {
            assembly.symbols = true;
        } else if (option == "-c") {
            assembly.cycles = true;
        } else if (option == "-cre") {
            assembly.cross_reference = true;
        } else if (option == "-m") {
            assembly.summary = true;
        } else if (option == "--fatal-warnings") {
            assembly.fatal_warnings = true;
        } else if (option == "-u") {
            assembly.undefined_only = true;
        } else if (option == "-o") {
            if (i + 1 >= args.size()) fatal("-o requires file argument\n");
            object_name = args[++i];
            have_object_name = true;
        } else if (option == "--help") {
            put_usage(args);
            console_put(HELP_TEXT);
            return 0;
        } else if (option == "--version") {
            console_put(invocation_name(args));
            console_put(VERSION_TEXT);
            return 0;
        } else {
            return refuse_option(option);
        }
    }
    assembly.sources.assign(args.begin() + static_cast<std::ptrdiff_t>(std::min(i, args.size())), args.end());
    if (assembly.sources.empty()) {
        put_usage(args);
        return STATUS_USAGE;
    }
    frame.options = assembly;
    if (assembly.undefined_only) return list_undefined_names();
    create_outputs(have_object_name ? &object_name : nullptr, assembly.listing);

    run_pass(1);
    check_definitions();
    check_sections();
    if (assembly.error_count != 0) return finish(exit_status(assembly.error_count));

    start_pass_2();
    run_pass(2);
    check_sections();
    if (assembly.symbols) print_symbols();
    if (assembly.cross_reference) print_cross_reference();
    if (assembly.summary && assembly.error_count == 0) print_section_summary();
    write_terminator();
    return finish(exit_status(assembly.error_count));
}

}  // namespace

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

void skip_spaces(const char*& p) {
    while (*p == ' ' || *p == '\t') ++p;
}

std::string_view message_file() { return assembly.in_source_span ? assembly.span_file : assembly.file_name; }

std::uint32_t message_line() { return assembly.in_source_span ? assembly.span_line : assembly.line_number; }

std::string position_text(std::string_view file, std::uint32_t line) {
    if (assembly.file_line_messages) return std::string(messages::unquoted(file)) + ":" + std::to_string(line);
    return std::string(file) + "(" + std::to_string(line) + ")";
}

std::string current_position() {
    if (assembly.file_line_messages) return position_text(message_file(), message_line());
    std::string position;
    if (assembly.sources.size() > 1 && assembly.file_index >= 1) {
        position += assembly.sources[static_cast<std::size_t>(assembly.file_index - 1)];
        position += ',';
    }
    position += assembly.file_name;
    position += '(';
    position += std::to_string(assembly.line_number);
    position += ')';
    return position;
}

void report_error(std::string_view message) { report_error_at(current_position(), message); }

void report_error_at(std::string_view position, std::string_view message) {
    std::string text(position);
    if (assembly.file_line_messages) {
        text += ": error: ";
        if (!message.empty() && message.back() == '\n') message.remove_suffix(1);
    } else {
        text += ": ";
    }
    text += message;
    text += '\n';
    ++assembly.error_count;
    if (!messages_held()) message_put(text);
}

void report_program_error(std::string_view message) {
    ++assembly.error_count;
    if (messages_held()) return;
    if (assembly.file_line_messages) {
        put_program_message(message);
    } else {
        console_put(message);
        console_put("\n");
    }
}

void report_warning(std::string_view message) {
    if (messages_held()) return;
    std::string text = current_position();
    text += assembly.file_line_messages ? ": warning: " : ": Warning --- ";
    text += message;
    text += '\n';
    message_put(text);
    if (assembly.fatal_warnings) ++assembly.error_count;
}

void fatal(std::string_view message) {
    if (assembly.file_line_messages) {
        put_program_message(message);
    } else {
        console_put(message);
        console_put("\n");
    }
    throw FatalStop{};
}

int run_assembler(const std::vector<std::string>& args, std::string* console_capture) {
    assembly = Assembly{};
    frame = Frame{};
    reset_output(console_capture);
    reset_symbols();
    reset_sections();
    reset_conditionals();
    int status;
    try {
        status = assemble(args);
    } catch (const FatalStop&) {
        discard_object();
        close_listing_file();
        status = STATUS_FATAL;
    } catch (const std::bad_alloc&) {
        status = stop_out_of_memory();
    }
    console_flush();
    return status;
}

}  // namespace nobuas
