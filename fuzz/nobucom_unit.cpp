// nobucom: one preprocessed unit, compiled by the whole program.
#include <string>

#include "c/main.h"
#include "fuzz/fuzz.h"
#include "fuzz/nobucom_support.h"

const fuzz::ReplayMode fuzz::REPLAY_MODE = fuzz::ReplayMode::fork_per_input;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    reset_compiler();
    std::string unit = fuzz::write_scratch_file("in.i", data, size);
    fuzz::run_program(run_compiler, {"nobucom", unit, fuzz::scratch_path("out.s")});
    return 0;
}
