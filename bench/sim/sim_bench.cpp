// Interpreter speed on a long-running loop program: simulated instructions
// per second, and how much faster than a real 68HC11 at a 2 MHz E-clock;
// once polled, once with the real-time interrupt at its fastest rate
// (every 8192 E cycles) entering a short handler.
//
//   sim_bench [benchmark options]          run the benchmarks
//   sim_bench --write-s19 FILE [--rti]     write the loop program as S-records
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/host.h"
#include "sim/cpu.h"

namespace {

constexpr std::uint16_t BENCH_ORIGIN = 0xC000;
constexpr std::uint16_t BENCH_HANDLER = 0xD000;
constexpr std::uint16_t BENCH_RTI_VECTOR = 0xFFF0;
constexpr double BENCH_E_CLOCK_HZ = 2'000'000.0;

struct Chunk {
    std::uint16_t address;
    std::vector<std::uint8_t> bytes;
};

// A mix like compiled C: 16-bit loads, adds and stores in the direct page,
// indexed byte accesses, a subroutine call with stack traffic, counted
// loops. With `rti` the real-time interrupt is on (at the fastest rate, the
// reset one) and its handler clears the flag.
//   lds #$01FF; [ldaa #$40; staa TMSK2; cli]; ldx #OUTER
//   outer: ldy #1000
//   inner: ldd $10; addd #3; std $10; ldab 0,x; stab $20; bsr sub; dey; bne inner
//          dex; bne outer; clrb; stop
//   sub:   psha; pula; rts
//   handler: ldaa #$40; staa TFLG2; rti
std::vector<Chunk> loop_program(std::uint16_t outer, bool rti) {
    std::vector<std::uint8_t> code = {0x8E, 0x01, 0xFF};
    if (rti) code.insert(code.end(), {0x86, 0x40, 0xB7, 0x10, 0x24, 0x0E});
    code.insert(code.end(), {0xCE, static_cast<std::uint8_t>(outer >> 8), static_cast<std::uint8_t>(outer),
                             0x18, 0xCE, 0x03, 0xE8,
                             0xDC, 0x10, 0xC3, 0x00, 0x03, 0xDD, 0x10, 0xE6, 0x00, 0xD7, 0x20, 0x8D, 0x09,
                             0x18, 0x09, 0x26, 0xEF,
                             0x09, 0x26, 0xE8, 0x5F, 0xCF,
                             0x36, 0x32, 0x39});
    std::vector<Chunk> chunks = {{BENCH_ORIGIN, code}};
    if (rti) {
        chunks.push_back({BENCH_HANDLER, {0x86, 0x40, 0xB7, 0x10, 0x25, 0x3B}});
        chunks.push_back({BENCH_RTI_VECTOR, {BENCH_HANDLER >> 8, BENCH_HANDLER & 0xFF}});
    }
    return chunks;
}

void load(sim::Cpu& cpu, const std::vector<Chunk>& program) {
    cpu.memory.fill(0);
    for (const Chunk& chunk : program)
        std::memcpy(cpu.memory.data() + chunk.address, chunk.bytes.data(), chunk.bytes.size());
    sim::reset(cpu, BENCH_ORIGIN);
}

void run_loop(benchmark::State& state, bool rti) {
    auto cpu = std::make_unique<sim::Cpu>();
    std::vector<Chunk> program = loop_program(static_cast<std::uint16_t>(state.range(0)), rti);
    std::uint64_t instructions = 0, cycles = 0, interrupts = 0;
    for (auto _ : state) {
        load(*cpu, program);
        sim::Outcome outcome = sim::run(*cpu);
        if (outcome != sim::OUTCOME_STOPPED) state.SkipWithError("the loop program did not stop");
        instructions += cpu->instructions;
        cycles += cpu->cycles;
        interrupts += cpu->interrupts;
    }
    state.counters["instr/s"] = benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
    state.counters["x_2MHz_hc11"] =
        benchmark::Counter(static_cast<double>(cycles) / BENCH_E_CLOCK_HZ, benchmark::Counter::kIsRate);
    state.counters["interrupts"] =
        benchmark::Counter(static_cast<double>(interrupts), benchmark::Counter::kAvgIterations);
}

void BM_LoopProgram(benchmark::State& state) { run_loop(state, false); }
void BM_LoopWithRti(benchmark::State& state) { run_loop(state, true); }
BENCHMARK(BM_LoopProgram)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoopWithRti)->Arg(2000)->Unit(benchmark::kMillisecond);

// Writes the program (with a longer outer loop) and its reset vector.
bool write_s19(const char* path, bool rti) {
    std::vector<Chunk> program = loop_program(20000, rti);
    host::File file;
    if (!host::create(file, path, host::Mode::text)) return false;
    auto record = [&](std::uint16_t address, const std::uint8_t* data, std::size_t count) {
        char line[100];
        unsigned sum = static_cast<unsigned>(count + 3) + (address >> 8) + (address & 0xFF);
        int at = std::snprintf(line, sizeof line, "S1%02X%04X", static_cast<unsigned>(count + 3), address);
        for (std::size_t i = 0; i < count; ++i) {
            at += std::snprintf(line + at, sizeof line - static_cast<std::size_t>(at), "%02X", data[i]);
            sum += data[i];
        }
        std::snprintf(line + at, sizeof line - static_cast<std::size_t>(at), "%02X\n", ~sum & 0xFF);
        return host::write(file, std::string_view(line));
    };
    bool ok = true;
    for (const Chunk& chunk : program)
        for (std::size_t i = 0; i < chunk.bytes.size(); i += 16)
            ok &= record(static_cast<std::uint16_t>(chunk.address + i), chunk.bytes.data() + i,
                         std::min<std::size_t>(16, chunk.bytes.size() - i));
    const std::uint8_t vector[] = {BENCH_ORIGIN >> 8, BENCH_ORIGIN & 0xFF};
    ok &= record(sim::VECTOR_RESET, vector, 2);
    ok &= host::write(file, std::string_view("S9030000FC\n"));
    return host::close(file) && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--write-s19") == 0) {
        bool rti = argc == 4 && std::strcmp(argv[3], "--rti") == 0;
        return write_s19(argv[2], rti) ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
