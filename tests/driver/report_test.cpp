/*
 * Checks the report in the order its data flows: lines of text are parsed into frames and
 * sections, these are measured as memory and stack use, and the figures are formatted. No state
 * passes from one test to the next. Expected stack depths are spelled out term by term: a
 * function's frame, 2 bytes for a call's return address and 9 for what an interrupt stacks. The
 * parser tests loop over tables and print the input line when a check fails.
 */
#include "driver/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nobu::report::Frame;
using nobu::report::LineKind;
using nobu::report::Section;

// The fields after kind are compared for LineKind::frame alone; rows of the other kinds carry
// placeholders.
struct FrameLineCase {
    const char* line;
    LineKind kind;
    const char* name;
    int bytes;
    bool interrupt;
    bool through_pointer;
    std::vector<std::string> callees;
};

// Tabs, runs of blanks and a trailing carriage return are accepted, a repeated callee is kept
// once, and a * among the callees sets through_pointer without being listed. The word calls is
// required even when nothing follows it. A line can be malformed only if its first word is exactly
// *@frame; with *@framework, or a blank after the star, it is LineKind::other.
const FrameLineCase FRAME_LINE_CASES[] = {
    {"*@frame _main 4 calls _f __muli", LineKind::frame, "_main", 4, false, false, {"_f", "__muli"}},
    {"*@frame _leaf 0 calls", LineKind::frame, "_leaf", 0, false, false, {}},
    {"*@frame _tick 3 interrupt calls _f", LineKind::frame, "_tick", 3, true, false, {"_f"}},
    {"*@frame\t_g  12\tcalls * _f _f *\r", LineKind::frame, "_g", 12, false, true, {"_f"}},
    {"*@frame _f 2", LineKind::malformed, "", 0, false, false, {}},
    {"*@frame _f -2 calls", LineKind::malformed, "", 0, false, false, {}},
    {"*@frame _f 99999 calls", LineKind::malformed, "", 0, false, false, {}},
    {"*@frame _f 2 interrupt", LineKind::malformed, "", 0, false, false, {}},
    {"*@frame _f 2 calls_g", LineKind::malformed, "", 0, false, false, {}},
    {"*@framework is a comment", LineKind::other, "", 0, false, false, {}},
    {"* @frame _f 2 calls", LineKind::other, "", 0, false, false, {}},
    {"_main   jsr _f", LineKind::other, "", 0, false, false, {}},
};

TEST(ReportFrames, LinesOfTheFormat) {
    for (const FrameLineCase& c : FRAME_LINE_CASES) {
        Frame frame;
        std::string error;
        ASSERT_EQ(nobu::report::parse_frame_line(c.line, frame, error), c.kind) << c.line;
        if (c.kind == LineKind::malformed) {
            EXPECT_FALSE(error.empty()) << c.line;
        }
        if (c.kind != LineKind::frame) continue;
        EXPECT_EQ(frame.name, c.name) << c.line;
        EXPECT_EQ(frame.bytes, c.bytes) << c.line;
        EXPECT_EQ(frame.interrupt, c.interrupt) << c.line;
        EXPECT_EQ(frame.through_pointer, c.through_pointer) << c.line;
        EXPECT_EQ(frame.callees, c.callees) << c.line;
    }
}

TEST(ReportFrames, FileTextGivesFramesAndPlacedProblems) {
    nobu::report::FrameSet set;
    // The third line is malformed, yet _g is still read from the fourth: a bad line costs one
    // problem, placed by file and line, and reading goes on. Only the exact name __vector_xirq
    // marks an XIRQ handler, not __vector_xirq_x or __vector_irq.
    nobu::report::read_frames("_f\trts\n*@frame _f 0 calls\n*@frame _g x calls\n*@frame _g 2 calls _f\n"
                              "__vector_xirq\tequ\t_g\n__vector_xirq_x equ _f\n__vector_irq equ _f",
                              "a.s", true, set);
    ASSERT_EQ(set.frames.size(), 2u);
    EXPECT_EQ(set.frames[1].name, "_g");
    EXPECT_TRUE(set.frames[1].library);
    ASSERT_EQ(set.problems.size(), 1u);
    EXPECT_TRUE(set.problems[0].starts_with("a.s:3: ")) << set.problems[0];
    EXPECT_EQ(set.xirq_handlers, std::vector<std::string>{"_g"});
}

struct SectionCase {
    const char* line;
    bool good;
    Section section;
};

