// One instruction at a time: initial registers and memory, the instruction
// bytes at $C000, then the registers, flags, memory and E-clock cycles it
// must leave. Every register and memory byte a case does not name must come
// out unchanged, and PC must end past the instruction unless P= says where.
//
// Expected values were worked out by hand from the instruction set, not by
// running the simulator.
#include <gtest/gtest.h>

#include <set>

#include "sim/opcodes.h"
#include "sim_test_support.h"

namespace {

// Each row is a positional aggregate, so its values must stay in this field order. The state
// strings hold space-separated NAME=hex items. An M item names its first address and then lists
// bytes for consecutive addresses, so M01FE=12,34 puts 12 at $01FE and 34 at $01FF.
struct InstructionCase {
    // Used only to label failures, never to look a row up, so repeats are harmless: the taken and
    // untaken bvs rows share both name and code and differ only in their starting flags.
    const char* name;
    // Changes to the fresh machine that check_case builds. An empty string leaves that machine as
    // it is. Rows such as rol ,x name no byte at $1110 and expect to read zero there.
    const char* before;
    // Hex bytes with the opcode first, or a page prefix and then the opcode. The number of bytes
    // also fixes the default expected PC, so a missing or extra operand byte shifts the expected
    // result as well as the input.
    const char* code;
    // Applied on top of the before state, not on a blank machine. An F= item gives the complete
    // resulting flag set: idiv starts with NVC and ends with F=N, so V and C must be cleared, and
    // F=- means none remain. Leaving F= out means the flags must not move, as in inx, which keeps
    // NVC. A result equal to its input is not listed either: negating $80 gives $80 again, so that
    // row names only the flags.
    const char* after;
    // The total for the whole instruction, prefix byte included: inx takes 3 and iny, which is inx
    // behind an $18 prefix, takes 4.
    int cycles;
};

// Data lives at $0010 (direct), $2000 (extended), $1110 (X=$1100 + $10)
// and $1220 (Y=$1200 + $20); the stack at $01FF.
constexpr InstructionCase PAGE1_INHERENT[] = {
    {"nop", "", "01", "", 2},
    {"idiv", "D=0007 X=0002 F=NVC", "02", "X=0003 D=0001 F=N", 41},
    {"idiv by zero", "D=1234", "02", "X=FFFF F=C", 41},
    {"idiv zero quotient", "D=0001 X=0002", "02", "X=0000 D=0001 F=Z", 41},
    {"idiv largest", "D=FFFF X=0001 F=ZC", "02", "X=FFFF D=0000 F=-", 41},
    {"fdiv half", "D=0001 X=0002", "03", "X=8000 D=0000", 41},
    {"fdiv third", "D=0001 X=0003", "03", "X=5555 D=0001", 41},
    {"fdiv overflow", "D=1234 X=1234", "03", "X=FFFF F=V", 41},
    {"fdiv by zero", "D=0000 X=0000", "03", "X=FFFF F=VC", 41},
    {"fdiv zero quotient", "D=0000 X=0005 F=C", "03", "X=0000 D=0000 F=Z", 41},
    {"lsrd", "D=8001", "04", "D=4000 F=VC", 3},
    {"lsrd to zero", "D=0001 F=N", "04", "D=0000 F=ZVC", 3},
    {"asld", "D=4000", "05", "D=8000 F=NV", 3},
    {"asld carry", "D=8000", "05", "D=0000 F=ZVC", 3},
    {"tap cannot set X", "A=FF", "06", "CC=BF", 2},
    {"tap clears X", "A=00 CC=D0", "06", "CC=00", 2},
    {"tap keeps X", "A=C5 CC=40", "06", "CC=C5", 2},
    {"tpa", "CC=D5", "07", "A=D5", 2},
    {"inx", "X=00FF F=NVC", "08", "X=0100", 3},
    {"inx wraps", "X=FFFF", "08", "X=0000 F=Z", 3},
    {"dex", "X=0001", "09", "X=0000 F=Z", 3},
    {"dex clears Z", "X=0000 F=Z", "09", "X=FFFF F=-", 3},
    {"clv", "F=NZVC", "0A", "F=NZC", 2},
    {"sev", "", "0B", "F=V", 2},
    {"clc", "F=VC", "0C", "F=V", 2},
    {"sec", "", "0D", "F=C", 2},
    {"cli", "F=SI", "0E", "F=S", 2},
    {"sei", "", "0F", "F=I", 2},
    {"sba", "A=05 B=06", "10", "A=FF F=NC", 2},
    {"sba overflow", "A=80 B=01", "10", "A=7F F=V", 2},
    {"cba", "A=05 B=05 F=NVC", "11", "F=Z", 2},
    {"tab", "A=80 F=V", "16", "B=80 F=N", 2},
    {"tba", "B=00", "17", "A=00 F=Z", 2},
    {"daa no adjustment", "A=38", "19", "", 2},
    {"daa low digit", "A=3B", "19", "A=41", 2},
    {"daa half carry", "A=10 F=H", "19", "A=16", 2},
    {"daa high digit", "A=A0", "19", "A=00 F=ZC", 2},
    {"daa both digits", "A=9A", "19", "A=00 F=ZC", 2},
    {"daa carry in", "A=99 F=C", "19", "A=F9 F=NC", 2},
    {"daa 99 stays", "A=99", "19", "F=N", 2},
    {"daa clears V", "A=15 F=V", "19", "F=-", 2},
    {"aba half carry", "A=08 B=08", "1B", "A=10 F=H", 2},
    {"aba overflow", "A=7F B=01", "1B", "A=80 F=HNV", 2},
    {"aba carry", "A=FF B=01", "1B", "A=00 F=HZC", 2},
    {"tsx", "S=01FF", "30", "X=0200", 3},
    {"ins", "S=01FF", "31", "S=0200", 3},
    {"pula", "S=01FE M01FF=42", "32", "A=42 S=01FF", 4},
    {"pulb keeps flags", "S=01FE M01FF=42 F=Z", "33", "B=42 S=01FF", 4},
    {"des", "S=0200", "34", "S=01FF", 3},
    {"txs", "X=0200", "35", "S=01FF", 3},
    {"psha", "S=01FF A=42", "36", "M01FF=42 S=01FE", 3},
    {"pshb", "S=01FF B=24", "37", "M01FF=24 S=01FE", 3},
    {"pulx", "S=01FD M01FE=12,34", "38", "X=1234 S=01FF", 5},
    {"rts", "S=01FD M01FE=C1,23", "39", "P=C123 S=01FF", 5},
    {"abx", "X=10F0 B=20", "3A", "X=1110", 3},
    {"abx unsigned", "X=FFFF B=FF F=NZVC", "3A", "X=00FE", 3},
    {"rti cannot set X", "S=01F6 M01F7=FF,02,03,04,05,06,07,C1,23", "3B",
     "CC=BF B=02 A=03 X=0405 Y=0607 P=C123 S=01FF", 12},
    {"rti clears X", "CC=D0 S=01F6 M01F7=00,02,03,04,05,06,07,C1,23", "3B",
     "CC=00 B=02 A=03 X=0405 Y=0607 P=C123 S=01FF", 12},
    {"pshx", "S=01FF X=1234", "3C", "M01FE=12,34 S=01FD", 4},
    {"mul", "A=FF B=FF", "3D", "D=FE01", 10},
    {"mul rounding carry", "A=10 B=08 F=Z", "3D", "D=0080 F=ZC", 10},
    {"wai stacks everything", "S=01FF F=I A=01 B=02 X=0304 Y=0506", "3E",
     "M01F7=10,02,01,03,04,05,06,C0,01 S=01F6 P=C000", 14},
    {"swi", "S=01FF A=01 B=02 X=0304 Y=0506 CC=C0 MFFF6=D0,00", "3F",
     "M01F7=C0,02,01,03,04,05,06,C0,01 S=01F6 P=D000 CC=D0", 14},
    {"nega", "A=01", "40", "A=FF F=NC", 2},
    {"nega $80", "A=80", "40", "F=NVC", 2},
    {"nega zero", "A=00 F=NVC", "40", "F=Z", 2},
    {"coma", "A=F0 F=V", "43", "A=0F F=C", 2},
    {"lsra", "A=01 F=N", "44", "A=00 F=ZVC", 2},
    {"rora", "A=02 F=C", "46", "A=81 F=NV", 2},
    {"asra", "A=81", "47", "A=C0 F=NC", 2},
    {"asla", "A=40", "48", "A=80 F=NV", 2},
    {"rola", "A=80 F=C", "49", "A=01 F=VC", 2},
    {"deca overflow", "A=80", "4A", "A=7F F=V", 2},
    {"deca keeps C", "A=01 F=C", "4A", "A=00 F=ZC", 2},
    {"inca overflow", "A=7F", "4C", "A=80 F=NV", 2},
    {"inca wraps, keeps C", "A=FF F=C", "4C", "A=00 F=ZC", 2},
    {"tsta", "A=80 F=VC", "4D", "F=N", 2},
    {"clra", "A=55 F=NVC", "4F", "A=00 F=Z", 2},
    {"negb", "B=7F", "50", "B=81 F=NC", 2},
    {"comb", "B=00", "53", "B=FF F=NC", 2},
    {"lsrb", "B=80", "54", "B=40", 2},
    {"rorb", "B=01", "56", "B=00 F=ZVC", 2},
    {"asrb", "B=40", "57", "B=20", 2},
    {"aslb", "B=C0", "58", "B=80 F=NC", 2},
    {"rolb", "B=7F", "59", "B=FE F=NV", 2},
    {"decb", "B=00", "5A", "B=FF F=N", 2},
    {"incb", "B=00 F=Z", "5C", "B=01 F=-", 2},
    {"tstb", "B=00 F=C", "5D", "F=Z", 2},
    {"clrb", "B=FF", "5F", "B=00 F=Z", 2},
    {"xgdx", "D=1234 X=5678", "8F", "D=5678 X=1234", 3},
    {"stop", "", "CF", "", 2},
};

// Branch offsets $10 go to $C012 when taken, $C002 when not.
constexpr InstructionCase PAGE1_BRANCHES[] = {
    {"bra", "", "20 10", "P=C012", 3},
    {"bra backwards", "", "20 FE", "P=C000", 3},
    {"brn", "", "21 10", "", 3},
    {"bhi", "", "22 10", "P=C012", 3},
    {"bhi C", "F=C", "22 10", "", 3},
    {"bhi Z", "F=Z", "22 10", "", 3},
    {"bls Z", "F=Z", "23 10", "P=C012", 3},
    {"bls C", "F=C", "23 10", "P=C012", 3},
    {"bls", "", "23 10", "", 3},
    {"bcc", "", "24 10", "P=C012", 3},
    {"bcc C", "F=C", "24 10", "", 3},
    {"bcs", "F=C", "25 10", "P=C012", 3},
    {"bcs NZV", "F=NZV", "25 10", "", 3},
    {"bne", "", "26 10", "P=C012", 3},
    {"bne Z", "F=Z", "26 10", "", 3},
    {"beq", "F=Z", "27 10", "P=C012", 3},
    {"beq NVC", "F=NVC", "27 10", "", 3},
    {"bvc", "", "28 10", "P=C012", 3},
    {"bvc V", "F=V", "28 10", "", 3},
    {"bvs", "F=V", "29 10", "P=C012", 3},
    {"bvs", "", "29 10", "", 3},
    {"bpl", "", "2A 10", "P=C012", 3},
    {"bpl N", "F=N", "2A 10", "", 3},
    {"bmi", "F=N", "2B 10", "P=C012", 3},
    {"bmi", "", "2B 10", "", 3},
    {"bge NV", "F=NV", "2C 10", "P=C012", 3},
    {"bge N", "F=N", "2C 10", "", 3},
    {"blt N", "F=N", "2D 10", "P=C012", 3},
    {"blt V", "F=V", "2D 10", "P=C012", 3},
    {"blt NV", "F=NV", "2D 10", "", 3},
    {"bgt", "", "2E 10", "P=C012", 3},
    {"bgt NV", "F=NV", "2E 10", "P=C012", 3},
    {"bgt Z", "F=Z", "2E 10", "", 3},
    {"bgt N", "F=N", "2E 10", "", 3},
    {"ble Z", "F=Z", "2F 10", "P=C012", 3},
    {"ble V", "F=V", "2F 10", "P=C012", 3},
    {"ble NV", "F=NV", "2F 10", "", 3},
    {"bsr", "S=01FF", "8D 10", "M01FE=C0,02 S=01FD P=C012", 6},
    {"jsr dir", "S=01FF", "9D 10", "M01FE=C0,02 S=01FD P=0010", 5},
    {"jsr ,x", "X=1100 S=01FF", "AD 10", "M01FE=C0,02 S=01FD P=1110", 6},
    {"jsr ext", "S=01FF", "BD 12 34", "M01FE=C0,03 S=01FD P=1234", 6},
    {"jmp ,x", "X=1234", "6E 10", "P=1244", 3},
    {"jmp ext", "", "7E 12 34", "P=1234", 3},
    {"brset dir taken", "M0010=F0", "12 10 30 05", "P=C009", 6},
    {"brset dir not taken", "M0010=E0", "12 10 30 05", "", 6},
    {"brclr dir taken", "M0010=0F", "13 10 F0 FC", "P=C000", 6},
    {"brclr dir not taken", "M0010=1F", "13 10 F0 FC", "", 6},
    {"brset ,x", "X=1100 M1110=81", "1E 10 81 10", "P=C014", 7},
    {"brclr ,x not taken", "X=1100 M1110=01", "1F 10 81 10", "", 7},
};

// Rows are grouped by addressing mode, and their operands are picked to separate the flags. In
// adca dir, 7F + 00 + carry 1 = 80: the carry out of bit 3 sets H, bit 7 sets N, two positive
// operands giving a negative result set V, and C stays clear. Subtraction must not touch H, so
// sbca # keeps H has to repeat it in its result. Loads and stores clear V but keep C, as ldaa #
// shows by turning NVC into ZC. Index wraps adds FFF0 + 20 and must reach $0010.
constexpr InstructionCase PAGE1_MEMORY[] = {
    {"bset dir", "M0010=0F F=VC", "14 10 F0", "M0010=FF F=NC", 6},
    {"bclr dir", "M0010=FF", "15 10 FF", "M0010=00 F=Z", 6},
    {"bset ,x", "X=1100 M1110=01", "1C 10 80", "M1110=81 F=N", 7},
    {"bclr ,x", "X=1100 M1110=81 F=N", "1D 10 80", "M1110=01 F=-", 7},

    {"neg ,x", "X=1100 M1110=01", "60 10", "M1110=FF F=NC", 6},
    {"com ,x", "X=1100 M1110=55", "63 10", "M1110=AA F=NC", 6},
    {"lsr ,x", "X=1100 M1110=03", "64 10", "M1110=01 F=VC", 6},
    {"ror ,x", "X=1100 M1110=01", "66 10", "M1110=00 F=ZVC", 6},
    {"asr ,x", "X=1100 M1110=FF", "67 10", "F=NC", 6},
    {"asl ,x", "X=1100 M1110=81", "68 10", "M1110=02 F=VC", 6},
    {"rol ,x", "X=1100 F=C", "69 10", "M1110=01 F=-", 6},
    {"dec ,x", "X=1100 M1110=01", "6A 10", "M1110=00 F=Z", 6},
    {"inc ,x", "X=1100 M1110=80", "6C 10", "M1110=81 F=N", 6},
    {"tst ,x", "X=1100 F=NVC", "6D 10", "F=Z", 6},
    {"clr ,x", "X=1100 M1110=12", "6F 10", "M1110=00 F=Z", 6},
    {"index wraps", "X=FFF0 M0010=01", "6C 20", "M0010=02", 6},
    {"neg ext", "M2000=80", "70 20 00", "F=NVC", 6},
    {"com ext", "M2000=FF", "73 20 00", "M2000=00 F=ZC", 6},
    {"lsr ext", "M2000=80 F=N", "74 20 00", "M2000=40 F=-", 6},
    {"ror ext", "F=C", "76 20 00", "M2000=80 F=NV", 6},
    {"asr ext", "M2000=01", "77 20 00", "M2000=00 F=ZVC", 6},
    {"asl ext", "F=C", "78 20 00", "F=Z", 6},
    {"rol ext", "M2000=80", "79 20 00", "M2000=00 F=ZVC", 6},
    {"dec ext", "M2000=80", "7A 20 00", "M2000=7F F=V", 6},
    {"inc ext", "M2000=7F", "7C 20 00", "M2000=80 F=NV", 6},
    {"tst ext", "M2000=7F F=NZVC", "7D 20 00", "F=-", 6},
    {"clr ext", "M2000=80 F=N", "7F 20 00", "M2000=00 F=Z", 6},

    {"suba #", "A=00", "80 01", "A=FF F=NC", 2},
    {"suba # overflow", "A=80", "80 01", "A=7F F=V", 2},
    {"cmpa #", "A=80", "81 01", "F=V", 2},
    {"cmpa # equal", "A=42 F=NVC", "81 42", "F=Z", 2},
    {"sbca #", "A=00 F=C", "82 00", "A=FF F=NC", 2},
    {"sbca # keeps H", "A=10 F=H", "82 01", "A=0F F=H", 2},
    {"subd #", "D=0000", "83 00 01", "D=FFFF F=NC", 4},
    {"subd # overflow", "D=8000", "83 00 01", "D=7FFF F=V", 4},
    {"anda #", "A=F0 F=VC", "84 8F", "A=80 F=NC", 2},
    {"bita #", "A=0F", "85 F0", "F=Z", 2},
    {"ldaa #", "A=55 F=NVC", "86 00", "A=00 F=ZC", 2},
    {"eora #", "A=FF", "88 FF", "A=00 F=Z", 2},
    {"adca #", "A=0F F=C", "89 00", "A=10 F=H", 2},
    {"adca # all ones", "A=FF F=C", "89 FF", "A=FF F=HNC", 2},
    {"oraa #", "A=80", "8A 01", "A=81 F=N", 2},
    {"adda #", "A=80", "8B 80", "A=00 F=ZVC", 2},
    {"adda # clears", "A=01 F=HNZVC", "8B 01", "A=02 F=-", 2},
    {"cpx #", "X=1000", "8C 10 00", "F=Z", 4},
    {"cpx # borrow", "X=0000", "8C 00 01", "F=NC", 4},
    {"lds #", "", "8E 80 00", "S=8000 F=N", 3},

    {"suba dir", "A=10 M0010=20", "90 10", "A=F0 F=NC", 3},
    {"cmpa dir", "A=10 M0010=10", "91 10", "F=Z", 3},
    {"sbca dir", "A=10 M0010=0F F=C", "92 10", "A=00 F=Z", 3},
    {"subd dir", "D=1000 M0010=00,01", "93 10", "D=0FFF", 5},
    {"anda dir", "A=0F M0010=F0", "94 10", "A=00 F=Z", 3},
    {"bita dir", "A=8F M0010=F0", "95 10", "F=N", 3},
    {"ldaa dir", "M0010=80", "96 10", "A=80 F=N", 3},
    {"staa dir", "A=80 F=V", "97 10", "M0010=80 F=N", 3},
    {"eora dir", "A=0F M0010=F0", "98 10", "A=FF F=N", 3},
    {"adca dir", "A=7F F=C", "99 10", "A=80 F=HNV", 3},
    {"oraa dir", "", "9A 10", "F=Z", 3},
    {"adda dir", "A=0E M0010=02", "9B 10", "A=10 F=H", 3},
    {"cpx dir", "X=8000 M0010=00,01", "9C 10", "F=V", 5},
    {"lds dir", "S=1234 F=N", "9E 10", "S=0000 F=Z", 4},
    {"sts dir", "S=1234", "9F 10", "M0010=12,34", 4},

    {"suba ,x", "X=1100 A=05 M1110=03", "A0 10", "A=02", 4},
    {"cmpa ,x", "X=1100 A=00 M1110=01", "A1 10", "F=NC", 4},
    {"sbca ,x", "X=1100 A=80 F=C", "A2 10", "A=7F F=V", 4},
    {"subd ,x", "X=1100 D=0001 M1110=00,01", "A3 10", "D=0000 F=Z", 6},
    {"anda ,x", "X=1100 A=FF M1110=7F", "A4 10", "A=7F", 4},
    {"bita ,x", "X=1100 A=01 M1110=01 F=Z", "A5 10", "F=-", 4},
    {"ldaa ,x", "X=1100 M1110=7F F=Z", "A6 10", "A=7F F=-", 4},
    {"staa ,x", "X=1100 A=00 M1110=55", "A7 10", "M1110=00 F=Z", 4},
    {"eora ,x", "X=1100 A=AA M1110=55", "A8 10", "A=FF F=N", 4},
    {"adca ,x", "X=1100 F=C", "A9 10", "A=01 F=-", 4},
    {"oraa ,x", "X=1100 A=0F M1110=F0", "AA 10", "A=FF F=N", 4},
    {"adda ,x", "X=1100 A=FF M1110=02", "AB 10", "A=01 F=HC", 4},
    {"cpx ,x", "X=1100 M1110=11,00", "AC 10", "F=Z", 6},
    {"lds ,x", "X=1100 M1110=01,FF", "AE 10", "S=01FF", 5},
    {"sts ,x", "X=1100 S=8000", "AF 10", "M1110=80,00 F=N", 5},

    {"suba ext", "A=7F M2000=FF", "B0 20 00", "A=80 F=NVC", 4},
    {"cmpa ext", "A=FF M2000=7F", "B1 20 00", "F=N", 4},
    {"sbca ext", "M2000=FF F=C", "B2 20 00", "A=00 F=ZC", 4},
    {"subd ext", "D=0000 M2000=80,00", "B3 20 00", "D=8000 F=NVC", 6},
    {"anda ext", "A=AA M2000=55", "B4 20 00", "A=00 F=Z", 4},
    {"bita ext", "A=AA M2000=AA", "B5 20 00", "F=N", 4},
    {"ldaa ext", "M2000=01", "B6 20 00", "A=01", 4},
    {"staa ext", "A=7F F=NZ", "B7 20 00", "M2000=7F F=-", 4},
    {"eora ext", "A=01 M2000=01", "B8 20 00", "A=00 F=Z", 4},
    {"adca ext", "A=80 M2000=7F F=C", "B9 20 00", "A=00 F=HZC", 4},
    {"oraa ext", "", "BA 20 00", "F=Z", 4},
    {"adda ext", "A=40 M2000=40", "BB 20 00", "A=80 F=NV", 4},
    {"cpx ext", "X=0001 M2000=00,02", "BC 20 00", "F=NC", 6},
    {"lds ext", "M2000=12,34", "BE 20 00", "S=1234", 5},
    {"sts ext", "S=00FF", "BF 20 00", "M2000=00,FF", 5},

    {"subb #", "B=03", "C0 01", "B=02", 2},
    {"cmpb #", "B=01", "C1 02", "F=NC", 2},
    {"sbcb #", "B=03 F=C", "C2 01", "B=01 F=-", 2},
    {"addd #", "D=7FFF", "C3 00 01", "D=8000 F=NV", 4},
    {"addd # carry keeps H", "D=FFFF F=H", "C3 00 01", "D=0000 F=HZC", 4},
    {"andb #", "B=FF", "C4 00", "B=00 F=Z", 2},
    {"bitb #", "B=80", "C5 80", "F=N", 2},
    {"ldab #", "", "C6 FF", "B=FF F=N", 2},
    {"eorb #", "B=0F", "C8 F0", "B=FF F=N", 2},
    {"adcb #", "B=FE F=C", "C9 01", "B=00 F=HZC", 2},
    {"orab #", "", "CA 00", "F=Z", 2},
    {"addb #", "B=09", "CB 09", "B=12 F=H", 2},
    {"ldd #", "", "CC 80 00", "D=8000 F=N", 3},
    {"ldx #", "X=1234", "CE 00 00", "X=0000 F=Z", 3},

    {"subb dir", "M0010=80", "D0 10", "B=80 F=NVC", 3},
    {"cmpb dir", "B=7F M0010=80", "D1 10", "F=NVC", 3},
    {"sbcb dir", "F=C", "D2 10", "B=FF F=NC", 3},
    {"addd dir", "D=1234 M0010=11,11", "D3 10", "D=2345", 5},
    {"andb dir", "B=81 M0010=80", "D4 10", "B=80 F=N", 3},
    {"bitb dir", "B=01 M0010=02", "D5 10", "F=Z", 3},
    {"ldab dir", "B=11", "D6 10", "B=00 F=Z", 3},
    {"stab dir", "B=FF", "D7 10", "M0010=FF F=N", 3},
    {"eorb dir", "B=81 M0010=01", "D8 10", "B=80 F=N", 3},
    {"adcb dir", "B=01 M0010=01", "D9 10", "B=02", 3},
    {"orab dir", "B=01 M0010=02", "DA 10", "B=03", 3},
    {"addb dir", "B=FF M0010=FF", "DB 10", "B=FE F=HNC", 3},
    {"ldd dir", "D=1111", "DC 10", "D=0000 F=Z", 4},
    {"std dir", "D=8001", "DD 10", "M0010=80,01 F=N", 4},
    {"ldx dir", "M0010=C0,00", "DE 10", "X=C000 F=N", 4},
    {"stx dir", "X=0102", "DF 10", "M0010=01,02", 4},

    {"subb ,x", "X=1100 B=10 M1110=01", "E0 10", "B=0F", 4},
    {"cmpb ,x", "X=1100 B=10 M1110=10", "E1 10", "F=Z", 4},
    {"sbcb ,x", "X=1100 B=10 M1110=10 F=C", "E2 10", "B=FF F=NC", 4},
    {"addd ,x", "X=1100 D=8000 M1110=80,00", "E3 10", "D=0000 F=ZVC", 6},
    {"andb ,x", "X=1100 B=0F M1110=03", "E4 10", "B=03", 4},
    {"bitb ,x", "X=1100 M1110=FF", "E5 10", "F=Z", 4},
    {"ldab ,x", "X=1100 M1110=42", "E6 10", "B=42", 4},
    {"stab ,x", "X=1100 B=42", "E7 10", "M1110=42", 4},
    {"eorb ,x", "X=1100 B=F0 M1110=0F", "E8 10", "B=FF F=N", 4},
    {"adcb ,x", "X=1100 B=7F M1110=7F", "E9 10", "B=FE F=HNV", 4},
    {"orab ,x", "X=1100 B=80", "EA 10", "F=N", 4},
    {"addb ,x", "X=1100 B=01 M1110=FF", "EB 10", "B=00 F=HZC", 4},
    {"ldd ,x", "X=1100 M1110=12,34", "EC 10", "D=1234", 5},
    {"std ,x", "X=1100 M1110=FF,FF", "ED 10", "M1110=00,00 F=Z", 5},
    {"ldx ,x", "X=1100 M1110=55,AA", "EE 10", "X=55AA", 5},
    {"stx ,x", "X=1100", "EF 10", "M1110=11,00", 5},

    {"subb ext", "B=05 M2000=05", "F0 20 00", "B=00 F=Z", 4},
    {"cmpb ext", "B=05 M2000=06", "F1 20 00", "F=NC", 4},
    {"sbcb ext", "B=80 F=C", "F2 20 00", "B=7F F=V", 4},
    {"addd ext", "D=0001 M2000=00,FF", "F3 20 00", "D=0100", 6},
    {"andb ext", "B=F0 M2000=0F", "F4 20 00", "B=00 F=Z", 4},
    {"bitb ext", "B=F0 M2000=80", "F5 20 00", "F=N", 4},
    {"ldab ext", "M2000=80", "F6 20 00", "B=80 F=N", 4},
    {"stab ext", "B=01", "F7 20 00", "M2000=01", 4},
    {"eorb ext", "F=N", "F8 20 00", "F=Z", 4},
    {"adcb ext", "B=08 M2000=07 F=C", "F9 20 00", "B=10 F=H", 4},
    {"orab ext", "B=0F M2000=F0", "FA 20 00", "B=FF F=N", 4},
    {"addb ext", "B=80 M2000=FF", "FB 20 00", "B=7F F=VC", 4},
    {"ldd ext", "M2000=FF,FE", "FC 20 00", "D=FFFE F=N", 5},
    {"std ext", "D=1234", "FD 20 00", "M2000=12,34", 5},
    {"ldx ext", "M2000=00,01", "FE 20 00", "X=0001", 5},
    {"stx ext", "X=FFFF", "FF 20 00", "M2000=FF,FF F=N", 5},
};

// Prefix 18 selects the Y forms, 1A the cpd forms together with Y instructions indexed by X, and
// CD the D and X instructions indexed by Y. The 18 rows take one cycle more than their page 1
// counterparts. The prefix also lengthens the instruction, which moves branch targets and return
// addresses: brset ,y is five bytes, so offset F0 (-16) counts from $C005 and lands on $BFF5, and
// jsr ,y pushes $C003 where jsr ,x pushes $C002.
constexpr InstructionCase PAGES_2_TO_4[] = {
    {"iny", "Y=FFFF", "18 08", "Y=0000 F=Z", 4},
    {"dey", "Y=0002 F=Z", "18 09", "Y=0001 F=-", 4},
    {"bset ,y", "Y=1200", "18 1C 20 01", "M1220=01", 8},
    {"bclr ,y", "Y=1200 M1220=81", "18 1D 20 01", "M1220=80 F=N", 8},
    {"brset ,y", "Y=1200 M1220=03", "18 1E 20 03 F0", "P=BFF5", 8},
    {"brclr ,y", "Y=1200", "18 1F 20 03 10", "P=C015", 8},
    {"tsy", "S=01FF", "18 30", "Y=0200", 4},
    {"tys", "Y=0200", "18 35", "S=01FF", 4},
    {"puly", "S=01FD M01FE=AB,CD", "18 38", "Y=ABCD S=01FF", 6},
    {"aby", "Y=00FF B=01", "18 3A", "Y=0100", 4},
    {"pshy", "S=01FF Y=ABCD", "18 3C", "M01FE=AB,CD S=01FD", 5},
    {"neg ,y", "Y=1200 M1220=FF", "18 60 20", "M1220=01 F=C", 7},
    {"com ,y", "Y=1200 M1220=80", "18 63 20", "M1220=7F F=C", 7},
    {"lsr ,y", "Y=1200 M1220=02", "18 64 20", "M1220=01", 7},
    {"ror ,y", "Y=1200 M1220=02 F=C", "18 66 20", "M1220=81 F=NV", 7},
    {"asr ,y", "Y=1200 M1220=80", "18 67 20", "M1220=C0 F=NV", 7},
    {"asl ,y", "Y=1200 M1220=01", "18 68 20", "M1220=02", 7},
    {"rol ,y", "Y=1200 M1220=40", "18 69 20", "M1220=80 F=NV", 7},
    {"dec ,y", "Y=1200 M1220=02", "18 6A 20", "M1220=01", 7},
    {"inc ,y", "Y=1200 M1220=FF", "18 6C 20", "M1220=00 F=Z", 7},
    {"tst ,y", "Y=1200 M1220=01 F=Z", "18 6D 20", "F=-", 7},
    {"jmp ,y", "Y=1200", "18 6E 20", "P=1220", 4},
    {"clr ,y", "Y=1200 M1220=01", "18 6F 20", "M1220=00 F=Z", 7},
    {"cpy #", "Y=1000", "18 8C 10 00", "F=Z", 5},
    {"xgdy", "D=1234 Y=5678", "18 8F", "D=5678 Y=1234", 4},
    {"cpy dir", "M0010=00,01", "18 9C 10", "F=NC", 6},
    {"suba ,y", "Y=1200 A=03 M1220=01", "18 A0 20", "A=02", 5},
    {"cmpa ,y", "Y=1200 A=01 M1220=01", "18 A1 20", "F=Z", 5},
    {"sbca ,y", "Y=1200 A=01 F=C", "18 A2 20", "A=00 F=Z", 5},
    {"subd ,y", "Y=1200 D=0100 M1220=00,01", "18 A3 20", "D=00FF", 7},
    {"anda ,y", "Y=1200 A=FF M1220=80", "18 A4 20", "A=80 F=N", 5},
    {"bita ,y", "Y=1200 A=FF", "18 A5 20", "F=Z", 5},
    {"ldaa ,y", "Y=1200 M1220=99", "18 A6 20", "A=99 F=N", 5},
    {"staa ,y", "Y=1200 A=99", "18 A7 20", "M1220=99 F=N", 5},
    {"eora ,y", "Y=1200 A=99 M1220=99", "18 A8 20", "A=00 F=Z", 5},
    {"adca ,y", "Y=1200 A=01 M1220=01 F=C", "18 A9 20", "A=03 F=-", 5},
    {"oraa ,y", "Y=1200 A=01 M1220=80", "18 AA 20", "A=81 F=N", 5},
    {"adda ,y", "Y=1200 A=01 M1220=7F", "18 AB 20", "A=80 F=HNV", 5},
    {"cpy ,y", "Y=1200 M1220=12,00", "18 AC 20", "F=Z", 7},
    {"jsr ,y", "Y=1200 S=01FF", "18 AD 20", "M01FE=C0,03 S=01FD P=1220", 7},
    {"lds ,y", "Y=1200 M1220=00,FF", "18 AE 20", "S=00FF", 6},
    {"sts ,y", "Y=1200 S=0000 M1220=FF,FF", "18 AF 20", "M1220=00,00 F=Z", 6},
    {"cpy ext", "Y=8000 M2000=7F,FF", "18 BC 20 00", "F=V", 7},
    {"ldy #", "", "18 CE 80 00", "Y=8000 F=N", 4},
    {"ldy dir", "M0010=12,34", "18 DE 10", "Y=1234", 5},
    {"sty dir", "M0010=11,11", "18 DF 10", "M0010=00,00 F=Z", 5},
    {"subb ,y", "Y=1200 M1220=01", "18 E0 20", "B=FF F=NC", 5},
    {"cmpb ,y", "Y=1200 B=02 M1220=01 F=NZVC", "18 E1 20", "F=-", 5},
    {"sbcb ,y", "Y=1200 M1220=7F F=C", "18 E2 20", "B=80 F=NC", 5},
    {"addd ,y", "Y=1200 D=00FF M1220=00,01", "18 E3 20", "D=0100", 7},
    {"andb ,y", "Y=1200 B=F0 M1220=30", "18 E4 20", "B=30", 5},
    {"bitb ,y", "Y=1200 B=F0 M1220=80", "18 E5 20", "F=N", 5},
    {"ldab ,y", "Y=1200 B=01", "18 E6 20", "B=00 F=Z", 5},
    {"stab ,y", "Y=1200 B=7F", "18 E7 20", "M1220=7F", 5},
    {"eorb ,y", "Y=1200 B=80", "18 E8 20", "F=N", 5},
    {"adcb ,y", "Y=1200 B=80 M1220=80", "18 E9 20", "B=00 F=ZVC", 5},
    {"orab ,y", "Y=1200 M1220=01", "18 EA 20", "B=01", 5},
    {"addb ,y", "Y=1200 B=0F M1220=01", "18 EB 20", "B=10 F=H", 5},
    {"ldd ,y", "Y=1200 M1220=80,00", "18 EC 20", "D=8000 F=N", 6},
    {"std ,y", "Y=1200 D=ABCD", "18 ED 20", "M1220=AB,CD F=N", 6},
    {"ldy ,y", "Y=1200", "18 EE 20", "Y=0000 F=Z", 6},
    {"sty ,y", "Y=1200", "18 EF 20", "M1220=12,00", 6},
    {"ldy ext", "M2000=FF,FF", "18 FE 20 00", "Y=FFFF F=N", 6},
    {"sty ext", "Y=4321", "18 FF 20 00", "M2000=43,21", 6},

    {"cpd #", "D=1234", "1A 83 12 34", "F=Z", 5},
    {"cpd # borrow", "", "1A 83 00 01", "F=NC", 5},
    {"cpd dir", "D=8000 M0010=00,01", "1A 93 10", "F=V", 6},
    {"cpd ,x", "X=1100 D=0002 M1110=00,01 F=NZVC", "1A A3 10", "F=-", 7},
    {"cpy ,x", "X=1100 Y=0001 M1110=00,02", "1A AC 10", "F=NC", 7},
    {"cpd ext", "D=FFFF M2000=FF,FF", "1A B3 20 00", "F=Z", 7},
    {"ldy ,x", "X=1100 M1110=80,01", "1A EE 10", "Y=8001 F=N", 6},
    {"sty ,x", "X=1100 Y=0203", "1A EF 10", "M1110=02,03", 6},

    {"cpd ,y", "Y=1200 D=0001 M1220=00,02", "CD A3 20", "F=NC", 7},
    {"cpx ,y", "Y=1200 X=4000 M1220=40,00", "CD AC 20", "F=Z", 7},
    {"ldx ,y", "Y=1200 X=FFFF", "CD EE 20", "X=0000 F=Z", 6},
    {"stx ,y", "Y=1200 X=8765", "CD EF 20", "M1220=87,65 F=N", 6},
};

// Addresses and the stack wrap around at $FFFF, byte by byte.
constexpr InstructionCase WRAP_AROUND[] = {
    {"ldd straddling $FFFF", "MFFFF=12 M0000=34", "FC FF FF", "D=1234", 5},
    {"std straddling $FFFF", "D=8001", "FD FF FF", "MFFFF=80 M0000=01 F=N", 5},
    {"ldx ,x straddling $FFFF", "X=FFFF MFFFF=AB M0000=CD", "EE 00", "X=ABCD F=N", 5},
    {"ldaa ,y wraps", "Y=FFF0 M0010=7F", "18 A6 20", "A=7F", 5},
    {"brset ,x wraps", "X=FFFF M0001=80", "1E 02 80 10", "P=C014", 7},
    {"psha at $0000", "S=0000 A=42", "36", "M0000=42 S=FFFF", 3},
    {"pula from $FFFF", "S=FFFF M0000=42", "32", "A=42 S=0000", 4},
    {"pshx across $0000", "S=0000 X=1234", "3C", "M0000=34 MFFFF=12 S=FFFE", 4},
    {"pulx across $0000", "S=FFFE MFFFF=12 M0000=34", "38", "X=1234 S=0000", 5},
    {"tsx wraps", "S=FFFF", "30", "X=0000", 3},
    {"txs wraps", "X=0000", "35", "S=FFFF", 3},
    {"jsr pushes across $0000", "S=0000", "BD 12 34", "M0000=03 MFFFF=C0 S=FFFE P=1234", 6},
    {"swi frame across $0000", "S=0004 A=01 B=02 X=0304 Y=0506 MFFF6=D0,00", "3F",
     "MFFFC=00,02,01,03,04,05,06,C0,01 S=FFFB P=D000 F=I", 14},
    {"rti frame across $0000", "S=FFFB MFFFC=00,02,01,03,04,05,06,C0,01", "3B",
     "B=02 A=01 X=0304 Y=0506 P=C001 S=0004", 12},
};

// Runs one row by building two machines that are identical up to the step. One executes the
// instruction, while the other is edited by hand into the expected result, so comparing them in
// full also catches side effects the row never mentions. The order matters: starting state, code
// bytes, copy, expected changes, step, comparison.
void check_case(const InstructionCase& c) {
    // Many rows share one test, so this label is what ties a failure to its row. It stays active
    // until the function returns and is attached to each failure raised below, fatal or not.
    SCOPED_TRACE(std::string(c.name) + " [" + c.code + "]");
    // A new machine for each row keeps registers, memory and the cycle count of one case from
    // leaking into the next, so rows can be reordered or removed freely.
    auto cpu = simtest::make_cpu();
    // Must come before the row's own state: an S= item then overrides it, whereas the reverse
    // order would wipe out S=01FF in the stack cases. Rows without S= start from this value and
    // must also end with it, unless their result names S.
    cpu->sp = 0x0100;
    // A fatal assertion returns from this function only, so a row whose state is rejected is
    // reported and skipped while the loop in check_all carries on with the next one.
    ASSERT_TRUE(simtest::apply_state(*cpu, c.before)) << c.before;
    std::vector<std::uint8_t> code = simtest::parse_bytes(c.code);
    // The code goes in before the expected machine is copied, so both memories hold it. Placed
    // after the copy, the instruction bytes themselves would show up as memory differences.
    simtest::place(*cpu, simtest::CODE_ORIGIN, code);

    // The copy has to be taken before the step, while it still holds the starting state. Whatever
    // the row leaves out of its result then keeps its old value and is checked as unchanged.
    auto expected = std::make_unique<sim::Cpu>(*cpu);
    // Set before the row's result so that P= can override it. For 18 A6 20 the default is C000 + 3
    // = C003. An instruction that does not simply fall through needs P=: wai stacks the return
    // address $C001 but is expected to leave PC at $C000, where the default would be $C001.
    expected->pc = static_cast<std::uint16_t>(simtest::CODE_ORIGIN + code.size());
    ASSERT_TRUE(simtest::apply_state(*expected, c.after)) << c.after;

    // Exactly one step, so a taken branch or a software interrupt is checked on arrival, before
    // anything at the target runs.
    sim::Outcome outcome = sim::step(*cpu);
    // Only the illegal opcode outcome is ruled out, and any other value passes, so this line does
    // not tell stop, wai or swi apart from an ordinary instruction. As a non-fatal check it still
    // lets the register, cycle and memory differences below be reported.
    EXPECT_NE(outcome, sim::OUTCOME_ILLEGAL_OPCODE);
    // Comparing the descriptions as text makes a failure print both register sets side by side, so
    // related errors, such as a wrong result and its wrong flags, are seen together.
    EXPECT_EQ(simtest::describe_registers(*cpu), simtest::describe_registers(*expected));
    // Compared with the row and not with the expected machine, whose counter was copied before the
    // step and never advances. The count must therefore start at zero in a fresh machine. The cast
    // gives both sides the same unsigned type.
    EXPECT_EQ(cpu->cycles, static_cast<std::uint64_t>(c.cycles));
    // The whole address space is scanned, not just the bytes the row names, so a stray write
    // anywhere fails the case. The index is wider than 16 bits because a 16-bit one would wrap
    // from $FFFF to 0 instead of ending the loop.
    for (std::size_t address = 0; address < sim::MEMORY_SIZE; ++address) {
        if (cpu->memory[address] != expected->memory[address]) {
            // The int conversions make the bytes print as numbers, since a stream would write them
            // as characters. The hex setting stays in force for the rest of the message, so the
            // address and both values are hexadecimal.
            ADD_FAILURE() << "memory at " << std::hex << address << ": 0x" << int(cpu->memory[address])
                          << ", expected 0x" << int(expected->memory[address]);
            // One difference per case is enough, and an instruction that corrupts a large area
            // would otherwise flood the output. When a two-byte store is wrong in both bytes, only
            // the one at the lower address is shown.
            break;
        }
    }
}

// Taking the array by reference keeps its length N in the type, which the range-based loop needs.
// Passed as a pointer, the table would lose its size and the loop would not compile.
template <std::size_t N>
void check_all(const InstructionCase (&cases)[N]) {
    for (const InstructionCase& c : cases) check_case(c);
}

// Covers arithmetic at its limits. In fdiv third, 0001 is scaled by 65536 before dividing by 3,
// giving 5555 with remainder 1. In daa both digits, 9A + 66 = 100, which leaves 00 with Z and C
// set. In mul rounding carry, 10 * 08 = 0080, and C copies bit 7 of the low byte. The tap and rti
// rows check that the X bit (40) can be cleared but not set: loading FF leaves BF.
TEST(SimInstruction, Page1Inherent) { check_all(PAGE1_INHERENT); }
// Targets count from the end of the instruction, with the offset taken as signed. In brset dir
// taken, F0 & 30 = 30, so every mask bit is set and the four-byte instruction goes to C004 + 05 =
// C009. In brclr dir taken, 0F & F0 = 0 and the offset FC is -4, which leads back to C000. The
// signed branches test N against V: bge is taken with both set but not with N alone.
TEST(SimInstruction, Page1Branches) { check_all(PAGE1_BRANCHES); }
TEST(SimInstruction, Page1Memory) { check_all(PAGE1_MEMORY); }
TEST(SimInstruction, Pages2To4) { check_all(PAGES_2_TO_4); }
TEST(SimInstruction, WrapAround) { check_all(WRAP_AROUND); }

// The tables above must reach every opcode of the map.
TEST(SimInstruction, TablesCoverEveryOpcode) {
    // Pairs of page and opcode byte. Being a set, it absorbs the many rows that exercise the same
    // opcode with different operands.
    std::set<std::pair<int, int>> covered;
    // A generic lambda, because each table has its own array type. It reads only the code bytes
    // and executes nothing, so this test shows that a row exists, while the tests above show
    // whether it passes.
    auto note = [&](const auto& cases) {
        for (const InstructionCase& c : cases) {
            std::vector<std::uint8_t> code = simtest::parse_bytes(c.code);
            sim::Page page = sim::page_of_prefix(code[0]);
            // The opcode is the first byte on page 1 and the second byte behind a prefix: 86 00 is
            // recorded as 86 on page 1, and 1A 83 12 34 as 83 on the page that 1A selects. A
            // prefixed row therefore needs at least two bytes, or code[1] would read past the end.
            covered.insert({page, page == sim::PAGE_1 ? code[0] : code[1]});
        }
    };
    note(PAGE1_INHERENT);
    note(PAGE1_BRANCHES);
    note(PAGE1_MEMORY);
    // WRAP_AROUND is not recorded, since its opcodes all appear in the four tables here. A new
    // opcode tested only there would still be reported as uncovered.
    note(PAGES_2_TO_4);
    // The loop index is compared directly with the page values stored in the set, so the page
    // constants must match the row order of OPCODE_MAP.
    for (int page = 0; page < sim::PAGE_COUNT; ++page) {
        for (int op = 0; op < 256; ++op) {
            // The map decides what needs a row: an opcode added to it fails this test until one of
            // the recorded tables uses it. The check runs one way only. A row whose opcode the map
            // calls illegal goes unnoticed here and is left to the outcome check in check_case.
            sim::AddressMode mode = sim::OPCODE_MAP[page][op].mode;
            // A prefix byte is not an instruction by itself. The rows that use it are recorded
            // under the page it selects, so demanding it on page 1 would always fail.
            if (mode == sim::MODE_ILLEGAL || mode == sim::MODE_PREFIX) continue;
            // Non-fatal, so one run lists all the missing opcodes. Pages are stored from 0 but
            // printed from 1, and the page is written before the switch to hex, which then applies
            // to the opcode.
            EXPECT_TRUE(covered.count({page, op})) << "page " << page + 1 << " opcode " << std::hex << op;
        }
    }
}

}  // namespace
