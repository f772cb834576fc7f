// The large 68HC11 program the assembler benchmarks time.
// Scale 1 gives 200 000 lines with 50 000 labels in sorted order,
// instructions of every class, forward references and data directives.
// The "gnu" form is the same program in the syntax of the GNU 68HC11
// assembler, for comparison.
#pragma once

#include <cstdio>
#include <string>

namespace asm_bench {

inline constexpr int UNITS_PER_SCALE = 50000;  // four lines each
inline constexpr int UNITS_PER_BLOCK = 2000;   // keeps every block inside 64K

struct Dialect {
    bool gnu;
};

inline std::string label(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "L%06d", i);
    return name;
}

// One instruction of a rotating set that covers every class and mode. `i`
// is the unit number; its label is defined on the unit's first line.
inline std::string instruction(int i, int variant, const Dialect& d) {
    std::string here = label(i);
    std::string next = label(i + 1);  // a forward reference
    switch (variant % 24) {
        case 0: return "\tjsr " + next;
        case 1: return "\tbne " + here;
        case 2: return "\tldd #0x1234";
        case 3: return "\tstd 0x40";
        case 4: return "\tldy 3,x";
        case 5: return "\tcpd 0,y";
        case 6: return d.gnu ? "\tbset *0x20 #0x01" : "\tbset 0x20 0x01";
        case 7: return (d.gnu ? "\tbrclr 4,x #0x01 " : "\tbrclr 4,x 0x01 ") + here;
        case 8: return "\tclr 0x1000";
        case 9: return "\tinx";
        case 10: return "\txgdy";
        case 11: return "\tldaa " + next;
        case 12: return "\taddd 2,x";
        case 13: return "\tstx 1,y";
        case 14: return "\tjmp " + here;
        case 15: return "\tldab #12";
        case 16: return "\tsubd 0x1234";
        case 17: return "\tinc 3,x";
        case 18: return "\tbra " + here;
        case 19: return "\tpshy";
        case 20: return "\tldx #" + next;
        case 21: return "\tsty 0x30";
        case 22: return "\tcmpa #0x41";
        default: return "\trts";
    }
}

inline std::string data(int i, const Dialect& d) {
    switch (i % 5) {
        case 0: return d.gnu ? "\t.byte 1,2,3" : "\tfcb 1,2,3";
        case 1: return (d.gnu ? "\t.word " : "\tfdb ") + label(i) + ",0xabcd";
        case 2: return d.gnu ? "\t.ascii \"text\"" : "\tfcc /text/";
        case 3: return d.gnu ? "\t.skip 2" : "\trmb 2";
        default: return d.gnu ? "\t.space 2" : "\tzmb 2";
    }
}


inline std::string generate_program(int scale, const Dialect& dialect) {
    std::string text;
    int units = scale * UNITS_PER_SCALE;
    for (int i = 1; i <= units; ++i) {
        // A new block starts at a fixed address, so no location counter wraps.
        if (i % UNITS_PER_BLOCK == 0 && !dialect.gnu) text += "\torg 0x1000\n";
        text += label(i) + ":\tldaa 5,x\n";
        text += instruction(i, i, dialect) + "\n";
        text += data(i, dialect) + "\n";
        text += instruction(i, i * 7 + 3, dialect) + "\n";
    }
    text += label(units + 1) + ":\trts\n";
    return text;
}

}  // namespace asm_bench
