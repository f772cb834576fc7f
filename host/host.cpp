/*
 * Wraps POSIX calls behind small value types and free functions. Bytes flow from a Reader through
 * the text-aware read to raw_read, and from a Writer through flush to the looping write; in text
 * mode a single look-ahead byte in the File links one read to the next, and seek and input_ready
 * take it into account. File, Reader and Writer have no destructors, so the caller closes and
 * flushes explicitly. Running a child is tied to interrupt handling by running_child: run_program
 * sets it with SIGINT and SIGTERM blocked, and stop_child reads it when a handler needs to end the
 * child.
 */
#include "host/host.h"

#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace host {

namespace {

// A signal that arrives before any byte is read is retried here, so callers see -1 only for real
// errors. A short count is normal, and 0 means end of file.
long raw_read(int fd, void* buffer, std::size_t size) {
    for (;;) {
        ssize_t got = ::read(fd, buffer, size);
        if (got >= 0) return static_cast<long>(got);
        if (errno != EINTR) return -1;
    }
}

bool open_with(File& file, const char* path, int flags, Mode mode) {
    // Overwrites the old descriptor without closing it, so a File that is still open must be
    // closed before it is reused.
    file = File{};
    int fd = ::open(path, flags | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    file.fd = fd;
    file.text = mode == Mode::text;
    return true;
}

File standard_stream(int fd, bool text) {
    File file;
    file.fd = fd;
    file.text = text;
    file.owned = false;
    return file;
}

// Turns each CR LF in out[0..total), and each CR alone (the line end of
// old Mac files, which would otherwise read as one long line), into LF, in
// place. A CR at the very end is decided by one more byte from the file,
// which is kept for the next read when it is not LF.
std::size_t fold_line_ends(File& file, unsigned char* out, std::size_t total) {
    // kept never passes i, because each step writes at most one byte for each one or two it
    // consumes; that makes folding in place possible. For "a\r\nb", total 4 gives "a\nb" and kept
    // 3.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < total; ++i) {
        unsigned char c = out[i];
        if (c != '\r') {
            out[kept++] = c;
            continue;
        }
        out[kept++] = '\n';
        if (i + 1 < total) {
            if (out[i + 1] == '\n') ++i;
            continue;
        }
        unsigned char next;
        // When the next byte is LF it is the second half of the pair and is dropped, since its
        // '\n' is already stored. At end of file nothing is held.
        if (raw_read(file.fd, &next, 1) == 1 && next != '\n') file.lookahead = next;
    }
    return kept;
}

}  // namespace

bool is_open(const File& file) { return file.fd >= 0; }

bool open_read(File& file, const char* path, Mode mode) {
    return open_with(file, path, O_RDONLY, mode);
}

bool create(File& file, const char* path, Mode mode) {
    return open_with(file, path, O_WRONLY | O_CREAT | O_TRUNC, mode);
}

bool open_append(File& file, const char* path, Mode mode) {
    return open_with(file, path, O_WRONLY | O_CREAT | O_APPEND, mode);
}

bool create_temporary(File& file) {
    file = File{};
    const char* dir = environment("TMPDIR");
    std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/nobuXXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemp replaces the X's in the array itself, hence the writable, NUL-terminated copy of the
    // pattern.
    int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    ::unlink(name.data());  // nothing remains on disk, whatever happens next
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    file.fd = fd;
    return true;
}

File standard_input(Mode mode) { return standard_stream(0, mode == Mode::text); }
File standard_output() { return standard_stream(1, false); }
File standard_error() { return standard_stream(2, false); }

long read(File& file, void* buffer, std::size_t size) {
    if (!file.text) return raw_read(file.fd, buffer, size);
    // Returns before the look-ahead is taken, so an empty request does not lose the held byte.
    if (size == 0) return 0;
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t start = 0;
    if (file.lookahead >= 0) {
        // The held byte goes in front and is folded with the rest, because it may itself be a CR.
        // Reading "\r\r\n" one byte at a time, the first call holds the second CR; the next call
        // folds it with the LF, giving two line ends in all.
        out[start++] = static_cast<unsigned char>(file.lookahead);
        file.lookahead = -1;
    }
    long got = size > start ? raw_read(file.fd, out + start, size - start) : 0;
    if (got < 0) return -1;
    return static_cast<long>(fold_line_ends(file, out, start + static_cast<std::size_t>(got)));
}

