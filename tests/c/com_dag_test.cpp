// The DAG builder and the code list: common subexpressions shared within a
// statement and not across, what a store makes stale, volatile reads, the
// old value of x++, the control flow of conditions, &&, ||, ! and ?:,
// bit-field reads and stores, the unreachable-code warning, and the two
// walks as a code generator receives them.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "c/dag.h"
#include "c/dagprint.h"
#include "c/decl.h"
#include "c/diagnostics.h"
#include "c/expr.h"
#include "c/initializers.h"
#include "c/main.h"
#include "c/strings.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/treeprint.h"
#include "c/types.h"
#include "com_backend_recorder.h"
#include "com_expr_support.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Statements separated by ";", each converted on its own, and the code
// list they make.
struct DagCase {
    const char* statements;
    const char* list;
};

// A condition converted with the true label 0 and the false label 90, as
// an if statement does.
struct ConditionCase {
    const char* condition;
    const char* list;
};

constexpr int FALSE_LABEL = 90;

class ComDag : public ComExprTest {
protected:
    void SetUp() override {
        ComExprTest::SetUp();
        declare_standard_names();
        global("v", qualify(TY_VOLATILE, type_system.int_type));
        enter_function();
        for (const char* name : {"i", "j", "k", "n"}) local(name, type_system.int_type);
        start_case();
        reset_initializers();
        options.debug_level = 0;
        clear_backend_calls();
    }
    void TearDown() override {
        options.debug_level = 0;
        ComExprTest::TearDown();
    }

    void start_case() {
        reset_code_list();
        forget_free_temporaries();
        symbols.label_counter = 1;
        symbols.labels = nullptr;  // each case is a function of its own
        diagnostics.error_count = 0;
        function_state = FunctionState{};
    }

    Symbol* symbol(const char* name) { return lookup(intern_cstring(name), symbols.identifiers); }

    // Each statement of `text` (separated by ";") walked as an expression
    // statement; the code list that results.
    std::string converted(const std::string& text) {
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find(';', start);
            if (end == std::string::npos) end = text.size();
            walk(discard_value(parse_tree(text.substr(start, end - start))), 0, 0);
            start = end + 1;
        }
        return code_list_text(&code_head);
    }

    void check(const DagCase* cases, int count) {
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(cases[i].statements);
            start_case();
            std::string messages = stderr_of([&] { EXPECT_EQ(converted(cases[i].statements), cases[i].list); });
            EXPECT_EQ(messages, "");
        }
    }
    template <int N>
    void check(const DagCase (&cases)[N]) {
        check(cases, N);
    }

    template <int N>
    void check_conditions(const ConditionCase (&cases)[N]) {
        for (const ConditionCase& c : cases) {
            SCOPED_TRACE(c.condition);
            start_case();
            walk(test_tree(parse_tree(c.condition)), 0, FALSE_LABEL);
            EXPECT_EQ(code_list_text(&code_head), c.list);
        }
    }
};

