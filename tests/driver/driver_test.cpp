/*
 * Checks the driver's helpers for names and commands: splitting an input name into class and stem,
 * filling a command template from three argument lists, accepting or refusing templates, adding a
 * separator and finding a program. The cases share no state and can run in any order. Only the
 * lookup of sh depends on the host.
 */
#include "driver/driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct NameCase {
    const char* name;
    char cls;
    const char* stem;
};

// The class is one character after the last dot of the last component; the
// stem drops the directory and the last suffix, whatever its length.
constexpr NameCase NAME_CASES[] = {
    {"a.c", 'c', "a"},
    {"A.C", 'C', "A"},
    {"dir/sub/prog.i", 'i', "prog"},
    {"foo.asm", '\0', "foo"},
    {"noext", '\0', "noext"},
    {"trailing.", '\0', "trailing"},
    {"two.dots.s", 's', "two.dots"},
    {"dir.x/file", '\0', "file"},
    {"dir.c/", '\0', ""},
    {".c", 'c', ""},
    {"my prog.c", 'c', "my prog"},
    {"back\\slash.c", 'c', "back\\slash"},  // not a separator on this host
};

TEST(DriverNames, ClassAndStem) {
    for (const NameCase& c : NAME_CASES) {
        EXPECT_EQ(nobu::file_class(c.name), c.cls) << c.name;
        EXPECT_EQ(nobu::source_stem(c.name), c.stem) << c.name;
    }
}

TEST(DriverCommands, SlotsTakeWholeListsInOrder) {
    nobu::StringList first{{"-a", "-b"}};
    nobu::StringList third{{"out"}};
    // A slot is chosen by the digit after a leading $, and what follows the digit is ignored: $1x
    // gives -a and -b just as $1 does. The empty word and the null second list add nothing to the
    // command.
    constexpr std::string_view words[] = {"prog", "", "$3", "$1x", "$2", "$1", "tail"};
    std::vector<std::string> expected{"prog", "out", "-a", "-b", "-a", "-b", "tail"};
    EXPECT_EQ(nobu::build_command(words, &first, nullptr, &third), expected);
    nobu::StringList empty;
    EXPECT_EQ(nobu::build_command(nobu::COMPILER_TEMPLATE, &empty, &empty, nullptr),
              std::vector<std::string>{"nobucom"});
}

TEST(DriverCommands, TemplatesOnlyUseSlotsOneToThree) {
    constexpr std::string_view bad[] = {"prog", "$4"};
    constexpr std::string_view zero[] = {"prog", "$0"};
    // A $ without a digit after it, or not at the start of the word, is plain text and names no
    // slot.
    constexpr std::string_view plain[] = {"prog", "$", "$x", "a$1"};
    EXPECT_FALSE(nobu::valid_template(bad));
    EXPECT_FALSE(nobu::valid_template(zero));
    EXPECT_TRUE(nobu::valid_template(plain));
}

TEST(DriverCommands, SeparatorAddedOnce) {
    EXPECT_EQ(nobu::with_separator("c:/lib/hc11"), "c:/lib/hc11/");
    EXPECT_EQ(nobu::with_separator("/lib/"), "/lib/");
    EXPECT_EQ(nobu::with_separator(""), "/");
}

TEST(DriverCommands, ProgramsNeverComeFromTheCurrentDirectory) {
    EXPECT_EQ(nobu::find_program("dir/nobucom"), "dir/nobucom");
    EXPECT_EQ(nobu::find_program("no-such-program-anywhere"), "");
    std::string sh = nobu::find_program("sh");
    // Stops here when sh is missing, since front() on an empty string is undefined.
    ASSERT_FALSE(sh.empty());
    EXPECT_EQ(sh.front(), '/');
}

}  // namespace
