// Throughput of nobupp against the host's "cpp -P" on the same generated
// input: a main file of a few megabytes that includes guarded headers full
// of object-like and function-like macros, with conditionals and comments
// (no token pasting, so both preprocessors read it the same way).
//
// Then the growth of the macro table's cost with its size: files of N
// #defines, each name used once, for N growing fourfold at each step. A
// table that scales takes about four times as long at each step; the
// peer's times on the same files show what the run itself costs.
//
// Last an input that is almost all expansions: short lines, each calling
// chains of small macros, so that the cost of beginning and ending an
// expansion (an input level taken and given back) is most of the run.
#include "host/host.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A block of main_file picks its macros with b modulo these counts. It also uses its function
// index on a K_ name, so BENCH_FUNCTIONS_PER_HEADER must not exceed BENCH_OBJECTS_PER_HEADER, or
// some K_ names would stay undefined.
constexpr int BENCH_HEADERS = 10;
constexpr int BENCH_OBJECTS_PER_HEADER = 100;
constexpr int BENCH_FUNCTIONS_PER_HEADER = 50;
constexpr int BENCH_BLOCKS = 24000;

// Set by generate and read by every function that builds a path, so generate has to run before any
// benchmark does.
std::string work_dir;

// Ends the process with status 1 if creating, writing or closing fails, so no benchmark measures a
// partial input.
void write_text(const std::string& path, const std::string& text) {
    host::File file;
    if (!host::create(file, path.c_str(), host::Mode::binary) || !host::write(file, text) || !host::close(file)) {
        std::fprintf(stderr, "pp_bench: cannot write %s\n", path.c_str());
        host::exit_process(1);
    }
}

// Ascending, each four times the one before: report_table_growth divides each time by the previous
// one, so a new size must keep the factor for the ratios to stay comparable.
constexpr int TABLE_SIZES[] = {20000, 80000, 320000};

std::string table_file(int size) { return work_dir + "/table" + std::to_string(size) + ".c"; }

// Names that differ only in the middle, and share their first and last
// characters, so that a weak hash cannot tell them apart.
std::string table_text(int size) {
    std::string text;
    // All definitions come before the first use, so every lookup meets the full table. For i = 7
    // the two lines are "#define M_7_X (7)" and "int v7 = M_7_X;".
    for (int i = 0; i < size; ++i) text += "#define M_" + std::to_string(i) + "_X (" + std::to_string(i) + ")\n";
    for (int i = 0; i < size; ++i) text += "int v" + std::to_string(i) + " = M_" + std::to_string(i) + "_X;\n";
    return text;
}

constexpr int BENCH_EXPANSION_LINES = 200000;
constexpr int BENCH_CHAIN_LENGTH = 8;

std::string expansions_file() { return work_dir + "/expansions.c"; }

// N0 expands to N1, N1 to N2 and so on: each use of N0 begins a chain of
// expansions, each of them a few characters long.
std::string expansions_text() {
    std::string text;
    for (int i = 0; i < BENCH_CHAIN_LENGTH; ++i) {
        text += "#define N" + std::to_string(i) + " N" + std::to_string(i + 1) + " +\n";
    }
    text += "#define N" + std::to_string(BENCH_CHAIN_LENGTH) + " 1\n#define F(a) (a)\n";
    for (int i = 0; i < BENCH_EXPANSION_LINES; ++i) text += "x = N0 + F(N4) + N6;\n";
    return text;
}

std::string header(int h) {
    std::string text = "#ifndef DEFS_" + std::to_string(h) + "_H\n#define DEFS_" + std::to_string(h) + "_H\n";
    for (int i = 0; i < BENCH_OBJECTS_PER_HEADER; ++i) {
        // With 100 objects per header the values do not overlap: header 3, object 7 gives K_3_7 as
        // (307).
        text += "#define K_" + std::to_string(h) + "_" + std::to_string(i) + " (" + std::to_string(h * 100 + i) + ")\n";
    }
    for (int i = 0; i < BENCH_FUNCTIONS_PER_HEADER; ++i) {
        text += "#define F_" + std::to_string(h) + "_" + std::to_string(i) + "(a, b) ((a) + (b) * " +
                std::to_string(i + 1) + ")\n";
    }
    text += "#endif\n";
    return text;
}

