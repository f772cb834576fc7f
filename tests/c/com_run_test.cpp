// Whole runs of the compiler in one process: each starts from the state of
// a fresh process, whatever the one before it did or how it ended.
#include <unistd.h>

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
};

class ComRuns : public ComTest {
protected:
    std::string directory = ::testing::TempDir();
    int runs = 0;

    // Compiles `source` from a file of its own with the options; returns
    // what it wrote to the standard error and its status.
    UnitRun compile(const UnitRun& run) {
        std::string stem = directory + "com_run_" + std::to_string(::getpid()) + "_" + std::to_string(++runs);
        host::File file;
        EXPECT_TRUE(host::create(file, (stem + ".i").c_str(), host::Mode::binary));
        EXPECT_TRUE(host::write(file, run.source));
        host::close(file);
        std::vector<std::string> words = {"nobucom"};
        words.insert(words.end(), run.options.begin(), run.options.end());
        words.push_back(stem + ".i");
        words.push_back(stem + ".s");
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        UnitRun result = run;
        result.messages = stderr_of([&] { result.status = run_compiler(static_cast<int>(words.size()), argv.data()); });
        host::remove_file((stem + ".i").c_str());
        host::remove_file((stem + ".s").c_str());
        return result;
    }

    void check(const std::vector<UnitRun>& sequence) {
        for (const UnitRun& run : sequence) {
            SCOPED_TRACE(run.source);
            UnitRun got = compile(run);
            EXPECT_EQ(got.messages, run.messages);
            EXPECT_EQ(got.status, run.status);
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
         1},
        {{}, "int y = 65536\n$;\n", "1: warning: overflow in constant `65536'\n2: illegal character `$'\n", 1},
        {{}, "# 7 \"last.c\"\nint x, y, z;\n", "", 0},
    });
}

// Running out of memory unwinds from the allocator; the next run has all
// of its memory back.
TEST_F(ComRuns, RunAfterOutOfMemory) {
    std::string many;
    for (int i = 0; i < 20000; ++i) many += "int name_" + std::to_string(i) + ";\n";
    set_arena_memory_cap(40000);
    UnitRun starved = compile({{}, many, "", 0});
    set_arena_memory_cap(0);
    EXPECT_EQ(starved.status, 2);
    EXPECT_EQ(starved.messages.substr(starved.messages.find(": ") + 2), "out of memory\n");
    check({{{}, many, "", 0}});
}

}  // namespace