constexpr DagCase SHARING[] = {
    // Within one statement b + c is one node; the next statement makes its own.
    {"i = j + k, n = j + k",
     "gen\n"
     "  ASGN_I(LOCAL_ADDR_P i, #1=ADD_I(FETCH_I(LOCAL_ADDR_P j), FETCH_I(LOCAL_ADDR_P k)))\n"
     "  ASGN_I(LOCAL_ADDR_P n, #1)\n"},
    {"i = j + k; n = j + k",
     "gen\n"
     "  ASGN_I(LOCAL_ADDR_P i, ADD_I(FETCH_I(LOCAL_ADDR_P j), FETCH_I(LOCAL_ADDR_P k)))\n"
     "gen\n"
     "  ASGN_I(LOCAL_ADDR_P n, ADD_I(FETCH_I(LOCAL_ADDR_P j), FETCH_I(LOCAL_ADDR_P k)))\n"},
    // A store to a named object makes only its own fetches (and those
    // through pointers) stale: j is read once, i twice.
    {"n = i + j, i = 1, k = i + j",
     "gen\n"
     "  ASGN_I(LOCAL_ADDR_P n, ADD_I(FETCH_I(#1=LOCAL_ADDR_P i), #2=FETCH_I(LOCAL_ADDR_P j)))\n"
     "  ASGN_I(#1, LIT_I 1)\n"
     "  ASGN_I(LOCAL_ADDR_P k, ADD_I(FETCH_I(#1), #2))\n"},
    {"k = *p, i = 1, n = *p",
     "gen\n"
     "  ASGN_I(LOCAL_ADDR_P k, FETCH_I(#1=FETCH_P(ADDR_P p)))\n"
     "  ASGN_I(LOCAL_ADDR_P i, LIT_I 1)\n"
     "  ASGN_I(LOCAL_ADDR_P n, FETCH_I(#1))\n"},
    // A store through a pointer may change anything.
    {"i = j, *p = 1, k = j",
     "gen\n"
     "  ASGN_I(LOCAL_ADDR_P i, FETCH_I(LOCAL_ADDR_P j))\n"
     "  ASGN_I(FETCH_P(ADDR_P p), LIT_I 1)\n"
     "  ASGN_I(LOCAL_ADDR_P k, FETCH_I(LOCAL_ADDR_P j))\n"},
    // So may a call.
    {"i = j + f(), k = j",
     "gen\n"
     "  #1=CALL_I(ADDR_P f)\n"
     "  ASGN_I(LOCAL_ADDR_P i, ADD_I(FETCH_I(LOCAL_ADDR_P j), #1))\n"
     "  ASGN_I(LOCAL_ADDR_P k, FETCH_I(LOCAL_ADDR_P j))\n"},
    // A volatile object is read at every use.
    {"i = j + j",
     "gen\n"
     "  ASGN_I(LOCAL_ADDR_P i, ADD_I(#1=FETCH_I(LOCAL_ADDR_P j), #1))\n"},
    {"i = v + v",
     "gen\n"
     "  ASGN_I(LOCAL_ADDR_P i, ADD_I(FETCH_I(#1=ADDR_P v), FETCH_I(#1)))\n"},
    // The old value of x++ is a root of its own before the store, and is
    // the expression's value; it goes before any earlier root that uses it.
    {"i = j++",
     "gen\n"
     "  #1=FETCH_I(#2=LOCAL_ADDR_P j)\n"
     "  ASGN_I(#2, ADD_I(#1, LIT_I 1))\n"
     "  ASGN_I(LOCAL_ADDR_P i, #1)\n"},
    {"k = j, i = j++",
     "gen\n"
     "  #1=FETCH_I(#2=LOCAL_ADDR_P j)\n"
     "  ASGN_I(LOCAL_ADDR_P k, #1)\n"
     "  ASGN_I(#2, ADD_I(#1, LIT_I 1))\n"
     "  ASGN_I(LOCAL_ADDR_P i, #1)\n"},
};

TEST_F(ComDag, CommonSubexpressionsAndWhatMakesThemStale) { check(SHARING); }

// A struct with a volatile member is read anew like a volatile object.
TEST_F(ComDag, StructWithVolatileMemberIsReadAtEveryUse) {
    exit_scope();
    exit_scope();
    Type* guarded = new_struct(TY_STRUCT, intern_cstring("VS"));
    guarded->size = 2;
    guarded->align = 2;
    guarded->symbol->qualified_members = MEMBERS_VOLATILE;
    guarded->symbol->flags |= SYM_DEFINED;
    global("ss", struct_s);
    global("vs", guarded);
    global("vs2", guarded);
    enter_function();
    EXPECT_EQ(converted("st = ss, st = ss"),
              "gen\n"
              "  ASGN_BLK 10,2(#1=ADDR_P st, #2=FETCH_BLK(ADDR_P ss))\n"
              "  ASGN_BLK 10,2(#1, #2)\n");
    start_case();
    EXPECT_EQ(converted("vs2 = vs, vs2 = vs"),
              "gen\n"
              "  ASGN_BLK 2,2(#1=ADDR_P vs2, FETCH_BLK(#2=ADDR_P vs))\n"
              "  ASGN_BLK 2,2(#1, FETCH_BLK(#2))\n");
}

