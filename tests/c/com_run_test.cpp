// Whole runs of the compiler in one process: each starts from the state of
// a fresh process, whatever the one before it did or how it ended.
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "c/main.h"
#include "c/tree.h"
#include "com_support.h"

namespace {

struct UnitRun {
    std::vector<std::string> options;
    std::string source;
    std::string messages;
    int status;
    const char* assembly;  // the output file, when it is checked
};

class ComRuns : public ComTest {
protected:
    int runs = 0;

    // Each unit from a file of its own.
    CompileOutcome compile(const std::vector<std::string>& options, const std::string& source) {
        return compile_unit(options, source, "com_run_" + std::to_string(::getpid()) + "_" + std::to_string(++runs));
    }

    void check(const std::vector<UnitRun>& sequence) {
        for (const UnitRun& run : sequence) {
            SCOPED_TRACE(run.source);
            CompileOutcome got = compile(run.options, run.source);
            EXPECT_EQ(got.messages, run.messages);
            EXPECT_EQ(got.status, run.status);
            if (run.assembly != nullptr) {
                EXPECT_EQ(got.assembly, run.assembly);
            }
        }
    }
};

// The first unit ends deep inside the lexer at its error limit, under
// options and a line mark of its own. The next one still has the default
// limit, warns, heads nothing with the first unit's file, and counts its own
// errors only; the last, clean, ends with status 0.
TEST_F(ComRuns, EachRunStartsAfresh) {
    check({
        {{"-w", "-e2", "-A", "-A"},
         "# 1 \"first.c\"\n# 3 \"inc.h\"\nint x = $ 65536 @ $;\n",
         "first.c: inc.h:3: illegal character `$'\n"
         "first.c: inc.h:3: illegal character `@'\nfirst.c: inc.h:3: too many errors\n",
         1,
         nullptr},
        {{}, "int y = 65536\n$;\n", "1: warning: overflow in constant `65536'\n2: illegal character `$'\n", 1, nullptr},
        {{}, "# 7 \"last.c\"\nint x, y, z;\n", "", 0, nullptr},
    });
}

// Syntax errors count toward the error limit with the other errors, in
// either order, so a run of them stops like any other; the lines that show
// the skipped tokens belong to their error and count nothing.
TEST_F(ComRuns, SyntaxErrorsReachTheErrorLimit) {
    std::string stray;
    for (int i = 0; i < 1000; ++i) stray += "x" + std::to_string(i) + "\n";
    CompileOutcome flood = compile({}, stray);
    EXPECT_EQ(flood.status, 1);
    EXPECT_EQ(std::count(flood.messages.begin(), flood.messages.end(), '\n'), 21);
    EXPECT_EQ(flood.messages.substr(flood.messages.size() - 20), "21: too many errors\n");
    check({
        {{"-e3"},
         "int a = b;\nx1\nx2\nx3\n",
         "1: undeclared identifier `b'\n1: initializer must be constant\n"
         "3: syntax error; found `x2' expecting `;'\n3: too many errors\n",
         1,
         nullptr},
        {{"-e3"},
         "x1\nx2\nx3\nint a = b;\n",
         "2: syntax error; found `x2' expecting `;'\n3: syntax error; found `x3' expecting `;'\n"
         "4: syntax error; found `int' expecting `;'\n4: too many errors\n",
         1,
         nullptr},
        {{"-e3"},
         "struct s { int a b c d e f g h i j; };\nint a = b;\n",
         "1: syntax error; found `b' expecting `;'\n1: skipping `b' `c' `d' `e' `f' `g' `h' `i' ...\n"
         "1: up to `;'\n2: undeclared identifier `b'\n2: initializer must be constant\n2: too many errors\n",
         1,
         nullptr},
    });
}

// Lines are counted past 16 bits, from a line mark or line by line, and
// shown as counted.
TEST_F(ComRuns, LinesPastSixteenBits) {
    check({
        {{}, "# 70001 \"big.c\"\nint a = b;\n\nint c = d;\n", "big.c:70001: undeclared identifier `b'\n"
         "big.c:70001: initializer must be constant\nbig.c:70003: undeclared identifier `d'\n"
         "big.c:70003: initializer must be constant\n", 1, nullptr},
        {{}, std::string(65540, '\n') + "x y;\n", "65541: syntax error; found `y' expecting `;'\n", 1, nullptr},
    });
}

// What one unit declares, the next does not know: neither its names nor
// its tags, nor the data it wrote.
TEST_F(ComRuns, NothingOfTheUnitBefore) {
    check({
        {{}, "int shared = 1;\nstruct tag { int a; };\n", "", 0, "\tsect 1\n_shared:\n\tFDB 1\n\tsect 0\n"},
        {{},
         "int other = shared;\nstruct tag t;\n",
         "1: undeclared identifier `shared'\n1: initializer must be constant\n"
         "2: undefined size for `incomplete struct tag defined at 2 t'\n",
         1,
         "\tsect 1\n_other:\n\tFDB 0\n\tsect 1\n_shared:\n\tRMB 2\n\tsect 0\n"},
    });
}

// Running out of memory unwinds from the allocator; the next run has all
// of its memory back.
TEST_F(ComRuns, RunAfterOutOfMemory) {
    std::string many;
    for (int i = 0; i < 20000; ++i) many += "int name_" + std::to_string(i) + ";\n";
    set_arena_memory_cap(40000);
    CompileOutcome starved = compile({}, many);
    set_arena_memory_cap(0);
    EXPECT_EQ(starved.status, 2);
    EXPECT_EQ(starved.messages.substr(starved.messages.find(": ") + 2), "out of memory\n");
    check({{{}, many, "", 0, nullptr}});
}

// Unnamed members nest as deep as a chain of typedefs is long: the member
// checks and lookups through them keep a stack of their own, so a unit of
// thousands compiles on a small host stack.
TEST_F(ComRuns, LongChainsOfUnnamedMembers) {
    std::string unit = "typedef struct { int m0; } T0;\n";
    constexpr int LINKS = 1500;
    for (int i = 1; i <= LINKS; ++i)
        unit += "typedef struct { T" + std::to_string(i - 1) + "; char m" + std::to_string(i) + "; } T" +
                std::to_string(i) + ";\n";
    unit += "T" + std::to_string(LINKS) + " deep;\nint main(void) { return deep.m0 + deep.m1; }\n";
    struct Job {
        const std::string& unit;
        CompileOutcome result;
        std::function<CompileOutcome(const std::string&)> compile;
    } job{unit, {}, [this](const std::string& source) { return compile({}, source); }};
    run_with_stack(
        128 * 1024, [](void* p) {
            auto* j = static_cast<Job*>(p);
            j->result = j->compile(j->unit);
        },
        &job);
    EXPECT_EQ(job.result.messages, "");
    EXPECT_EQ(job.result.status, 0);
}

}  // namespace
