// Conditional assembly.
#include "tests/assembler/asm_support.h"

#include "assembler/assembler.h"

namespace {

struct ConditionalCase {
    const char* source;
    const char* bytes;
    const char* console;
    int status;
};

const ConditionalCase CONDITIONAL_CASES[] = {
    {"a nop\n ifdef a\n fcb 1\n else\n fcb 2\n endif\n", "01 01", "", 0},
    {"a equ 5\n IFNDEF a\n fcb 1\n ELSE\n fcb 2\n ENDIF\n", "02", "", 0},
    {" ifndef a\n fcb 1\n endif\n fcb 3\n", "01 03", "", 0},
    {" ifdef a ; trailing comment\n fcb 1\n endif comment\n", "", "", 0},
    // Defined further down counts as undefined, in both passes alike.
    {" ifdef later\n fcb 1\n else\n fcb 2\n endif\nlater fcb 3\n", "02 03", "", 0},
    {" ifndef later\nearly fcb 1\n endif\nlater fdb early\n", "01 00 00", "", 0},
    // Skipped lines define nothing and are not assembled, errors and all.
    {" ifdef none\nx equ 1\n bad mnemonic\n fcc /open\n endif\n ifdef x\n fcb 1\n endif\n", "", "", 0},
    // A conditional inside a skipped branch keeps only the nesting.
    {"a nop\n ifdef none\n ifdef a\n fcb 1\n else\n fcb 2\n endif\n fcb 3\n else\n fcb 4\n endif\n", "01 04", "", 0},
    {"a nop\n ifdef a\n ifndef a\n fcb 1\n else\n fcb 2\n endif\n fcb 3\n endif\n", "01 02 03", "", 0},
    // Errors are found in pass 1 and stop the run.
    {" else\n", "", "t.s(1): else without ifdef or ifndef\n", 1},
    {" endif\n", "", "t.s(1): endif without ifdef or ifndef\n", 1},
    {" ifdef a\n else\n else\n endif\n", "", "t.s(3): second else for the ifdef or ifndef of t.s(1)\n", 1},
    {" nop\n ifdef a\n ifdef b\n endif\n", "", "t.s(2): ifdef or ifndef without endif\n", 1},
    {" ifdef\n endif\n", "", "t.s(1): ifdef requires a name\n", 1},
    {" ifndef 12\n endif\n", "", "t.s(1): ifndef requires a name\n", 1},
    {"lab ifdef a\n endif\n", "", "t.s(1): ifdef takes no label\n", 1},
    {" ifdef a\n else\n fcc /open\n endif\n", "", "t.s(3): Missing Delimiter\n", 1},
};

class AsmConditional : public AsmTest, public ::testing::WithParamInterface<ConditionalCase> {};

TEST_P(AsmConditional, BranchesAndMessages) {
    const ConditionalCase& c = GetParam();
    AsmRun run = assemble(c.source);
    EXPECT_EQ(run.console, c.console);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(hex_bytes(object_bytes(run.object)), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, AsmConditional, ::testing::ValuesIn(CONDITIONAL_CASES));

// Twenty levels, each taken or not by a name defined before it: only the
// innermost byte of the path that is taken all the way is emitted.
TEST_F(AsmTest, ConditionalsNestDeeply) {
    std::string source = "yes nop\n";
    const int depth = 20;
    for (int level = 0; level < depth; ++level) source += level % 2 ? " ifndef no\n" : " ifdef yes\n";
    source += " fcb 7\n";
    for (int level = 0; level < depth; ++level) source += " else\n fcb 9\n endif\n";
    AsmRun run = assemble(source);
    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_EQ(hex_bytes(object_bytes(run.object)), "01 07");
}

// A skipped line is listed with its text, without address or bytes.
TEST_F(AsmTest, SkippedLinesAreListed) {
    AsmRun run = assemble(" ifdef none\nskip fcb 1\n else\n fcb 2\n endif\n");
    EXPECT_EQ(run.listing,
              "0001                          ifdef none\n"
              "0002                         skip fcb 1\n"
              "0003                          else\n"
              "0004 0000 02                  fcb 2\n"
              "0005                          endif\n");
}

// The way vectors are filled in: a name from an earlier file picks the
// entry. A file that leaves a conditional open is reported, and the next
// file is assembled as if it had been closed.
TEST_F(AsmTest, ConditionalsAcrossFiles) {
    write_file("handlers.s", "__vector_sci nop\n");
    write_file("vectors.s",
               " ifdef __vector_sci\n fdb __vector_sci\n else\n fdb $BEEF\n endif\n"
               " ifdef __vector_spi\n fdb __vector_spi\n else\n fdb $BEEF\n endif\n");
    AsmRun run = run_files({"nobuas", "-o", "p.s19", "handlers.s", "vectors.s"}, "p.s19");
    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_EQ(hex_bytes(object_bytes(run.object)), "01 00 00 BE EF");

    write_file("open.s", " ifdef none\n");
    write_file("next.s", " bad\n");
    run = run_files({"nobuas", "-o", "p.s19", "open.s", "next.s"}, "p.s19");
    EXPECT_EQ(run.console,
              "open.s,open.s(1): ifdef or ifndef without endif\n"
              "next.s,next.s(1): Unrecognized Mnemonic\n");
    EXPECT_EQ(run.status, 2);
}

}  // namespace
