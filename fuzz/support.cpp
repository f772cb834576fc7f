// Scratch files and the run of a whole program for the fuzz targets.
//
// A program ends by host::exit_process, which would end the fuzzing process
// with it. The fuzz programs are linked with that function wrapped (the
// linker's --wrap): inside run_program() an exit becomes an exception that
// unwinds back to run_program(), so the next input can follow.
#include "fuzz/fuzz.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "host/host.h"

extern "C" [[noreturn]] void __real__ZN4host12exit_processEi(int status);

namespace fuzz {

namespace {

struct ProgramExit {
    int status;
};

struct Scratch {
    std::string directory;
    bool inside_program = false;
};
Scratch scratch;

void remove_scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(scratch.directory, ignored);
}

// The lowest descriptor not in use.
int first_free_descriptor() {
    int fd = ::dup(0);
    if (fd >= 0) ::close(fd);
    return fd;
}

// Descriptors at or above `first` are what the run opened and left open
// (an exit unwinds past the code that would close them). A run opens only a
// few at a time.
void close_descriptors_from(int first) {
    constexpr int MOST_LEFT_OPEN = 64;
    if (first < 0) return;
    for (int fd = first; fd < first + MOST_LEFT_OPEN; ++fd) ::close(fd);
}

}  // namespace

std::string scratch_path(std::string_view name) {
    if (scratch.directory.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "nobufuzzXXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        scratch.directory = pattern;
        std::atexit(remove_scratch);
    }
    return scratch.directory + "/" + std::string(name);
}

std::string write_scratch_file(std::string_view name, const std::uint8_t* data, std::size_t size) {
    std::string path = scratch_path(name);
    host::File file;
    if (!host::create(file, path.c_str(), host::Mode::binary) || !host::write(file, data, size) ||
        !host::close(file))
        std::abort();
    return path;
}

int run_program(int (*entry)(int, char**), const std::vector<std::string>& args) {
    std::vector<std::string> words = args;  // the program may change its arguments
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    int first_free = first_free_descriptor();
    scratch.inside_program = true;
    int status;
    try {
        status = entry(static_cast<int>(words.size()), argv.data());
    } catch (const ProgramExit& exit) {
        status = exit.status;
    }
    scratch.inside_program = false;
    close_descriptors_from(first_free);
    return status;
}

}  // namespace fuzz

extern "C" [[noreturn]] void __wrap__ZN4host12exit_processEi(int status) {
    if (fuzz::scratch.inside_program) throw fuzz::ProgramExit{status};
    __real__ZN4host12exit_processEi(status);
}
