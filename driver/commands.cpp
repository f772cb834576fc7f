// Commands: filling a template from the option lists, running the program a
// command names, and the intermediate files that go away at the end of the
// run, or when it is interrupted.
//
// Every word of a command reaches the child as one argument: commands are
// never given to a shell, so names with blanks or shell characters need no
// quoting.
#include <algorithm>

#include "driver/driver.h"
#include "host/host.h"

namespace nobu {

namespace {

void write_command(const std::vector<std::string>& command) {
    std::string line;
    for (const std::string& word : command) {
        if (!line.empty()) line += ' ';
        line += word;
    }
    line += '\n';
    write_error_stream(line);
}

void append_list(std::vector<std::string>& command, const StringList* list) {
    if (!list) return;
    command.insert(command.end(), list->items.begin(), list->items.end());
}

// A PATH entry that is empty or relative names the current directory or a
// place below it, which must never supply a program.
bool absolute_directory(std::string_view directory) { return !directory.empty() && directory[0] == '/'; }

std::string executable_in(std::string_view directory, std::string_view name) {
    std::string path = with_separator(std::string(directory)) + std::string(name);
    return host::executable(path.c_str()) ? path : std::string();
}

// Runs in signal context: it reads the remove list, which is only changed
// while interrupts are held.
void on_interrupt(int signal) {
    host::stop_child(signal);
    if (driver.verbosity < 2) {
        for (const std::string& name : driver.remove_list.items) host::remove_file(name.c_str());
    }
    if (!driver.target.empty()) host::remove_file(driver.target.c_str());
    host::exit_now(STATUS_CANNOT_RUN);
}

// A child that a signal ended wrote no message of its own about it.
void report_killed_child(const std::string& program, int signal) {
    std::string text = driver.invocation + ": " + program + " terminated by signal " + std::to_string(signal);
    if (const char* name = host::signal_name(signal)) text += std::string(" (") + name + ")";
    write_error_stream(text + "\n");
}

}  // namespace

void append(StringList& list, std::string text) { list.items.push_back(std::move(text)); }

bool contains(const StringList& list, std::string_view text) {
    return std::find(list.items.begin(), list.items.end(), text) != list.items.end();
}

std::vector<std::string> build_command(Template words, const StringList* first, const StringList* second,
                                       const StringList* third) {
    std::vector<std::string> command;
    for (std::string_view word : words) {
        switch (slot_number(word)) {
        case 0:
            if (!word.empty()) command.emplace_back(word);
            break;
        case 1:
            append_list(command, first);
            break;
        case 2:
            append_list(command, second);
            break;
        case 3:
            append_list(command, third);
            break;
        default:
            // The built-in templates are checked when the driver is compiled.
            break;
        }
    }
    return command;
}

std::string find_program(std::string_view name) {
    if (name.find('/') != std::string_view::npos) return std::string(name);
    std::string own = host::program_directory();
    if (!own.empty()) {
        std::string path = executable_in(own, name);
        if (!path.empty()) return path;
    }
    const char* search = host::environment("PATH");
    std::string_view rest = search ? search : "";
    while (!rest.empty()) {
        std::size_t colon = rest.find(':');
        std::string_view directory = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (!absolute_directory(directory)) continue;
        std::string path = executable_in(directory, name);
        if (!path.empty()) return path;
    }
    return std::string();
}

int run_command(const std::vector<std::string>& command, const host::File* output) {
    if (driver.verbosity >= 1) write_command(command);
    if (driver.verbosity >= 2) return 0;
    std::string program = find_program(command[0]);
    int signal = 0;
    int status = program.empty() ? -1 : host::run_program(program, command, &signal, output);
    if (signal != 0) report_killed_child(command[0], signal);
    if (status >= 0) return status;
    write_error_stream(driver.invocation + ": can't execute `" + command[0] + "'\n");
    remove_temporaries();
    host::exit_process(STATUS_CANNOT_RUN);
}

bool read_captured(host::File& captured, std::string& text) {
    if (host::seek(captured, 0, host::Whence::begin) != 0) return false;
    char buffer[4096];
    long count;
    while ((count = host::read(captured, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(count));
    return count == 0;
}

void add_temporary(std::string name) {
    host::hold_interrupts();
    append(driver.remove_list, std::move(name));
    host::release_interrupts();
}

void remove_temporaries() {
    if (driver.remove_list.items.empty()) return;
    if (driver.verbosity >= 1) {
        std::string line = "rm";
        for (const std::string& name : driver.remove_list.items) line += " " + name;
        write_error_stream(line + "\n");
    }
    // A dry run shows the removal but created nothing, so whatever bears
    // those names belongs to someone else.
    if (driver.verbosity >= 2) return;
    for (const std::string& name : driver.remove_list.items) host::remove_file(name.c_str());
}

void remove_failed_output(const std::string& name) {
    if (driver.verbosity >= 2) return;
    if (driver.verbosity >= 1) write_error_stream("rm " + name + "\n");
    host::remove_file(name.c_str());
}

void set_target(std::string name) {
    host::hold_interrupts();
    driver.target = std::move(name);
    host::release_interrupts();
}

void catch_interrupts() { host::catch_interrupts(on_interrupt); }

void report_error(std::string_view message) {
    write_error_stream(driver.invocation + ": " + std::string(message) + "\n");
    ++driver.error_count;
}

void write_error_stream(std::string_view text) {
    host::File err = host::standard_error();
    host::write(err, text);
}

}  // namespace nobu
