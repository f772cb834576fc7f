// nobucom: one preprocessed unit, compiled by the whole program.
#include <string>

#include "c/main.h"
#include "fuzz/fuzz.h"
#include "fuzz/nobucom_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string unit = fuzz::write_scratch_file("in.i", data, size);
    std::string words[] = {"nobucom", unit, fuzz::scratch_path("out.s")};
    char* argv[] = {words[0].data(), words[1].data(), words[2].data(), nullptr};
    run_compiler(3, argv);  // it starts from a reset of its own
    check_no_internal_error();
    return 0;
}