constexpr ConditionCase CONDITIONS[] = {
    // A constant test jumps or falls through with no compare.
    {"0", "gen\n  JUMP_V(ADDR_P L90)\n"},
    {"1", ""},
    {"i < j", "gen\n  GE_I L90(FETCH_I(LOCAL_ADDR_P i), FETCH_I(LOCAL_ADDR_P j))\n"},
    {"!i", "gen\n  NE_I L90(FETCH_I(LOCAL_ADDR_P i), LIT_I 0)\n"},
    {"i && j",
     "gen\n"
     "  EQ_I L90(FETCH_I(LOCAL_ADDR_P i), #1=LIT_I 0)\n"
     "  EQ_I L90(FETCH_I(LOCAL_ADDR_P j), #1)\n"},
    {"i || j",
     "gen\n"
     "  NE_I L1(FETCH_I(LOCAL_ADDR_P i), #1=LIT_I 0)\n"
     "  EQ_I L90(FETCH_I(LOCAL_ADDR_P j), #1)\n"
     "  LABEL_V L1\n"},
    {"!(i && j)",
     "gen\n"
     "  EQ_I L1(FETCH_I(LOCAL_ADDR_P i), #1=LIT_I 0)\n"
     "  NE_I L90(FETCH_I(LOCAL_ADDR_P j), #1)\n"
     "  LABEL_V L1\n"},
    {"i && j || k",
     "gen\n"
     "  EQ_I L2(FETCH_I(LOCAL_ADDR_P i), #1=LIT_I 0)\n"
     "  NE_I L1(FETCH_I(LOCAL_ADDR_P j), #1)\n"
     "  LABEL_V L2\n"
     "  EQ_I L90(FETCH_I(LOCAL_ADDR_P k), LIT_I 0)\n"
     "  LABEL_V L1\n"},
};

TEST_F(ComDag, ConditionsJumpToTheFalseLabel) { check_conditions(CONDITIONS); }

