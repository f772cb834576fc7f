// nobupp: one source file, preprocessed with the default options.
#include <string>

#include "fuzz/fuzz.h"
#include "preprocessor/pp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pp::reset_state();
    std::string source = fuzz::write_scratch_file("in.c", data, size);
    fuzz::run_program(pp::run_preprocessor, {"nobupp", source, fuzz::scratch_path("out.i")});
    return 0;
}
