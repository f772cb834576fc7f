// The statement parser: the code list each control structure makes, jump
// threading, switch dispatch, returns, reference weights, and deep or long
// input. The diagnostics are checked on whole units (units/stmterrors.i,
// units/switcherrors.i, files/stmtansi.i).
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "c/dag.h"
#include "c/dagprint.h"
#include "c/decl.h"
#include "c/diagnostics.h"
#include "c/initializers.h"
#include "c/input.h"
#include "c/lex.h"
#include "c/main.h"
#include "c/stmt.h"
#include "c/strings.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/types.h"
#include "com_support.h"

namespace {

// Declarations every case may use; the function under test is on line 2.
constexpr char PRELUDE[] = "void g(void); int g2(int);\n";

struct ListCase {
    const char* function;
    const char* list;          // its code list, source points left out
    const char* messages = "";
};

struct Compiled {
    std::string list;  // code list of the unit's last function
    std::string messages;
};

std::string without_points(const std::string& list) {
    std::string kept;
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find('\n', start);
        end = end == std::string::npos ? list.size() : end + 1;
        if (list.compare(start, 6, "point ") != 0) kept.append(list, start, end - start);
        start = end;
    }
    return kept;
}

int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

class ComStmt : public ComTest {
public:
    void SetUp() override {
        ComTest::SetUp();  // a fresh compiler: each case is a unit of its own
        // The function arena is kept, so that the last function's code
        // list can still be read after its definition.
        options.xref_level = 1;
    }
    void TearDown() override { com_reset(); }

    Compiled compile(const std::string& unit) {
        Compiled c;
        com_load(unit);
        c.messages = stderr_of([&] {
            lex.current_token = read_token();
            parse_program();
        });
        c.list = code_list_text(&code_head);
        return c;
    }

    // Compiled on a thread whose stack holds the nesting bound with room to
    // spare, but not 10 000 levels of unbounded recursion.
    Compiled compile_on_bounded_stack(const std::string& unit) {
        constexpr std::size_t STACK = 1024 * 1024;
        struct Job {
            ComStmt* test;
            const std::string& unit;
            Compiled result;
        } job{this, unit, {}};
        run_with_stack(
            STACK, [](void* p) {
                auto* j = static_cast<Job*>(p);
                j->result = j->test->compile(j->unit);
            },
            &job);
        return job.result;
    }

    template <int N>
    void check(const ListCase (&cases)[N], int debug = 0) {
        for (const ListCase& c : cases) {
            SCOPED_TRACE(c.function);
            TearDown();
            SetUp();
            options.debug_level = static_cast<std::int16_t>(debug);
            Compiled result = compile(std::string(PRELUDE) + c.function + "\n");
            EXPECT_EQ(without_points(result.list), c.list);
            EXPECT_EQ(result.messages, c.messages);
        }
    }

    // The first block of the code list: the function body.
    const Code* body_block() {
        for (const Code* e = code_head.next; e != nullptr; e = e->next)
            if (e->kind == CODE_BLOCK_BEGIN) return e;
        return nullptr;
    }
    const Code* first_switch_table() {
        for (const Code* e = code_head.next; e != nullptr; e = e->next)
            if (e->kind == CODE_SWITCH) return e;
        return nullptr;
    }
};

// ---- control structures ----