// With a NaN both a < b and a >= b fail: a floating comparison negated to
// jump to the false label is marked (its label again in the second slot),
// so that the code generator jumps when the test it negates fails (for ==
// the mark changes nothing: != is its exact opposite). Integers are never
// unordered.
TEST_F(ComDag, NegatedFloatingOrderTestsAreMarked) {
    struct Case {
        const char* condition;
        Op op;
        bool marked;
    };
    const Case cases[] = {
        {"fl < d", GE_D, true}, {"!(fl >= d)", GE_D, false}, {"fl == d", NE_D, true},
        {"fl > 1.5f", LE_F, true}, {"i < j", GE_I, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        start_case();
        walk(test_tree(parse_tree(c.condition)), 0, FALSE_LABEL);
        walk(nullptr, 0, 0);
        const Code* entry = code_head.next;
        while (entry != nullptr && entry->kind != CODE_GEN) entry = entry->next;
        ASSERT_NE(entry, nullptr);
        const Node* test = entry->u.forest;
        EXPECT_EQ(test->op, c.op);
        EXPECT_EQ(test->syms[1] != nullptr && test->syms[1] == test->syms[0], c.marked);
    }
}

constexpr DagCase CONDITIONALS[] = {
    // A value: each arm stores into the result temporary, which is read at
    // the join.
    {"i = k ? j : n",
     "local 1\n"
     "gen\n"
     "  EQ_I L2(FETCH_I(LOCAL_ADDR_P k), LIT_I 0)\n"
     "  ASGN_I(LOCAL_ADDR_P 1, FETCH_I(LOCAL_ADDR_P j))\n"
     "  JUMP_V(ADDR_P L3)\n"
     "  LABEL_V L2\n"
     "  ASGN_I(LOCAL_ADDR_P 1, FETCH_I(LOCAL_ADDR_P n))\n"
     "  LABEL_V L3\n"
     "  ASGN_I(LOCAL_ADDR_P i, FETCH_I(LOCAL_ADDR_P 1))\n"},
    {"k = i && j",
     "local 1\n"
     "gen\n"
     "  EQ_I L2(FETCH_I(LOCAL_ADDR_P i), #1=LIT_I 0)\n"
     "  EQ_I L2(FETCH_I(LOCAL_ADDR_P j), #1)\n"
     "  ASGN_I(LOCAL_ADDR_P 1, LIT_I 1)\n"
     "  JUMP_V(ADDR_P L3)\n"
     "  LABEL_V L2\n"
     "  ASGN_I(LOCAL_ADDR_P 1, LIT_I 0)\n"
     "  LABEL_V L3\n"
     "  ASGN_I(LOCAL_ADDR_P k, FETCH_I(LOCAL_ADDR_P 1))\n"},
    // No value: no temporary.
    {"i ? fvoid() : fvoid()",
     "gen\n"
     "  EQ_I L1(FETCH_I(LOCAL_ADDR_P i), LIT_I 0)\n"
     "  CALL_V(ADDR_P fvoid)\n"
     "  JUMP_V(ADDR_P L2)\n"
     "  LABEL_V L1\n"
     "  CALL_V(ADDR_P fvoid)\n"
     "  LABEL_V L2\n"},
    // Only one arm has an effect: no jump over the other.
    {"i ? fvoid() : (void)0",
     "gen\n"
     "  EQ_I L1(FETCH_I(LOCAL_ADDR_P i), LIT_I 0)\n"
     "  CALL_V(ADDR_P fvoid)\n"
     "  LABEL_V L1\n"},
    // Arms that end in a label definition (their && and ||): the label
    // stands for the join label instead, which is defined once. (The
    // parser gave the temporaries 1 to 3, unused here.)
    {"i ? (j && f()) : (k || f())",
     "gen\n"
     "  EQ_I L4(FETCH_I(LOCAL_ADDR_P i), LIT_I 0)\n"
     "  EQ_I L6=L5(FETCH_I(LOCAL_ADDR_P j), LIT_I 0)\n"
     "  CALL_I(ADDR_P f)\n"
     "  JUMP_V(ADDR_P L5)\n"
     "  LABEL_V L4\n"
     "  NE_I L7=L5(FETCH_I(LOCAL_ADDR_P k), LIT_I 0)\n"
     "  CALL_I(ADDR_P f)\n"
     "  LABEL_V L5\n"},
};

TEST_F(ComDag, ConditionalsAndLogicalValues) { check(CONDITIONALS); }

// struct B { int top:3; unsigned low:4; }: top is the unit's 3 high bits,
// low the 4 below them (mask 0x1e00).
constexpr DagCase BIT_FIELDS[] = {
    // Reads shift the field to the top and back down: arithmetically for
    // int, logically for unsigned.
    {"i = bits.top",
     "gen\n"
     "  ASGN_I(LOCAL_ADDR_P i, RSH_I(FETCH_I(ADDR_P bits), LIT_I 13))\n"},
    {"i = bits.low",
     "gen\n"
     "  ASGN_I(LOCAL_ADDR_P i, CVU_I(RSH_U(LSH_U(FETCH_I(ADDR_P bits), LIT_I 3), LIT_I 12)))\n"},
    // Stores: zero clears the field, all ones sets it, anything else is
    // masked into place.
    {"bits.low = 0",
     "gen\n"
     "  ASGN_I(#1=ADDR_P bits, BAND_U(FETCH_I(#1), LIT_U 0xe1ff))\n"},
    {"bits.low = 15",
     "gen\n"
     "  ASGN_I(#1=ADDR_P bits, BOR_U(FETCH_I(#1), LIT_U 7680))\n"},
    {"bits.top = -1",
     "gen\n"
     "  ASGN_I(#1=ADDR_P bits, BOR_U(CVI_U(FETCH_I(#1)), LIT_U 0xe000))\n"},
    {"bits.low = i",
     "gen\n"
     "  ASGN_I(#1=ADDR_P bits, BOR_U(BAND_U(FETCH_I(#1), LIT_U 0xe1ff), "
     "BAND_U(LSH_U(BAND_U(CVI_U(FETCH_I(LOCAL_ADDR_P i)), LIT_U 15), LIT_I 9), LIT_U 7680)))\n"},
    // A bit-field store may change the unit's other fields: nothing read
    // before it is reused after it.
    {"i = bits.top, bits.low = 1, k = bits.top",
     "gen\n"
     "  ASGN_I(LOCAL_ADDR_P i, RSH_I(FETCH_I(ADDR_P bits), LIT_I 13))\n"
     "  ASGN_I(#1=ADDR_P bits, BOR_U(BAND_U(FETCH_I(#1), LIT_U 0xe1ff), LIT_U 512))\n"
     "  ASGN_I(LOCAL_ADDR_P k, RSH_I(FETCH_I(ADDR_P bits), LIT_I 13))\n"},
};

TEST_F(ComDag, BitFieldReadsAndStores) { check(BIT_FIELDS); }

constexpr DagCase OTHER_FORMS[] = {
    // Arguments are roots in source order, then the call.
    {"fe(i, j)",
     "gen\n"
     "  ARG_I(FETCH_I(LOCAL_ADDR_P i))\n"
     "  ARG_I(FETCH_I(LOCAL_ADDR_P j))\n"
     "  CALL_I(ADDR_P fe)\n"},
    // Block moves carry their size and alignment.
    {"st = *ps",
     "gen\n"
     "  ASGN_BLK 10,2(ADDR_P st, FETCH_BLK(FETCH_P(ADDR_P ps)))\n"},
    // A struct result goes to a temporary that gets a frame slot.
    {"i = fs().i",
     "local 1\n"
     "gen\n"
     "  CALL_BLK(ADDR_P fs, LOCAL_ADDR_P 1)\n"
     "  ASGN_I(LOCAL_ADDR_P i, FETCH_I(LOCAL_ADDR_P 1))\n"},
    // A constant cast to an enum is an int constant.
    {"x = (enum E)3", "gen\n  ASGN_I(ADDR_P x, LIT_I 3)\n"},
};

TEST_F(ComDag, CallsArgumentsAndBlocks) {
    check(OTHER_FORMS);
    start_case();
    converted("i = f() + fi(j); fvoid()");
    EXPECT_EQ(function_state.call_count, 3);
}

// Floating constants never form LIT nodes: they are read from a static copy.
TEST_F(ComDag, FloatingConstantIsFetchedFromMemory) {
    std::string list = converted("d = 2.75");
    EXPECT_THAT(list, HasSubstr("ASGN_D(ADDR_P d, FETCH_D(ADDR_P "));
    EXPECT_THAT(list, Not(HasSubstr("LIT_D")));
}

// The tree remembers its node: a second conversion adds nothing.
TEST_F(ComDag, TreeConvertedOnce) {
    Tree* t = parse_tree("i = j");
    Node* first = node_for_tree(t, 0, 0);
    Node* again = node_for_tree(t, 0, 0);
    EXPECT_EQ(first, again);
    walk(nullptr, 0, 0);
    EXPECT_EQ(code_list_text(&code_head), "gen\n  ASGN_I(LOCAL_ADDR_P i, FETCH_I(LOCAL_ADDR_P j))\n");
    EXPECT_EQ(shared_node_count(), 0);
}

// Statements appended after an unconditional jump cannot be reached; a
// label can be jumped to, and what follows it is reachable again. The
// warning names the first statement's source point after the jump (line 9
// here), or the current line when there is none.
TEST_F(ComDag, UnreachableCode) {
    struct Step {
        std::uint16_t kind;
        const char* warning;
    };
    const char* const at_point = "9: warning: unreachable code\n";
    const char* const here = "3: warning: unreachable code\n";
    const Step steps[] = {
        {CODE_GEN, ""},     {CODE_JUMP, ""},    {CODE_DEFPOINT, ""}, {CODE_LOCAL, ""},  {CODE_GEN, at_point},
        {CODE_JUMP, ""},    {CODE_BARRIER, here}, {CODE_ASM, ""},    {CODE_JUMP, ""},   {CODE_JUMP, here},
        {CODE_SWITCH, here}, {CODE_JUMP, ""},   {CODE_LABEL, ""},    {CODE_GEN, ""},    {CODE_BLOCK_END, ""},
    };
    lex.current_coordinate.line = 3;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.kind);
        std::string messages = stderr_of([&] {
            Code* entry = new_code(step.kind);
            if (step.kind == CODE_DEFPOINT) entry->u.point.source = Coordinate{nullptr, 0, 9};
        });
        EXPECT_EQ(messages, step.warning);
    }
    EXPECT_EQ(lex.current_coordinate.line, 3);
    EXPECT_EQ(diagnostics.error_count, 0);
}

