// The improving level (-O2, -Os): what each pass leaves out of the default
// code, and that the code still runs right where a pass meets its limits.
#include <string>

#include "hc11_support.h"

namespace {

using Hc11Improve = Hc11Test;

struct ImproveCase {
    const char* source;
    const char* kept;     // a fragment the improved code holds
    const char* dropped;  // a fragment of the default code that is gone
};

// Each case at both improving levels: the improved code holds `kept` and
// not `dropped`, and the default level still writes `dropped`.
void check_improved(const ImproveCase* cases, int count) {
    for (int i = 0; i < count; ++i) {
        const ImproveCase& c = cases[i];
        Compiled plain = compile_c(c.source);
        EXPECT_NE(plain.assembly.find(c.dropped), std::string::npos) << c.source << plain.assembly;
        for (const char* level : {"-XO2", "-XOs"}) {
            Compiled improved = compile_c(c.source, {level});
            EXPECT_EQ(improved.status, 0) << c.source << improved.messages;
            EXPECT_NE(improved.assembly.find(c.kept), std::string::npos) << level << " " << c.source << improved.assembly;
            EXPECT_EQ(improved.assembly.find(c.dropped), std::string::npos) << level << " " << c.source << improved.assembly;
        }
    }
}

template <int N>
void check_improved(const ImproveCase (&cases)[N]) {
    check_improved(cases, N);
}

TEST_F(Hc11Improve, Jumps) {
    const ImproveCase cases[] = {
        // A jump that reaches is a bra.
        {"int x; void f(void) { while (x) x--; }", "\tbra  L3.unit\n", "\tjmp  L3.unit\n"},
        // A conditional branch over a jump is the opposite branch.
        {"int x; void f(void) { while (x < 100) { if (x == 7) break; x++; } }", "\tcpd #7\n\tbeq  L4.unit\n",
         "\tbne  L5.unit\n\tjmp  L4.unit\n"},
        {"unsigned x; void f(void) { for (;;) { if (x > 9) break; x++; } }", "\tcpd #9\n\tbhi  L4.unit\n",
         "\tbls  L6.unit\n\tjmp  L4.unit\n"},
    };
    check_improved(cases);
}

// Jumps and branches on both sides of the reach of a short branch, forward
// (the loop's entry to its test) and backward (the test to the body): loop
// bodies of every size from 110 to 145 bytes, built from 6-byte word
// stores and 5-byte byte stores. The assembler rejects a branch that does
// not reach, and main counts every body that ran.
TEST_F(Hc11Improve, JumpsAtTheReachOfABranch) {
    std::string program = "int w; char c; int runs;\n";
    std::string calls;
    int functions = 0;
    for (int size = 110; size <= 145; ++size) {
        int chars = 0;
        while ((size - 5 * chars) % 6 != 0) ++chars;
        int words = (size - 5 * chars) / 6;
        std::string body;
        for (int i = 0; i < words; ++i) body += "w = " + std::to_string(i) + "; ";
        for (int i = 0; i < chars; ++i) body += "c = " + std::to_string(i) + "; ";
        std::string name = "f" + std::to_string(size);
        program += "void " + name + "(void) { while (runs < " + std::to_string(2 * (functions + 1)) + ") { " + body +
                   "runs++; } }\n";
        calls += name + "(); ";
        ++functions;
    }
    program += "int main(void) { " + calls + "return runs != " + std::to_string(2 * functions) + "; }\n";
    for (const char* level : {"-XO2", "-XOs"}) {
        Ran r = run_c(program, {level});
        EXPECT_EQ(r.status, 0) << level << r.output;
    }
}

}  // namespace
