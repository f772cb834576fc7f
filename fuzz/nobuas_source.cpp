// nobuas: one assembly source, assembled with every output on (listing,
// cycle counts, symbol table, cross reference, section summary).
#include <string>

#include "assembler/assembler.h"
#include "fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string source = fuzz::write_scratch_file("in.s", data, size);
    std::string console;
    nobuas::run_assembler({"nobuas", "-l", "-c", "-s", "-cre", "-m", "-o", fuzz::scratch_path("out.s19"), source},
                          &console);
    return 0;
}
