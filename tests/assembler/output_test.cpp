// S-records, the listing, the symbol table and the cross reference.
#include "tests/assembler/asm_support.h"

#include <algorithm>

namespace {

// The digits after S1 count the bytes that follow: 2 of address, 3 of data and 1 of checksum make
// $06. The checksum is the ones' complement of the low byte of the sum, count included:
// $06+$F0+$00+$86+$01+$39 = $1B6, and $B6 turns into $49.
TEST_F(AsmTest, SRecordsWithChecksums) {
    AsmRun run = assemble(" org $F000\n ldaa #1\n rts\n");
    EXPECT_EQ(run.object, "S106F00086013949\nS9030000FC\n");
}

// The 40 fill bytes split into 32 and 8, with counts $23 (2+32+1) and $0B. The rmb writes nothing
// here, so the byte after it, at $105, cannot join the record at $100 and starts its own.
TEST_F(AsmTest, RecordsHoldAtMost32BytesAndNeverCrossALocationChange) {
    AsmRun run = assemble(" org $1000\n fill $AA,40\n org $100\n fcb 1\n rmb 4\n fcb 2\n org $200\n fcb 3\n");
    std::string object = run.object;
    EXPECT_EQ(text_line(object, 1), "S1231000" + std::string(64, 'A') + "8C");
    EXPECT_EQ(text_line(object, 2), "S10B1020AAAAAAAAAAAAAAAA74");
    EXPECT_EQ(text_line(object, 3), "S1040100" "01F9");
    EXPECT_EQ(text_line(object, 4), "S1040105" "02F3");
    EXPECT_EQ(text_line(object, 5), "S1040200" "03F6");
    EXPECT_EQ(text_line(object, 6), "S9030000FC");
}

// The fdb fills $FFFE and $FFFF, so the counter ends at $10000, one past the last byte, which is
// still legal.
TEST_F(AsmTest, RecordsEndAtTheTopOfMemory) {
    AsmRun run = assemble(" org $FFFE\n fdb $1234\n");
    EXPECT_EQ(run.console, "");
    EXPECT_EQ(run.object, "S105FFFE1234B7\nS9030000FC\n");

    // Past the top, the location counter does not wrap to the bottom of
    // memory: it is an error, and no object file is left.
    run = assemble(" org $FFFF\n fdb $1234\n");
    EXPECT_EQ(run.console, "section 0 runs past $FFFF by 1 byte\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(exists("t.s19"));
}

TEST_F(AsmTest, ListingLayout) {
    // An unknown mnemonic fails this run. The next run has a good instruction in its place, and
    // only that listing is compared.
    AsmRun run = assemble("* comment\nlab equ $1234\n rmb 2\n fcb 1,2,3,4,5,6,7,8,9,10\nonly\n bad\n", {"-c"});
    EXPECT_EQ(run.status, 1);
    run = assemble("* comment\nlab equ $1234\n rmb 2\n fcb 1,2,3,4,5,6,7,8,9,10\nonly\n ldaa #1\n# 7 x.c\n",
                   {"-c"});
    // A line-number mark is listed with the number it gave the next line, less one.
    EXPECT_EQ(run.listing,
              "0001                               * comment\n"
              "0002 1234                          lab equ $1234\n"
              "0003 0000                           rmb 2\n"
              "0004 0002 01 02 03 04 05 06         fcb 1,2,3,4,5,6,7,8,9,10\n"
              "     07 08 09 0a\n"
              "0005                               only\n"
              "0006 000c 86 01              [ 2 ]  ldaa #1\n"
              "0006                               # 7 x.c\n");
}

TEST_F(AsmTest, ListingKeeps64BytesOfALine) {
    AsmRun run = assemble(" zmb 100\n");
    EXPECT_EQ(object_bytes(run.object).size(), 100u);
    std::string listing = run.listing;
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 11);  // 6 + 9 rows of 6 + 4
    EXPECT_EQ(text_line(listing, 11), "     00 00 00 00");
}

TEST_F(AsmTest, PageHeadings) {
    AsmRun run = assemble(" nop\n page\n nop\n pag\n");
    EXPECT_EQ(run.listing,
              "0001 0000 01                  nop\n"
              "\ft.s" + std::string(7 + 35, ' ') + "page   2\n"
              "0003 0001 01                  nop\n"
              "\ft.s" + std::string(7 + 35, ' ') + "page   3\n");
}

// The order is by character code: '.' $2E, 'B' $42, 'Z' $5A, '_' $5F, 'a' $61. Names are padded to
// ten columns, and a longer one is printed whole.
TEST_F(AsmTest, SymbolTableInByteOrder) {
    AsmRun run = assemble("b nop\nB nop\n_x nop\n.d nop\na_long_symbol_name nop\nZ nop\n", {"-s"});
    EXPECT_EQ(run.console,
              "\f.d         0003\nB          0001\nZ          0005\n_x         0002\n"
              "a_long_symbol_name 0004\nb          0000\n");
}

TEST_F(AsmTest, CrossReferenceRows) {
    std::string source = "x nop\n";
    for (int i = 0; i < 24; ++i) source += " fcb x\n";
    source += "y equ x+x\n";
    AsmRun run = assemble(source, {"-cre"});
    std::string rows = "\fx          0000 *0001 ";
    for (int line = 2; line <= 9; ++line) rows += "000" + std::to_string(line) + " ";
    rows += "0010 ";
    rows += "\n" + std::string(22, ' ');
    for (int line = 11; line <= 21; ++line) rows += "00" + std::to_string(line) + " ";
    rows += "\n" + std::string(22, ' ') + "0022 0023 0024 0025 0026 0026 \n";
    rows += "y          0000 *0026 \n";
    EXPECT_EQ(run.console, rows);
}

// A symbol used on the line that defines it is listed there twice, once with the star and once
// without.
TEST_F(AsmTest, SymbolsAndCrossReferenceTogether) {
    AsmRun run = assemble("start bra start\n", {"-s", "-cre"});
    EXPECT_EQ(run.console, "\fstart      0000\n\fstart      0000 *0001 0001 \n");
}

}  // namespace