// label_node merges a label into one defined just before it; fix_labels
// then makes every reference name the label that is defined.
TEST_F(ComDag, MergedLabelsAreFixed) {
    label_node(7);
    label_node(8);
    append_root(jump_node(8));
    walk(nullptr, 0, 0);
    EXPECT_EQ(code_list_text(&code_head), "gen\n  LABEL_V L7\n  JUMP_V(ADDR_P L8=L7)\n");
    fix_labels(code_head.next->u.forest);
    EXPECT_EQ(code_list_text(&code_head), "gen\n  LABEL_V L7\n  JUMP_V(ADDR_P L7)\n");
    EXPECT_EQ(find_label(8)->ref_count, 1);

    start_case();
    converted("i ? (j && f()) : (k || f())");
    fix_labels(code_head.next->u.forest);
    EXPECT_THAT(code_list_text(&code_head), HasSubstr("EQ_I L5(FETCH_I(LOCAL_ADDR_P j)"));
    EXPECT_THAT(code_list_text(&code_head), HasSubstr("NE_I L5(FETCH_I(LOCAL_ADDR_P k)"));
}

// Labels equated in a circle (a label that jumps to a label that jumps
// back) do not hang the walk.
TEST_F(ComDag, LabelsEquatedInACircle) {
    find_label(20)->equated_to = find_label(21);
    find_label(21)->equated_to = find_label(20);
    append_root(jump_node(20));
    walk(nullptr, 0, 0);
    fix_labels(code_head.next->u.forest);
    EXPECT_THAT(code_list_text(&code_head), HasSubstr("JUMP_V(ADDR_P L2"));
}

