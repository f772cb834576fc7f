// Source lines to bytes and cycle counts, for every class and mode.
#include "tests/assembler/asm_support.h"

namespace {

// Runs one small assembler program per table row and compares the bytes, listed cycle counts,
// messages and exit status with literal expectations. The first table holds statements that must
// assemble silently and is checked against the object file. The second holds statements that draw
// a warning or an error, and its bytes come from the listing. Two further tests assemble longer
// programs: one feeds in a long list of mnemonics in both cases, the other compares two spellings
// of the same program.
struct EncodeCase {
    const char* source;  // one statement; later lines may define symbols
    // Covers the whole program, not just the first statement: a jmp to a nop on the next line
    // expects "7E 00 03 01", where the final 01 is the nop.
    const char* bytes;
    int cycles;          // 0: not checked
};

// The cycle field of listing line `n` under -c, e.g. 5 for "[ 5 ]".
int listed_cycles(const AsmRun& run, int n) {
    std::string line = text_line(run.listing, n);
    std::size_t open = line.find('[');
    // Exactly two characters after the bracket are read. " 5" gives 5 because stoi skips the
    // leading blank, and a count such as 41 must start right after the bracket or its second digit
    // is lost. A line without a bracket gives 0, which no checked row expects.
    return open == std::string::npos ? 0 : std::stoi(line.substr(open + 1, 2));
}

// Programs start at address 0, and branch offsets count from the end of the instruction. So "bhs
// *+129" gives 129 - 2 = 127 = 7F, the largest forward offset, and "bsr *-126" gives -128 = 80,
// the largest backward one. A brset with a direct address is four bytes long, so a branch to
// itself is -4 = FC, while the five-byte brclr on y reaches the next statement with 00.
const EncodeCase ENCODE_CASES[] = {
    // inherent and page2_inherent; the operand is ignored
    {" aba", "1B", 2},
    {" NOP junk", "01", 2},
    {" idiv", "02", 41},
    {" xgdx", "8F", 3},
    {" aby", "18 3A", 4},
    {" xgdy", "18 8F", 4},
    {" puly", "18 38", 6},
    // general: immediate (8 bits: any pattern, signed or not), direct,
    // extended, indexed
    {" ldaa #5", "86 05", 2},
    {" ldaa #255", "86 FF", 2},
    {" ldab #-128", "C6 80", 2},
    {" ldaa #<$1FF", "86 FF", 2},
    {" ldaa $40", "96 40", 3},
    {" ldaa $1234", "B6 12 34", 4},
    {" ldaa >$40", "B6 00 40", 4},
    {" ldaa <$1234", "96 34", 3},
    {" ldaa -1", "B6 FF FF", 4},
    {" ldaa 255", "96 FF", 3},
    {" ldaa 256", "B6 01 00", 4},
    {" ldaa 5,x", "A6 05", 4},
    {" ldaa 5,y", "18 A6 05", 5},
    {" ldaa 5,Y", "18 A6 05", 5},
    {" ldaa ,x", "A6 00", 4},
    {" ldaa 5 ,x", "96 05", 3},
    {" lda #1", "86 01", 2},
    {" orb $10", "DA 10", 3},
    {" sbcb 1,y", "18 E2 01", 5},
    // general_no_immediate
    {" staa $40", "97 40", 3},
    {" stab $1000", "F7 10 00", 4},
    {" std 0,y", "18 ED 00", 6},
    {" sts $ff", "9F FF", 4},
    {" jsr $20", "9D 20", 5},
    {" jsr 0,x", "AD 00", 6},
    // general_word
    {" ldd #$1234", "CC 12 34", 3},
    {" ldd $1000", "FC 10 00", 5},
    {" addd 2,x", "E3 02", 6},
    {" subd 2,y", "18 A3 02", 7},
    {" lds #$ff", "8E 00 FF", 3},
    // compare_d
    {" cpd #1", "1A 83 00 01", 5},
    {" cpd $80", "1A 93 80", 6},
    {" cmpd $1234", "1A B3 12 34", 7},
    {" cpd 0,x", "1A A3 00", 7},
    {" cpd 0,y", "CD A3 00", 7},
    // x_word, x_store
    {" ldx #$1000", "CE 10 00", 3},
    {" ldx 2,y", "CD EE 02", 6},
    {" cpx $20", "9C 20", 5},
    {" stx $20", "DF 20", 4},
    {" stx 1,x", "EF 01", 5},
    {" stx 1,y", "CD EF 01", 6},
    // y_word, y_store
    {" ldy #1", "18 CE 00 01", 4},
    {" ldy $20", "18 DE 20", 5},
    {" ldy 3,x", "1A EE 03", 6},
    {" ldy 3,y", "18 EE 03", 6},
    {" cpy $1234", "18 BC 12 34", 7},
    {" sty $20", "18 DF 20", 5},
    {" sty 0,x", "1A EF 00", 6},
    // memory_only: never direct, immediate taken as an address
    {" clr $10", "7F 00 10", 6},
    {" clr <$10", "7F 00 10", 6},
    {" clr 0,y", "18 6F 00", 7},
    {" inc 3,x", "6C 03", 6},
    {" jmp $1234", "7E 12 34", 3},
    {" tst #5", "7D 00 05", 6},
    // relative: offset from the end of the two-byte instruction
    {" bra *", "20 FE", 3},
    {" bne *+2", "26 00", 3},
    {" bsr *-126", "8D 80", 6},
    {" bhs *+129", "24 7F", 3},
    {" blo *", "25 FE", 3},
    // bit instructions
    {" bset $20 $01", "14 20 01", 6},
    {" bclr $20 $01", "15 20 01", 6},
    {" bset #$20 $01", "14 20 01", 6},
    {" bset 4,x $80", "1C 04 80", 7},
    {" bset 4,y $80", "18 1C 04 80", 8},
    {" brset $10 $02 *", "12 10 02 FC", 6},
    {" brclr 4,y $01 target\ntarget nop", "18 1F 04 01 00 01", 8},
    {" brclr 4,x $01 *", "1F 04 01 FC", 7},
    // forward references take the 16-bit form in both passes
    {" jsr later\nlater equ $20", "BD 00 20", 6},
    {" ldaa later\nlater equ 5", "B6 00 05", 4},
    {" ldaa <later\nlater equ 5", "96 05", 3},
    {" jmp later\nlater nop", "7E 00 03 01", 3},
};

class AsmEncode : public AsmTest, public ::testing::WithParamInterface<EncodeCase> {};

TEST_P(AsmEncode, BytesAndCycles) {
    const EncodeCase& c = GetParam();
    AsmRun run = assemble(c.source, {"-c"});
    EXPECT_EQ(run.status, 0) << run.console;
    // A warning leaves the status at 0, so only the empty console shows that a row assembled
    // without one.
    EXPECT_EQ(run.console, "");
    // The full string is compared, so a surplus or missing byte fails as well as a wrong one.
    EXPECT_EQ(hex_bytes(object_bytes(run.object)), c.bytes);
    if (c.cycles != 0) {
        EXPECT_EQ(listed_cycles(run, 1), c.cycles) << text_line(run.listing, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AsmEncode, ::testing::ValuesIn(ENCODE_CASES));

struct DiagnosticCase {
    const char* source;
    // Searched for anywhere in the listing's bytes, so a row can leave out what surrounds the
    // statement, such as the 200 bytes of a zmb. An empty string matches any listing.
    const char* bytes;
    // The exact text, repeats included: a warning raised in both passes appears twice, while one
    // that depends on a forward reference appears once, from pass 2.
    const char* console;
    // Counts errors only; rows with nothing but warnings expect 0.
    int status;
};

// Truncation keeps the low byte: 300 is $12C and leaves 2C, -129 leaves 7F, and 200*2 = 400 = $190
// leaves 90. In the first range row the bra ends at 2 and far lies at 132, so the offset would be
// 130, past the limit of 127.
const DiagnosticCase DIAGNOSTIC_CASES[] = {
    {" stx #1", "", "t.s(1): Immediate Addressing Illegal\n", 1},
    {" jsr #1", "", "t.s(1): Immediate Addressing Illegal\n", 1},
    {" sty #1", "", "t.s(1): Immediate Addressing Illegal\n", 1},
    // reported in pass 2 only, with a branch to itself
    {" bra far\n zmb 130\nfar nop", "20 FE",
     "t.s(1): Branch out of Range\n", 1},
    {"back nop\n zmb 200\n brset $10 $01 back", "12 10 01 FC", "t.s(3): Branch out of Range\n", 1},
    {" ldaa 5,z", "A6 05",
     "t.s(1): Warning --- Indexed Addressing Assumed\nt.s(1): Warning --- Indexed Addressing Assumed\n", 0},
    {" ldaa 300,x", "A6 2C", "t.s(1): Warning --- Value Truncated\nt.s(1): Warning --- Value Truncated\n", 0},
    // an immediate that needs more than 8 bits, also when only pass 2 knows it
    {" ldaa #$1FF", "86 FF", "t.s(1): Warning --- Value truncated\nt.s(1): Warning --- Value truncated\n", 0},
    {" cmpb #-129", "C1 7F", "t.s(1): Warning --- Value truncated\nt.s(1): Warning --- Value truncated\n", 0},
    {" ldab #$10005", "C6 05", "t.s(1): Warning --- Value truncated\nt.s(1): Warning --- Value truncated\n", 0},
    {" ldaa #big*2\nbig equ 200", "86 90", "t.s(1): Warning --- Value truncated\n", 0},
    {" ldaa (5),x", "", "t.s(1): Syntax\nt.s(1): Warning --- Indexed Addressing Assumed\n", 1},
    {" bogus 1", "", "t.s(1): Unrecognized Mnemonic\n", 1},
};

class AsmEncodeDiagnostic : public AsmTest, public ::testing::WithParamInterface<DiagnosticCase> {};

TEST_P(AsmEncodeDiagnostic, MessageAndStatus) {
    const DiagnosticCase& c = GetParam();
    AsmRun run = assemble(c.source);
    EXPECT_EQ(run.console, c.console);
    EXPECT_EQ(run.status, c.status);
    // After errors there is no object file: the bytes are the listing's.
    EXPECT_NE(hex_bytes(listing_bytes(run.listing)).find(c.bytes), std::string::npos) << c.bytes;
    // Holds in both directions: an error must leave no object file, and a warning must not prevent
    // one.
    EXPECT_EQ(exists("t.s19"), c.status == 0);
}

INSTANTIATE_TEST_SUITE_P(Table, AsmEncodeDiagnostic, ::testing::ValuesIn(DIAGNOSTIC_CASES));

TEST_F(AsmTest, EveryMnemonicIsKnownInAnyCase) {
    const char* mnemonics[] = {
        "aba", "abx", "aby", "adca", "adcb", "adda", "addb", "addd", "anda", "andb", "asl", "asla", "aslb",
        "asld", "asr", "asra", "asrb", "bcc", "bclr", "bcs", "beq", "bge", "bgt", "bhi", "bhs", "bita",
        "bitb", "ble", "blo", "bls", "blt", "bmi", "bne", "bpl", "bra", "brclr", "brn", "brset", "bset",
        "bsr", "bvc", "bvs", "cba", "clc", "cli", "clr", "clra", "clrb", "clv", "cmpa", "cmpb", "cmpd",
        "cmpx", "cmpy", "com", "coma", "comb", "cpd", "cpx", "cpy", "daa", "dec", "deca", "decb", "des",
        "dex", "dey", "eora", "eorb", "fdiv", "idiv", "inc", "inca", "incb", "ins", "inx", "iny", "jmp",
        "jsr", "lda", "ldaa", "ldab", "ldad", "ldb", "ldd", "lds", "ldx", "ldy", "lsl", "lsla", "lslb",
        "lsld", "lsr", "lsra", "lsrb", "lsrd", "mul", "neg", "nega", "negb", "nop", "ora", "oraa", "orab",
        "orb", "psha", "pshb", "pshx", "pshy", "pula", "pulb", "pulx", "puly", "rol", "rola", "rolb", "ror",
        "rora", "rorb", "rti", "rts", "sba", "sbca", "sbcb", "sec", "sei", "sev", "sta", "staa", "stab",
        "stad", "stb", "std", "stop", "sts", "stx", "sty", "suba", "subb", "subd", "swi", "tab", "tap",
        "tba", "tpa", "tst", "tsta", "tstb", "tsx", "tsy", "txs", "tys", "wai", "xgdx", "xgdy"};
    // Catches a lost comma in the list above, which would silently join two neighbouring names
    // into one string and lower the count.
    EXPECT_EQ(std::size(mnemonics), 155u);
    std::string source;
    for (const char* m : mnemonics) {
        std::string upper = m;
        // Works only for the letters a to z, so a mnemonic with a digit or other sign would need a
        // different conversion.
        for (char& ch : upper) ch = static_cast<char>(ch - 'a' + 'A');
        // One operand text has to suit every class. Stores refuse an immediate, so it is indexed,
        // and the bit instructions also find their mask and branch target in it. Going back to
        // address 0 each time keeps branches, which take the leading 0 as their target, in range
        // however long the program grows.
        source += std::string(" org 0\n ") + m + " 0,x $01 *\n org 0\n " + upper + " 0,x $01 *\n";
    }
    AsmRun run = assemble(source);
    EXPECT_EQ(run.status, 0) << run.console;
}

TEST_F(AsmTest, SynonymsEncodeAlike) {
    AsmRun a = assemble(" ldad #1\n stad $20\n bhs *\n asl 0,x\n cmpx #2\n cmpy #3\n");
    AsmRun b = assemble(" ldd #1\n std $20\n bcc *\n lsl 0,x\n cpx #2\n cpy #3\n");
    // The two programs pair up line by line and must stay in step, since a statement of another
    // length would shift the addresses that follow.
    EXPECT_EQ(a.object, b.object);
    // Equality alone would also hold if both spellings were encoded wrongly in the same way, so
    // the bytes of one are pinned too.
    EXPECT_EQ(hex_bytes(object_bytes(a.object)), "CC 00 01 DD 20 24 FE 68 00 8C 00 02 18 8C 00 03");
}

}  // namespace