std::string main_file() {
    std::string text = "/* generated input for the preprocessor benchmark */\n";
    for (int h = 0; h < BENCH_HEADERS; ++h) text += "#include \"defs" + std::to_string(h) + ".h\"\n";
    for (int b = 0; b < BENCH_BLOCKS; ++b) {
        std::string n = std::to_string(b);
        std::string h = std::to_string(b % BENCH_HEADERS);
        std::string k = std::to_string(b % BENCH_OBJECTS_PER_HEADER);
        std::string f = std::to_string(b % BENCH_FUNCTIONS_PER_HEADER);
        // b is a multiple of 1000 here, so h is 0 and defs0.h is included again, 24 times in all;
        // its guard then skips the body.
        if (b % 1000 == 0) text += "#include \"defs" + h + ".h\"\n";
        // The value tested is h * 100 + k. Block 123 tests K_3_23, which is 323, and takes the
        // first branch; blocks 0 and 10 of every hundred test 0 and 10 and take the #else.
        text += "#if defined(K_" + h + "_" + k + ") && K_" + h + "_" + k + " > 10\n";
        text += "static int value_" + n + " = F_" + h + "_" + f + "(K_" + h + "_" + k + ", counter_" + n +
                ") + K_" + h + "_" + f + "; /* block " + n + " */\n";
        text += "#else\nstatic int value_" + n + " = 0;\n#endif\n";
        text += "int function_" + n + "(int argument, char *name)\n{\n";
        text += "    if (argument > 0x" + std::to_string(b % 4096) + "UL && name[0] == 'x')\n";
        text += "        return F_" + h + "_" + f + "(argument, value_" + n + ") - printf(\"%d items\\n\", argument);\n";
        text += "    return K_" + h + "_" + k + " * 3;\n}\n\n";
    }
    return text;
}

void generate() {
    work_dir = BENCH_DIR;
    for (int h = 0; h < BENCH_HEADERS; ++h) write_text(work_dir + "/defs" + std::to_string(h) + ".h", header(h));
    std::string text = main_file();
    write_text(work_dir + "/main.c", text);
    std::printf("input: %.1f MB in main.c plus %d headers\n", static_cast<double>(text.size()) / 1e6, BENCH_HEADERS);
    for (int size : TABLE_SIZES) write_text(table_file(size), table_text(size));
    std::string expansions = expansions_text();
    write_text(expansions_file(), expansions);
    std::printf("expansions: %.1f MB, %d lines of calls\n", static_cast<double>(expansions.size()) / 1e6,
                BENCH_EXPANSION_LINES);
    std::fflush(stdout);
}

// The first argument serves both as the program to start and as its own argument zero. A nonzero
// result marks the benchmark as failed.
void run_or_stop(benchmark::State& state, const std::vector<std::string>& arguments) {
    if (host::run_program(arguments[0], arguments) != 0) state.SkipWithError("the program failed");
}

void bench_nobupp(benchmark::State& state) {
    // One iteration is a whole process run, so start-up and file reading and writing count in the
    // time, as they do for the peer.
    for (auto _ : state) run_or_stop(state, {NOBUPP_PROGRAM, work_dir + "/main.c", work_dir + "/out-nobupp.i"});
}

void bench_cpp(benchmark::State& state) {
    for (auto _ : state) run_or_stop(state, {"cpp", "-P", work_dir + "/main.c", "-o", work_dir + "/out-cpp.i"});
}

void bench_table_nobupp(benchmark::State& state) {
    std::string name = table_file(static_cast<int>(state.range(0)));
    for (auto _ : state) run_or_stop(state, {NOBUPP_PROGRAM, name, work_dir + "/out-table.i"});
}