// ---- the walks ----

class ComDagWalk : public ComDag {
protected:
    // A block with a used, an unused and a named-in-asm local, then one
    // entry of every other kind, none of them unreachable.
    void build_list() {
        EXPECT_EQ(stderr_of([&] { append_entries(); }), "");
    }
    void append_entries() {
        Symbol* i = symbol("i");
        Symbol* j = symbol("j");
        Symbol* k = symbol("k");
        i->ref_count = 3;
        j->ref_count = 0;
        j->flags = static_cast<std::uint8_t>(j->flags & ~SYM_USED);
        k->ref_count = 0;
        k->flags |= SYM_USED;
        locals = {i, j, k, nullptr};
        Code* block = new_code(CODE_BLOCK_BEGIN);
        block->u.block.number = 1;
        block->u.block.level = SCOPE_LOCAL;
        block->u.block.locals = locals.data();
        new_code(CODE_LOCAL)->u.local = symbol("n");
        Code* address = new_code(CODE_ADDRESS);
        address->u.address.sym = symbol("x");
        address->u.address.base = i;
        address->u.address.offset = 2;
        Code* point = new_code(CODE_DEFPOINT);
        point->u.point.source = Coordinate{nullptr, 0, 7};
        walk(discard_value(parse_tree("i = 1")), 0, 0);
        add_switch_table();
        new_code(CODE_JUMP);
        new_code(CODE_LABEL)->u.forest = new_node(LABEL_V, nullptr, nullptr, find_label(5));
        new_code(CODE_BARRIER);
        Code* text = new_code(CODE_ASM);
        text->u.assembly.text = "nop";
        text->u.assembly.operands = no_operands;
        new_code(CODE_JUMP)->u.forest = jump_node(5);
        new_code(CODE_BLOCK_END);
    }
    // Cases 1, 2 and 5; the label of 5 has been merged into label 10.
    void add_switch_table() {
        Code* entry = new_code(CODE_SWITCH);
        table = generated_symbol(KW_STATIC, array_of(type_system.void_pointer_type, 5, 0), SCOPE_GLOBAL);
        entry->u.cases.table = table;
        entry->u.cases.default_label = find_label(6);
        entry->u.cases.count = 3;
        entry->u.cases.values = values;
        case_labels = {find_label(7), find_label(8), find_label(9)};
        find_label(9)->equated_to = find_label(10);
        entry->u.cases.labels = case_labels.data();
    }

    std::vector<Symbol*> locals;
    std::vector<Symbol*> case_labels;
    std::int16_t values[3] = {1, 2, 5};
    Symbol* no_operands[1] = {nullptr};
    Symbol* table = nullptr;
};

TEST_F(ComDagWalk, PrinterShowsEveryEntryKind) {
    build_list();
    EXPECT_EQ(code_list_text(&code_head),
              "block 1 level 5 locals i j k\n"
              "local n\n"
              "address x = i+2\n"
              "point 7:0\n"
              "gen\n"
              "  ASGN_I(LOCAL_ADDR_P i, LIT_I 1)\n"
              "switch " + symbol_text(table) + " default L6: 1 L7, 2 L8, 5 L9=L10\n"
              "jump\n"
              "label L5\n"
              "barrier\n"
              "asm \"nop\"\n"
              "jump L5\n"
              "end block\n");
}

TEST_F(ComDagWalk, GenerationWalkHandsEveryEntryOver) {
    build_list();
    generation_walk(nullptr, nullptr);
    EXPECT_EQ(backend_calls(),
              "begin_block 1\n"
              "define_local i\n"
              "define_local k\n"
              "define_local n\n"
              "offset_address x i 2\n"
              "generate_forest ASGN_I(LOCAL_ADDR_P i, LIT_I 1)\n"
              "generate_forest LABEL_V L5\n"
              "emit_asm nop\n"
              "generate_forest JUMP_V(ADDR_P L5)\n"
              "end_block 1\n");
}

