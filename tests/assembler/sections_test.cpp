// Load addresses, limits, the top of memory and the section summary.
#include "tests/assembler/asm_support.h"

#include "assembler/assembler.h"

namespace {

struct FitCase {
    const char* source;
    const char* console;
    int status;
};

// A section that does not fit fails the run with the count of bytes.
const FitCase FIT_CASES[] = {
    {" org $FFFF\n fcb 1\n org 0\n fcb 2\n", "", 0},  // ends on the top exactly
    {" org $FFF0\n rmb $20\n", "section 0 runs past $FFFF by 16 bytes\n", 1},
    {" sect 1\n org $FFF0\n fill 0,$14\n sect 0\n fcb 1\n", "section 1 runs past $FFFF by 4 bytes\n", 1},
    {" org $8000\n rmb 40000\n fcb 1\n", "", 0},  // a 16-bit count: 40000 is -25536, back
    {" rmb -1\n fcb 1\n", "", 0},  // back to $FFFF, then up to the top
    {" org $100\n limit $10F\n fill 0,$10\n", "", 0},
    {" org $100\n limit $10F\n fill 0,$14\n", "section 0 overflows its limit $010F by 4 bytes\n", 1},
    {" org $100\n limit $10F\n org $200\n fill 0,$20\n", "", 0},  // org ends the limit
    // The limit holds across switches of section, and only for its own.
    {" org $100\n limit $101\n fcb 1\n sect 1\n fill 0,10\n sect 0\n fdb 2\n",
     "section 0 overflows its limit $0101 by 1 byte\n", 1},
    {" sect 1\n org $1040\n limit $104F\n rmb $11\n", "section 1 overflows its limit $104F by 1 byte\n", 1},
    // A limit named further down is checked in pass 2.
    {" limit last\n fill 0,3\nlast equ 1\n", "section 0 overflows its limit $0001 by 1 byte\n", 1},
    {" org $FFD0\n limit $FFD5\n fill 0,$40\n",
     "section 0 overflows its limit $FFD5 by 58 bytes\nsection 0 runs past $FFFF by 16 bytes\n", 2},
    {" org 0\n load $FFFE\n fcb 1,2,3\n", "section 0 load image runs past $FFFF by 1 byte\n", 1},
    // A load address named further down reads as 0 in pass 1: no false alarm.
    {" load image-1\n fdb 1\nimage equ 2\n", "", 0},
    {" limit -1\n", "t.s(1): bad value for limit\n", 1},
    {" load $10000\n", "t.s(1): bad value for load\n", 1},
};

class AsmFit : public AsmTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(AsmFit, ErrorsWithCounts) {
    const FitCase& c = GetParam();
    AsmRun run = assemble(c.source);
    EXPECT_EQ(run.console, c.console);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(exists("t.s19"), c.status == 0);
}

INSTANTIATE_TEST_SUITE_P(Table, AsmFit, ::testing::ValuesIn(FIT_CASES));

// Initialised variables run in RAM from an image in ROM: the labels keep
// their run addresses, the S-records take the load addresses, and rmb
// writes zeros into the image so that it holds every byte of the section.
const char* const LOADED_PROGRAM =
    " sect 1\n"
    " org $1040\n"
    " load image\n"
    "var fdb var\n"
    "zero rmb 3\n"
    " fcb 7\n"
    " sect 0\n"
    " org $E000\n"
    " ldx #zero\n"
    "image rmb 6\n"
    " fcb $AA\n"
    " sect 1\n"
    " org $1100\n"
    " fcb 9\n";

TEST_F(AsmTest, LoadedSectionGoesIntoTheImage) {
    AsmRun run = assemble(LOADED_PROGRAM, {"-m"});
    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_EQ(run.object,
              "S109E003104000000007BC\n"  // var, zero, 7 at image = $E003
              "S106E000CE1042F9\n"          // ldx #zero: the run address
              "S104E009AA68\n"
              "S104110009E1\n"              // after org: no load any more
              "S9030000FC\n");
    EXPECT_EQ(text_line(run.listing, 4), "0004 1040 10 40              var fdb var");
    EXPECT_EQ(text_line(run.listing, 5), "0005 1042                    zero rmb 3");
    EXPECT_EQ(run.console,
              "section 0 first $E000 end $E00A bytes 10\n"
              "section 1 first $1040 end $1101 bytes 7 load $E003\n");
}

TEST_F(AsmTest, SummaryOfTheSections) {
    // Code, then the vectors on the top: the gap is not counted, an
    // overwritten range is counted once, and an unused section is left out.
    AsmRun run = assemble(" org $4000\n fill 1,3\n org $4001\n fcb 2\n org $FFFE\n fdb $4000\n sect 1\n org $1040\n",
                          {"-m"});
    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_EQ(run.console, "section 0 first $4000 end $10000 bytes 5\n");

    // Variables reserved with rmb count.
    run = assemble(" sect 1\n org $1040\n rmb 16\n sect 0\n org $4000\n nop\n", {"-m"});
    EXPECT_EQ(run.console, "section 0 first $4000 end $4001 bytes 1\nsection 1 first $1040 end $1050 bytes 16\n");
    // A warning is no error; after errors there is no summary.
    run = assemble(" org $4000\n ldaa #$1FF\n", {"-m"});
    EXPECT_EQ(run.console, "t.s(2): Warning --- Value truncated\nt.s(2): Warning --- Value truncated\n"
                           "section 0 first $4000 end $4002 bytes 2\n");
    run = assemble(" org $4000\n nop\n bad\n", {"-m"});
    EXPECT_EQ(run.console, "t.s(3): Unrecognized Mnemonic\n");
    run = assemble(" org $4000\n fcb 1/0\n", {"-m"});
    EXPECT_EQ(run.console, "t.s(2): Division by zero\n");
}

}  // namespace

