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

struct PlannedUnit {
    const char* stem;
    const char* module;  // "" when nobucom keeps its own
};

struct PlanCase {
    std::vector<std::string> inputs;
    std::vector<PlannedUnit> units;
};

// Units keep their stems and the compiler's module names where those are
// unique in the run; where they meet, the later stems are numbered and
// the module names come from the whole stem, numbered if they still meet.
// No case names an existing file.
const PlanCase PLAN_CASES[] = {
    {{"uart_rx.c", "uart_tx.c", "x.s"}, {{"uart_rx", "uart_rx"}, {"uart_tx", "uart_tx"}}},
    {{"longname1.c", "longname2.c", "motor.c"},
     {{"longname1", "longname1"}, {"longname2", "longname2"}, {"motor", ""}}},
    {{"a/util.c", "b/util.c", "c/util.i"}, {{"util", ""}, {"util_2", "util_2"}, {"util_3", "util_3"}}},
    {{"uart.c", "uart_rx.c"}, {{"uart", ""}, {"uart_rx", "uart_rx"}}},
    {{"a.c", "a.c"}, {{"a", ""}}},
    {{"2nd.c", "-opt.c", "my prog.c"}, {{"2nd", "_2nd"}, {"-opt", ""}, {"my prog", ""}}},
    {{"controller_main.c", "controller_aux.c"},
     {{"controller_main", "controller_m"}, {"controller_aux", "controller_a"}}},
    {{"sensor_filter_a.c", "sensor_filter_b.c"},
     {{"sensor_filter_a", "sensor_filte"}, {"sensor_filter_b", "sensor_fil_2"}}},
    // An intermediate file that is an input keeps its name, and the compile
    // refuses to write it; a number never makes the name of an input.
    {{"a.i", "a.c"}, {{"a", ""}, {"a", "a_2"}}},
    {{"x/m.c", "m_2.s", "y/m.c"}, {{"m", ""}, {"m_3", "m_2"}}},
    // A name beginning with "__" is the library's: a unit never gets one.
    {{"__strcpy.c", "x/__strcpy.c", "___.c"}, {{"__strcpy", "_strcpy"}, {"__strcpy_2", "_strcpy_2"}, {"___", "_"}}},
};

TEST(DriverUnits, StemsAndModuleNames) {
    for (const PlanCase& c : PLAN_CASES) {
        nobu::driver = nobu::Driver{};
        for (const std::string& input : c.inputs) nobu::append(nobu::driver.inputs, input);
        nobu::plan_units();
        std::string line = c.inputs.front() + " " + c.inputs.back();
        ASSERT_EQ(nobu::driver.units.size(), c.units.size()) << line;
        for (std::size_t i = 0; i < c.units.size(); ++i) {
            EXPECT_EQ(nobu::driver.units[i].stem, c.units[i].stem) << line;
            EXPECT_EQ(nobu::driver.units[i].module, c.units[i].module) << line;
        }
    }
    nobu::driver = nobu::Driver{};
}

// The equates of a map: the default preset gives crt.s's own layout, the
// code ends below the vectors only when the ROM reaches them, and INIT is
// written only for a block or internal RAM away from where reset puts them.
TEST(DriverMap, Equates) {
    struct Case {
        const char* map;
        std::vector<std::string> lines;
        bool writes_init;
    };
    const Case cases[] = {
        {"default",
         {"CRT_VARIABLES   equ     $1040", "CRT_STACK_TOP   equ     $3FFF", "CRT_STACK_ROOM  equ     1024",
          "CRT_CODE        equ     $4000", "CRT_CODE_LAST   equ     $FFD5", "CRT_REGISTERS   equ     $1000"},
         false},
        {"e9", {"CRT_RAM_FIRST   equ     $0000", "CRT_RAM_LAST    equ     $01FF", "CRT_STACK_ROOM  equ     128",
                "CRT_CODE        equ     $D000", "CRT_CODE_LAST   equ     $FFD5"},
         false},
        {"ram=2000-20FF,rom=8000-BFFF,regs=0000,stack=40",
         {"CRT_STACK_TOP   equ     $20FF", "CRT_CODE_LAST   equ     $BFFF", "CRT_REGISTERS   equ     $0000",
          "CRT_INIT        equ     $20", "CRT_STACK_ROOM  equ     40"},
         true},
    };
    for (const Case& c : cases) {
        memory_map::Map map;
        std::string error;
        ASSERT_TRUE(memory_map::parse_map(c.map, map, error)) << c.map << ": " << error;
        std::string text = nobu::map_equates(map);
        for (const std::string& line : c.lines) EXPECT_NE(text.find("\n" + line), std::string::npos) << c.map << ": " << line;
        EXPECT_EQ(text.find("CRT_INIT") != std::string::npos, c.writes_init) << c.map;
    }
}

}  // namespace
