// S-record loading and the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "sim/loader.h"
#include "sim/nobusim.h"

namespace {

// Runs the S-record loader, the memory fill and the option parser on literal inputs and compares
// what they report. A loader row holds a whole file as text and the line expected to fail; an
// option row holds an argument list and the values or message expected. Each test creates its own
// memory images and option sets, so the tests do not depend on each other's order. Within a test
// an image or option set may be used again, so there the order of steps matters.
struct LoadCase {
    const char* name;
    const char* text;
    int bad_line;  // 0: loads
};

// A record's count covers address, data and checksum, and the checksum is the ones' complement of
// the low byte of the sum of all bytes before it. For S1070100010203FFF2 the count is 2 + 4 + 1 =
// 7, and 07+01+00+01+02+03+FF = $10D, so $0D inverts to $F2. A row that changes the data or
// address needs its checksum worked out again, or it fails for the wrong reason.
const LoadCase LOAD_CASES[] = {
    {"data and terminator", "S0030000FC\nS1070100010203FFF2\nS9030000FC\n", 0},
    {"lower-case hex, trailing blanks, blank lines", "\nS1070100010203fff2  \n\nS9030000fc\n", 0},
    {"no final newline", "S1070100010203FFF2", 0},
    {"empty file", "", 0},
    {"count record is ignored", "S5030001FB\n", 0},
    {"anything after S9 is not read", "S9030000FC\ngarbage\n", 0},
    {"bad checksum", "S0030000FC\nS1070100010203FF72\n", 2},
    {"count too long", "S1080100010203FFF2\n", 1},
    {"count too short", "S1060100010203FFF2\n", 1},
    {"odd number of digits", "S1070100010203FFF\n", 1},
    {"not hex", "S10701000102G3FFF2\n", 1},
    {"no S", "1070100010203FFF2\n", 1},
    {"unknown type", "S2080001000102F3\n", 1},
    {"too short for an address", "S10200FD\n", 1},
    {"S9 with data", "S904000000FB\n", 1},
    {"data up to $FFFF", "S104FFFF01FC\n", 0},
    {"data past $FFFF", "S105FFFF0102F9\n", 1},
    {"header checksum is checked too", "S0030000FD\n", 1},
    {"text", "hello\n", 1},
};

TEST(SimLoader, RecordChecks) {
    for (const LoadCase& c : LOAD_CASES) {
        SCOPED_TRACE(c.name);
        // A new image for each row keeps bytes loaded by one row out of the next.
        auto memory = std::make_unique<sim::Memory>();
        sim::LoadResult result = sim::load_srecords(c.text, *memory);
        EXPECT_EQ(result.ok, c.bad_line == 0);
        EXPECT_EQ(result.bad_line, c.bad_line);
    }
}

TEST(SimLoader, PlacesBytesAndFindsResetVector) {
    auto memory = std::make_unique<sim::Memory>();
    sim::LoadResult result = sim::load_srecords("S1070100010203FFF2\nS105FFFEC0003D\nS9030000FC\n", *memory);
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.has_reset_vector);
    EXPECT_EQ((*memory)[0x0100], 0x01);
    EXPECT_EQ((*memory)[0x0103], 0xFF);
    // This is the first address after the four data bytes. A loader that stored the checksum as
    // data would leave $F2 here.
    EXPECT_EQ((*memory)[0x0104], 0x00);
    // The vector is stored high byte first, so $C0 at $FFFE and $00 at $FFFF give $C000.
    EXPECT_EQ((*memory)[0xFFFE], 0xC0);
    // Half a vector is no vector.
    auto other = std::make_unique<sim::Memory>();
    // The record is well formed (04+FF+FE+C0 = $2C1, checksum $3E) but covers $FFFE alone, so the
    // low byte of the vector is not supplied.
    EXPECT_FALSE(sim::load_srecords("S104FFFEC03E\n", *other).has_reset_vector);
}