bool write(File& file, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    // The system may accept fewer bytes than asked, so the loop advances by what was taken until
    // nothing is left.
    while (size > 0) {
        ssize_t done = ::write(file.fd, bytes, size);
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

bool write(File& file, std::string_view text) { return write(file, text.data(), text.size()); }

long seek(File& file, long offset, Whence whence) {
    int how = whence == Whence::begin ? SEEK_SET : whence == Whence::current ? SEEK_CUR : SEEK_END;
    // The held byte has left the descriptor but has not reached the caller. With the caller at 10
    // the descriptor stands at 11, so a relative seek of 0 becomes -1 and lands on 10.
    if (whence == Whence::current && file.lookahead >= 0) offset -= 1;
    file.lookahead = -1;
    off_t at = ::lseek(file.fd, offset, how);
    return at < 0 ? -1 : static_cast<long>(at);
}

bool close(File& file) {
    bool ok = true;
    if (file.fd >= 0 && file.owned) ok = ::close(file.fd) == 0;
    // Resetting even after a failure makes a second close do nothing and return true.
    file = File{};
    return ok;
}

bool remove_file(const char* path) {
    struct stat info;
    if (::lstat(path, &info) != 0) return false;
    if (!S_ISREG(info.st_mode)) return false;
    return ::unlink(path) == 0;
}

bool readable(const char* path) {
    struct stat info;
    if (::stat(path, &info) != 0 || S_ISDIR(info.st_mode)) return false;
    return ::access(path, R_OK) == 0;
}

bool is_terminal(const File& file) { return file.fd >= 0 && ::isatty(file.fd) == 1; }

int get(Reader& reader) {
    // Equal positions mean the buffer is used up. End and error are remembered, so later calls
    // return -1 without reading again.
    if (reader.pos == reader.len) {
        if (reader.eof || reader.error) return -1;
        long got = read(reader.file, reader.buffer.data(), reader.buffer.size());
        if (got <= 0) {
            reader.eof = got == 0;
            reader.error = got < 0;
            return -1;
        }
        reader.pos = 0;
        reader.len = static_cast<std::size_t>(got);
    }
    return reader.buffer[reader.pos++];
}

bool read_line(Reader& reader, std::string& line) {
    line.clear();
    int c = get(reader);
    // Only an end before the first byte gives false. A last line without '\n' is still returned
    // with true, and an empty line gives true with empty text.
    if (c < 0) return false;
    while (c >= 0 && c != '\n') {
        line.push_back(static_cast<char>(c));
        c = get(reader);
    }
    return true;
}

void put(Writer& writer, char c) {
    if (writer.len == writer.buffer.size()) flush(writer);
    writer.buffer[writer.len++] = c;
}

void put(Writer& writer, std::string_view text) {
    // With 65000 of 65536 bytes used, a text of 1000 does not fit in the 536 left, so the buffer
    // is flushed first. A text of 65536 or more then goes straight to the file, still in order
    // behind the earlier bytes.
    if (text.size() > writer.buffer.size() - writer.len) {
        flush(writer);
        if (text.size() >= writer.buffer.size()) {
            if (!write(writer.file, text)) writer.error = true;
            return;
        }
    }
    text.copy(writer.buffer.data() + writer.len, text.size());
    writer.len += text.size();
}

bool flush(Writer& writer) {
    if (writer.len > 0 && !write(writer.file, writer.buffer.data(), writer.len)) writer.error = true;
    // The buffer is emptied even when the write failed, so put has room again; the error flag
    // stays set and makes every later flush return false.
    writer.len = 0;
    return !writer.error;
}

bool read_file(const char* path, Mode mode, std::string& contents) {
    contents.clear();
    File file;
    if (!open_read(file, path, mode)) return false;
    char chunk[1 << 16];
    long got;
    while ((got = read(file, chunk, sizeof chunk)) > 0) contents.append(chunk, static_cast<std::size_t>(got));
    close(file);
    // The loop ends on 0 or -1, and only 0 means the whole file was read; after an error, contents
    // keeps the part read so far.
    return got == 0;
}

const char* environment(const char* name) { return std::getenv(name); }

DateTime local_time() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::localtime_r(&now, &parts);
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 0 become 2026 and month 1.
    return DateTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                    parts.tm_min,         parts.tm_sec,     parts.tm_wday};
}

void exit_process(int status) { std::exit(status); }

namespace {

// The child run_program is waiting for, 0 when there is none. Set and
// cleared while interrupts are held, so the handler never sees a child
// that has already been reaped.
volatile std::sig_atomic_t running_child = 0;

sigset_t interrupt_signals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

// Waits until the child has ended without reaping it.
void wait_for_end(pid_t child) {
    siginfo_t info;
    // WNOWAIT leaves the ended child unreaped, so its number cannot pass to another process while
    // stop_child might still signal it.
    while (::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT) < 0) {
        if (errno != EINTR) return;
    }
}