// The end is one past the last address, so $10000 is accepted and $10001 refused; first equal to
// end is an empty section. The byte count is independent of the span: the first row covers 49152
// addresses but holds 1234 bytes.
const SectionCase SECTION_CASES[] = {
    {"section 0 first $4000 end $10000 bytes 1234", true, {0, 0x4000, 0x10000, 1234, false, 0}},
    {"section 1 first $0000 end $0010 bytes 16 load $D123", true, {1, 0, 0x10, 16, true, 0xD123}},
    {"section 1 first $1040 end $1040 bytes 0", true, {1, 0x1040, 0x1040, 0, false, 0}},
    {"section 0 first 4000 end $4010 bytes 16", false, {}},
    {"section 0 first $4010 end $4000 bytes 16", false, {}},
    {"section 0 first $4000 end $10001 bytes 16", false, {}},
    {"section 0 first $4000 end $4010 bytes 16 load", false, {}},
    {"section 0 first $4000 end $4010 bytes 16 base $0000", false, {}},
    {"_main 4000", false, {}},
};

TEST(ReportSections, SummaryLines) {
    for (const SectionCase& c : SECTION_CASES) {
        Section section;
        ASSERT_EQ(nobu::report::parse_section_line(c.line, section), c.good) << c.line;
        if (!c.good) continue;
        EXPECT_EQ(section.number, c.section.number) << c.line;
        EXPECT_EQ(section.first, c.section.first) << c.line;
        EXPECT_EQ(section.end, c.section.end) << c.line;
        EXPECT_EQ(section.bytes, c.section.bytes) << c.line;
        EXPECT_EQ(section.loaded, c.section.loaded) << c.line;
        EXPECT_EQ(section.load, c.section.load) << c.line;
    }
}

// Dereferences the result at once, so the name must be one that find_preset knows.
const memory_map::Map& preset(const char* name) { return *memory_map::find_preset(name); }

TEST(ReportMemory, SectionsCountWhereTheirAddressesLie) {
    // Today's layout: code from $4000 and the reset vector, variables from $1040.
    nobu::report::MemoryUse plain = nobu::report::measure_memory(
        {{0, 0x4000, 0x10000, 300, false, 0}, {1, 0x1040, 0x1050, 16, false, 0}}, preset("default"));
    EXPECT_EQ(plain.rom, 300u);
    EXPECT_EQ(plain.ram, 16u);
    EXPECT_EQ(plain.elsewhere, 0u);
    EXPECT_EQ(plain.variables_end, 0x1050u);

    // Variables loaded into ROM: an image that a ROM section reserves is
    // counted once, one that nothing reserves adds to ROM.
    std::vector<Section> reserved{{0, 0xD000, 0x10000, 300, false, 0}, {1, 0x0000, 0x0020, 32, true, 0xD100}};
    // The image at $D100 to $D11F lies inside section 0, so its 32 bytes are already among the
    // 300.
    nobu::report::MemoryUse in_rom = nobu::report::measure_memory(reserved, preset("e9"));
    EXPECT_EQ(in_rom.rom, 300u);
    EXPECT_EQ(in_rom.ram, 32u);
    std::vector<Section> appended{{0, 0xD000, 0xD100, 256, false, 0}, {1, 0x0000, 0x0020, 32, true, 0xD100}};
    // Section 0 ends at $D100, just where the image starts: 256 + 32 = 288.
    EXPECT_EQ(nobu::report::measure_memory(appended, preset("e9")).rom, 288u);

    // Outside the map, or across its areas.
    nobu::report::MemoryUse odd = nobu::report::measure_memory(
        {{0, 0x0400, 0x0410, 16, false, 0}, {1, 0x01F0, 0x0210, 32, false, 0}}, preset("e9"));
    // A section that crosses the end of RAM is not split: all its 32 bytes count as elsewhere, 16
    // + 32 = 48, and it does not set variables_end.
    EXPECT_EQ(odd.elsewhere, 48u);
    EXPECT_EQ(odd.variables_end, 0u);
}

// The last two flags start false; tests that need library or xirq set them on the element
// afterwards.
Frame frame(const char* name, int bytes, std::vector<std::string> callees, bool interrupt = false,
            bool through_pointer = false) {
    return Frame{name, bytes, interrupt, through_pointer, std::move(callees), false, false};
}

// The pointer leads into use.functions, so it holds only while that StackUse lives. Null means the
// function is not listed, which some tests expect.
const nobu::report::FunctionCost* find_cost(const nobu::report::StackUse& use, const std::string& name) {
    for (const nobu::report::FunctionCost& cost : use.functions)
        if (cost.name == name) return &cost;
    return nullptr;
}

