// The 68HC11 opcode map: every opcode of the four opcode pages with its
// mnemonic, addressing mode, length in bytes (prefix included) and E-clock
// cycles (prefix included).
//
// The rows below are written out one by one from the processor's instruction
// set so that they can be checked against the data book row by row; the map
// the decoder and the tracer index is built from them at compile time.
#pragma once

#include <array>
#include <cstdint>

namespace sim {

// Opcode pages: page 1 has no prefix, pages 2, 3 and 4 are entered through
// the prefix bytes $18, $1A and $CD.
enum Page : std::uint8_t { PAGE_1, PAGE_2, PAGE_3, PAGE_4, PAGE_COUNT };

// These three values also appear as literal opcodes in the MODE_PREFIX rows of OPCODE_ROWS and
// select the page in page_of_prefix, so a change here must be made in those rows too; nothing at
// compile time compares them.
inline constexpr std::uint8_t PREFIX_PAGE_2 = 0x18;
inline constexpr std::uint8_t PREFIX_PAGE_3 = 0x1A;
inline constexpr std::uint8_t PREFIX_PAGE_4 = 0xCD;

// The mode fixes how many operand bytes follow the opcode, and a row's length is that number plus
// one for the opcode and one more for a prefix. The ff,y form of brset has three operand bytes,
// hence 3 + 1 + 1 = 5.
enum AddressMode : std::uint8_t {
    // No row carries this mode; it is what remains in a map entry that no row has filled, so it is
    // the test for an undefined opcode on any of the pages.
    MODE_ILLEGAL,          // no instruction has this opcode
    // Such an entry is not an instruction by itself. Its row has 0 cycles because the rows of the
    // other pages already count the prefix: iny is listed with 2 bytes and 4 cycles in total, and
    // adding the prefix entry's length would count that byte twice.
    MODE_PREFIX,           // page 1 only: the prefix of another page
    MODE_INHERENT,
    // Kept apart from the 16-bit form because the operand size depends on the register: ldaa # is
    // 2 bytes long, ldd # is 3.
    MODE_IMMEDIATE8,       // #ii
    // The high byte comes first, as in all 16-bit operands of this processor.
    MODE_IMMEDIATE16,      // #jjkk
    // The single byte is the low half of the address and the high half is zero, so this mode
    // reaches $0000-$00FF only.
    MODE_DIRECT,           // dd
    MODE_EXTENDED,         // hhll
    // The offset byte is unsigned, 0 to 255, and is added to X. The mode occurs on page 1 and,
    // with a prefix, on page 3, so its length is 2 or 3 and must be taken from the entry, not from
    // the mode.
    MODE_INDEXED_X,        // ff,x
    // Found on pages 2 and 4 only, so instructions in this mode are 3 bytes long with their
    // prefix.
    MODE_INDEXED_Y,        // ff,y
    // The offset is signed and counts from the address after the instruction: a bra at $1000 with
    // rr = $FE goes to $1002 - 2 = $1000, which is itself.
    MODE_RELATIVE,         // rr
    // The address byte or offset comes before the mask in the three bit modes.
    MODE_BIT_DIRECT,       // dd mm        (bset, bclr)
    MODE_BIT_INDEXED_X,    // ff mm
    MODE_BIT_INDEXED_Y,    // ff mm
    // The branch offset is the last byte and counts from the end of the whole instruction, so for
    // a 4-byte brset at $1000 the base is $1004, not the address after the mask.
    MODE_BRANCH_DIRECT,    // dd mm rr     (brset, brclr)
    MODE_BRANCH_INDEXED_X, // ff mm rr
    MODE_BRANCH_INDEXED_Y, // ff mm rr
};

// One entry of the map. Page and opcode are not stored because they are the entry's two indexes;
// the default values together describe an opcode that does not exist.
struct OpcodeInfo {
    // Null in entries no row has filled, so look at the mode before printing it. Otherwise it
    // points to a string literal, which lives as long as the program.
    const char* mnemonic = nullptr;
    AddressMode mode = MODE_ILLEGAL;
    // Zero for an illegal opcode, so stepping through code by this length alone would stay on the
    // same byte.
    std::uint8_t length = 0;
    // Zero for prefixes as well as for illegal opcodes, so it cannot tell the two apart. A
    // conditional branch has a single figure, 3, whether or not it is taken.
    std::uint8_t cycles = 0;
};

// The source form of an entry, with its position included. The rows fill it by field order, and
// length and cycles have the same type, so swapping those two numbers in a row still compiles.
struct OpcodeRow {
    Page page;
    // The byte after the prefix on pages 2 to 4, the first byte on page 1.
    std::uint8_t opcode;
    const char* mnemonic;
    AddressMode mode;
    std::uint8_t length;
    std::uint8_t cycles;
};

// Short names keep the rows on one line each.
namespace rows {
// IMM is the one-byte immediate and IMD the two-byte one. Names starting with B are the bset and
// bclr modes, those starting with R the brset and brclr modes, which have one more operand byte;
// REL is the plain branch.
inline constexpr AddressMode PFX = MODE_PREFIX, INH = MODE_INHERENT, IMM = MODE_IMMEDIATE8,
                             IMD = MODE_IMMEDIATE16, DIR = MODE_DIRECT, EXT = MODE_EXTENDED,
                             IDX = MODE_INDEXED_X, IDY = MODE_INDEXED_Y, REL = MODE_RELATIVE,
                             BDR = MODE_BIT_DIRECT, BIX = MODE_BIT_INDEXED_X,
                             BIY = MODE_BIT_INDEXED_Y, RDR = MODE_BRANCH_DIRECT,
                             RIX = MODE_BRANCH_INDEXED_X, RIY = MODE_BRANCH_INDEXED_Y;
inline constexpr Page P1 = PAGE_1, P2 = PAGE_2, P3 = PAGE_3, P4 = PAGE_4;

// The order of the rows does not matter to the map, and an opcode left out, such as $41, stays
// illegal. Page 2 rows give a check by eye: they have one byte and one cycle more than the page 1
// row with the same opcode, as suba ff,x with 2 and 4 against suba ff,y with 3 and 5.
inline constexpr OpcodeRow OPCODE_ROWS[] = {
    // $00 (TEST) works in test mode only; in the single-chip and expanded
    // modes it traps like any other illegal opcode.
    {P1, 0x01, "nop", INH, 1, 2},
    {P1, 0x02, "idiv", INH, 1, 41},
    {P1, 0x03, "fdiv", INH, 1, 41},
    {P1, 0x04, "lsrd", INH, 1, 3},
    {P1, 0x05, "asld", INH, 1, 3},
    {P1, 0x06, "tap", INH, 1, 2},
    {P1, 0x07, "tpa", INH, 1, 2},
    {P1, 0x08, "inx", INH, 1, 3},
    {P1, 0x09, "dex", INH, 1, 3},
    {P1, 0x0A, "clv", INH, 1, 2},
    {P1, 0x0B, "sev", INH, 1, 2},
    {P1, 0x0C, "clc", INH, 1, 2},
    {P1, 0x0D, "sec", INH, 1, 2},
    {P1, 0x0E, "cli", INH, 1, 2},
    {P1, 0x0F, "sei", INH, 1, 2},
    {P1, 0x10, "sba", INH, 1, 2},
    {P1, 0x11, "cba", INH, 1, 2},
    {P1, 0x12, "brset", RDR, 4, 6},
    {P1, 0x13, "brclr", RDR, 4, 6},
    {P1, 0x14, "bset", BDR, 3, 6},
    {P1, 0x15, "bclr", BDR, 3, 6},
    {P1, 0x16, "tab", INH, 1, 2},
    {P1, 0x17, "tba", INH, 1, 2},
    {P1, 0x18, "page2", PFX, 1, 0},
    {P1, 0x19, "daa", INH, 1, 2},
    {P1, 0x1A, "page3", PFX, 1, 0},
    {P1, 0x1B, "aba", INH, 1, 2},
    {P1, 0x1C, "bset", BIX, 3, 7},
    {P1, 0x1D, "bclr", BIX, 3, 7},
    {P1, 0x1E, "brset", RIX, 4, 7},
    {P1, 0x1F, "brclr", RIX, 4, 7},

    {P1, 0x20, "bra", REL, 2, 3},
    {P1, 0x21, "brn", REL, 2, 3},
    {P1, 0x22, "bhi", REL, 2, 3},
    {P1, 0x23, "bls", REL, 2, 3},
    {P1, 0x24, "bcc", REL, 2, 3},
    {P1, 0x25, "bcs", REL, 2, 3},
    {P1, 0x26, "bne", REL, 2, 3},
    {P1, 0x27, "beq", REL, 2, 3},
    {P1, 0x28, "bvc", REL, 2, 3},
    {P1, 0x29, "bvs", REL, 2, 3},
    {P1, 0x2A, "bpl", REL, 2, 3},
    {P1, 0x2B, "bmi", REL, 2, 3},
    {P1, 0x2C, "bge", REL, 2, 3},
    {P1, 0x2D, "blt", REL, 2, 3},
    {P1, 0x2E, "bgt", REL, 2, 3},
    {P1, 0x2F, "ble", REL, 2, 3},

    {P1, 0x30, "tsx", INH, 1, 3},
    {P1, 0x31, "ins", INH, 1, 3},
    {P1, 0x32, "pula", INH, 1, 4},
    {P1, 0x33, "pulb", INH, 1, 4},
    {P1, 0x34, "des", INH, 1, 3},
    {P1, 0x35, "txs", INH, 1, 3},
    {P1, 0x36, "psha", INH, 1, 3},
    {P1, 0x37, "pshb", INH, 1, 3},
    {P1, 0x38, "pulx", INH, 1, 5},
    {P1, 0x39, "rts", INH, 1, 5},
    {P1, 0x3A, "abx", INH, 1, 3},
    {P1, 0x3B, "rti", INH, 1, 12},
    {P1, 0x3C, "pshx", INH, 1, 4},
    {P1, 0x3D, "mul", INH, 1, 10},
    {P1, 0x3E, "wai", INH, 1, 14},
    {P1, 0x3F, "swi", INH, 1, 14},

    {P1, 0x40, "nega", INH, 1, 2},
    {P1, 0x43, "coma", INH, 1, 2},
    {P1, 0x44, "lsra", INH, 1, 2},
    {P1, 0x46, "rora", INH, 1, 2},
    {P1, 0x47, "asra", INH, 1, 2},
    {P1, 0x48, "asla", INH, 1, 2},
    {P1, 0x49, "rola", INH, 1, 2},
    {P1, 0x4A, "deca", INH, 1, 2},
    {P1, 0x4C, "inca", INH, 1, 2},
    {P1, 0x4D, "tsta", INH, 1, 2},
    {P1, 0x4F, "clra", INH, 1, 2},
    {P1, 0x50, "negb", INH, 1, 2},
    {P1, 0x53, "comb", INH, 1, 2},
    {P1, 0x54, "lsrb", INH, 1, 2},
    {P1, 0x56, "rorb", INH, 1, 2},
    {P1, 0x57, "asrb", INH, 1, 2},
    {P1, 0x58, "aslb", INH, 1, 2},
    {P1, 0x59, "rolb", INH, 1, 2},
    {P1, 0x5A, "decb", INH, 1, 2},
    {P1, 0x5C, "incb", INH, 1, 2},
    {P1, 0x5D, "tstb", INH, 1, 2},
    {P1, 0x5F, "clrb", INH, 1, 2},

    {P1, 0x60, "neg", IDX, 2, 6},
    {P1, 0x63, "com", IDX, 2, 6},
    {P1, 0x64, "lsr", IDX, 2, 6},
    {P1, 0x66, "ror", IDX, 2, 6},
    {P1, 0x67, "asr", IDX, 2, 6},
    {P1, 0x68, "asl", IDX, 2, 6},
    {P1, 0x69, "rol", IDX, 2, 6},
    {P1, 0x6A, "dec", IDX, 2, 6},
    {P1, 0x6C, "inc", IDX, 2, 6},
    {P1, 0x6D, "tst", IDX, 2, 6},
    {P1, 0x6E, "jmp", IDX, 2, 3},
    {P1, 0x6F, "clr", IDX, 2, 6},
    {P1, 0x70, "neg", EXT, 3, 6},
    {P1, 0x73, "com", EXT, 3, 6},
    {P1, 0x74, "lsr", EXT, 3, 6},
    {P1, 0x76, "ror", EXT, 3, 6},
    {P1, 0x77, "asr", EXT, 3, 6},
    {P1, 0x78, "asl", EXT, 3, 6},
    {P1, 0x79, "rol", EXT, 3, 6},
    {P1, 0x7A, "dec", EXT, 3, 6},
    {P1, 0x7C, "inc", EXT, 3, 6},
    {P1, 0x7D, "tst", EXT, 3, 6},
    {P1, 0x7E, "jmp", EXT, 3, 3},
    {P1, 0x7F, "clr", EXT, 3, 6},

    {P1, 0x80, "suba", IMM, 2, 2},
    {P1, 0x81, "cmpa", IMM, 2, 2},
    {P1, 0x82, "sbca", IMM, 2, 2},
    {P1, 0x83, "subd", IMD, 3, 4},
    {P1, 0x84, "anda", IMM, 2, 2},
    {P1, 0x85, "bita", IMM, 2, 2},
    {P1, 0x86, "ldaa", IMM, 2, 2},
    {P1, 0x88, "eora", IMM, 2, 2},
    {P1, 0x89, "adca", IMM, 2, 2},
    {P1, 0x8A, "oraa", IMM, 2, 2},
    {P1, 0x8B, "adda", IMM, 2, 2},
    {P1, 0x8C, "cpx", IMD, 3, 4},
    {P1, 0x8D, "bsr", REL, 2, 6},
    {P1, 0x8E, "lds", IMD, 3, 3},
    {P1, 0x8F, "xgdx", INH, 1, 3},

    {P1, 0x90, "suba", DIR, 2, 3},
    {P1, 0x91, "cmpa", DIR, 2, 3},
    {P1, 0x92, "sbca", DIR, 2, 3},
    {P1, 0x93, "subd", DIR, 2, 5},
    {P1, 0x94, "anda", DIR, 2, 3},
    {P1, 0x95, "bita", DIR, 2, 3},
    {P1, 0x96, "ldaa", DIR, 2, 3},
    {P1, 0x97, "staa", DIR, 2, 3},
    {P1, 0x98, "eora", DIR, 2, 3},
    {P1, 0x99, "adca", DIR, 2, 3},
    {P1, 0x9A, "oraa", DIR, 2, 3},
    {P1, 0x9B, "adda", DIR, 2, 3},
    {P1, 0x9C, "cpx", DIR, 2, 5},
    {P1, 0x9D, "jsr", DIR, 2, 5},
    {P1, 0x9E, "lds", DIR, 2, 4},
    {P1, 0x9F, "sts", DIR, 2, 4},

    {P1, 0xA0, "suba", IDX, 2, 4},
    {P1, 0xA1, "cmpa", IDX, 2, 4},
    {P1, 0xA2, "sbca", IDX, 2, 4},
    {P1, 0xA3, "subd", IDX, 2, 6},
    {P1, 0xA4, "anda", IDX, 2, 4},
    {P1, 0xA5, "bita", IDX, 2, 4},
    {P1, 0xA6, "ldaa", IDX, 2, 4},
    {P1, 0xA7, "staa", IDX, 2, 4},
    {P1, 0xA8, "eora", IDX, 2, 4},
    {P1, 0xA9, "adca", IDX, 2, 4},
    {P1, 0xAA, "oraa", IDX, 2, 4},
    {P1, 0xAB, "adda", IDX, 2, 4},
    {P1, 0xAC, "cpx", IDX, 2, 6},
    {P1, 0xAD, "jsr", IDX, 2, 6},
    {P1, 0xAE, "lds", IDX, 2, 5},
    {P1, 0xAF, "sts", IDX, 2, 5},

    {P1, 0xB0, "suba", EXT, 3, 4},
    {P1, 0xB1, "cmpa", EXT, 3, 4},
    {P1, 0xB2, "sbca", EXT, 3, 4},
    {P1, 0xB3, "subd", EXT, 3, 6},
    {P1, 0xB4, "anda", EXT, 3, 4},
    {P1, 0xB5, "bita", EXT, 3, 4},
    {P1, 0xB6, "ldaa", EXT, 3, 4},
    {P1, 0xB7, "staa", EXT, 3, 4},
    {P1, 0xB8, "eora", EXT, 3, 4},
    {P1, 0xB9, "adca", EXT, 3, 4},
    {P1, 0xBA, "oraa", EXT, 3, 4},
    {P1, 0xBB, "adda", EXT, 3, 4},
    {P1, 0xBC, "cpx", EXT, 3, 6},
    {P1, 0xBD, "jsr", EXT, 3, 6},
    {P1, 0xBE, "lds", EXT, 3, 5},
    {P1, 0xBF, "sts", EXT, 3, 5},

    {P1, 0xC0, "subb", IMM, 2, 2},
    {P1, 0xC1, "cmpb", IMM, 2, 2},
    {P1, 0xC2, "sbcb", IMM, 2, 2},
    {P1, 0xC3, "addd", IMD, 3, 4},
    {P1, 0xC4, "andb", IMM, 2, 2},
    {P1, 0xC5, "bitb", IMM, 2, 2},
    {P1, 0xC6, "ldab", IMM, 2, 2},
    {P1, 0xC8, "eorb", IMM, 2, 2},
    {P1, 0xC9, "adcb", IMM, 2, 2},
    {P1, 0xCA, "orab", IMM, 2, 2},
    {P1, 0xCB, "addb", IMM, 2, 2},
    {P1, 0xCC, "ldd", IMD, 3, 3},
    {P1, 0xCD, "page4", PFX, 1, 0},
    {P1, 0xCE, "ldx", IMD, 3, 3},
    {P1, 0xCF, "stop", INH, 1, 2},

    {P1, 0xD0, "subb", DIR, 2, 3},
    {P1, 0xD1, "cmpb", DIR, 2, 3},
    {P1, 0xD2, "sbcb", DIR, 2, 3},
    {P1, 0xD3, "addd", DIR, 2, 5},
    {P1, 0xD4, "andb", DIR, 2, 3},
    {P1, 0xD5, "bitb", DIR, 2, 3},
    {P1, 0xD6, "ldab", DIR, 2, 3},
    {P1, 0xD7, "stab", DIR, 2, 3},
    {P1, 0xD8, "eorb", DIR, 2, 3},
    {P1, 0xD9, "adcb", DIR, 2, 3},
    {P1, 0xDA, "orab", DIR, 2, 3},
    {P1, 0xDB, "addb", DIR, 2, 3},
    {P1, 0xDC, "ldd", DIR, 2, 4},
    {P1, 0xDD, "std", DIR, 2, 4},
    {P1, 0xDE, "ldx", DIR, 2, 4},
    {P1, 0xDF, "stx", DIR, 2, 4},

    {P1, 0xE0, "subb", IDX, 2, 4},
    {P1, 0xE1, "cmpb", IDX, 2, 4},
    {P1, 0xE2, "sbcb", IDX, 2, 4},
    {P1, 0xE3, "addd", IDX, 2, 6},
    {P1, 0xE4, "andb", IDX, 2, 4},
    {P1, 0xE5, "bitb", IDX, 2, 4},
    {P1, 0xE6, "ldab", IDX, 2, 4},
    {P1, 0xE7, "stab", IDX, 2, 4},
    {P1, 0xE8, "eorb", IDX, 2, 4},
    {P1, 0xE9, "adcb", IDX, 2, 4},
    {P1, 0xEA, "orab", IDX, 2, 4},
    {P1, 0xEB, "addb", IDX, 2, 4},
    {P1, 0xEC, "ldd", IDX, 2, 5},
    {P1, 0xED, "std", IDX, 2, 5},
    {P1, 0xEE, "ldx", IDX, 2, 5},
    {P1, 0xEF, "stx", IDX, 2, 5},

    {P1, 0xF0, "subb", EXT, 3, 4},
    {P1, 0xF1, "cmpb", EXT, 3, 4},
    {P1, 0xF2, "sbcb", EXT, 3, 4},
    {P1, 0xF3, "addd", EXT, 3, 6},
    {P1, 0xF4, "andb", EXT, 3, 4},
    {P1, 0xF5, "bitb", EXT, 3, 4},
    {P1, 0xF6, "ldab", EXT, 3, 4},
    {P1, 0xF7, "stab", EXT, 3, 4},
    {P1, 0xF8, "eorb", EXT, 3, 4},
    {P1, 0xF9, "adcb", EXT, 3, 4},
    {P1, 0xFA, "orab", EXT, 3, 4},
    {P1, 0xFB, "addb", EXT, 3, 4},
    {P1, 0xFC, "ldd", EXT, 3, 5},
    {P1, 0xFD, "std", EXT, 3, 5},
    {P1, 0xFE, "ldx", EXT, 3, 5},
    {P1, 0xFF, "stx", EXT, 3, 5},

    // Page 2 ($18): the Y forms of page 1 instructions.
    {P2, 0x08, "iny", INH, 2, 4},
    {P2, 0x09, "dey", INH, 2, 4},
    {P2, 0x1C, "bset", BIY, 4, 8},
    {P2, 0x1D, "bclr", BIY, 4, 8},
    {P2, 0x1E, "brset", RIY, 5, 8},
    {P2, 0x1F, "brclr", RIY, 5, 8},
    {P2, 0x30, "tsy", INH, 2, 4},
    {P2, 0x35, "tys", INH, 2, 4},
    {P2, 0x38, "puly", INH, 2, 6},
    {P2, 0x3A, "aby", INH, 2, 4},
    {P2, 0x3C, "pshy", INH, 2, 5},
    {P2, 0x60, "neg", IDY, 3, 7},
    {P2, 0x63, "com", IDY, 3, 7},
    {P2, 0x64, "lsr", IDY, 3, 7},
    {P2, 0x66, "ror", IDY, 3, 7},
    {P2, 0x67, "asr", IDY, 3, 7},
    {P2, 0x68, "asl", IDY, 3, 7},
    {P2, 0x69, "rol", IDY, 3, 7},
    {P2, 0x6A, "dec", IDY, 3, 7},
    {P2, 0x6C, "inc", IDY, 3, 7},
    {P2, 0x6D, "tst", IDY, 3, 7},
    {P2, 0x6E, "jmp", IDY, 3, 4},
    {P2, 0x6F, "clr", IDY, 3, 7},
    {P2, 0x8C, "cpy", IMD, 4, 5},
    {P2, 0x8F, "xgdy", INH, 2, 4},
    {P2, 0x9C, "cpy", DIR, 3, 6},
    {P2, 0xA0, "suba", IDY, 3, 5},
    {P2, 0xA1, "cmpa", IDY, 3, 5},
    {P2, 0xA2, "sbca", IDY, 3, 5},
    {P2, 0xA3, "subd", IDY, 3, 7},
    {P2, 0xA4, "anda", IDY, 3, 5},
    {P2, 0xA5, "bita", IDY, 3, 5},
    {P2, 0xA6, "ldaa", IDY, 3, 5},
    {P2, 0xA7, "staa", IDY, 3, 5},
    {P2, 0xA8, "eora", IDY, 3, 5},
    {P2, 0xA9, "adca", IDY, 3, 5},
    {P2, 0xAA, "oraa", IDY, 3, 5},
    {P2, 0xAB, "adda", IDY, 3, 5},
    {P2, 0xAC, "cpy", IDY, 3, 7},
    {P2, 0xAD, "jsr", IDY, 3, 7},
    {P2, 0xAE, "lds", IDY, 3, 6},
    {P2, 0xAF, "sts", IDY, 3, 6},
    {P2, 0xBC, "cpy", EXT, 4, 7},
    {P2, 0xCE, "ldy", IMD, 4, 4},
    {P2, 0xDE, "ldy", DIR, 3, 5},
    {P2, 0xDF, "sty", DIR, 3, 5},
    {P2, 0xE0, "subb", IDY, 3, 5},
    {P2, 0xE1, "cmpb", IDY, 3, 5},
    {P2, 0xE2, "sbcb", IDY, 3, 5},
    {P2, 0xE3, "addd", IDY, 3, 7},
    {P2, 0xE4, "andb", IDY, 3, 5},
    {P2, 0xE5, "bitb", IDY, 3, 5},
    {P2, 0xE6, "ldab", IDY, 3, 5},
    {P2, 0xE7, "stab", IDY, 3, 5},
    {P2, 0xE8, "eorb", IDY, 3, 5},
    {P2, 0xE9, "adcb", IDY, 3, 5},
    {P2, 0xEA, "orab", IDY, 3, 5},
    {P2, 0xEB, "addb", IDY, 3, 5},
    {P2, 0xEC, "ldd", IDY, 3, 6},
    {P2, 0xED, "std", IDY, 3, 6},
    {P2, 0xEE, "ldy", IDY, 3, 6},
    {P2, 0xEF, "sty", IDY, 3, 6},
    {P2, 0xFE, "ldy", EXT, 4, 6},
    {P2, 0xFF, "sty", EXT, 4, 6},

    // Page 3 ($1A): CPD, and CPY/LDY/STY indexed by X.
    {P3, 0x83, "cpd", IMD, 4, 5},
    {P3, 0x93, "cpd", DIR, 3, 6},
    {P3, 0xA3, "cpd", IDX, 3, 7},
    {P3, 0xAC, "cpy", IDX, 3, 7},
    {P3, 0xB3, "cpd", EXT, 4, 7},
    {P3, 0xEE, "ldy", IDX, 3, 6},
    {P3, 0xEF, "sty", IDX, 3, 6},

    // Page 4 ($CD): CPD, and CPX/LDX/STX indexed by Y.
    {P4, 0xA3, "cpd", IDY, 3, 7},
    {P4, 0xAC, "cpx", IDY, 3, 7},
    {P4, 0xEE, "ldx", IDY, 3, 6},
    {P4, 0xEF, "stx", IDY, 3, 6},
};
}  // namespace rows

using OpcodeMap = std::array<std::array<OpcodeInfo, 256>, PAGE_COUNT>;

// Being constexpr, it runs in the compiler when it initializes OPCODE_MAP. A row with PAGE_COUNT
// as its page would index past the outer array, which is an error in a constant expression.
constexpr OpcodeMap build_opcode_map() {
    // All 4 x 256 = 1024 entries start with OpcodeInfo's defaults, so the loop has only the
    // defined opcodes to fill in.
    OpcodeMap map{};
    // The row {P2, 0x1E, "brset", RIY, 5, 8} lands in map[1][0x1E]. Two rows with the same page
    // and opcode give no error: the later one silently replaces the earlier.
    for (const OpcodeRow& row : rows::OPCODE_ROWS)
        map[row.page][row.opcode] = OpcodeInfo{row.mnemonic, row.mode, row.length, row.cycles};
    return map;
}

// Indexed by page first, then opcode. As an inline constant it is one object shared by all the
// sources that include this header, and it is complete before any code runs.
inline constexpr OpcodeMap OPCODE_MAP = build_opcode_map();

// Page of the instruction whose first byte is `first`, PAGE_1 if not a prefix.
constexpr Page page_of_prefix(std::uint8_t first) {
    // When the result is not PAGE_1, the opcode to look up is the next byte. The bytes $CD $EE $05
    // give PAGE_4 and then entry $EE, ldx ff,y with 3 bytes and 6 cycles; $EE without the prefix
    // is ldx ff,x with 2 and 5.
    switch (first) {
    case PREFIX_PAGE_2: return PAGE_2;
    case PREFIX_PAGE_3: return PAGE_3;
    case PREFIX_PAGE_4: return PAGE_4;
    // This says nothing about whether the opcode exists: $00 also gives PAGE_1, and its map entry
    // is what shows it to be illegal. Only one prefix counts, since $18 $18 leads to the page 2
    // entry $18, which no row fills.
    default: return PAGE_1;
    }
}

}  // namespace sim
