// Writes the benchmark program: asm_bench_generate SCALE nobuas|gnu FILE
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/assembler/generate_program.h"

// Generates the program for the given scale and dialect and writes it to the named file, returning
// 0 only if it was written whole.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SCALE nobuas|gnu FILE\n", argv[0]);
        return 1;
    }
    int scale = std::atoi(argv[1]);
    asm_bench::Dialect dialect{std::strcmp(argv[2], "gnu") == 0};
    std::FILE* out = std::fopen(argv[3], "w");
    if (scale <= 0 || !out) {
        std::fprintf(stderr, "%s: bad scale or file\n", argv[0]);
        return 1;
    }
    std::string text = asm_bench::generate_program(scale, dialect);
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // fclose comes first so that it runs even after a short write, and its own failure to write
    // buffered text counts too.
    return std::fclose(out) == 0 && ok ? 0 : 1;
}