TEST(ReportStack, DeepestPathSumsFramesAndReturnAddresses) {
    // main (4) calls f (6) and g (1); f calls __muli (4); g calls h (20):
    // the deepest path goes through g although f's own frame is larger.
    std::vector<Frame> frames{frame("__start", 2, {"_main", "_exit"}), frame("_main", 4, {"_f", "_g"}),
                              frame("_f", 6, {"__muli"}),               frame("_g", 1, {"_h"}),
                              frame("_h", 20, {}),                      frame("__muli", 4, {}),
                              frame("_exit", 0, {})};
    // These marks go by position, _exit last and __muli at index 5, so reordering the list above
    // would mark other functions.
    frames.back().library = true;
    frames[5].library = true;
    frames.push_back(frame("__divi", 8, {}));
    frames.back().library = true;  // never called: not listed
    nobu::report::StackUse use = nobu::report::measure_stack(frames);
    EXPECT_TRUE(use.known_root);
    EXPECT_EQ(use.root, "__start");
    // The root __start has no return address of its own; _main, _g and _h add 2 each, 33 bytes in
    // all. Below _main, the way through _f takes 6 + 2 + 4 = 12 against 1 + 2 + 20 = 23 through
    // _g.
    EXPECT_EQ(use.root_depth, 2 + 2 + 4 + 2 + 1 + 2 + 20);
    EXPECT_EQ(use.total, use.root_depth);
    EXPECT_TRUE(use.unknown.empty());
    const nobu::report::FunctionCost* main = find_cost(use, "_main");
    ASSERT_NE(main, nullptr);
    // A function's own depth starts at its frame and leaves out the return address to its caller.
    EXPECT_EQ(main->deepest, 4 + 2 + 1 + 2 + 20);
    EXPECT_EQ(main->path, (std::vector<std::string>{"_main", "_g", "_h"}));
    EXPECT_NE(find_cost(use, "__muli"), nullptr);
    EXPECT_EQ(find_cost(use, "__divi"), nullptr);
    EXPECT_EQ(use.functions.front().name, "__start");
}

TEST(ReportStack, MainIsTheRootWithoutTheStartUpsFrameAndTheDeepestHandlerGoesOnTop) {
    std::vector<Frame> frames{frame("_main", 2, {"_f"}), frame("_f", 3, {}), frame("_tick", 1, {"_f"}, true),
                              frame("_serial", 6, {}, true)};
    nobu::report::StackUse use = nobu::report::measure_stack(frames);
    EXPECT_EQ(use.root, "_main");
    // As root, _main is still charged 2 bytes for the return address into it.
    EXPECT_EQ(use.root_depth, 2 + 2 + 2 + 3);
    EXPECT_EQ(use.handler, "_tick");
    // Both handlers need 6 bytes beyond the 9 stacked on entry, 1 + 2 + 3 and 6, so this also
    // fixes the tie: the one earlier in the list is named.
    EXPECT_EQ(use.handler_depth, 9 + 1 + 2 + 3);
    EXPECT_EQ(use.total, use.root_depth + use.handler_depth);
    EXPECT_TRUE(find_cost(use, "_serial")->interrupt);

    // XIRQ is not masked in a maskable handler: it comes on top of the
    // deepest one, even when it is not the deepest itself.
    frames.push_back(frame("_nmi", 2, {}, true));
    frames.back().xirq = true;
    nobu::report::StackUse nested = nobu::report::measure_stack(frames);
    EXPECT_EQ(nested.handler, "_tick");
    EXPECT_EQ(nested.xirq, "_nmi");
    EXPECT_EQ(nested.total, use.total + 9 + 2);

    EXPECT_FALSE(nobu::report::measure_stack({frame("_helper", 2, {})}).known_root);
}

TEST(ReportStack, RecursionPointersAndMissingFramesAreNamed) {
    // main calls a, which recurses with b; b also calls c (6 bytes) and a
    // routine without a frame line; d calls through a pointer and itself;
    // the handler's unknowns count too.
    std::vector<Frame> frames{frame("_main", 1, {"_a", "_d"}),
                              frame("_a", 2, {"_b"}),
                              frame("_b", 3, {"_a", "_c", "_asm"}),
                              frame("_c", 6, {}),
                              frame("_d", 4, {"_d"}, false, true),
                              frame("_irq", 0, {"_e"}, true),
                              frame("_e", 0, {}, false, true)};
    nobu::report::StackUse use = nobu::report::measure_stack(frames);
    // The list is sorted and covers handlers too: _e is reached only from _irq.
    EXPECT_EQ(use.unknown, (std::vector<std::string>{"call through pointer in _d", "call through pointer in _e",
                                                     "no frame information for _asm", "recursion in _a",
                                                     "recursion in _b", "recursion in _d"}));
    // Each function of a cycle at most once: main, a, b and b's way out to c.
    EXPECT_EQ(use.root_depth, 2 + 1 + 2 + 2 + 2 + 3 + 2 + 6);
    // This path takes 20 bytes, against 2 + 1 + 2 + 4 = 9 through _d.
    EXPECT_EQ(find_cost(use, "_main")->path, (std::vector<std::string>{"_main", "_a", "_b", "_c"}));
    // Unknowns pass from callee to caller, not down: _c is called from the cycle but has none.
    const nobu::report::FunctionCost* c = find_cost(use, "_c");
    EXPECT_TRUE(c->unknown.empty());
    const nobu::report::FunctionCost* a = find_cost(use, "_a");
    EXPECT_EQ(a->unknown.size(), 3u);  // the cycle and the frameless callee below it
}

