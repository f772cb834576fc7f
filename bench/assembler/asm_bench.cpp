// In-process timing of nobuas over the generated program.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "assembler/assembler.h"
#include "bench/assembler/generate_program.h"

namespace {

// Times whole assembler runs over a generated source in a fresh temporary directory. The source is
// written once, before the timed loop, and each iteration assembles it again from disk with its
// console text captured.
void assemble_program(benchmark::State& state, int scale, std::vector<std::string> options) {
    std::string dir = (std::filesystem::temp_directory_path() / "asmbenchXXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    std::string text = asm_bench::generate_program(scale, asm_bench::Dialect{false});
    std::string source = dir + "/big.s";
    // The unnamed stream is closed at the end of this statement, so the text is on file before the
    // assembler opens it.
    std::ofstream(source) << text;
    long lines = std::count(text.begin(), text.end(), '\n');
    std::vector<std::string> args{"nobuas"};
    args.insert(args.end(), options.begin(), options.end());
    // The source goes last because the assembler stops reading options at the first file name.
    args.insert(args.end(), {"-o", dir + "/big.s19", source});
    for (auto _ : state) {
        std::string console;
        int status = nobuas::run_assembler(args, &console);
        if (status != 0) state.SkipWithError(console.substr(0, 200).c_str());
    }
    // Scale 1 has 200026 lines, so two iterations count 400052 lines, which kIsRate divides by the
    // measured time.
    state.counters["lines_per_second"] = benchmark::Counter(static_cast<double>(lines) * state.iterations(),
                                                            benchmark::Counter::kIsRate);
    std::filesystem::remove_all(dir);
}

void BM_AssembleObject(benchmark::State& state) {
    assemble_program(state, static_cast<int>(state.range(0)), {});
}
BENCHMARK(BM_AssembleObject)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_AssembleWithListingAndCrossReference(benchmark::State& state) {
    assemble_program(state, 1, {"-l", "-c", "-cre"});
}
BENCHMARK(BM_AssembleWithListingAndCrossReference)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
