// The expression evaluator, seen through "fdb" (two bytes per value).
#include "tests/assembler/asm_support.h"

namespace {

// Evaluates one operand per row by assembling it in an fdb and reading the two bytes back, high
// byte first. The table covers operators, number prefixes, 16-bit wrapping and symbols defined
// before or after use. The plain tests below it look at what one expression does to the rest of a
// program: the current address, division by zero, undefined symbols, and instruction lengths that
// must agree between the passes.
struct ExpressionCase {
    const char* operand;
    const char* bytes;
};

// Values are shown as 16-bit two's complement. Division truncates toward zero, so -7/2 is -3, or
// FFFD, and the remainder is -1, or FFFF. 70000 less 65536 is 4464, or $1170. -32768/-1 would be
// 32768, which wraps to $8000.
const ExpressionCase EXPRESSION_CASES[] = {
    {"2+3*4", "00 14"},  // strictly left to right
    {"10-2-3", "00 05"},
    {"-5+3", "FF FE"},
    {"3*-2", "FF FA"},
    {"$ff", "00 FF"},
    {"$FF", "00 FF"},
    {"0xff", "00 FF"},
    {"0XFF", "00 FF"},
    {"%1010", "00 0A"},
    {"@17", "00 0F"},
    {"'A", "00 41"},
    {"'A'+1", "00 41"},  // ends at the second quote
    {"'", "00 00"},
    {"7/2", "00 03"},
    {"-7/2", "FF FD"},
    {"-7%2", "FF FF"},
    {"$f0&$3c", "00 30"},
    {"$f0|$0f", "00 FF"},
    {"$ff^$0f", "00 F0"},
    {"65535+2", "00 01"},   // 16-bit wrap
    {"70000", "11 70"},     // digits wrap as they are read
    {"$", "00 00"},         // prefix without digits
    {"0x", "00 00"},
    {"##5", "00 05"},
    {"-32768/-1", "80 00"},
    {"*+1", "00 01"},
    {"sym+1", "12 35"},
    {"fwd*2", "00 0C"},
    {"?", "00 00"},
    {"5 +1", "00 05"},       // a blank ends the expression
};

class AsmExpression : public AsmTest, public ::testing::WithParamInterface<ExpressionCase> {};

TEST_P(AsmExpression, Value) {
    const ExpressionCase& c = GetParam();
    // The operand sits between the two definitions, so sym is a backward and fwd a forward
    // reference. An equ emits nothing, so the fdb is at address 0 and "*+1" is 1.
    AsmRun run = assemble(std::string("sym equ $1234\n fdb ") + c.operand + "\nfwd equ 6\n");
    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_EQ(hex_bytes(object_bytes(run.object)), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, AsmExpression, ::testing::ValuesIn(EXPRESSION_CASES));

TEST_F(AsmTest, StarIsTheAddressOfTheLinesFirstByte) {
    AsmRun run = assemble(" org $100\n fdb *,*,*\n ldx #*\n");
    // All three values are $0100 although the later ones are stored at $102 and $104. The fdb
    // takes six bytes, so the ldx starts at $106.
    EXPECT_EQ(hex_bytes(object_bytes(run.object)), "01 00 01 00 01 00 CE 01 06");
}

TEST_F(AsmTest, DivisionByZeroGivesZeroAndAnError) {
    AsmRun run = assemble(" fdb 5/0,5%0\n");
    EXPECT_EQ(run.console, "t.s(1): Division by zero\nt.s(1): Division by zero\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(hex_bytes(listing_bytes(run.listing)), "00 00 00 00");
}

TEST_F(AsmTest, ForwardDivisorIsNoErrorInPassOne) {
    // In pass 1 the divisor has no value yet; treating that as a zero divisor would stop the run
    // before pass 2 could compute 10/2.
    AsmRun run = assemble(" fdb 10/two\ntwo equ 2\n");
    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_EQ(hex_bytes(object_bytes(run.object)), "00 05");
}

// One message per name, at its first use, found before pass 2 runs.
TEST_F(AsmTest, UndefinedSymbolIsReportedOnce) {
    AsmRun run = assemble(" nop\n fdb nowhere\n ldaa nowhere+1\n fdb 1/nowhere\n ldaa other\n");
    EXPECT_EQ(run.console, "undefined `nowhere`, used in t.s(2)\nundefined `other`, used in t.s(5)\n");
    EXPECT_EQ(run.status, 2);
}

// Several forward references on one line, and forward references on many
// lines, keep every instruction's length between the passes.
TEST_F(AsmTest, ForwardReferencesKeepLengths) {
    std::string source;
    for (int i = 0; i < 40; ++i) {
        std::string name = "f";
        name += std::to_string(i);
        // Each symbol is used twice in one operand, and all the sums are below 256, so a pass 2
        // that chose the form by value would shrink these to two bytes.
        source.append(" ldaa ").append(name).append("+").append(name).append("\n");
    }
    source += " fcb near\n";
    for (int i = 0; i < 40; ++i) {
        std::string number = std::to_string(i);
        source.append("f").append(number).append(" equ ").append(number).append("\n");
    }
    source += "near nop\n";
    AsmRun run = assemble(source);
    EXPECT_EQ(run.status, 0) << run.console;
    std::vector<std::uint8_t> bytes = object_bytes(run.object);
    // Forty extended loads of three bytes, one byte for the fcb and one for the nop, 122 in all.
    ASSERT_EQ(bytes.size(), 40u * 3 + 2);
    // The last load is number 39, at offset 117, and 39+39 is 78, or $4E.
    EXPECT_EQ(hex_bytes({bytes[117], bytes[118], bytes[119]}), "B6 00 4E");
    // The fcb is at 120, so near is at 121. Any load that changed its length between the passes
    // would shift this address.
    EXPECT_EQ(bytes[120], 121);
}

}  // namespace
