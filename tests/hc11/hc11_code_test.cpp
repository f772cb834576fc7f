// X code, its improvement and its 68HC11 text: small units compiled whole,
// and functions built by hand from DAG nodes where a test needs a shape of
// its own.
#include <string>

#include "c/backend.h"
#include "c/dag.h"
#include "c/sym.h"
#include "c/types.h"
#include "hc11/gen.h"
#include "hc11/xcode.h"
#include "hc11_support.h"

namespace {

using Hc11Code = Hc11Test;

struct TextCase {
    const char* source;
    const char* assembly;  // the whole output
};

void check_texts(const TextCase* cases, int count, std::initializer_list<const char*> options = {}) {
    for (int i = 0; i < count; ++i) {
        Compiled c = compile_c(cases[i].source, options);
        EXPECT_EQ(c.status, 0) << cases[i].source << c.messages;
        EXPECT_EQ(c.assembly, cases[i].assembly) << cases[i].source;
    }
}

template <int N>
void check_texts(const TextCase (&cases)[N], std::initializer_list<const char*> options = {}) {
    check_texts(cases, N, options);
}

// The frame is set up and released by pushes and pulls up to 10 bytes and
// by arithmetic on the stack pointer beyond; without locals only the frame
// pointer is set, and without parameters either nothing at all.
TEST_F(Hc11Code, FrameEntryAndExit) {
    const TextCase cases[] = {
        {"void f(void) { }", "\tsect 0\n_f:\n\trts\nL1.unit:\n*@frame _f 0 calls\n"},
        {"int f(int a) { return a; }", "\tsect 0\n_f:\n;       a -> 2,x\n\ttsx\n\tldd 2,x\n\trts\nL1.unit:\n"
        "*@frame _f 0 calls\n"},
        {"void f(void) { int x; x = 5; }",
         "\tsect 0\n_f:\n;       x -> 0,x\n\tpshx\n\ttsx\n\tldd #5\n\tstd 0,x\n\tpulx\n\trts\nL1.unit:\n"
         "*@frame _f 2 calls\n"},
        {"void f(void) { int a, b; a = 1; b = 2; }",
         "\tsect 0\n_f:\n;       b -> 0,x\n;       a -> 2,x\n\tpshx\n\tpshx\n\ttsx\n\tldd #1\n\tstd 2,x\n"
         "\tldd #2\n\tstd 0,x\n\tpulx\n\tpulx\n\trts\nL1.unit:\n*@frame _f 4 calls\n"},
        {"void f(void) { int a[6]; a[0] = 1; }",
         "\tsect 0\n_f:\n;       a -> 0,x\n\ttsx\n\txgdx\n\tsubd #12\n\txgdx\n\ttxs\n\tldd #1\n\tstd 0,x\n"
         "\txgdx\n\taddd #12\n\txgdx\n\ttxs\n\trts\nL1.unit:\n*@frame _f 12 calls\n"},
    };
    check_texts(cases);
}

TEST_F(Hc11Code, OperationsAndCalls) {
    const TextCase cases[] = {
        // Memory operands have two spaces after the mnemonic.
        {"int x, y; void f(void) { y = x; }",
         "\tsect 0\n_f:\n\tldd  _x\n\tstd  _y\n\trts\nL1.unit:\n"
         "*@frame _f 0 calls\n\tsect 1\n_y:\n\tRMB 2\n_x:\n\tRMB 2\n\tsect 0\n"},
        {"int f(int a) { return a & 257; }",
         "\tsect 0\n_f:\n;       a -> 2,x\n\ttsx\n\tldd 2,x\n\tandb #1\n\tanda #1\n\trts\nL1.unit:\n"
         "*@frame _f 0 calls\n"},
        // A constant count shifts in line; a computed one calls the routine
        // with the value in D and the count in Y.
        {"unsigned f(unsigned a, unsigned b) { return (a >> 3) + (a >> b); }",
         "\tsect 0\n_f:\n;       b -> 6,x\n;       a -> 4,x\n\tpshx\n\ttsx\n\tldd 4,x\n\tstd 0,x\n"
         "\tlsrd\n\tlsrd\n\tlsrd\n\tpshb\n\tpsha\n\tldd 0,x\n\tldy 6,x\n\tjsr  __lsrd\n\ttsy\n\taddd 0,y\n"
         "\tpuly\n\tpulx\n\trts\nL1.unit:\n*@frame _f 4 calls __lsrd\n"},
        // Both operands computed: the divisor is on top.
        {"unsigned f(unsigned a, unsigned b) { return (a + 1) / (b + 1); }",
         "\tsect 0\n_f:\n;       b -> 4,x\n;       a -> 2,x\n\ttsx\n\tldd 2,x\n\taddd #1\n\tpshb\n\tpsha\n"
         "\tldd 4,x\n\taddd #1\n\tpulx\n\txgdx\n\tidiv\n\txgdx\n\ttsx\n\trts\nL1.unit:\n*@frame _f 2 calls\n"},
        {"void g(int, int); void f(void) { g(1, 2); }",
         "\tsect 0\n_f:\n\tpshx\n\tpshx\n\ttsx\n\tldd #1\n\tstd 0,x\n\tldd #2\n\tstd 2,x\n\tjsr  _g\n\ttsx\n"
         "\tpulx\n\tpulx\n\trts\nL1.unit:\n*@frame _f 4 calls _g\n"},
        // A call's value used at once stays in D; two calls' values wait in
        // temporaries.
        {"int g(void); int x; void f(void) { x = g(); }",
         "\tsect 0\n_f:\n\tjsr  _g\n\tstd  _x\n\trts\nL1.unit:\n"
         "*@frame _f 0 calls _g\n\tsect 1\n_x:\n\tRMB 2\n\tsect 0\n"},
        {"int g(void); int x; void f(void) { x = g() + g(); }",
         "\tsect 0\n_f:\n\tpshx\n\tpshx\n\ttsx\n\tjsr  _g\n\ttsx\n\tstd 2,x\n\tjsr  _g\n\ttsx\n\tstd 0,x\n"
         "\tldd 2,x\n\taddd 0,x\n\tstd  _x\n\tpulx\n\tpulx\n\trts\nL1.unit:\n"
         "*@frame _f 4 calls _g\n\tsect 1\n_x:\n\tRMB 2\n\tsect 0\n"},
        {"int g(int); void f(int x) { g(g(x)); }",
         "\tsect 0\n_f:\n;       x -> 4,x\n\tpshx\n\ttsx\n\tldd 4,x\n\tstd 0,x\n\tjsr  _g\n\ttsx\n\tstd 0,x\n"
         "\tjsr  _g\n\ttsx\n\tpulx\n\trts\nL1.unit:\n*@frame _f 2 calls _g\n"},
        // Code after a return is never reached and is left out.
        {"int x; int f(void) { return 1; x = 2; }",
         "\tsect 0\n_f:\n\tldd #1\n\trts\nL1.unit:\n*@frame _f 0 calls\n\tsect 1\n_x:\n\tRMB 2\n\tsect 0\n"},
        // Blocks fall through to the block that follows them: no branch there.
        {"int x; void f(void) { if (x) goto L; L: x = 1; }",
         "\tsect 0\n_f:\n\tldd  _x\n\tcpd #0\n\tbeq  L2.unit\nL2.unit:\nL4.unit:\n\tldd #1\n\tstd  _x\n\trts\n"
         "L1.unit:\n*@frame _f 0 calls\n\tsect 1\n_x:\n\tRMB 2\n\tsect 0\n"},
        // A char store takes only the low byte.
        {"void f(void) { char c; c = 5; }",
         "\tsect 0\n_f:\n;       c -> 0,x\n\tpshx\n\ttsx\n\tldab #5\n\tstab 0,x\n\tpulx\n\trts\nL1.unit:\n"
         "*@frame _f 2 calls\n"},
    };
    check_texts(cases);
}

// The improvements are off, but the values of calls still find their
// place: every valid unit compiles.
TEST_F(Hc11Code, WithoutImprovements) {
    const TextCase cases[] = {
        {"int g(void); int x; void f(void) { x = g(); }",
         "\tsect 0\n_f:\n\tjsr  _g\n\tstd  _x\n\trts\nL1.unit:\n"
         "*@frame _f 0 calls _g\n\tsect 1\n_x:\n\tRMB 2\n\tsect 0\n"},
        {"int g(int); void f(int x) { g(g(x)); }",
         "\tsect 0\n_f:\n;       x -> 4,x\n\tpshx\n\ttsx\n\tldd 4,x\n\tstd 0,x\n\tjsr  _g\n\ttsx\n\tstd 0,x\n"
         "\tjsr  _g\n\ttsx\n\tpulx\n\trts\nL1.unit:\n*@frame _f 2 calls _g\n"},
        {"void f(void) { char c; c = 5; }",
         "\tsect 0\n_f:\n;       c -> 0,x\n\tpshx\n\ttsx\n\tldd #5\n\tstab 0,x\n\tpulx\n\trts\nL1.unit:\n"
         "*@frame _f 2 calls\n"},
        {"void f(void) { int a, b; a = 1; b = a; }",
         "\tsect 0\n_f:\n;       b -> 0,x\n;       a -> 2,x\n\tpshx\n\tpshx\n\ttsx\n\tldd #1\n\tstd 2,x\n"
         "\tldd 2,x\n\tstd 0,x\n\tpulx\n\tpulx\n\trts\nL1.unit:\n*@frame _f 4 calls\n"},
    };
    check_texts(cases, {"-XO0"});
}

TEST_F(Hc11Code, PeepholeRules) {
    const TextCase cases[] = {
        // A store followed by a load of the same place keeps the value.
        {"void f(void) { int a, b; a = 1; b = a; }",
         "\tsect 0\n_f:\n;       b -> 0,x\n;       a -> 2,x\n\tpshx\n\tpshx\n\ttsx\n\tldd #1\n\tstd 2,x\n"
         "\tstd 0,x\n\tpulx\n\tpulx\n\trts\nL1.unit:\n*@frame _f 4 calls\n"},
        // Storing what was just loaded from the same place is dropped.
        {"int x; void f(void) { x = x; }", "\tsect 0\n_f:\n\tldd  _x\n\trts\nL1.unit:\n"
        "*@frame _f 0 calls\n\tsect 1\n_x:\n\tRMB 2\n\tsect 0\n"},
        // A pointer loaded only to address through goes straight to Y.
        {"int *p; int f(void) { return *p + 1; }",
         "\tsect 0\n_f:\n\tldy  _p\n\tldd 0,y\n\taddd #1\n\trts\nL1.unit:\n"
         "*@frame _f 0 calls\n\tsect 1\n_p:\n\tRMB 2\n\tsect 0\n"},
    };
    check_texts(cases);
}

// A branch that would land more than 127 bytes away becomes the opposite
// branch around a jump, through a local label of the run.
TEST_F(Hc11Code, LongBranches) {
    std::string body;
    for (int i = 0; i < 40; ++i) body += "x = " + std::to_string(i) + "; ";
    Compiled c = compile_c("int x; void f(void) { if (x) { " + body + "} }");
    EXPECT_EQ(c.status, 0);
    EXPECT_NE(c.assembly.find("\tldd  _x\n\tcpd #0\n\tbne X0.unit\n\tjmp  L2.unit\nX0.unit:\n\tldd #0\n"), std::string::npos)
        << c.assembly;
    // A short distance keeps the short form.
    c = compile_c("int x; void f(void) { if (x) { x = 1; } }");
    EXPECT_NE(c.assembly.find("\tbeq  L2.unit\n"), std::string::npos) << c.assembly;
    // In a loop the backward branch grows too, and so does the forward one
    // that a grown branch pushes out of reach.
    Ran r = run_c("int n, x; int main(void) { int i; for (i = 0; i < 3; i++) { " + body + "n += x; } return n; }");
    EXPECT_EQ(r.status, 39 * 3) << r.output;
}

// The translation's own labels are counted over the whole unit; past 32767
// their names stay positive, as the assembler takes them.
TEST_F(Hc11Code, LocalLabelsPastSixteenSignedBits) {
    std::string body;
    for (int i = 0; i < 32770; ++i) body += "x = c;\n";
    Compiled c = compile_c("char c; int x; void f(void) {\n" + body + "}");
    EXPECT_EQ(c.status, 0) << c.messages;
    EXPECT_NE(c.assembly.find("\nX32768.unit:"), std::string::npos);
    EXPECT_EQ(c.assembly.find("X-"), std::string::npos);
}

TEST_F(Hc11Code, DebugComments) {
    const TextCase cases[] = {
        {"int x; int f(int a) { if (a < 0) x = 1; return a; }",
         "\tsect 0\n; _f:\n;\tOP_PUSHFP\n;\tOP_VOID\n;\tOP_FP_ADDR 2\n;\tOP_FETCH\n;\tOP_LIT 0\n;\tOP_CMP\n"
         ";\tOP_GE_I L2.unit\n;\tOP_VOID\n;\tOP_VOID\n;\tOP_LIT 1\n;\tOP_ADDR _x\n;\tOP_ASGN\n;\tOP_VOID\n"
         ";\tOP_VOID\n; L2.unit:\n;\tOP_VOID\n;\tOP_VOID\n;\tOP_VOID\n;\tOP_FP_ADDR 2\n;\tOP_FETCH\n"
         ";\tOP_RTS\n; L1.unit:\n;\tOP_VOID\n;\tOP_VOID\n_f:\n;       a -> 2,x\n\ttsx\t\t; 0\n"
         "\tldd 2,x\t\t; 1\n\tcpd #0\t\t; 3\n\tbge  L2.unit\t\t; 7\n\tldd #1\t\t; 9\n\tstd  _x\t\t; c\n"
         "L2.unit:\n\tldd 2,x\t\t; f\n\trts\t\t; 11\nL1.unit:\n*@frame _f 0 calls\n\tsect 1\n_x:\n\tRMB 2\n\tsect 0\n"},
    };
    check_texts(cases, {"-Xdbg"});
}

// With -g each source line gets one label per run; under -dbg the offsets
// of lines that end in a label go on a comment line of their own, which
// the assembler reads.
TEST_F(Hc11Code, LineLabels) {
    Compiled c = compile_c("int f(void) { return 1; } int g(void) { return 2; }\nint h(void)\n{\nreturn 3; }\n", {"-g"});
    EXPECT_EQ(c.assembly,
              "\tsect 0\n_f:\nunit.1: \n\tldd #1\n\trts\nL1.unit:\n*@frame _f 0 calls\n_g:\n\tldd #2\n\trts\nL2.unit:\n"
              "*@frame _g 0 calls\n_h:\n"
              "unit.4: \n\tldd #3\n\trts\nL3.unit:\n*@frame _h 0 calls\n");
    Ran r = run_c("char c = -3; int main(void) {\nint i = c;\nreturn i + 3; }\n", {"-g", "-Xdbg"});
    EXPECT_EQ(r.status, 0) << r.output;
}

// Built by hand: a comparison that jumps when it holds, both operands
// computed, tests the other way round.
TEST_F(Hc11Code, ComparisonOfComputedOperands) {
    HandFunction f("f", type_system.int_type, {type_system.int_type, type_system.int_type});
    Symbol* l = f.label(5);
    Node* a = node(ADD_I, fetch(f.param(0)), lit(1));
    Node* b = node(ADD_I, fetch(f.param(1)), lit(1));
    f.statement({compare(LT_I, a, b, l)});
    f.label_here(l);
    f.statement({node(RETURN_I, lit(0))});
    EXPECT_EQ(f.emit(),
              "_f:\n;      p1 -> 4,x\n;      p0 -> 2,x\n\ttsx\n\tldd 2,x\n\taddd #1\n\tpshb\n\tpsha\n\tldd 4,x\n"
              "\taddd #1\n\ttsy\n\tcpd 0,y\n\tpuly\n\tbgt  L5.unit\nL5.unit:\n\tldd #0\n\trts\n*@frame _f 2 calls\n");
}

// A root with two uses (the old value of x++) waits in a frame temporary;
// each use loads it again.
TEST_F(Hc11Code, SharedRootInFrameTemporary) {
    HandFunction f("f", type_system.int_type);
    Symbol* x = f.local("x", type_system.int_type);
    Symbol* y = f.global("y", type_system.int_type);
    Node* old = fetch(x);
    f.statement({old, asgn(ASGN_I, addr(x), node(ADD_I, old, lit(1))), asgn(ASGN_I, addr(y), old)});
    EXPECT_EQ(f.emit(),
              "_f:\n;       x -> 2,x\n\tpshx\n\tpshx\n\ttsx\n\tldd 2,x\n\tstd 0,x\n\taddd #1\n"
              "\tstd 2,x\n\tldd 0,x\n\tstd  _y\n*@frame _f 4 calls\n");
}

// Inline assembly inside a function: operands by their assembly names,
// "%?" as the frame size, any other "%" dropped; the line keeps its length.
TEST_F(Hc11Code, InlineAssembly) {
    HandFunction f("f", type_system.int_type);
    Symbol* x = f.local("x", type_system.int_type);
    std::string long_name(150, 'n');
    Symbol* g = f.global(long_name.c_str(), type_system.int_type);
    f.asm_line(std::string("\tldd %") + '\0' + " ; 100%% at %?", {x});
    f.asm_line(std::string("\tstd %") + '\0', {g});
    // A byte below 10 after "%" that names no operand was the source's own.
    f.asm_line("\tnop %\x03", {});
    EXPECT_EQ(f.emit(), "_f:\n;       x -> 0,x\n\tpshx\n\ttsx\n\tldd 2-2,x ; 100% at 2\n\n\tstd _" + long_name +
                            "\n\n\tnop \x03\n\n*@frame _f 2 calls\n");
}

// Outside a function an asm line goes out where it stands.
TEST_F(Hc11Code, FileScopeInlineAssembly) {
    Compiled c = compile_c("int a = 1;\nasm(\"* here\");\nint b = 2;\nvoid f(void) { }\nasm(\"\\tnop\");\n");
    EXPECT_EQ(c.assembly, "\tsect 1\n_a:\n\tFDB 1\n* here\n_b:\n\tFDB 2\n\tsect 0\n_f:\n\trts\nL1.unit:\n*@frame _f 0 calls\n"
                          "\tnop\n");
}

// With --messages=file-line each asm line, function label, variable label
// and vector binding goes out between *@line comments that give the
// assembler its C line; a call in an asm line still counts on the frame
// line.
TEST_F(Hc11Code, MarkedLinesNameTheirSourceLine) {
    Compiled c = compile_c("asm(\"* top\");\nint v = 1;\nvoid f(void) {\n  asm(\"\\tjsr _g\");\n}\n"
                           "__interrupt(rti) void h(void) { }\n",
                           {"--messages=file-line"});
    EXPECT_EQ(c.assembly,
              "*@line 1 unit.c\n* top\n*@line\n\tsect 1\n*@line 2 unit.c\n_v:\n*@line\n\tFDB 1\n\tsect 0\n"
              "*@line 3 unit.c\n_f:\n*@line\n*@line 4 unit.c\n\tjsr _g\n*@line\n\n\trts\nL1.unit:\n"
              "*@frame _f 0 calls _g\n*@line 6 unit.c\n_h:\n*@line\n\trti\nL2.unit:\n*@frame _h 0 interrupt calls\n"
              "*@line 6 unit.c\n__vector_rti\tequ\t_h\n*@line\n");
}

// Switch tables are written before the function's code, one address per
// value from the first case to the last.
TEST_F(Hc11Code, SwitchTables) {
    Compiled c = compile_c("int f(int x) { switch (x) { case 1: return 10; case 2: return 20; case 3: return 30;"
                           " case 5: return 50; } return 0; }");
    EXPECT_EQ(c.assembly.find("\tsect 0\n"), 0u);
    std::size_t table = c.assembly.find("\tFDB L");
    std::size_t code = c.assembly.find("_f:\n");
    EXPECT_LT(table, code) << c.assembly;
    EXPECT_EQ(run_c("int f(int x) { switch (x) { case 1: return 10; case 2: return 20; case 3: return 30;"
                    " case 5: return 50; } return 0; }"
                    "int main(void) { return f(1) + f(2) + f(3) + f(4) + f(5) + f(6) + f(0); }")
                  .status,
              110);
}

// Floating operations call their run-time routines with both operands on
// the stack (the frame line counts the 8 bytes and names the routine); a
// negation flips the sign bit in place.
TEST_F(Hc11Code, FloatingPointThroughRoutines) {
    Compiled c = compile_c("double d; void f(void) { d = d + 1.0; }");
    EXPECT_EQ(c.status, 0) << c.messages;
    EXPECT_EQ(c.messages, "");
    EXPECT_NE(c.assembly.find("\tjsr  __addf\n"), std::string::npos) << c.assembly;
    EXPECT_NE(c.assembly.find("*@frame _f 8 calls __addf\n"), std::string::npos) << c.assembly;
    c = compile_c("float f; float g(void) { return -f; }");
    EXPECT_EQ(c.status, 0) << c.messages;
    EXPECT_EQ(c.messages, "");
    EXPECT_NE(c.assembly.find("\teora #128\n"), std::string::npos) << c.assembly;
    EXPECT_NE(c.assembly.find("*@frame _g 2 calls\n"), std::string::npos) << c.assembly;
}

// X code that the machine model cannot place ends the run with its
// translation error.
TEST_F(Hc11Code, TranslationErrors) {
    struct Case {
        std::initializer_list<int> ops;  // operand 1 where one is needed
        const char* report;
    };
    const Case cases[] = {
        {{OP_LIT, OP_NEG, OP_ADD}, "xlat11 -- error at 284"},
        {{OP_ARG}, "xlat11 -- error at 351"},
        {{OP_LIT, OP_CALLB}, "xlat11 -- error at 556"},
        {{OP_LIT, OP_LIT, OP_NEG, OP_CMP, OP_VOID}, "xlat11 -- error at 583"},
        {{OP_LIT, OP_LIT, OP_NEG, OP_RTS}, "xlat11 -- error at 721"},
        {{OP_LIT, OP_LIT, OP_NEG, OP_VOID}, "xlat11 -- error at 780"},
        {{OP_LIT, OP_CSE_MAKE}, "xlat11 -- error at 806"},
    };
    for (const Case& c : cases) {
        hc11_reset();
        Stopped stopped = stop_of([&] {
            x_begin_function("_f", false);
            for (int op : c.ops) x_emit_number(op, 1);
            assembly_of([] { translate_function(); });
        });
        EXPECT_EQ(stopped.status, 1);
        EXPECT_NE(stopped.messages.find(std::string("compiler error in ") + c.report + "\n"), std::string::npos)
            << stopped.messages;
    }
}

// Very large functions: correct code, and the branch lengths settle in
// about linear time.
TEST_F(Hc11Code, VeryLargeFunction) {
    std::string body;
    for (int i = 0; i < 10000; ++i) body += "x = x + " + std::to_string(i % 7) + ";\n";
    Compiled c = compile_c("int x; void f(void) { while (x) {\n" + body + "} }");
    EXPECT_EQ(c.status, 0) << c.messages;
    EXPECT_NE(c.assembly.find("\tjmp  L"), std::string::npos);
    std::string big_frame = "int f(void) { char a[1000]; int i; for (i = 0; i < 1000; i++) a[i] = i; return a[999] + a[0]; }"
                            " int main(void) { return f(); }";
    // a[999] is (char)999, -25: the status is its low byte.
    EXPECT_EQ(run_c(big_frame).status, 231);
}

}  // namespace
