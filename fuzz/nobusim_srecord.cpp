// nobusim: one S-record file, read as the simulator reads it, loaded, and
// when it loads, run for a few thousand cycles from its reset vector (or
// $0000) with the console input at its end: once traced, once not.
#include <memory>
#include <string>

#include "fuzz/fuzz.h"
#include "host/host.h"
#include "sim/cpu.h"
#include "sim/loader.h"
#include "sim/trace.h"

namespace {

constexpr std::uint64_t TRACED_CYCLES = 2'000;
constexpr std::uint64_t UNTRACED_CYCLES = 20'000;

std::uint16_t start_address(const sim::Memory& memory, bool has_reset_vector) {
    if (!has_reset_vector) return 0;
    return static_cast<std::uint16_t>(memory[sim::VECTOR_RESET] << 8 | memory[sim::VECTOR_RESET + 1]);
}

void run_loaded(const sim::Memory& memory, std::uint16_t start, bool traced) {
    auto cpu = std::make_unique<sim::Cpu>();
    cpu->memory = memory;
    sim::reset(*cpu, start);
    if (traced) {
        cpu->cycle_limit = TRACED_CYCLES;
        host::Writer trace;
        if (!host::create(trace.file, "/dev/null", host::Mode::binary)) return;
        sim::run_traced(*cpu, trace);
        host::flush(trace);
        host::close(trace.file);
    } else {
        cpu->cycle_limit = UNTRACED_CYCLES;
        sim::run(*cpu);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string path = fuzz::write_scratch_file("in.s19", data, size);
    std::string text;
    if (!host::read_file(path.c_str(), host::Mode::text, text)) return 0;
    auto memory = std::make_unique<sim::Memory>();
    sim::LoadResult loaded = sim::load_srecords(text, *memory);
    if (!loaded.ok) return 0;
    std::uint16_t start = start_address(*memory, loaded.has_reset_vector);
    run_loaded(*memory, start, true);
    run_loaded(*memory, start, false);
    return 0;
}