TEST_F(ComDagWalk, EmissionWalkWritesTheSwitchTables) {
    build_list();
    emission_walk();
    std::string name = symbol_text(table);
    EXPECT_EQ(backend_calls(),
              "emit_forest ASGN_I(LOCAL_ADDR_P i, LIT_I 1)\n"
              "select_segment 1\n"
              "define_global " + name + "\n"
              "define_address L7\n"
              "define_address L8\n"
              "define_address L6\n"
              "define_address L6\n"
              "define_address L10\n"
              "emit_forest LABEL_V L5\n"
              "emit_forest JUMP_V(ADDR_P L5)\n");
}

// With a debug level every local gets its slot, source lines are marked
// and the code segment is kept selected.
TEST_F(ComDagWalk, DebugLevelMarksLinesAndPlacesEveryLocal) {
    build_list();
    options.debug_level = 1;
    Coordinate saved = lex.current_coordinate;
    generation_walk(nullptr, nullptr);
    EXPECT_THAT(backend_calls(), HasSubstr("define_local i\ndefine_local j\ndefine_local k\n"));
    EXPECT_THAT(backend_calls(), HasSubstr("offset_address x i 2\nmark_line 7\nselect_segment 1\n"));
    EXPECT_EQ(lex.current_coordinate.line, saved.line);
}

// After an error there is no code to generate.
TEST_F(ComDagWalk, WalksStopAfterAnError) {
    build_list();
    diagnostics.error_count = 1;
    generation_walk(nullptr, nullptr);
    emission_walk();
    EXPECT_EQ(backend_calls(), "");
}

// Blocks nest: each block's end closes the innermost open one.
TEST_F(ComDagWalk, BlocksNest) {
    for (std::uint16_t number : {1, 2}) {
        Code* block = new_code(CODE_BLOCK_BEGIN);
        block->u.block.number = number;
    }
    new_code(CODE_BLOCK_END);
    new_code(CODE_BLOCK_END);
    generation_walk(nullptr, nullptr);
    EXPECT_EQ(backend_calls(), "begin_block 1\nbegin_block 2\nend_block 2\nend_block 1\n");
    Code* inner = code_head.next->next;
    EXPECT_EQ(inner->u.block.enclosing, code_head.next);
}

// A parameter the body sees as char while callers pass an int is copied
// from the caller's view right after the outermost block begins; a
// parameter seen alike needs no copy.
TEST_F(ComDagWalk, ParametersAdaptedAfterTheOutermostBlock) {
    exit_scope();
    exit_scope();
    enter_function();
    Symbol* c = param("pc", type_system.char_type);
    Symbol* w = param("pw", type_system.int_type);
    auto* c_caller = allocate_record<Symbol>(memory.function_arena);
    *c_caller = *c;
    c_caller->name = intern_cstring("pc_in");
    c_caller->type = type_system.int_type;
    Symbol* caller[] = {c_caller, w, nullptr};
    Symbol* callee[] = {c, w, nullptr};
    new_code(CODE_DEFPOINT);
    new_code(CODE_BLOCK_BEGIN)->u.block.number = 1;
    walk(discard_value(parse_tree("pw = 2")), 0, 0);
    new_code(CODE_BLOCK_END);
    generation_walk(caller, callee);
    EXPECT_EQ(code_list_text(&code_head),
              "point 0:0\n"
              "block 1 level 0\n"
              "gen\n"
              "  ASGN_B(PARAM_ADDR_P pc, CVI_B(FETCH_I(PARAM_ADDR_P pc_in)))\n"
              "gen\n"
              "  ASGN_I(PARAM_ADDR_P pw, LIT_I 2)\n"
              "end block\n");
    EXPECT_EQ(code_tail->kind, CODE_BLOCK_END);
    EXPECT_EQ(code_tail->prev->next, code_tail);
}

// The internal checks of the builder end the run as internal errors.
TEST_F(ComDag, ComparisonWithoutLabelIsAnInternalError) {
    Tree* t = test_tree(parse_tree("i < j"));
    int status = 0;
    std::string messages = stderr_of([&] {
        try {
            node_for_tree(t, 0, 0);
        } catch (const FatalError& e) {
            status = e.status;
        }
    });
    EXPECT_EQ(status, 1);
    EXPECT_THAT(messages, HasSubstr("compiler error in dag--assertion failure at line 409\n"));
}

}  // namespace