constexpr ListCase CONTROL[] = {
    {"void f(int x) { if (x) x = 1; }",
     "block 0 level 5\n"
     "gen\n  EQ_I L2(FETCH_I(PARAM_ADDR_P x), LIT_I 0)\n"
     "gen\n  ASGN_I(PARAM_ADDR_P x, LIT_I 1)\n"
     "label L2\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
    {"void f(int x) { if (x) x = 1; else x = 2; }",
     "block 0 level 5\n"
     "gen\n  EQ_I L2(FETCH_I(PARAM_ADDR_P x), LIT_I 0)\n"
     "gen\n  ASGN_I(PARAM_ADDR_P x, LIT_I 1)\n"
     "jump L3\n"
     "label L2\n"
     "gen\n  ASGN_I(PARAM_ADDR_P x, LIT_I 2)\n"
     "label L3\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
    // A then part that ends in a jump needs no jump past the else part,
    // and the exit label, never referred to, is not placed. The assignment
    // and the return share one forest.
    {"int f(int x) { if (x) return 1; else x = 2; return x; }",
     "block 0 level 5\n"
     "gen\n  EQ_I L2(FETCH_I(PARAM_ADDR_P x), LIT_I 0)\n"
     "gen\n  RETURN_I(LIT_I 1)\n"
     "jump L1\n"
     "label L2\n"
     "gen\n  ASGN_I(#1=PARAM_ADDR_P x, LIT_I 2)\n  RETURN_I(FETCH_I(#1))\n"
     "end block\n"
     "label L1\n"},
    // The test goes to the bottom and jumps back while it holds.
    {"void f(int x) { while (x) x--; }",
     "block 0 level 5\n"
     "jump L3\n"
     "label L2\n"
     "gen\n  ASGN_I(#1=PARAM_ADDR_P x, SUB_I(FETCH_I(#1), LIT_I 1))\n"
     "label L3\n"
     "gen\n  NE_I L2(FETCH_I(PARAM_ADDR_P x), LIT_I 0)\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
    // A constant test stays at the top and compares nothing; with no break
    // there is no exit label, and nothing to return after the loop.
    {"void f(int x) { while (1) x--; }",
     "block 0 level 5\n"
     "label L2\n"
     "label L3\n"
     "gen\n  ASGN_I(#1=PARAM_ADDR_P x, SUB_I(FETCH_I(#1), LIT_I 1))\n"
     "jump L2\n"
     "end block\n"
     "label L1\n"},
    {"void f(int x) { while (1) { if (x) break; x--; } }",
     "block 0 level 5\n"
     "label L2\n"
     "label L3\n"
     "block 1 level 6\n"
     "gen\n  EQ_I L5(FETCH_I(PARAM_ADDR_P x), LIT_I 0)\n"
     "jump L4\n"
     "label L5\n"
     "gen\n  ASGN_I(#1=PARAM_ADDR_P x, SUB_I(FETCH_I(#1), LIT_I 1))\n"
     "end block\n"
     "jump L2\n"
     "label L4\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
    {"void f(int x) { do { if (x) continue; x--; } while (x); }",
     "block 0 level 5\n"
     "label L2\n"
     "block 1 level 6\n"
     "gen\n  EQ_I L5(FETCH_I(PARAM_ADDR_P x), LIT_I 0)\n"
     "jump L3\n"
     "label L5\n"
     "gen\n  ASGN_I(#1=PARAM_ADDR_P x, SUB_I(FETCH_I(#1), LIT_I 1))\n"
     "end block\n"
     "label L3\n"
     "gen\n  NE_I L2(FETCH_I(PARAM_ADDR_P x), LIT_I 0)\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
    // 0 < 10 folds to true: the body is entered without a test.
    {"void f(void) { int i; for (i = 0; i < 10; i++) g(); }",
     "block 0 level 5 locals i\n"
     "gen\n  ASGN_I(LOCAL_ADDR_P i, LIT_I 0)\n"
     "label L2\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "label L3\n"
     "gen\n  ASGN_I(#1=LOCAL_ADDR_P i, ADD_I(FETCH_I(#1), LIT_I 1))\n"
     "gen\n  LT_I L2(FETCH_I(LOCAL_ADDR_P i), LIT_I 10)\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
    // 10 < 0 folds to false: the jump to the test stays.
    {"void f(void) { int i; for (i = 10; i < 0; i++) g(); }",
     "block 0 level 5 locals i\n"
     "gen\n  ASGN_I(LOCAL_ADDR_P i, LIT_I 10)\n"
     "jump L5\n"
     "label L2\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "label L3\n"
     "gen\n  ASGN_I(#1=LOCAL_ADDR_P i, ADD_I(FETCH_I(#1), LIT_I 1))\n"
     "label L5\n"
     "gen\n  LT_I L2(FETCH_I(LOCAL_ADDR_P i), LIT_I 0)\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
    // An unsigned test folds as unsigned: 40000 < 1 is false, so the test
    // is made before the body runs.
    {"void f(void) { unsigned u; for (u = 40000; u < 1; u++) g(); }",
     "block 0 level 5 locals u\n"
     "gen\n  ASGN_I(LOCAL_ADDR_P u, LIT_U 0x9c40)\n"
     "jump L5\n"
     "label L2\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "label L3\n"
     "gen\n  ASGN_I(#1=LOCAL_ADDR_P u, ADD_U(FETCH_I(#1), LIT_U 1))\n"
     "label L5\n"
     "gen\n  LT_U L2(FETCH_I(LOCAL_ADDR_P u), LIT_U 1)\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
    // for (;;) ends with a jump to the top; the continue label, right
    // before it, stands for the top.
    {"void f(int x) { for (;;) { if (x) continue; g(); } }",
     "block 0 level 5\n"
     "label L2\n"
     "block 1 level 6\n"
     "gen\n  EQ_I L6(FETCH_I(PARAM_ADDR_P x), LIT_I 0)\n"
     "jump L3=L2\n"
     "label L6\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "end block\n"
     "jump L2\n"
     "end block\n"
     "label L1\n"},
    // In a switch inside a loop, break leaves the switch and continue goes
    // to the loop's test. The jump to the switch's exit, followed only by
    // labels, is dropped when the exit is placed.
    {"void f(int x) { while (x) { switch (x) { case 1: break; case 2: continue; } x--; } }",
     "block 0 level 5\n"
     "jump L3\n"
     "label L2\n"
     "block 1 level 6\n"
     "gen\n  EQ_I L7=L6(#1=FETCH_I(PARAM_ADDR_P x), LIT_I 1)\n  EQ_I L8=L3(#1, LIT_I 2)\n"
     "jump L5\n"
     "block 2 level 7\n"
     "end block\n"
     "label L5\n"
     "label L6\n"
     "gen\n  ASGN_I(#2=PARAM_ADDR_P x, SUB_I(FETCH_I(#2), LIT_I 1))\n"
     "end block\n"
     "label L3\n"
     "gen\n  NE_I L2(FETCH_I(PARAM_ADDR_P x), LIT_I 0)\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
};

TEST_F(ComStmt, ControlStructures) { check(CONTROL); }

// With -g2 every test stays at the top, in source order, and expression
// statements do not share forests.
constexpr ListCase FOR_DEBUGGING[] = {
    {"void f(int x) { while (x) x--; }",
     "block 0 level 5\n"
     "label L2\n"
     "label L3\n"
     "gen\n  EQ_I L4(FETCH_I(PARAM_ADDR_P x), LIT_I 0)\n"
     "gen\n  ASGN_I(#1=PARAM_ADDR_P x, SUB_I(FETCH_I(#1), LIT_I 1))\n"
     "jump L2\n"
     "label L4\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
    {"void f(void) { int i; for (i = 0; i < 10; i++) g(); }",
     "block 0 level 5 locals i\n"
     "gen\n  ASGN_I(LOCAL_ADDR_P i, LIT_I 0)\n"
     "label L2\n"
     "gen\n  GE_I L4(FETCH_I(LOCAL_ADDR_P i), LIT_I 10)\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "label L3\n"
     "gen\n  ASGN_I(#1=LOCAL_ADDR_P i, ADD_I(FETCH_I(#1), LIT_I 1))\n"
     "jump L2\n"
     "label L4\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
    {"int y, z; void f(int x) { x = y + z; x = y + z; }",
     "block 0 level 5\n"
     "gen\n  ASGN_I(PARAM_ADDR_P x, ADD_I(FETCH_I(ADDR_P y), FETCH_I(ADDR_P z)))\n"
     "gen\n  ASGN_I(PARAM_ADDR_P x, ADD_I(FETCH_I(ADDR_P y), FETCH_I(ADDR_P z)))\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
};

TEST_F(ComStmt, TestsStayAtTheTopForDebugging) { check(FOR_DEBUGGING, 2); }

// Short expression statements in a row share one forest, and so their
// common subexpressions.
TEST_F(ComStmt, ExpressionStatementsShareAForest) {
    constexpr ListCase shared[] = {
        {"int y, z; void f(int x) { x = y + z; x = y + z; }",
         "block 0 level 5\n"
         "gen\n  ASGN_I(#1=PARAM_ADDR_P x, #2=ADD_I(FETCH_I(ADDR_P y), FETCH_I(ADDR_P z)))\n  ASGN_I(#1, #2)\n"
         "end block\n"
         "gen\n  RETURN_V\n"
         "label L1\n"},
    };
    check(shared);
}

// The source point of a test at the bottom of its loop is the test's own,
// made after the body's.
TEST_F(ComStmt, LoopTestKeepsItsSourcePoint) {
    Compiled c = compile(std::string(PRELUDE) + "void f(int x) {\n  while (x)\n    x--;\n}\n");
    EXPECT_EQ(c.list,
              "point 2:14\n"
              "block 0 level 5\n"
              "jump L3\n"
              "label L2\n"
              "point 4:4\n"
              "gen\n  ASGN_I(#1=PARAM_ADDR_P x, SUB_I(FETCH_I(#1), LIT_I 1))\n"
              "label L3\n"
              "point 3:9\n"
              "gen\n  NE_I L2(FETCH_I(PARAM_ADDR_P x), LIT_I 0)\n"
              "end block\n"
              "gen\n  RETURN_V\n"
              "point 5:0\n"
              "label L1\n");
}

// ---- jumps and labels ----

constexpr ListCase JUMPS[] = {
    // A label followed by a jump stands for the jump's target; a jump to
    // the label that follows it is dropped.
    {"void f(int x) { a: goto b; b: x = 2; }",
     "block 0 level 5\n"
     "label L3\n"
     "gen\n  ASGN_I(PARAM_ADDR_P x, LIT_I 2)\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
    {"void f(int x) { if (x) goto a; x = 2; a: goto b; b: x = 3; }",
     "block 0 level 5\n"
     "gen\n  EQ_I L2(FETCH_I(PARAM_ADDR_P x), LIT_I 0)\n"
     "jump L4=L5\n"
     "label L2\n"
     "gen\n  ASGN_I(PARAM_ADDR_P x, LIT_I 2)\n"
     "label L5\n"
     "gen\n  ASGN_I(PARAM_ADDR_P x, LIT_I 3)\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
    // Every label of a run that ends in a jump is threaded.
    {"void f(void) { a: b: c: goto a; }",
     "block 0 level 5\n"
     "label L2\n"
     "jump L2\n"
     "end block\n"
     "label L1\n"},
    // Two labels that would stand for each other: one of them is kept, so
    // the loop still has a target.
    {"void f(void) { a: goto b; b: goto a; }",
     "block 0 level 5\n"
     "label L3\n"
     "jump L2=L3\n"
     "end block\n"
     "label L1\n"},
    // A jump right after a jump is not appended (and draws no warning).
    {"void f(int x) { while (x) { if (x) { break; continue; } x--; } }",
     "block 0 level 5\n"
     "jump L3\n"
     "label L2\n"
     "block 1 level 6\n"
     "gen\n  EQ_I L5(FETCH_I(PARAM_ADDR_P x), LIT_I 0)\n"
     "block 2 level 7\n"
     "jump L4\n"
     "end block\n"
     "label L5\n"
     "gen\n  ASGN_I(#1=PARAM_ADDR_P x, SUB_I(FETCH_I(#1), LIT_I 1))\n"
     "end block\n"
     "label L3\n"
     "gen\n  NE_I L2(FETCH_I(PARAM_ADDR_P x), LIT_I 0)\n"
     "label L4\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
};

TEST_F(ComStmt, JumpsAndLabels) { check(JUMPS); }

// ---- switch statements ----

constexpr ListCase SWITCHES[] = {
    // Up to three cases: compares, then the jump to the default.
    {"void f(int x) { switch (x) { case 1: g(); case 2: g(); case 3: g(); } }",
     "block 0 level 5\n"
     "gen\n  EQ_I L4(#1=FETCH_I(PARAM_ADDR_P x), LIT_I 1)\n  EQ_I L5(#1, LIT_I 2)\n  EQ_I L6(#1, LIT_I 3)\n"
     "jump L2\n"
     "block 1 level 6\n"
     "label L4\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "label L5\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "label L6\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "end block\n"
     "label L2\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
    // A dense range: one table. Its range checks go past it (L5), and that
    // label, right before the jump to the default, stands for the default.
    {"void f(int x) { switch (x) { case 1: case 2: case 3: case 4: case 5: g(); break; default: x = 0; } }",
     "block 0 level 5\n"
     "gen\n"
     "  LT_I L5=L2(#1=FETCH_I(PARAM_ADDR_P x), #2=LIT_I 1)\n"
     "  GT_I L5=L2(#1, LIT_I 5)\n"
     "  JUMP_V(FETCH_P(ADD_P(LSH_I(#1, #2), ADDR_P 7)))\n"
     "switch 6 default L2: 1 L4, 2 L4, 3 L4, 4 L4, 5 L4\n"
     "jump\n"
     "block 1 level 6\n"
     "label L4\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "jump L3\n"
     "label L2\n"
     "gen\n  ASGN_I(PARAM_ADDR_P x, LIT_I 0)\n"
     "end block\n"
     "label L3\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
    // 1-4 and 1000: the middle value 501 lies nearer to the table, which
    // comes first: below 1 to the default, above 4 past the table, where
    // the compare with 1000 follows.
    {"void f(int x) { switch (x) { case 1: case 2: case 3: case 4: g(); break; case 1000: x = 0; } }",
     "block 0 level 5\n"
     "gen\n"
     "  LT_I L2(#1=FETCH_I(PARAM_ADDR_P x), #2=LIT_I 1)\n"
     "  GT_I L6(#1, LIT_I 4)\n"
     "  JUMP_V(FETCH_P(ADD_P(LSH_I(#1, #2), ADDR_P 8)))\n"
     "switch 7 default L2: 1 L4, 2 L4, 3 L4, 4 L4\n"
     "jump\n"
     "label L6\n"
     "gen\n  EQ_I L5(FETCH_I(PARAM_ADDR_P x), LIT_I 1000)\n"
     "jump L2\n"
     "block 1 level 6\n"
     "label L4\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "jump L3\n"
     "label L5\n"
     "gen\n  ASGN_I(PARAM_ADDR_P x, LIT_I 0)\n"
     "end block\n"
     "label L2\n"
     "label L3\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
    // 1, 3, 5, 7 (density 4/7): one table, whose gaps the default fills
    // when it is written.
    {"void f(int x) { switch (x) { case 1: case 3: case 5: case 7: g(); } }",
     "block 0 level 5\n"
     "gen\n"
     "  LT_I L5=L2(#1=FETCH_I(PARAM_ADDR_P x), #2=LIT_I 1)\n"
     "  GT_I L5=L2(#1, LIT_I 7)\n"
     "  JUMP_V(FETCH_P(ADD_P(LSH_I(#1, #2), ADDR_P 7)))\n"
     "switch 6 default L2: 1 L4, 3 L4, 5 L4, 7 L4\n"
     "jump\n"
     "block 1 level 6\n"
     "label L4\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "end block\n"
     "label L2\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
    // Case values order as signed: 40000 comes first, as -25536, and the
    // unsigned selector is compared as an int.
    {"void f(unsigned u) { switch (u) { case 40000: g(); case 1: g(); case 5: g(); } }",
     "block 0 level 5\n"
     "gen\n  EQ_I L5(#1=CVU_I(FETCH_I(PARAM_ADDR_P u)), #2=LIT_I 1)\n  GT_I L7(#1, #2)\n"
     "gen\n  EQ_I L4(CVU_I(FETCH_I(PARAM_ADDR_P u)), LIT_I -25536)\n"
     "jump L2\n"
     "label L7\n"
     "gen\n  EQ_I L6(CVU_I(FETCH_I(PARAM_ADDR_P u)), LIT_I 5)\n"
     "jump L2\n"
     "block 1 level 6\n"
     "label L4\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "label L5\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "label L6\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "end block\n"
     "label L2\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
    // Sparse values: a binary search, each bucket falling into the lower
    // ones and jumping over them to the upper ones; the last one emitted
    // has no bound tests.
    {"void f(int x) { switch (x) { case 10: case 20: case 30: case 40: case 50: case 60: case 70: g(); } }",
     "block 0 level 5\n"
     "gen\n  EQ_I L4(#1=FETCH_I(PARAM_ADDR_P x), #2=LIT_I 40)\n  GT_I L5(#1, #2)\n"
     "gen\n  EQ_I L4(#3=FETCH_I(PARAM_ADDR_P x), #4=LIT_I 20)\n  GT_I L6(#3, #4)\n"
     "gen\n  EQ_I L4(FETCH_I(PARAM_ADDR_P x), LIT_I 10)\n"
     "jump L2\n"
     "label L6\n"
     "gen\n  EQ_I L4(FETCH_I(PARAM_ADDR_P x), LIT_I 30)\n"
     "jump L2\n"
     "label L5\n"
     "gen\n  EQ_I L4(#5=FETCH_I(PARAM_ADDR_P x), #6=LIT_I 60)\n  GT_I L7(#5, #6)\n"
     "gen\n  EQ_I L4(FETCH_I(PARAM_ADDR_P x), LIT_I 50)\n"
     "jump L2\n"
     "label L7\n"
     "gen\n  EQ_I L4(FETCH_I(PARAM_ADDR_P x), LIT_I 70)\n"
     "jump L2\n"
     "block 1 level 6\n"
     "label L4\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "end block\n"
     "label L2\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
    // 10-13 first makes a bucket of its own, then joins 1-4 once the two
    // together stay dense enough (8 cases in 13 values); 100 stays apart.
    {"void f(int x) { switch (x) { case 1: case 2: case 3: case 4: case 10: case 11: case 12: case 13: case 100: g(); } }",
     "block 0 level 5\n"
     "gen\n"
     "  LT_I L2(#1=FETCH_I(PARAM_ADDR_P x), #2=LIT_I 1)\n"
     "  GT_I L5(#1, LIT_I 13)\n"
     "  JUMP_V(FETCH_P(ADD_P(LSH_I(#1, #2), ADDR_P 7)))\n"
     "switch 6 default L2: 1 L4, 2 L4, 3 L4, 4 L4, 10 L4, 11 L4, 12 L4, 13 L4\n"
     "jump\n"
     "label L5\n"
     "gen\n  EQ_I L4(FETCH_I(PARAM_ADDR_P x), LIT_I 100)\n"
     "jump L2\n"
     "block 1 level 6\n"
     "label L4\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "end block\n"
     "label L2\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
    // A default between the cases is placed where it stands.
    {"void f(int x) { switch (x) { case 1: g(); default: x = 0; case 2: g(); } }",
     "block 0 level 5\n"
     "gen\n  EQ_I L4(#1=FETCH_I(PARAM_ADDR_P x), LIT_I 1)\n  EQ_I L5(#1, LIT_I 2)\n"
     "jump L2\n"
     "block 1 level 6\n"
     "label L4\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "label L2\n"
     "gen\n  ASGN_I(PARAM_ADDR_P x, LIT_I 0)\n"
     "label L5\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "end block\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
    // A char selector is promoted, and a volatile one or any other
    // expression is read once: both go to a register temporary first.
    {"void f(char c) { switch (c) { case 1: g(); } }",
     "block 0 level 5\n"
     "local 4\n"
     "gen\n  ASGN_I(LOCAL_ADDR_P 4, CVB_I(FETCH_B(PARAM_ADDR_P c)))\n"
     "gen\n  EQ_I L5(FETCH_I(LOCAL_ADDR_P 4), LIT_I 1)\n"
     "jump L2\n"
     "block 1 level 6\n"
     "label L5\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "end block\n"
     "label L2\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
    {"volatile int v; void f(void) { switch (v) { case 1: g(); } }",
     "block 0 level 5\n"
     "local 4\n"
     "gen\n  ASGN_I(LOCAL_ADDR_P 4, FETCH_I(ADDR_P v))\n"
     "gen\n  EQ_I L5(FETCH_I(LOCAL_ADDR_P 4), LIT_I 1)\n"
     "jump L2\n"
     "block 1 level 6\n"
     "label L5\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "end block\n"
     "label L2\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
};

TEST_F(ComStmt, SwitchDispatch) { check(SWITCHES); }

// Under --long32 a long selector of more than two cases lying within 32 768
// values is reduced to an int index: its distance from the lowest case,
// tested unsigned against the span first; the ordinary dispatch takes the
// index. Two cases, or cases spread wider, are a chain of compares. A
// duplicate is named in full.
constexpr ListCase LONG_SWITCHES[] = {
    {"void f(long x) { switch (x) { case 65536: g(); case 65537: g(); case 65540: g(); } }",
     "block 0 level 5\n"
     "local 7\n"
     "gen\n"
     "  GT_UL L2(#1=CVL_UL(SUB_L(FETCH_L(PARAM_ADDR_P x), LIT_L 65536)), LIT_UL 4)\n"
     "  ASGN_I(LOCAL_ADDR_P 7, CVUL_I(#1))\n"
     "gen\n  EQ_I L4(#2=FETCH_I(LOCAL_ADDR_P 7), LIT_I 0)\n  EQ_I L5(#2, LIT_I 1)\n  EQ_I L6(#2, LIT_I 4)\n"
     "jump L2\n"
     "block 1 level 6\n"
     "label L4\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "label L5\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "label L6\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "end block\n"
     "label L2\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
    {"void f(unsigned long x) { switch (x) { case 100000: g(); case 0: g(); } }",
     "block 0 level 5\n"
     "gen\n  EQ_UL L5(#1=FETCH_L(PARAM_ADDR_P x), LIT_UL 0)\n  EQ_UL L4(#1, LIT_UL 100000)\n"
     "jump L2\n"
     "block 1 level 6\n"
     "label L4\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "label L5\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "end block\n"
     "label L2\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n"},
    {"void f(long x) { switch (x) { case 70000: case 70000L: g(); } }",
     "block 0 level 5\n"
     "gen\n  EQ_L L4(#1=FETCH_L(PARAM_ADDR_P x), #2=LIT_L 70000)\n  EQ_L L4(#1, #2)\n"
     "jump L2\n"
     "block 1 level 6\n"
     "label L4\n"
     "gen\n  CALL_V(ADDR_P g)\n"
     "end block\n"
     "label L2\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n",
     "2: duplicate case label `70000'\n"},
};

TEST_F(ComStmt, SwitchOnLong) {
    for (const ListCase& c : LONG_SWITCHES) {
        SCOPED_TRACE(c.function);
        TearDown();
        SetUp();
        options.long32 = true;
        use_long32();
        Compiled result = compile(std::string(PRELUDE) + c.function + "\n");
        EXPECT_EQ(without_points(result.list), c.list);
        EXPECT_EQ(result.messages, c.messages);
    }
}

// -s0.6: 1, 3, 5, 7 are no longer dense enough for one table. They make
// two buckets; the middle value 4 lies as near to 3 as to 5, and the tie
// keeps the upper bucket first.
TEST_F(ComStmt, SwitchDensityOption) {
    options.switch_density = 0.6f;
    Compiled c = compile(std::string(PRELUDE) + "void f(int x) { switch (x) { case 1: case 3: case 5: case 7: g(); } }\n");
    EXPECT_EQ(without_points(c.list),
              "block 0 level 5\n"
              "gen\n  EQ_I L4(#1=FETCH_I(PARAM_ADDR_P x), LIT_I 5)\n  EQ_I L4(#1, #2=LIT_I 7)\n  GT_I L2(#1, #2)\n"
              "gen\n  EQ_I L4(#3=FETCH_I(PARAM_ADDR_P x), LIT_I 1)\n  EQ_I L4(#3, LIT_I 3)\n"
              "jump L2\n"
              "block 1 level 6\n"
              "label L4\n"
              "gen\n  CALL_V(ADDR_P g)\n"
              "end block\n"
              "label L2\n"
              "end block\n"
              "gen\n  RETURN_V\n"
              "label L1\n");
}

// A duplicate value is reported and kept: the table holds it twice.
TEST_F(ComStmt, DuplicateCaseIsKept) {
    Compiled c = compile(std::string(PRELUDE) + "void f(int x) { switch (x) { case 2: case 1: case 3: case 1: case 4: g(); } }\n");
    EXPECT_EQ(c.messages, "2: duplicate case label `1'\n");
    const Code* table = first_switch_table();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->u.cases.count, 5);
    EXPECT_THAT(std::vector<int>(table->u.cases.values, table->u.cases.values + 5), ::testing::ElementsAre(1, 1, 2, 3, 4));
}

// ---- returns ----

constexpr ListCase RETURNS[] = {
    {"void f(void) { return; }",
     "block 0 level 5\n"
     "gen\n  RETURN_V\n"
     "end block\n"
     "label L1\n"},
    // Converted to the return type, then promoted.
    {"char f(int x) { return x; }",
     "block 0 level 5\n"
     "gen\n  RETURN_I(CVB_I(CVI_B(FETCH_I(PARAM_ADDR_P x))))\n"
     "end block\n"
     "label L1\n"},
    {"float f(double d) { return d; }",
     "block 0 level 5\n"
     "gen\n  RETURN_F(CVD_F(FETCH_D(PARAM_ADDR_P d)))\n"
     "end block\n"
     "label L1\n"},
    // A pointer is returned as an unsigned value.
    {"int *f(int *p) { return p; }",
     "block 0 level 5\n"
     "gen\n  RETURN_I(CVP_U(FETCH_P(PARAM_ADDR_P p)))\n"
     "end block\n"
     "label L1\n"},
    {"enum E { A, B }; enum E f(void) { return B; }",
     "block 0 level 5\n"
     "gen\n  RETURN_I(LIT_I 1)\n"
     "end block\n"
     "label L1\n"},
    // A struct is stored through the hidden result address (local 2).
    {"struct S { int a, b; }; struct S s; struct S f(void) { return s; }",
     "block 0 level 5 locals 2\n"
     "gen\n  ASGN_BLK 4,2(FETCH_P(LOCAL_ADDR_P 2), FETCH_BLK(ADDR_P s))\n  RETURN_V\n"
     "end block\n"
     "label L1\n"},
    // The result of a struct call: the callee writes straight into our
    // caller's area.
    {"struct S { int a, b; }; struct S h(int); struct S f(void) { return h(1); }",
     "block 0 level 5 locals 2\n"
     "gen\n  ARG_I(LIT_I 1)\n  CALL_BLK(ADDR_P h, FETCH_P(LOCAL_ADDR_P 2))\n  RETURN_V\n"
     "end block\n"
     "label L1\n"},
    {"struct S { int a, b; }; struct S f(void) { }",
     "block 0 level 5 locals 2\n"
     "end block\n"
     "gen\n  RETURN_V\n"
     "label L1\n",
     "2: warning: missing return value\n"},
};

TEST_F(ComStmt, Returns) { check(RETURNS); }

// The address of a compiler-made local has no name to report.
TEST_F(ComStmt, PointerToGeneratedLocalIsIllegalReturnValue) {
    Compiled c = compile(std::string(PRELUDE) + "int *f(void) { return 0; }\n");
    ASSERT_EQ(c.messages, "");
    enter_scope();
    enter_scope();
    function_state.current_function = lookup(intern_cstring("f"), symbols.globals);
    Symbol* temporary = generated_symbol(KW_AUTO, type_system.int_type, 0);
    Tree* address = make_tree(LOCAL_ADDR_P, pointer_to(type_system.int_type), nullptr, nullptr);
    address->u.sym = temporary;
    EXPECT_EQ(stderr_of([&] { return_code(address, 1); }), "3: pointer to a local is an illegal return value\n");
    exit_scope();
    exit_scope();
}

// ---- reference weights ----

// 1000 at the start of a body, ten times as much in a loop (its tests
// included), half in an if after its test, a tenth in a switch after its
// selector (the dispatch compares read it at that weight).
TEST_F(ComStmt, ReferenceWeights) {
    compile(std::string(PRELUDE) +
            "void f(void) { int a, b, c, d, e; a = 1; while (a) b = 1; if (a) c = 1;"
            " switch (a) { case 1: d = 1; } for (e = 0; e < 1; e++) ; }\n");
    const Code* block = body_block();
    ASSERT_NE(block, nullptr);
    std::string weights;
    for (Symbol** p = block->u.block.locals; *p != nullptr; ++p)
        weights += std::string((*p)->name) + "=" + std::to_string((*p)->ref_count) + " ";
    // Sorted by use; the three above 3000 became registers, which come first.
    EXPECT_EQ(weights, "e=21000 a=13100 b=10000 c=500 d=100 ");
}

// ---- deep and long input ----

std::string repeated(const std::string& text, int n) {
    std::string out;
    out.reserve(text.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out += text;
    return out;
}

constexpr int DEEP = 10000;

struct NestingCase {
    const char* name;
    std::string body;
};

// Statements nested deeper than the bound are reported once and skipped;
// the stack is bounded too, so unbounded recursion would overflow it.
TEST_F(ComStmt, DeepNestingIsReportedOnce) {
    std::string labels;
    for (int i = 0; i < DEEP; ++i) labels += "l" + std::to_string(i) + ": ";
    const NestingCase cases[] = {
        {"blocks", repeated("{", DEEP) + "x++;" + repeated("}", DEEP)},
        {"ifs", repeated("if (x) ", DEEP) + "x++; else x--;"},
        {"whiles", repeated("while (x) ", DEEP) + "x--;"},
        {"dos", repeated("do ", DEEP) + "x--;" + repeated(" while (x);", DEEP)},
        {"fors", repeated("for (; x; ) ", DEEP) + "x--;"},
        {"switches", repeated("switch (x) case 1: ", DEEP) + "x--;"},
        {"labels", labels + "x--;"},
    };
    for (const NestingCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Compiled result = compile_on_bounded_stack(std::string(PRELUDE) + "void f(int x) { " + c.body + " x = 0; }\n");
        EXPECT_EQ(result.messages, "2: statements nested too deeply\n");
        // The statement after the one skipped is compiled.
        EXPECT_THAT(result.list, ::testing::HasSubstr("ASGN_I(PARAM_ADDR_P x, LIT_I 0)"));
    }
}

// An else-if chain is not nesting: any length compiles.
TEST_F(ComStmt, LongElseIfChainCompiles) {
    std::string chain;
    for (int i = 0; i < DEEP; ++i) chain += "if (x == " + std::to_string(i) + ") g(); else ";
    Compiled c = compile_on_bounded_stack(std::string(PRELUDE) + "void f(int x) { " + chain + "x = 0; }\n");
    EXPECT_EQ(c.messages, "");
    EXPECT_EQ(occurrences(c.list, "NE_I"), DEEP);
    EXPECT_EQ(occurrences(c.list, "CALL_V(ADDR_P g)"), DEEP);
}

std::string cases_of(int count, int step, bool descending) {
    std::string body = "switch (x) {";
    for (int i = 0; i < count; ++i) {
        int value = (descending ? count - 1 - i : i) * step;
        body += " case " + std::to_string(value) + ": g(); break;";
    }
    return body + " }";
}

// 10 000 dense cases make one table; 10 000 sparse ones, given in
// descending order, make 10 000 compares.
TEST_F(ComStmt, LongSwitches) {
    Compiled dense = compile(std::string(PRELUDE) + "void f(int x) { " + cases_of(DEEP, 1, false) + " }\n");
    EXPECT_EQ(dense.messages, "");
    const Code* table = first_switch_table();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->u.cases.count, DEEP);
    EXPECT_EQ(table->u.cases.values[DEEP - 1], DEEP - 1);
    EXPECT_EQ(occurrences(dense.list, "EQ_I"), 0);

    TearDown();
    SetUp();
    Compiled sparse = compile(std::string(PRELUDE) + "void f(int x) { " + cases_of(DEEP, 4, true) + " }\n");
    EXPECT_EQ(sparse.messages, "");
    EXPECT_EQ(first_switch_table(), nullptr);
    EXPECT_EQ(occurrences(sparse.list, "EQ_I"), DEEP);
}

}  // namespace