namespace {

// The layout a ROM-able program takes: the map's equates, a start-up file
// with defaults for what the map leaves out, the program, and a last file
// that ends the sections and fills the vectors.
const char* const MAP_FILE = "CRT_CODE equ $E000\nCRT_CODE_LAST equ $FFD5\n";
const char* const START_FILE =
    " ifndef CRT_CODE\nCRT_CODE equ $4000\n endif\n"
    " ifndef CRT_VARIABLES\nCRT_VARIABLES equ $0000\n endif\n"
    " ifndef CRT_VARIABLES_LAST\nCRT_VARIABLES_LAST equ $00FF\n endif\n"
    " sect 1\n org CRT_VARIABLES\n load __data_image\n limit CRT_VARIABLES_LAST\n"
    " sect 0\n org CRT_CODE\n limit CRT_CODE_LAST\n"
    "__start ldx #__data_image\n"
    "__default_interrupt rti\n";
const char* const END_FILE =
    " sect 1\n__data_end equ *\n"
    " sect 0\n__data_image rmb __data_end-CRT_VARIABLES\n"
    " org $FFF0\n"
    " ifdef __vector_rti\n fdb __vector_rti\n else\n fdb __default_interrupt\n endif\n"
    " ifdef __vector_irq\n fdb __vector_irq\n else\n fdb __default_interrupt\n endif\n";

TEST_F(AsmTest, RomableLayout) {
    write_file("map.s", MAP_FILE);
    write_file("crt.s", START_FILE);
    write_file("crtend.s", END_FILE);
    write_file("prog.s", " sect 1\ncount fcb 5\nbuffer rmb 2\n sect 0\n__vector_rti inc count\n rti\n");
    AsmRun run = run_files({"nobuas", "-m", "-o", "p.s19", "map.s", "crt.s", "prog.s", "crtend.s"}, "p.s19");
    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_EQ(run.console,
              "section 0 first $E000 end $FFF4 bytes 15\n"
              "section 1 first $0000 end $0003 bytes 3 load $E008\n");
    // In the order written: ldx #__data_image, rti; the image (5 and two
    // zeros); inc count, rti; the vectors.
    EXPECT_EQ(hex_bytes(object_bytes(run.object)), "CE E0 08 3B 05 00 00 7C 00 00 3B E0 04 E0 03");

    // Code and image do not fit below the vectors.
    write_file("prog.s", " sect 1\ntable rmb $F00\n sect 0\n__vector_rti rmb $10D8\n");
    write_file("map.s", "CRT_CODE equ $E000\nCRT_CODE_LAST equ $FFD5\nCRT_VARIABLES_LAST equ $1FFF\n");
    run = run_files({"nobuas", "-m", "-o", "p.s19", "map.s", "crt.s", "prog.s", "crtend.s"}, "p.s19");
    EXPECT_EQ(run.console, "section 0 overflows its limit $FFD5 by 6 bytes\n");
    EXPECT_EQ(run.status, 1);
}

}  // namespace