// RAM fills skip the register block, the same seed gives the same bytes
// and another seed other ones.
TEST(SimLoader, FillsMemoryButTheRegisterBlock) {
    auto memory = std::make_unique<sim::Memory>();
    // Both bounds are inclusive and the range straddles the register block at $1000-$103F. The
    // checks below look at both sides of each of the four edges, where an off-by-one would show.
    sim::fill_memory(*memory, 0x0FF0, 0x104F, {sim::RamFill::pattern, 0xA5, 1});
    EXPECT_EQ((*memory)[0x0FEF], 0x00);
    EXPECT_EQ((*memory)[0x0FFF], 0xA5);
    EXPECT_EQ((*memory)[0x1000], 0x00);
    EXPECT_EQ((*memory)[0x103F], 0x00);
    EXPECT_EQ((*memory)[0x1040], 0xA5);
    EXPECT_EQ((*memory)[0x104F], 0xA5);
    EXPECT_EQ((*memory)[0x1050], 0x00);

    auto first = std::make_unique<sim::Memory>();
    auto again = std::make_unique<sim::Memory>();
    auto other = std::make_unique<sim::Memory>();
    sim::fill_memory(*first, 0x0000, 0xFFFF, {sim::RamFill::random, 0, 1});
    sim::fill_memory(*again, 0x0000, 0xFFFF, {sim::RamFill::random, 0, 1});
    sim::fill_memory(*other, 0x0000, 0xFFFF, {sim::RamFill::random, 0, 2});
    EXPECT_EQ(*first, *again);
    EXPECT_NE(*first, *other);
    // Garbage: every byte value turns up, and neighbours differ.
    std::array<int, 256> seen{};
    // Counts addresses whose right-hand neighbour holds the same byte; the comparison adds 0 or 1.
    int repeats = 0;
    for (unsigned address = 0; address < 0x1000; ++address) {
        ++seen[(*first)[address]];
        repeats += (*first)[address] == (*first)[address + 1];
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 0);
    // With 4096 evenly spread bytes about 4096 / 256 = 16 equal neighbours are expected, so 64
    // leaves a wide margin. The seed is fixed, so the outcome does not vary between runs.
    EXPECT_LT(repeats, 64);
    // The last address is filled too ($FFFF must not wrap the loop).
    sim::fill_memory(*memory, 0xFFF0, 0xFFFF, {sim::RamFill::pattern, 0x5A, 1});
    EXPECT_EQ((*memory)[0xFFFF], 0x5A);
}

// Taking the vector by value lets the tests pass a braced list directly. Nothing is cleared here:
// options and error reach the parser as the caller left them.
bool parse(std::vector<std::string> arguments, sim::Options& options, std::string& error) {
    return sim::parse_options(arguments, options, error);
}

TEST(SimOptions, AcceptsEveryOption) {
    sim::Options options;
    std::string error;
    // Mixes the two ways of giving a value, as the next argument and after "=", with bare, $ and
    // 0x hex in either case, and an exponent for the cycle count.
    ASSERT_TRUE(parse({"--regs", "--cycles", "--trace", "--dump", "10:1F", "--dump=$c000:C00F", "--start",
                       "0xC000", "--max-cycles", "1e6", "prog.s19"},
                      options, error))
        << error;
    EXPECT_TRUE(options.regs && options.cycles && options.trace);
    // Repeated --dump options accumulate in the order given, so index 1 is the range written with
    // "=".
    ASSERT_EQ(options.dumps.size(), 2u);
    EXPECT_EQ(options.dumps[1].from, 0xC000);
    EXPECT_EQ(options.dumps[1].to, 0xC00F);
    EXPECT_TRUE(options.has_start);
    EXPECT_EQ(options.start, 0xC000);
    EXPECT_EQ(options.max_cycles, 1000000u);
    EXPECT_EQ(options.file, "prog.s19");
    sim::Options defaults;
    ASSERT_TRUE(parse({"p.s19"}, defaults, error));
    // The default of 10^10 does not fit in 32 bits, so the limit needs a 64-bit type.
    EXPECT_EQ(defaults.max_cycles, 10000000000u);
    EXPECT_EQ(defaults.ram_fill.kind, sim::RamFill::zeros);
    EXPECT_FALSE(defaults.has_map || defaults.stack_report || defaults.check_reads);
    sim::Options mapped;
    ASSERT_TRUE(parse({"--map=ram=0040-00FF,rom=E000-FFFF,stack=64", "--stack-report", "--check-reads", "p.s19"},
                      mapped, error))
        << error;
    EXPECT_TRUE(mapped.has_map && mapped.stack_report && mapped.check_reads);
    EXPECT_EQ(mapped.map.ram.first, 0x0040);
    // Sizes are decimal although addresses in the same map are hex: stack=64 means 64 bytes, not
    // $64 = 100.
    EXPECT_EQ(mapped.map.stack_room, 64);
    // This option set already holds p.s19 from the call above, yet naming the file again must not
    // count as a second input file.
    ASSERT_TRUE(parse({"--baud", "9600", "p.s19"}, mapped, error));
    EXPECT_EQ(mapped.baud, 9600u);

    struct FillCase {
        std::vector<std::string> arguments;
        sim::RamFill kind;
        std::uint8_t pattern;
        // Rows without --seed expect 1, the default seed.
        std::uint64_t seed;
    };
    // The last row gives --seed before --fill-ram, so whether the two belong together cannot be
    // decided when --seed is first met.
    const FillCase FILLS[] = {
        {{"--fill-ram", "0xA5"}, sim::RamFill::pattern, 0xA5, 1},
        {{"--fill-ram=$ff"}, sim::RamFill::pattern, 0xFF, 1},
        {{"--fill-ram", "0"}, sim::RamFill::pattern, 0x00, 1},
        {{"--fill-ram", "random"}, sim::RamFill::random, 0, 1},
        {{"--seed", "42", "--fill-ram=random"}, sim::RamFill::random, 0, 42},
    };
    for (const FillCase& c : FILLS) {
        sim::Options filled;
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("p.s19");
        ASSERT_TRUE(parse(arguments, filled, error)) << error;
        EXPECT_EQ(filled.ram_fill.kind, c.kind) << c.arguments[0];
        EXPECT_EQ(filled.ram_fill.pattern, c.pattern) << c.arguments[0];
        EXPECT_EQ(filled.ram_fill.seed, c.seed) << c.arguments[0];
    }
}