void bench_table_cpp(benchmark::State& state) {
    std::string name = table_file(static_cast<int>(state.range(0)));
    for (auto _ : state) run_or_stop(state, {"cpp", "-P", name, "-o", work_dir + "/out-table-cpp.i"});
}

void bench_expansions_nobupp(benchmark::State& state) {
    for (auto _ : state) run_or_stop(state, {NOBUPP_PROGRAM, expansions_file(), work_dir + "/out-expansions.i"});
}

void bench_expansions_cpp(benchmark::State& state) {
    for (auto _ : state) run_or_stop(state, {"cpp", "-P", expansions_file(), "-o", work_dir + "/out-expansions-cpp.i"});
}

// Keeps the real time per iteration of every benchmark run.
struct TimeReporter : benchmark::ConsoleReporter {
    std::vector<std::pair<std::string, double>> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        // The adjusted time is per iteration and in the benchmark's own unit. The reports print it
        // as ms, so every registration must keep kMillisecond.
        for (const Run& run : runs) times.emplace_back(run.benchmark_name(), run.GetAdjustedRealTime());
        // The base class still prints the usual console table.
        ConsoleReporter::ReportRuns(runs);
    }
};

// Returns the first run whose name begins with the given text, or 0 when there is none, for
// instance when a filter left it out. A prefix is enough because the library appends parts such as
// "/iterations:5/real_time".
double time_of(const TimeReporter& reporter, const std::string& name) {
    for (const auto& [run_name, time] : reporter.times) {
        if (run_name.rfind(name, 0) == 0) return time;
    }
    return 0;
}

void report_table_growth(const TimeReporter& reporter) {
    double previous = 0;
    double previous_peer = 0;
    for (int size : TABLE_SIZES) {
        // The slash closes the number; without it a size of 8000 would also match 80000.
        std::string arg = std::to_string(size) + "/";
        double time = time_of(reporter, std::string("table nobupp/") + arg);
        double peer = time_of(reporter, std::string("table cpp -P/") + arg);
        std::printf("%7d #defines: nobupp %8.1f ms", size, time);
        // There is no ratio for the first size or after a missing time, which also avoids dividing
        // by zero. Times of 100 and then 420 ms print x4.20.
        if (previous > 0) std::printf(" (x%.2f)", time / previous);
        std::printf(", cpp -P %8.1f ms", peer);
        if (previous_peer > 0) std::printf(" (x%.2f)", peer / previous_peer);
        if (peer > 0) std::printf(", ratio nobupp/cpp %.2f", time / peer);
        std::printf("\n");
        previous = time;
        previous_peer = peer;
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    generate();
    benchmark::RegisterBenchmark("nobupp", bench_nobupp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
    benchmark::RegisterBenchmark("cpp -P", bench_cpp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
    for (int size : TABLE_SIZES) {
        benchmark::RegisterBenchmark("table nobupp", bench_table_nobupp)
            ->Arg(size)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
        benchmark::RegisterBenchmark("table cpp -P", bench_table_cpp)
            ->Arg(size)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
    }
    benchmark::RegisterBenchmark("expansions nobupp", bench_expansions_nobupp)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
    benchmark::RegisterBenchmark("expansions cpp -P", bench_expansions_cpp)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
    benchmark::Initialize(&argc, argv);
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double time = time_of(reporter, "nobupp/");
    double peer = time_of(reporter, "cpp -P/");
    if (peer > 0) {
        std::printf("nobupp %.1f ms, cpp -P %.1f ms, ratio nobupp/cpp %.2f\n", time, peer, time / peer);
    }
    report_table_growth(reporter);
    double expansions = time_of(reporter, "expansions nobupp/");
    double expansions_peer = time_of(reporter, "expansions cpp -P/");
    if (expansions_peer > 0) {
        std::printf("expansions: nobupp %.1f ms, cpp -P %.1f ms, ratio nobupp/cpp %.2f\n", expansions,
                    expansions_peer, expansions / expansions_peer);
    }
    benchmark::Shutdown();
    return 0;
}
