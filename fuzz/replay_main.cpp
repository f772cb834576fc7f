// Replays files through a fuzz target without the fuzzing engine, so that
// the seed corpora and the regression set run as ordinary tests with any
// compiler: fuzz_<target>_replay file-or-directory...
//
// Directories are read recursively, in name order; files whose names begin
// with "." are skipped. All inputs run in this process, as under libFuzzer,
// each with a time limit. The programs' own output is discarded; sanitizer
// reports still reach the standard error. A failing input ends the process:
// the last "Running:" line names it.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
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

struct Replay {
    int report_fd = 2;         // the original standard error
    const char* current = "";  // the input being run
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

// Standard output and standard error go to /dev/null; this program's own
// messages and sanitizer reports to the original standard error.
void discard_program_output() {
    replay.report_fd = ::dup(2);
    int null_fd = ::open("/dev/null", O_WRONLY);
    ::dup2(null_fd, 1);
    ::dup2(null_fd, 2);
    ::close(null_fd);
    if (__sanitizer_set_report_fd)
        __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<long>(replay.report_fd)));
}

void run_input(const std::string& name) {
    std::string bytes;
    if (!host::read_file(name.c_str(), host::Mode::binary, bytes)) {
        report("cannot read " + name + "\n");
        std::exit(1);
    }
    report("Running: " + name + "\n");
    replay.current = name.c_str();
    ::alarm(INPUT_SECONDS);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ::alarm(0);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) collect(argv[i], files);
    discard_program_output();
    ::signal(SIGALRM, on_timeout);
    for (const std::string& name : files) run_input(name);
    report(std::to_string(files.size()) + " inputs, none failed\n");
    return 0;
}