TEST(ReportStack, LongChainsAndDuplicates) {
    // Deeper than any search by recursion would go, and more than 32 bits
    // of bytes in all.
    std::vector<Frame> frames{frame("_main", 0, {"_f0"})};
    constexpr int LENGTH = 40000;
    for (int i = 0; i < LENGTH; ++i) {
        std::vector<std::string> callees;
        if (i + 1 < LENGTH) callees.push_back("_f" + std::to_string(i + 1));
        frames.push_back(frame(("_f" + std::to_string(i)).c_str(), 0xFFFF, callees));
    }
    // A second _main: the first, with 0 bytes and the call to _f0, stays in force, and the
    // duplicate becomes the one problem checked below.
    frames.push_back(frame("_main", 100, {}));
    nobu::report::StackUse use = nobu::report::measure_stack(frames);
    // The sum is 2621480002, past the signed 32-bit limit of 2147483647, so the product is taken
    // in std::int64_t.
    EXPECT_EQ(use.root_depth, 2 + 2 + std::int64_t{0xFFFF} * LENGTH + 2 * (LENGTH - 1));
    EXPECT_EQ(find_cost(use, "_main")->path.back(), "...");
    ASSERT_EQ(use.problems.size(), 1u);
    EXPECT_NE(use.problems[0].find("_main"), std::string::npos);
}

TEST(ReportText, AreasStackAndFunctions) {
    std::vector<Frame> frames{frame("_main", 4, {"_f"}), frame("_f", 2, {"*"}), frame("_tick", 1, {}, true)};
    // Gives _f the form that parse_frame_line yields for a * callee.
    frames[1].through_pointer = true;
    frames[1].callees.clear();
    nobu::report::StackUse stack = nobu::report::measure_stack(frames);
    // Stack room runs from variables_end to the end of RAM, $0200 - $0100 = 256 bytes, and does
    // not depend on the 300 bytes of ram.
    nobu::report::MemoryUse memory{2000, 300, 0, 0x0100};
    // The total is 2 + 4 + 2 + 2 for _main and _f plus 9 + 1 for _tick, a lower bound because of
    // the unknown call. The table gives _main 8, without the return address into it.
    EXPECT_EQ(nobu::report::format_report(preset("e9"), memory, stack),
              "memory map e9\n"
              "ROM    2000 of 12288 bytes ($D000-$FFFF), 10288 free\n"
              "RAM     300 of 512 bytes ($0000-$01FF), 212 free\n"
              "stack at least 20 of 256 bytes ($0100-$01FF); unknown: call through pointer in _f\n"
              "      deepest: _main 10, then interrupt _tick 10 on top\n"
              "function  frame  deepest  path\n"
              "_main         4        8  _main _f (unknown: call through pointer in _f)\n"
              "_f            2        2  _f (unknown: call through pointer in _f)\n"
              "_tick         1        1  _tick (interrupt)\n");
    memory.ram = 600;
    // The variables now end beyond $01FF, so the stack room is 0 rather than negative and all 20
    // bytes are over.
    memory.variables_end = 0x0258;
    std::string over = nobu::report::format_report(preset("e9"), memory, stack);
    EXPECT_NE(over.find("RAM     600 of 512 bytes ($0000-$01FF), over by 88\n"), std::string::npos) << over;
    EXPECT_NE(over.find("stack at least 20 of 0 bytes, over by 20;"), std::string::npos) << over;

    // A program of assembly without frame lines, and a malformed line.
    nobu::report::StackUse bare = nobu::report::measure_stack({});
    // Problems found while reading files are not known to measure_stack; added to its result, they
    // print as warnings.
    bare.problems.push_back("a.s:3: bad byte count \"x\" in frame line");
    std::string text = nobu::report::format_report(preset("e9"), memory, bare);
    EXPECT_NE(text.find("\nstack unknown: no frame information for __start or _main\n"
                        "warning: a.s:3: bad byte count \"x\" in frame line\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("function"), std::string::npos) << text;
}

}  // namespace