int exit_status_of(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

struct SignalName {
    int signal;
    const char* name;
};
constexpr SignalName SIGNAL_NAMES[] = {
    {SIGHUP, "SIGHUP"},   {SIGINT, "SIGINT"},   {SIGQUIT, "SIGQUIT"}, {SIGILL, "SIGILL"},   {SIGTRAP, "SIGTRAP"},
    {SIGABRT, "SIGABRT"}, {SIGBUS, "SIGBUS"},   {SIGFPE, "SIGFPE"},   {SIGKILL, "SIGKILL"}, {SIGUSR1, "SIGUSR1"},
    {SIGSEGV, "SIGSEGV"}, {SIGUSR2, "SIGUSR2"}, {SIGPIPE, "SIGPIPE"}, {SIGALRM, "SIGALRM"}, {SIGTERM, "SIGTERM"},
    {SIGXCPU, "SIGXCPU"}, {SIGXFSZ, "SIGXFSZ"}, {SIGSYS, "SIGSYS"},
};

}  // namespace

int run_program(const std::string& program, const std::vector<std::string>& arguments, int* killed_by,
                const File* output) {
    if (killed_by) *killed_by = 0;
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    // The pointers refer to the strings in arguments, which must stay unchanged until the spawn
    // call returns.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // The child starts with the signal mask the caller had, not the one held
    // here while its number is recorded.
    sigset_t held = interrupt_signals();
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &held, &before);
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    ::posix_spawnattr_setsigmask(&attributes, &before);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (output) ::posix_spawn_file_actions_adddup2(&actions, output->fd, 1);
    pid_t child;
    // Gives an error number directly, with 0 for success.
    int failed = ::posix_spawnp(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
    if (!failed) running_child = child;
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    if (failed) return -1;

    // Interrupts are open during this long wait so that a handler can call stop_child; they are
    // blocked again before the child is reaped and its number cleared.
    wait_for_end(child);
    ::sigprocmask(SIG_BLOCK, &held, nullptr);
    int status = 0;
    pid_t reaped;
    while ((reaped = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    running_child = 0;
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    // When a handler has already reaped the child through stop_child and returned, waitpid fails
    // and the result is -1.
    if (reaped != child) return -1;
    if (killed_by && WIFSIGNALED(status)) *killed_by = WTERMSIG(status);
    return exit_status_of(status);
}

const char* signal_name(int signal) {
    for (const SignalName& entry : SIGNAL_NAMES) {
        if (entry.signal == signal) return entry.name;
    }
    return nullptr;
}

bool executable(const char* path) {
    struct stat info;
    if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    return ::access(path, X_OK) == 0;
}

void catch_interrupts(void (*handler)(int signal)) {
    for (int signal : {SIGINT, SIGTERM}) {
        struct sigaction current;
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        // The flags stay zero, without SA_RESTART, so a caught signal can break off a blocking
        // call with EINTR; the retry loops here rely on handling that.
        struct sigaction wanted {};
        wanted.sa_handler = handler;
        sigemptyset(&wanted.sa_mask);
        // One clean-up at a time: the other signal waits while it runs.
        sigaddset(&wanted.sa_mask, SIGINT);
        sigaddset(&wanted.sa_mask, SIGTERM);
        ::sigaction(signal, &wanted, nullptr);
    }
}

void hold_interrupts() {
    sigset_t held = interrupt_signals();
    ::sigprocmask(SIG_BLOCK, &held, nullptr);
}

void release_interrupts() {
    // Unblocks both signals whatever the mask was before; one that arrived meanwhile is delivered
    // before the call returns.
    sigset_t held = interrupt_signals();
    ::sigprocmask(SIG_UNBLOCK, &held, nullptr);
}

void stop_child(int signal) {
    pid_t child = running_child;
    // kill with 0 would signal the whole process group, so having no child must end here.
    if (child <= 0) return;
    ::kill(child, signal);
    int status;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

void exit_now(int status) { ::_exit(status); }

std::string program_directory() {
    char path[PATH_MAX];
    ssize_t len = ::readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink adds no terminating NUL, so the string is built from the returned length.
    if (len <= 0) return "";
    std::string full(path, static_cast<std::size_t>(len));
    std::size_t slash = full.rfind('/');
    // "/usr/bin/tool" gives "/usr/bin", without a trailing slash.
    return slash == std::string::npos ? "" : full.substr(0, slash);
}

std::string error_text() { return std::strerror(errno); }

bool input_ready(const File& file) {
    // poll knows only the descriptor and cannot see a byte already held in the File.
    if (file.lookahead >= 0) return true;
    pollfd request{file.fd, POLLIN, 0};
    for (;;) {
        int ready = ::poll(&request, 1, 0);
        if (ready >= 0) return ready > 0;
        if (errno != EINTR) return true;  // the read will report it
    }
}

bool same_file(const char* a, const char* b) {
    struct stat first, second;
    if (::stat(a, &first) != 0 || ::stat(b, &second) != 0) return false;
    // An inode number is unique only within its device, so both must match.
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace host