TEST(SimOptions, RejectsBadArguments) {
    struct Case {
        std::vector<std::string> arguments;
        // Compared as a whole string, so rewording a message in the parser means changing it here
        // too.
        const char* error;
    };
    // Values at fault are quoted as typed. Both large cycle counts, about 10^20 and 10^30, exceed
    // the 64-bit maximum of about 1.8 * 10^19. In the row with --fill-ram directly before a.s19,
    // the option takes the file name as its value, so the complaint is about the value and not a
    // missing file.
    const Case CASES[] = {
        {{}, "no input file"},
        {{"a.s19", "b.s19"}, "more than one input file"},
        // An empty argument is a file name too: never silently dropped.
        {{"", "a.s19"}, "more than one input file"},
        {{"a.s19", ""}, "more than one input file"},
        {{"-x", "a.s19"}, "unknown option -x"},
        {{"a.s19", "--dump"}, "option --dump needs an argument"},
        {{"--dump", "20:10", "a.s19"}, "bad value '20:10' for --dump"},
        {{"--dump", "10-20", "a.s19"}, "bad value '10-20' for --dump"},
        {{"--start", "12345", "a.s19"}, "bad value '12345' for --start"},
        {{"--start=", "a.s19"}, "bad value '' for --start"},
        {{"--max-cycles", "-1", "a.s19"}, "bad value '-1' for --max-cycles"},
        {{"--max-cycles", "99999999999999999999", "a.s19"},
         "bad value '99999999999999999999' for --max-cycles"},
        {{"--max-cycles", "1e30", "a.s19"}, "bad value '1e30' for --max-cycles"},
        {{"--fill-ram", "0x100", "a.s19"}, "bad value '0x100' for --fill-ram"},
        {{"--fill-ram", "garbage", "a.s19"}, "bad value 'garbage' for --fill-ram"},
        {{"--fill-ram", "a.s19"}, "bad value 'a.s19' for --fill-ram"},
        {{"--seed", "7", "a.s19"}, "--seed goes with --fill-ram random"},
        {{"--seed", "7", "--fill-ram", "A5", "a.s19"}, "--seed goes with --fill-ram random"},
        {{"--seed", "x", "--fill-ram", "random", "a.s19"}, "bad value 'x' for --seed"},
        {{"--map", "e10", "a.s19"}, "--map: unknown memory map \"e10\" (presets: default, e9, a1; or "
                                     "ram=FIRST-LAST,rom=FIRST-LAST[,regs=ADDR][,stack=BYTES])"},
        {{"--map=ram=0000-01FF", "a.s19"}, "--map: a memory map by addresses needs ram=FIRST-LAST and rom=FIRST-LAST"},
        {{"--baud", "0", "a.s19"}, "bad value '0' for --baud"},
        {{"--baud", "20000001", "a.s19"}, "bad value '20000001' for --baud"},
        {{"--baud=fast", "a.s19"}, "bad value 'fast' for --baud"},
        {{"--map", "ram=0000-01FF,rom=D000-FFFF,regs=2000", "a.s19"},
         "--map: the register block is at $1000 in nobusim, not $2000"},
    };
    for (const Case& c : CASES) {
        sim::Options options;
        std::string error;
        EXPECT_FALSE(parse(c.arguments, options, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
