// The shared side of the fuzz targets. Each target is one function,
// LLVMFuzzerTestOneInput, that feeds one input to one program; it is linked
// either with libFuzzer (the fuzzing engine, clang only) or with
// replay_main.cpp, which feeds it the files named on its command line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The path of `name` in a scratch directory of this process, made at the
// first call and removed at exit.
std::string scratch_path(std::string_view name);
// Writes the bytes to the scratch file `name`; returns its path.
std::string write_scratch_file(std::string_view name, const std::uint8_t* data, std::size_t size);

// Calls a program's main-like entry point with `args` (args[0] is the
// program's name). An exit through host::exit_process ends only this call
// and gives its status; descriptors the run left open are closed.
int run_program(int (*entry)(int, char**), const std::vector<std::string>& args);

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
