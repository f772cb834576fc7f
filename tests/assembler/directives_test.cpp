// Directives and sections.
#include "tests/assembler/asm_support.h"

#include "assembler/assembler.h"

namespace {

// One source fragment with its exact results: the object's data bytes as hex_bytes writes them,
// the whole console text and the exit status.
struct DirectiveCase {
    const char* source;
    const char* bytes;
    const char* console;
    int status;
};

// A truncation warning normally appears twice, once for each pass. The origin top+1 warns once,
// because top is defined further down and its value is known only in the second pass. In "fcb 300"
// the value is $12C, so $2C remains; "<300" asks for the low byte and gets it without a warning. A
// blank before a comma ends the operand list, while one after a comma does not, and a missing fcb
// item counts as 0. A label on org takes the address from before the move.
const DirectiveCase DIRECTIVE_CASES[] = {
    {" fcb 1,2,3", "01 02 03", "", 0},
    {" fcb 1 ,2", "01", "", 0},
    {" fcb", "00", "", 0},
    {" fcb 1,", "01 00", "", 0},
    {" fcb 300", "2C", "t.s(1): Warning --- Value truncated\nt.s(1): Warning --- Value truncated\n", 0},
    {" fcb <300", "2C", "", 0},
    {" fcb -1", "FF", "", 0},
    {" fdb 1,$ABC", "00 01 0A BC", "", 0},
    {" fdb -1, 2", "FF FF 00 02", "", 0},
    {" fcc /AB/", "41 42", "", 0},
    {" fcc \"AB\" comment", "41 42", "", 0},
    {" fcc", "", "", 0},
    {" fill $FF,3", "FF FF FF", "", 0},
    {" fill 7, 2", "07 07", "", 0},
    {" zmb 0", "", "", 0},
    {" zmb 3", "00 00 00", "", 0},
    {" bsz 2", "00 00", "", 0},
    {" end\n nop", "01", "", 0},
    {" nam x\n name y\n ttl z\n spc 3\n nop", "01", "", 0},
    {"here org $100\n fdb here", "00 00", "", 0},
    // an origin past $FFFF wraps, with a warning
    {" org $FFFF\n fcb 1", "01", "", 0},
    {" org $10000\n fcb 1", "01", "t.s(1): Warning --- Origin truncated\nt.s(1): Warning --- Origin truncated\n", 0},
    {" org $FFF0+$20", "", "t.s(1): Warning --- Origin truncated\nt.s(1): Warning --- Origin truncated\n", 0},
    {" org top+1\ntop equ $FFFF", "", "t.s(1): Warning --- Origin truncated\n", 0},
    {"v equ 2+3\n fcb v", "05", "", 0},
    // errors are found in pass 1 and stop the run
    {" fcc /AB", "", "t.s(1): Missing Delimiter\n", 1},
    {" fill $FF 3", "", "t.s(1): Bad fill\n", 1},
    {" equ 5", "", "t.s(1): EQU requires label\n", 1},
    {" sect 2", "", "t.s(1): bad value for section\n", 1},
    {" opt x", "", "t.s(1): Unrecognized OPT\n", 1},
    {" opt", "", "t.s(1): Unrecognized OPT\n", 1},
    {" opt ls", "", "t.s(1): Unrecognized OPT\n", 1},
};

// Built on AsmTest, so each row of the table is assembled in its own scratch directory.
class AsmDirective : public AsmTest, public ::testing::WithParamInterface<DirectiveCase> {};

TEST_P(AsmDirective, BytesAndMessages) {
    const DirectiveCase& c = GetParam();
    AsmRun run = assemble(c.source);
    // These checks do not stop at the first mismatch, so a failing row shows its console text,
    // status and bytes together.
    EXPECT_EQ(run.console, c.console);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(hex_bytes(object_bytes(run.object)), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, AsmDirective, ::testing::ValuesIn(DIRECTIVE_CASES));

TEST_F(AsmTest, SectionsKeepTheirPositions) {
    AsmRun run = assemble(" sect 0\n org $100\n fcb 1\n sect 1\n org $200\n fcb 2\n"
                          " sect 0\n fcb 3\n sect 1\n fcb 4\n sect 2\n");
    // The rest of this source is valid; the run fails because of the section number at its end.
    EXPECT_EQ(run.status, 1);  // "sect 2"
    // Both sections start at address 0 and advance separately. Section 0 puts 09 at $0000 and 03
    // at $0001; section 1 puts 02 at $0000 and 04 at $0001, so the label after is $0001 even
    // though four bytes have been emitted by then.
    run = assemble(" fcb 9\n sect 1\n fcb 2\n sect 0\n fcb 3\n sect 1\nafter fcb 4\n fdb after\n");
    EXPECT_EQ(run.status, 0) << run.console;
    // Each switch of section starts a new S1 record, even where the address would carry on. The
    // last data record has count 6: two address bytes, the data 04 00 01 and the checksum.
    EXPECT_EQ(run.object,
              "S104000009F2\nS104000002F9\nS104000103F7\nS1060001040001F3\nS9030000FC\n");
}

TEST_F(AsmTest, OptControlsListingCyclesAndPrintouts) {
    AsmRun run = assemble(" nop\n opt nol\n nop\n nop\n opt l\n nop\n opt c\n nop\n opt noc\n nop\n opt s\n");
    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_EQ(run.listing,
              "0001 0000 01                  nop\n"
              "0005                          opt l\n"
              "0006 0003 01                  nop\n"
              "0007                                opt c\n"
              "0008 0004 01                 [ 2 ]  nop\n"
              "0009                          opt noc\n"
              "0010 0005 01                  nop\n"
              "0011                          opt s\n");
    EXPECT_EQ(run.console, "\f");  // "opt s" prints the (empty) symbol table

    // Without -l, "opt l" writes no listing file and is no failure.
    write_file("u.s", " opt l\n nop\n page\n");
    std::string console;
    // Calls the assembler directly because assemble() always passes -l.
    EXPECT_EQ(nobuas::run_assembler({"nobuas", "u.s"}, &console), 0);
    EXPECT_FALSE(exists("u.lst"));
}

// Each pass starts from the command-line flags: an "opt nol" at the end
// must not take the listing away from the lines before it.
TEST_F(AsmTest, OptActsFromWhereItStandsInPassTwo) {
    AsmRun run = assemble(" nop\n opt nol\n nop\n");
    EXPECT_EQ(run.listing, "0001 0000 01                  nop\n");
    // The same rule for cycle counts: the nop is listed without them although the first pass has
    // already met "opt c".
    run = assemble(" nop\n opt c\n");
    EXPECT_EQ(run.listing, "0001 0000 01                  nop\n0002                                opt c\n");
}

// An operand for opt and the console text it must produce. The printed table includes sym,
// although it is defined on the line after the opt; with "cre" it also shows that line, as *0002.
struct OptCase {
    const char* operand;
    const char* console;
};

// The first keyword that matches acts; "l,s" is "l" alone.
const OptCase OPT_CASES[] = {
    {"s", "\fsym        0001\n"},
    {"s;comment", "\fsym        0001\n"},
    {"l,s", ""},
    {"cre", "\fsym        0001 *0002 \n"},
    {"contc", ""},
};

class AsmOpt : public AsmTest, public ::testing::WithParamInterface<OptCase> {};

TEST_P(AsmOpt, Keywords) {
    AsmRun run = assemble(std::string(" opt ") + GetParam().operand + "\nsym equ 1\n");
    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_EQ(run.console, GetParam().console);
}

INSTANTIATE_TEST_SUITE_P(Table, AsmOpt, ::testing::ValuesIn(OPT_CASES));

}  // namespace
