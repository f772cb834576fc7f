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

TEST_F(Hc11Improve, ValuesAlreadyInD) {
    const ImproveCase cases[] = {
        // The loop variable at its test, stored on both paths into it; a
        // constant loaded again.
        {"int f(int k) { int i, n = 0; for (i = 0; i < k; i++) n += i; return n; }",
         "\tstd 2,x\nL5.unit:\n\tcpd 6,x\n", "L5.unit:\n\tldd 2,x\n"},
        {"int f(int k) { int i, n = 0; for (i = 0; i < k; i++) n += i; return n; }", "\tldd #0\n\tstd 0,x\n\tstd 2,x\n",
         "\tstd 0,x\n\tldd #0\n"},
        // A pointer in Y stays there: no address of the frame is taken, so
        // the store through it cannot change the pointer.
        {"int f(int *p) { *p = 1; return *p + 1; }", "\tstd 0,y\n\tldd 0,y\n", "\tstd 0,y\n\tldy 2,x\n"},
        // The byte copied keeps its temporary no longer: nothing reads it;
        // nor does the old value of `to`, which steps in Y after the store.
        {"void f(char *to, const char *from) { while ((*to++ = *from++) != 0) continue; }",
         "\tldab 0,y\n\tldy 8,x\n\tstab 0,y\n\tiny\n\tsty 8,x\n\ttstb\n\tbne  L3.unit\n", "\tldab 0,y\n\tstd 0,x\n"},
    };
    check_improved(cases);
    // A volatile local is read at every use.
    Compiled c = compile_c("int f(int k) { volatile int i; int n = 0; for (i = 0; i < k; i++) n += i; return n; }", {"-XO2"});
    EXPECT_NE(c.assembly.find("L5.unit:\n\tldd 2,x\n"), std::string::npos) << c.assembly;
}

// Every kind of value the flags of its last instruction describe, against
// each kind of test (tests/programs/reuse.c runs them all).
TEST_F(Hc11Improve, ComparesWithZero) {
    const ImproveCase cases[] = {
        {"int x; int f(int a) { if (a == 0) x = 1; return 0; }", "\tldd 2,x\n\tbne  L2.unit\n", "\tcpd #0\n"},
        {"int x; int f(int a) { if (a + 1 == 0) x = 1; return 0; }", "\taddd #1\n\tbne  L2.unit\n", "\tcpd #0\n"},
        // A sign extension's flags are those of the byte it extends.
        {"int x; int f(signed char *p) { if (*p < 0) x = 1; return 0; }", "\tldab 0,y\n\tbge  L2.unit\n",
         "\tcpd #0\n"},
        // A zero extension is never negative: "greater than 0" is "not 0".
        {"int x; int f(unsigned char *p) { if (*p > 0) x = 1; return 0; }", "\tldab 0,y\n\tbeq  L2.unit\n",
         "\tcpd #0\n"},
        {"int x; int f(unsigned char *p) { if (*p & 2) x = 1; return 0; }", "\tandb #2\n\tbeq  L2.unit\n",
         "\tcpd #0\n"},
    };
    check_improved(cases);
    // An extension to int undone by the one to unsigned char.
    const ImproveCase extensions[] = {
        {"int f(char *a) { return (unsigned char)*a; }", "\tldab 0,y\n\tclra\n\trts\n", "\tcoma\n"},
    };
    check_improved(extensions);
    // After an addition V tells of overflow, not of the sign: the compare stays.
    Compiled c = compile_c("int x; int f(int a) { if (a + 1 < 0) x = 1; return 0; }", {"-XO2"});
    EXPECT_NE(c.assembly.find("\taddd #1\n\tcpd #0\n"), std::string::npos) << c.assembly;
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
