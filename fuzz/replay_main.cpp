// Replays files through a fuzz target without the fuzzing engine, so that
// the seed corpora and the regression set run as ordinary tests with any
// compiler: fuzz_<target>_replay file-or-directory...
//
// Directories are read recursively, in name order; files whose names begin
// with "." are skipped. Each input runs with a time limit. The exit status
// is 1 when any input failed.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz.h"
#include "host/host.h"

// Where sanitizer reports go, when the program is built with a sanitizer.
extern "C" void __sanitizer_set_report_fd(void* fd) __attribute__((weak));

namespace {

constexpr unsigned INPUT_SECONDS = 20;
constexpr std::size_t SHOWN_OUTPUT = 16 * 1024;  // the end of a failing child's output

struct Replay {
    int report_fd = 2;          // the original standard error
    const char* current = "";   // the input being run
};
Replay replay;

void report(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(replay.report_fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

void on_timeout(int) {
    const char prefix[] = "timeout: ";
    (void)!::write(replay.report_fd, prefix, sizeof prefix - 1);
    (void)!::write(replay.report_fd, replay.current, std::strlen(replay.current));
    (void)!::write(replay.report_fd, "\n", 1);
    ::_exit(1);
}

void collect(const std::filesystem::path& path, std::vector<std::string>& files) {
    if (path.filename().string().starts_with(".")) return;
    if (!std::filesystem::is_directory(path)) {
        files.push_back(path.string());
        return;
    }
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(path)) entries.push_back(entry.path());
    std::sort(entries.begin(), entries.end());
    for (const auto& entry : entries) collect(entry, files);
}

// Standard output and standard error go to `fd`, this program's own
// messages and sanitizer reports still to the original standard error.
void redirect_output(int fd) {
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    if (__sanitizer_set_report_fd)
        __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<long>(replay.report_fd)));
}

void run_input(const std::string& name) {
    std::string bytes;
    if (!host::read_file(name.c_str(), host::Mode::binary, bytes)) {
        report("cannot read " + name + "\n");
        std::exit(1);
    }
    replay.current = name.c_str();
    ::alarm(INPUT_SECONDS);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ::alarm(0);
}

// A failing input ends this process: the last "Running:" line names it.
void replay_in_process(const std::vector<std::string>& files) {
    int null_fd = ::open("/dev/null", O_WRONLY);
    redirect_output(null_fd);
    for (const std::string& name : files) {
        report("Running: " + name + "\n");
        run_input(name);
    }
}

std::string how_it_ended(int wait_status) {
    if (WIFSIGNALED(wait_status)) return "killed by signal " + std::to_string(WTERMSIG(wait_status));
    return "exit status " + std::to_string(WEXITSTATUS(wait_status));
}

// True when the input ran to its end in a child of its own.
bool run_in_child(const std::string& name, std::FILE* capture) {
    std::rewind(capture);
    if (::ftruncate(::fileno(capture), 0) != 0) return false;
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        redirect_output(::fileno(capture));
        run_input(name);
        ::_exit(0);
    }
    int wait_status = 0;
    ::waitpid(child, &wait_status, 0);
    if (WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == 0) return true;
    std::string output;
    host::read_file(("/proc/self/fd/" + std::to_string(::fileno(capture))).c_str(), host::Mode::binary, output);
    if (output.size() > SHOWN_OUTPUT) output.erase(0, output.size() - SHOWN_OUTPUT);
    report("FAILED: " + name + " (" + how_it_ended(wait_status) + "); its output:\n" + output + "\n");
    return false;
}

int replay_forking(const std::vector<std::string>& files) {
    std::FILE* capture = std::tmpfile();
    if (capture == nullptr) return 1;
    int failures = 0;
    for (const std::string& name : files) {
        if (!run_in_child(name, capture)) ++failures;
    }
    report(std::to_string(files.size()) + " inputs, " + std::to_string(failures) + " failed\n");
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) collect(argv[i], files);
    replay.report_fd = ::dup(2);
    ::signal(SIGALRM, on_timeout);
    if (fuzz::REPLAY_MODE == fuzz::ReplayMode::fork_per_input) return replay_forking(files);
    replay_in_process(files);
    report(std::to_string(files.size()) + " inputs, 0 failed\n");
    return 0;
}
