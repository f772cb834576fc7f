// Platform layer: the few operating-system services the tools need.
//
// Every program goes through this layer instead of calling the system
// directly, so that the rest of the code does not care which host it runs
// on. Files are opened in text or binary mode; in text mode a CR LF pair
// read from the file becomes a single '\n' (sources written on DOS read the
// same as native ones), and so does a CR alone (old Mac line ends); writing
// passes bytes through unchanged, so output lines end in the host's LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class Mode { text, binary };

// An open file. A default-constructed File is closed.
struct File {
    int fd = -1;
    bool text = false;
    bool owned = true;       // false for the standard streams
    int lookahead = -1;      // text mode: a byte read ahead past a CR
};

bool is_open(const File& file);

// Opening fails with false and leaves `file` closed.
bool open_read(File& file, const char* path, Mode mode);
bool create(File& file, const char* path, Mode mode);  // truncates
bool open_append(File& file, const char* path, Mode mode);
// An unnamed private file that disappears when closed or at exit.
bool create_temporary(File& file);

File standard_input(Mode mode);
File standard_output();
File standard_error();

// Reads up to `size` bytes; returns the count, 0 at end of file, -1 on error.
long read(File& file, void* buffer, std::size_t size);
// Writes all bytes; false on error.
bool write(File& file, const void* data, std::size_t size);
bool write(File& file, std::string_view text);

enum class Whence { begin, current, end };
// Returns the new position, -1 on error. Drops a text-mode look-ahead byte.
long seek(File& file, long offset, Whence whence);

bool close(File& file);
// Removes a plain file. Anything else, such as a device or a link named as
// an output (/dev/null, /dev/stdout), is left alone and gives false.
// Signal-safe.
bool remove_file(const char* path);
// True when the file exists and can be opened for reading.
bool readable(const char* path);
// True when both paths name one existing file, however they are spelled
// (another directory route, a link). Used to refuse writing over an input.
bool same_file(const char* a, const char* b);
bool is_terminal(const File& file);
// True when reading `file` now would not wait: input is there, or its end
// or an error has been reached. Regular files are always ready.
bool input_ready(const File& file);

// The system's text for the error of the last failed call (for example
// "No such file or directory"); read it right after the failure.
std::string error_text();

// Buffered reading by bytes and lines over a File.
struct Reader {
    File file;
    std::vector<unsigned char> buffer = std::vector<unsigned char>(1 << 16);
    std::size_t pos = 0;
    std::size_t len = 0;
    bool eof = false;
    bool error = false;
};

// Returns the next byte, or -1 at end of file or on error.
int get(Reader& reader);
// Reads one line without its '\n'; false at end of file with nothing read.
bool read_line(Reader& reader, std::string& line);

// Buffered writing over a File.
struct Writer {
    File file;
    std::vector<char> buffer = std::vector<char>(1 << 16);
    std::size_t len = 0;
    bool error = false;
};

void put(Writer& writer, char c);
void put(Writer& writer, std::string_view text);
// Writes out the buffer; false if any write so far failed.
bool flush(Writer& writer);

// Reads a whole file; false if it cannot be opened or read.
bool read_file(const char* path, Mode mode, std::string& contents);

// The value of an environment variable, or nullptr when unset.
const char* environment(const char* name);

struct DateTime {
    int year;    // e.g. 2026
    int month;   // 1..12
    int day;     // 1..31
    int hour;    // 0..23
    int minute;  // 0..59
    int second;  // 0..60
    int weekday; // 0 = Sunday
};
DateTime local_time();

[[noreturn]] void exit_process(int status);

// Starts `program` (searched for through PATH when it has no '/') with
// `arguments` (arguments[0] is the name the child sees) and waits for it.
// Returns its exit status, or -1 when it could not be started. A child
// killed by a signal counts as status 128 + the signal number, and then
// `killed_by` (when given) receives that number; otherwise 0. With
// `output`, the child's standard output goes to that file instead of ours.
int run_program(const std::string& program, const std::vector<std::string>& arguments, int* killed_by = nullptr,
                const File* output = nullptr);

// The short name of a signal ("SIGSEGV"), or nullptr for a number this
// host has no name for.
const char* signal_name(int signal);

// True when `path` is a regular file this process may execute.
bool executable(const char* path);

// The directory holding the running executable ("" if unknown).
std::string program_directory();

// Interrupt (SIGINT) and termination (SIGTERM) requests. `handler` runs
// when one arrives, for each of the two that is not ignored already (a job
// started in the background keeps ignoring the interrupt). It runs in
// signal context and may only call the functions marked signal-safe:
// remove_file, stop_child, exit_now.
void catch_interrupts(void (*handler)(int signal));
// Between these two the handler waits: the data it reads are consistent
// again once interrupts are released. Calls do not nest.
void hold_interrupts();
void release_interrupts();
// Signal-safe: passes `signal` on to the child run_program is waiting for,
// if there is one, and waits until it has ended, so that nothing it would
// still write outlives the caller's clean-up.
void stop_child(int signal);
// Signal-safe: ends the process at once, without flushing any buffer.
[[noreturn]] void exit_now(int status);

// Directory separator of the host and the file-name suffix of programs.
inline constexpr char PATH_SEPARATOR = '/';
inline constexpr std::string_view PROGRAM_SUFFIX = "";

}  // namespace host
