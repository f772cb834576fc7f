// diffgen: writes a random C program and the output it must print, or
// reduces a program that the toolchain gets wrong.
//
//   diffgen [OPTIONS] SEED PROGRAM.c [EXPECTED]
//   diffgen --reduce BUILD_DIR SOURCE_DIR [--option OPT] [OPTIONS] SEED PROGRAM.c
//
// The program prints one checksum a line in hex, one for each test
// function and last one over the globals; EXPECTED receives those lines
// (standard output without it). OPTIONS: --helpers N and --tests N (the
// functions of a program), --self-check (main prints nothing and returns
// the number of the first checksum that differs, 0 when all agree),
// --stats (steps and coverage of the reference run, on standard error),
// --long32 (the 32-bit model: long and unsigned long variables, constants
// and expressions, and checksums of eight digits; compile with --long32).
//
// --reduce compiles the seed's program with the tools of BUILD_DIR (and
// nobucom's option OPT, such as -XO0), and when it fails, makes it smaller
// as long as it fails the same way, and writes what is left to PROGRAM.c.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/diff/generate.h"
#include "tests/diff/interpret.h"
#include "tests/diff/print.h"
#include "tests/diff/reduce.h"

namespace {

// Steps of the reference run; a program that needs more is generated again
// from a seed derived from its own, so runs on the target stay short.
constexpr long STEP_LIMIT = 2'000'000;
constexpr int ATTEMPTS = 20;

constexpr const char* USAGE =
    "usage: diffgen [--helpers N] [--tests N] [--self-check] [--stats] [--long32] SEED PROGRAM.c [EXPECTED]\n"
    "       diffgen --reduce BUILD_DIR SOURCE_DIR [--option OPT] [options] SEED PROGRAM.c\n";

struct Options {
    difftest::GenerateOptions generate;
    bool self_check = false;
    bool stats = false;
    bool reduce = false;
    difftest::Toolchain tools;
    std::uint64_t seed = 0;
    const char* program_name = nullptr;
    const char* expected_name = nullptr;
};

[[noreturn]] void usage() {
    std::fputs(USAGE, stderr);
    std::exit(2);
}

bool parse_number(std::string_view text, std::uint64_t& value) {
    if (text.empty() || text.size() > 19) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

int small_count(const char* text) {
    std::uint64_t n = 0;
    if (!parse_number(text, n) || n > 50) usage();
    return static_cast<int>(n);
}

Options parse_options(int argc, char** argv) {
    Options o;
    int i = 1;
    for (; i < argc && argv[i][0] == '-' && argv[i][1] == '-'; ++i) {
        std::string_view option = argv[i];
        bool has_value = i + 1 < argc;
        if (option == "--self-check") {
            o.self_check = true;
        } else if (option == "--stats") {
            o.stats = true;
        } else if (option == "--long32") {
            o.generate.long32 = true;
            o.tools.long32 = true;
        } else if (option == "--helpers" && has_value) {
            o.generate.helpers = small_count(argv[++i]);
        } else if (option == "--tests" && has_value) {
            o.generate.tests = std::max(1, small_count(argv[++i]));
        } else if (option == "--option" && has_value) {
            o.tools.option = argv[++i];
        } else if (option == "--reduce" && i + 2 < argc) {
            o.reduce = true;
            std::string build = argv[++i];
            std::string source = argv[++i];
            o.tools.bin = build + "/bin";
            o.tools.include = source + "/include";
        } else {
            usage();
        }
    }
    int rest = argc - i;
    if (rest < 2 || rest > (o.reduce ? 2 : 3) || !parse_number(argv[i], o.seed)) usage();
    o.program_name = argv[i + 1];
    if (rest == 3) o.expected_name = argv[i + 2];
    return o;
}

bool write_file(const char* name, const std::string& text) {
    std::FILE* f = std::fopen(name, "w");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

void print_stats(const difftest::Program& program, const difftest::RunResult& run) {
    std::fprintf(stderr, "seed %llu: %ld steps, %d restarts\n", static_cast<unsigned long long>(program.seed), run.steps,
                 run.restarts);
    for (const auto& f : program.functions) {
        difftest::Coverage c = difftest::coverage_of(*f);
        std::fprintf(stderr, "  %-14s statements %4ld of %4ld run, expressions %4ld of %4ld\n", f->name.c_str(),
                     c.statements_run, c.statements, c.expressions_run, c.expressions);
    }
}

// The seed's program, or the first of its derived seeds whose reference run
// ends within the step limit. Exits when none does.
difftest::Program runnable_program(const Options& o, difftest::RunResult& run) {
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        difftest::Program program =
            difftest::generate_program(o.seed + static_cast<std::uint64_t>(attempt) * 1000003u, o.generate);
        try {
            run = difftest::run_program(program, STEP_LIMIT);
        } catch (const difftest::InvalidProgram& e) {
            std::fprintf(stderr, "diffgen: seed %llu: internal error: %s\n", static_cast<unsigned long long>(o.seed),
                         e.what);
            std::exit(3);
        }
        if (run.completed) return program;
    }
    std::fprintf(stderr, "diffgen: seed %llu gives no program that ends within %ld steps\n",
                 static_cast<unsigned long long>(o.seed), STEP_LIMIT);
    std::exit(1);
}

const char* failure_text(difftest::FailureKind kind) {
    switch (kind) {
    case difftest::FailureKind::NONE: return "passes";
    case difftest::FailureKind::COMPILER: return "does not compile";
    case difftest::FailureKind::ASSEMBLER: return "does not assemble";
    case difftest::FailureKind::STATUS: return "ends with status";
    case difftest::FailureKind::OUTPUT: return "prints wrong values";
    }
    return "";
}

int reduce(Options& o, difftest::Program& program, const difftest::RunResult& run) {
    char work[] = "/tmp/diffgen.XXXXXX";
    if (!mkdtemp(work)) {
        std::perror("diffgen: mkdtemp");
        return 2;
    }
    o.tools.work = work;
    difftest::Failure failure = difftest::check_program(o.tools, difftest::print_program(program, false), run.output);
    std::fprintf(stderr, "diffgen: seed %llu %s %s\n", static_cast<unsigned long long>(o.seed),
                 failure_text(failure.kind), failure.detail.c_str());
    if (failure.kind == difftest::FailureKind::NONE) return 0;
    difftest::Program reduced = difftest::reduce_program(program, o.tools, failure, STEP_LIMIT);
    std::system(("rm -rf '" + std::string(work) + "'").c_str());
    if (!write_file(o.program_name, difftest::print_program(reduced, o.self_check))) {
        std::fprintf(stderr, "diffgen: cannot write %s\n", o.program_name);
        return 2;
    }
    std::fputs(difftest::run_program(reduced, STEP_LIMIT).output.c_str(), stdout);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o = parse_options(argc, argv);
    difftest::RunResult run;
    difftest::Program program = runnable_program(o, run);
    if (o.stats) print_stats(program, run);
    if (o.reduce) return reduce(o, program, run);
    if (!write_file(o.program_name, difftest::print_program(program, o.self_check))) {
        std::fprintf(stderr, "diffgen: cannot write %s\n", o.program_name);
        return 2;
    }
    if (!o.expected_name) {
        std::fputs(run.output.c_str(), stdout);
    } else if (!write_file(o.expected_name, run.output)) {
        std::fprintf(stderr, "diffgen: cannot write %s\n", o.expected_name);
        return 2;
    }
    return 0;
}
