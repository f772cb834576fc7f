// Reading profile data (-a): sections of file names, function records and
// point records, the counts they give, and every way a file can be wrong.
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "c/profio.h"
#include "c/strings.h"
#include "c/tree.h"
#include "com_support.h"

namespace {

class ComProfile : public ComTest {
protected:
    std::string path = ::testing::TempDir() + "com_profile_" + std::to_string(::getpid()) + ".out";

    void TearDown() override { host::remove_file(path.c_str()); }

    int read(const std::string& text) {
        host::File file;
        EXPECT_TRUE(host::create(file, path.c_str(), host::Mode::binary));
        EXPECT_TRUE(host::write(file, text));
        host::close(file);
        return read_profile(path.c_str());
    }
};

int calls(const char* function, const char* file) { return function_count(intern_cstring(function), intern_cstring(file)); }
int passes(const char* file, int column, long long line) {
    return block_count(intern_cstring(file), static_cast<std::uint16_t>(column), static_cast<std::uint32_t>(line));
}

// A section for a.c and b.c: main called once from an unknown site, f from
// main twice; points of both files, one of no file. Sections add up, and
// the points are found by line and column whatever their order.
constexpr const char* TWO_FILES =
    "2\na.c\nb.c\n"
    "2\nmain 1 4 1 1 ? ? 0 0\nf 2 4 3 2 main a.c 8 0\n"
    "4\n1 18 9 7\n2 0 3 2\n0 5 5 99\n1 2 1 1\n";

TEST_F(ComProfile, FunctionsAndPoints) {
    EXPECT_EQ(read(std::string(TWO_FILES) + "1 a.c 1 main 1 4 1 3 ? ? 0 0 0"), 1);
    EXPECT_EQ(calls("main", "a.c"), 4);
    EXPECT_EQ(calls("f", "b.c"), 2);
    EXPECT_EQ(calls("f", "a.c"), -1);
    EXPECT_EQ(calls("main", "c.c"), -1);
    EXPECT_EQ(passes("a.c", 18, 9), 7);
    EXPECT_EQ(passes("a.c", 2, 1), 1);
    EXPECT_EQ(passes("b.c", 0, 3), 2);
    EXPECT_EQ(passes("a.c", 5, 5), -1);  // its record named no file
    EXPECT_EQ(passes("b.c", 18, 9), -1);
    EXPECT_EQ(passes("c.c", 18, 9), -1);
}

// A point's record number is its place in the file's points: a record far
// along grows the table, and the places before it are zero points.
TEST_F(ComProfile, PointsFarAlong) {
    std::string text = "1\na.c\n0\n501\n";
    for (int i = 0; i < 500; ++i) text += "0 0 0 0\n";
    text += "1 7 40 12\n";
    EXPECT_EQ(read(text + text), 1);
    EXPECT_EQ(passes("a.c", 7, 40), 24);
    EXPECT_EQ(passes("a.c", 0, 0), 0);
}

// Lines are not counts: a unit runs to any line of 32 bits, and its points
// are found there; only a line past 32 bits makes the section malformed.
TEST_F(ComProfile, LinesPastSixteenBits) {
    EXPECT_EQ(read("1\na.c\n1\nf 1 4 70001 3 g a.c 1 4294967295\n3\n1 7 32768 5\n1 7 70001 6\n1 2 4294967295 8\n"), 1);
    EXPECT_EQ(calls("f", "a.c"), 3);
    EXPECT_EQ(passes("a.c", 7, 32768), 5);
    EXPECT_EQ(passes("a.c", 7, 70001), 6);
    EXPECT_EQ(passes("a.c", 7, 70001 - 65536), -1);
    EXPECT_EQ(passes("a.c", 2, 4294967295), 8);
    EXPECT_EQ(read("1\na.c\n0\n1\n1 7 4294967296 5\n"), -1);
}

// Counts stop at 32767, the largest a count can be; a number beyond it is
// no count at all, and makes its section malformed.
TEST_F(ComProfile, HugeCounts) {
    std::string section = "1\na.c\n1\nf 1 4 1 30000 g a.c 1 1\n1\n1 1 1 30000\n";
    EXPECT_EQ(read(section + section + section), 1);
    EXPECT_EQ(calls("f", "a.c"), 32767);
    EXPECT_EQ(passes("a.c", 1, 1), 32767);
    EXPECT_EQ(read("1\na.c\n1\nf 1 4 1 32768 ? ? 0 0\n0\n"), -1);
    EXPECT_EQ(read("1\na.c\n1\nf 1 4 1 65537 ? ? 0 0\n0\n"), -1);
    EXPECT_EQ(read("1\na.c\n1\nf 1 4 1 99999999999999999999 ? ? 0 0\n0\n"), -1);
}

// Without sections, or without data at all, a file reads with success;
// a file that cannot be opened gives 0. Lines may end in CR LF.
TEST_F(ComProfile, EmptyMissingAndDosFiles) {
    EXPECT_EQ(read(""), 1);
    EXPECT_EQ(read(" \n\t\n"), 1);
    EXPECT_EQ(read("no numbers here"), 1);
    EXPECT_EQ(read_profile((path + ".missing").c_str()), 0);
    EXPECT_EQ(read("1\r\na.c\r\n1\r\nf 1 4 1 5 ? ? 0 0\r\n1\r\n1 3 2 9\r\n"), 1);
    EXPECT_EQ(calls("f", "a.c"), 5);
    EXPECT_EQ(passes("a.c", 3, 2), 9);
}

// Every way a section can be malformed gives -1 without a message; what
// the sections before it added stays.
TEST_F(ComProfile, MalformedSections) {
    const char* good = "1\nok.c\n1\nkept 1 4 1 6 ? ? 0 0\n0\n";
    const char* bad[] = {
        "2\na.c\n",                                   // a file name missing
        "1\na.c\n",                                   // no function count
        "1\na.c\nx\n",                                // not a number
        "1\na.c\n1\n",                                // a function record missing
        "1\na.c\n1\nf 0 4 1 1 ? ? 0 0\n0\n",          // file index below 1
        "1\na.c\n1\nf 2 4 1 1 ? ? 0 0\n0\n",          // file index beyond the files
        "1\na.c\n1\nf 1 4 1 1 ? ? 0\n",               // truncated in a record
        "1\na.c\n1\nf 1 4 1 1 ?",                     // a caller's file missing
        "1\na.c\n1\nf 1 -4 1 1 ? ? 0 0\n0\n",         // a negative column
        "1\na.c\n0\n",                                // no point count
        "1\na.c\n0\n2\n1 1 1 1\n",                    // a point record missing
        "1\na.c\n0\n1\n1 1 1\n",                      // truncated in a point
        "1\na.c\n0\n1\n3 1 1 1\n",                    // a point of no listed file
        "1\na.c\n0\n1\n1 1 1 40000\n",                // a count too big
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        com_reset();
        std::string messages = stderr_of([&] { EXPECT_EQ(read(std::string(good) + text), -1); });
        EXPECT_EQ(messages, "");
        EXPECT_EQ(calls("kept", "ok.c"), 6);
    }
}

// A later file adds to what a malformed one left, and its success sorts
// the points of both.
TEST_F(ComProfile, LaterFileAddsToEarlierData) {
    EXPECT_EQ(read("1\na.c\n1\nf 1 4 1 2 ? ? 0 0\n2\n1 9 9 1\n1 1 1 1\n1\n"), -1);
    EXPECT_EQ(read("1\na.c\n1\nf 1 4 1 3 ? ? 0 0\n1\n1 9 9 4\n"), 1);
    EXPECT_EQ(calls("f", "a.c"), 5);
    EXPECT_EQ(passes("a.c", 9, 9), 5);
    EXPECT_EQ(passes("a.c", 1, 1), 1);
}

// 63 file names are read; 64 end the run with the internal error.
TEST_F(ComProfile, TooManyFileNames) {
    std::string names;
    for (int i = 0; i < 63; ++i) names += "f" + std::to_string(i) + ".c\n";
    EXPECT_EQ(read("63\n" + names + "0\n0\n"), 1);
    Stopped stopped = stop_of([&] { read("64\n" + names + "f63.c\n0\n0\n"); });
    EXPECT_EQ(stopped.status, 1);
    EXPECT_NE(stopped.messages.find("compiler error in profio--assertion failure at line 200"), std::string::npos)
        << stopped.messages;
}

// Words keep their first 62 characters, however long they are.
TEST_F(ComProfile, LongNames) {
    std::string file(5000, 'p');
    std::string function(300, 'f');
    EXPECT_EQ(read("1\n" + file + "\n1\n" + function + " 1 4 1 8 " + function + " " + file + " 0 0\n0\n"), 1);
    EXPECT_EQ(calls(std::string(62, 'f').c_str(), std::string(62, 'p').c_str()), 8);
    EXPECT_EQ(calls(function.c_str(), file.c_str()), -1);
}

// Thousands of functions and points in one section: each is found, and
// the memory taken stays in proportion to the file.
TEST_F(ComProfile, ThousandsOfEntries) {
    constexpr int N = 5000;
    std::string text = "2\na.c\nb.c\n" + std::to_string(N) + "\n";
    for (int i = 0; i < N; ++i)
        text += "fn" + std::to_string(i) + " " + std::to_string(1 + i % 2) + " 4 " + std::to_string(i) + " " +
                std::to_string(i % 1000) + " caller" + std::to_string(i) + " a.c 1 1\n";
    text += std::to_string(N) + "\n";
    for (int i = 0; i < N; ++i) text += std::to_string(1 + i % 2) + " " + std::to_string(i % 7) + " " + std::to_string(i) + " 3\n";
    std::size_t before = arena_memory_used();
    EXPECT_EQ(read(text), 1);
    EXPECT_LT(arena_memory_used() - before, 20 * text.size());
    EXPECT_EQ(calls("fn4321", "b.c"), 321);
    EXPECT_EQ(calls("fn4321", "a.c"), -1);
    EXPECT_EQ(passes("a.c", 4322 % 7, 4322), 3);
    EXPECT_EQ(passes("b.c", 4322 % 7, 4322), -1);
}

// An oversized file of many runs of one unit: the counts add up to their
// limit, and the memory taken is that of one section, whatever the size.
TEST_F(ComProfile, ManySectionsOfOneUnit) {
    std::string section = "2\na.c\nb.c\n2\nf 1 4 1 3 g b.c 2 1\ng 2 4 9 1 ? ? 0 0\n3\n1 2 3 4\n2 5 6 7\n1 8 9 1\n";
    std::string text;
    for (int i = 0; i < 20000; ++i) text += section;
    std::size_t before = arena_memory_used();
    EXPECT_EQ(read(text), 1);
    EXPECT_LT(arena_memory_used() - before, 20 * section.size() + 16384);
    EXPECT_EQ(calls("f", "a.c"), 32767);
    EXPECT_EQ(calls("g", "b.c"), 20000);
    EXPECT_EQ(passes("b.c", 5, 6), 32767);
    EXPECT_EQ(passes("a.c", 8, 9), 20000);
}

// Random bytes, and random runs of the elements the format is made of,
// are read to an end: success, malformed or the internal error for too
// many file names, never anything else.
TEST_F(ComProfile, RandomInput) {
    std::mt19937 random(12);
    const char* pieces[] = {"0", "1", "2", "63", "64", "7", "32767", "99999", " ", "\n", "\t", "a.c", "?", "f", "-", "\r\n"};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        int length = static_cast<int>(random() % 400);
        for (int i = 0; i < length; ++i) {
            if (round % 2 == 0)
                text += static_cast<char>(random() % 256);
            else
                text += pieces[random() % (sizeof pieces / sizeof pieces[0])];
        }
        com_reset();
        int result = 2;
        Stopped stopped = stop_of([&] { result = read(text); });
        if (stopped.status == -1) {
            EXPECT_TRUE(result == 1 || result == -1) << result;
            EXPECT_EQ(stopped.messages, "");
        } else {
            EXPECT_EQ(stopped.status, 1);
            EXPECT_NE(stopped.messages.find("compiler error in profio"), std::string::npos) << stopped.messages;
        }
    }
}

}  // namespace
