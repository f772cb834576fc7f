// Conversions and value trees: every cast path, assignment compatibility,
// truth values, member selection with bit fields and qualifiers, and the
// typing of ?:.
#include "c/main.h"
#include "c/sym.h"
#include "c/strings.h"
#include "c/types.h"
#include "c/expr.h"
#include "c/ops.h"
#include "c/tree.h"
#include "c/treeprint.h"
#include "com_expr_support.h"

namespace {

// The tables below are lists of source text, expected tree and expected messages. They use names
// such as x, p and st that no test here declares; a test declares only what it adds, such as cbits
// or big.
class ComConv : public ComExprTest {
protected:
    void SetUp() override {
        // The override hides the base SetUp from the test framework, so it has to be called here,
        // and before any name is declared.
        ComExprTest::SetUp();
        declare_standard_names();
    }
};

// char, short, int, unsigned, float, double and pointers, with sign and
// zero extension; double to unsigned and unsigned to double are one
// conversion each, rounded once; a cast is never an lvalue.
constexpr ExprCase CASTS[] = {
    {"(int)c",
     "CVB_I[int](FETCH_B[char](ADDR_P[pointer to char] c))",
     ""},
    {"(int)uc",
     "CVU_I[int](CVB_U[unsigned int](FETCH_B[unsigned char](ADDR_P[pointer to unsigned char] uc)))",
     ""},
    {"(char)x",
     "CVI_B[char](FETCH_I[int](ADDR_P[pointer to int] x))",
     ""},
    {"(short)x",
     "CVI_W[short](FETCH_I[int](ADDR_P[pointer to int] x))",
     ""},
    {"(unsigned char)x",
     "CVU_B[unsigned char](CVI_U[unsigned int](FETCH_I[int](ADDR_P[pointer to int] x)))",
     ""},
    {"(unsigned short)c",
     "CVU_W[unsigned short int](CVI_U[unsigned int](CVB_I[int](FETCH_B[char](ADDR_P[pointer to char] c))))",
     ""},
    {"(long)x",
     "SEQ[long int](-, FETCH_I[long int](ADDR_P[pointer to int] x))",
     ""},
    {"(float)x",
     "CVD_F[float](CVI_D[double](FETCH_I[int](ADDR_P[pointer to int] x)))",
     ""},
    {"(double)fl",
     "CVF_D[double](FETCH_F[float](ADDR_P[pointer to float] fl))",
     ""},
    {"(int)fl",
     "CVD_I[int](CVF_D[double](FETCH_F[float](ADDR_P[pointer to float] fl)))",
     ""},
    {"(float)d",
     "CVD_F[float](FETCH_D[double](ADDR_P[pointer to double] d))",
     ""},
    {"(unsigned)d",
     "CVD_U[unsigned int](FETCH_D[double](ADDR_P[pointer to double] d))",
     ""},
    {"(double)u",
     "CVU_D[double](FETCH_I[unsigned int](ADDR_P[pointer to unsigned int] u))",
     ""},
    {"(unsigned)40000.0",
     "LIT_U[unsigned int] 0x9c40",
     ""},
    {"(double)40000u",
     "LIT_D[double] 40000",
     ""},
    {"(unsigned)p",
     "CVP_U[unsigned int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p))",
     ""},
    {"(int)p",
     "CVU_I[int](CVP_U[unsigned int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p)))",
     ""},
    {"(char *)p",
     "SEQ[pointer to char](-, FETCH_P[pointer to char](ADDR_P[pointer to pointer to int] p))",
     ""},
    {"(int *)pf",
     "SEQ[pointer to int](-, FETCH_P[pointer to int](ADDR_P[pointer to pointer to int function(int)] pf))",
     "1: warning: conversion from `pointer to int function(int)' to `pointer to int' is compiler-dependent\n"},
    {"(T)c",
     "CVB_I[int](FETCH_B[char](ADDR_P[pointer to char] c))",
     ""},
    {"(enum E)x",
     "CVU_B[unsigned char](CVI_U[unsigned int](FETCH_I[int](ADDR_P[pointer to int] x)))",
     ""},
    {"(const int)x",
     "SEQ[const int](-, FETCH_I[const int](ADDR_P[pointer to int] x))",
     ""},
    {"(void)x",
     "SEQ[void](-, FETCH_I[void](ADDR_P[pointer to int] x))",
     ""},
    {"(struct S)x",
     "SEQ[int](-, FETCH_I[int](ADDR_P[pointer to int] x))",
     "1: cast from `int' to `struct S' is illegal\n"},
    {"(int)st",
     "SEQ[int](-, FETCH_BLK[int](ADDR_P[pointer to struct S] st))",
     "1: cast from `struct S' to `int' is illegal\n"},
    {"(int)x = 1",
     "ASGN_I[int](SEQ[int](-, FETCH_I[int](ADDR_P[pointer to int] x)), LIT_I[int] 1)",
     "1: lvalue required\n"},
};

// The trees are compared with their types, because a cast between types of one width, such as
// (long)x, changes only the type. Such a cast is wrapped in a SEQ with an empty left side, and
// that wrapper is what makes (int)x = 1 fail with "lvalue required". Longer casts go step by step:
// (unsigned short)c passes through int and unsigned. An illegal cast gives its message and still
// yields a tree, typed int, so parsing can go on.
TEST_F(ComConv, CastPaths) { check_cases(CASTS, ExprMode::TYPED); }

// A pointer cast to a smaller integer warns with -A.
constexpr ExprCase CASTS_WITH_A[] = {
    {"(char)p",
     "CVI_B[char](CVU_I[int](CVP_U[unsigned int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p))))",
     "1: warning: conversion from `pointer to int' to `char' is compiler-dependent\n"},
    {"(int)p",
     "CVU_I[int](CVP_U[unsigned int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p)))",
     ""},
};

// The last argument turns on -A. A char is narrower than a pointer, so the first case loses bits
// and warns; an int is as wide as a pointer, so the second stays silent even now.
TEST_F(ComConv, PointerToSmallerIntegerWarnsWithA) { check_cases(CASTS_WITH_A, ExprMode::TYPED, 1); }

// Qualifiers may be gained but not dropped: cip = p passes and p = cip is refused. Only the
// constant 0 goes into a pointer without a cast, so p = 1 is an error. A refused assignment still
// builds a tree, with the type of its right side. In the trees a plain number in place of a name,
// as in ADDR_P 1, is a temporary made by the compiler.
constexpr ExprCase ASSIGNMENTS[] = {
    {"p = cip",
     "ASGN_P[pointer to const int](ADDR_P[pointer to pointer to int] p, FETCH_P[pointer to const int](ADDR_P[pointer to pointer to const int] cip))",
     "1: operands of = have illegal types `pointer to int' and `pointer to const int'\n"},
    {"cip = p",
     "ASGN_P[pointer to int](ADDR_P[pointer to pointer to const int] cip, FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p))",
     ""},
    {"p = 0",
     "ASGN_P[pointer to int](ADDR_P[pointer to pointer to int] p, LIT_P[pointer to void] 0)",
     ""},
    {"p = 1",
     "ASGN_I[int](ADDR_P[pointer to pointer to int] p, LIT_I[int] 1)",
     "1: operands of = have illegal types `pointer to int' and `int'\n"},
    {"p = vp",
     "ASGN_P[pointer to int](ADDR_P[pointer to pointer to int] p, FETCH_P[pointer to int](ADDR_P[pointer to pointer to void] vp))",
     ""},
    {"vp = p",
     "ASGN_P[pointer to void](ADDR_P[pointer to pointer to void] vp, FETCH_P[pointer to void](ADDR_P[pointer to pointer to int] p))",
     ""},
    {"st = st",
     "ASGN_BLK[struct S](ADDR_P[pointer to struct S] st, FETCH_BLK[struct S](ADDR_P[pointer to struct S] st))",
     ""},
    {"x = st",
     "ASGN_BLK[struct S](ADDR_P[pointer to int] x, FETCH_BLK[struct S](ADDR_P[pointer to struct S] st))",
     "1: operands of = have illegal types `int' and `struct S'\n"},
    {"en = x",
     "ASGN_B[unsigned char](ADDR_P[pointer to enum E] en, CVU_B[unsigned char](CVI_U[unsigned int](FETCH_I[int](ADDR_P[pointer to int] x))))",
     ""},
    {"x = en",
     "ASGN_I[int](ADDR_P[pointer to int] x, CVU_I[int](CVB_U[unsigned int](FETCH_B[unsigned char](ADDR_P[pointer to enum E] en))))",
     ""},
    {"x = fl",
     "ASGN_I[int](ADDR_P[pointer to int] x, CVD_I[int](CVF_D[double](FETCH_F[float](ADDR_P[pointer to float] fl))))",
     ""},
    {"c += 1",
     "ASGN_B[char](ADDR_P[pointer to char] c, CVI_B[char](ADD_I[int](CVB_I[int](FETCH_B[char](ADDR_P[pointer to char] c)), LIT_I[int] 1)))",
     ""},
    {"x += 1.5",
     "ASGN_I[int](ADDR_P[pointer to int] x, CVD_I[int](ADD_D[double](CVI_D[double](FETCH_I[int](ADDR_P[pointer to int] x)), LIT_D[double] 1.5)))",
     ""},
    {"p += 1",
     "ASGN_P[pointer to int](ADDR_P[pointer to pointer to int] p, ADD_P[pointer to int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p), LIT_I[int] 2))",
     ""},
    {"u = -u",
     "ASGN_I[unsigned int](ADDR_P[pointer to unsigned int] u, CVI_U[unsigned int](NEG_I[int](CVU_I[int](FETCH_I[unsigned int](ADDR_P[pointer to unsigned int] u)))))",
     "1: warning: unsigned operand of unary -\n"},
    {"x = (y < 2)",
     "ASGN_I[int](ADDR_P[pointer to int] x, COND[int] 1(LT_I[int](FETCH_I[int](ADDR_P[pointer to int] y), LIT_I[int] 2), SEQ[int](ASGN_I[int](ADDR_P[pointer to int] 1, LIT_I[int] 1), ASGN_I[int](ADDR_P[pointer to int] 1, LIT_I[int] 0))))",
     ""},
};

// Compound assignments compute in the common type and convert back at the end: c += 1 adds in int
// and then narrows to char, and x += 1.5 adds in double and then converts to int. For p += 1 the
// literal is already scaled by the size of an int, 2. A comparison used as a value, as in x = (y <
// 2), becomes a COND that stores 1 or 0 in a temporary.
TEST_F(ComConv, AssignmentCompatibilityAndConversion) { check_cases(ASSIGNMENTS, ExprMode::TYPED); }

// A member at offset 0 needs no addition. At another offset a named struct gets the sum folded
// into the address, as in _st+4, while ps->c adds 2 at run time because the pointer is not known
// before. An array member gives its address and is not fetched. After an unknown field or a wrong
// left operand a tree is still returned, so one mistake gives one message.
constexpr ExprCase MEMBERS[] = {
    {"st.i",
     "FETCH_I[int](ADDR_P[pointer to int] st)",
     ""},
    {"st.arr",
     "ADDR_P[array 3 of int] _st+4",
     ""},
    {"ps->c",
     "FETCH_B[char](ADD_P[pointer to char](FETCH_P[pointer to struct S](ADDR_P[pointer to pointer to struct S] ps), LIT_I[int] 2))",
     ""},
    {"cst.i",
     "FETCH_I[int](ADDR_P[pointer to const int] cst)",
     ""},
    {"cst.i = 1",
     "ASGN_I[int](ADDR_P[pointer to const int] cst, LIT_I[int] 1)",
     "1: assignment to const identifier `cst'\n"},
    // A member at an offset has a number for a name: the location is meant.
    {"cst.c = 1",
     "ASGN_B[char](ADDR_P[pointer to const char] _cst+2, LIT_B[char] 1)",
     "1: assignment to const location\n"},
    {"bits.top = 5",
     "ASGN_I[int](BITFIELD[int] top(FETCH_I[int](ADDR_P[pointer to int] bits)), LIT_I[int] -3)",
     ""},
    // A narrow unsigned field holds only values of int: its value is an
    // int, so the remainder is signed; its unit is still read unsigned.
    {"bits.low = 20",
     "ASGN_I[int](BITFIELD[int] low(FETCH_I[unsigned int](ADDR_P[pointer to unsigned int] bits)), LIT_U[unsigned int] 4)",
     ""},
    {"-13 % bits.low",
     "MOD_I[int](LIT_I[int] -13, BITFIELD[int] low(FETCH_I[unsigned int](ADDR_P[pointer to unsigned int] bits)))",
     ""},
    {"bits.top = x",
     "ASGN_I[int](BITFIELD[int] top(FETCH_I[int](ADDR_P[pointer to int] bits)), RSH_I[int](LSH_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 13), LIT_I[int] 13))",
     ""},
    {"st.nope",
     "FETCH_I[int](ADDR_P[pointer to int] st)",
     "1: unknown field `nope' of `struct S'\n"},
    {"x.i",
     "FETCH_I[int](ADDR_P[pointer to int] x)",
     "1: left operand of . has incompatible type `int'\n"},
    {"p->i",
     "FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p)",
     "1: left operand of -> has incompatible type `pointer to int'\n"},
    {"st = fs()",
     "FETCH_BLK[struct S](SEQ[pointer to struct S](CALL_BLK[pointer to struct S function(void)](ADDR_P[pointer to struct S function(void)] fs, ADDR_P[pointer to struct S] st), ADDR_P[pointer to struct S] st))",
     ""},
    {"fs().arr",
     "SEQ[array 3 of int] 1(SEQ[array 3 of int](CALL_BLK[struct S](ADDR_P[pointer to struct S function(void)] fs, ADDR_P[pointer to struct S] 1), ADDR_P[array 3 of int] L1.+4), -)",
     ""},
    {"(x ? st : st).i",
     "SEQ[int] 1(FETCH_I[int](SEQ[pointer to int](COND[struct S](NE_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 0), SEQ[struct S](ASGN_BLK[struct S](ADDR_P[pointer to struct S] 1, FETCH_BLK[struct S](ADDR_P[pointer to struct S] st)), ASGN_BLK[struct S](ADDR_P[pointer to struct S] 1, FETCH_BLK[struct S](ADDR_P[pointer to struct S] st)))), ADDR_P[pointer to struct S] 1)), -)",
     ""},
};

// The field top has 3 bits, as the shifts by 13 in a 16-bit int show. Storing 5, binary 101,
// therefore has the value -3; with a variable the shift left and the signed shift right do the
// same at run time. A struct call assigned to st gets the address of st and writes there directly,
// while fs().arr has no destination and needs temporary 1 to hold the result before the member is
// taken.
TEST_F(ComConv, MemberSelectionBitFieldsAndQualifiers) { check_cases(MEMBERS, ExprMode::TYPED); }

// When the third operand is 0 and the condition can be converted without changing its truth, the
// condition itself is stored in the result temporary and tested there. If it is zero the temporary
// already holds the answer, so the else side is empty, shown as a dash: see c ? 1 : 0 and x ? p :
// 0. The second converts x to a pointer first and tests it as unsigned.
constexpr ExprCase CONDITIONALS[] = {
    {"c ? 1 : 0",
     "COND[int] 1(NE_I[int](ASGN_I[int](ADDR_P[pointer to int] 1, CVB_I[int](FETCH_B[char](ADDR_P[pointer to char] c))), LIT_I[int] 0), SEQ[int](ASGN_I[int](ADDR_P[pointer to int] 1, LIT_I[int] 1), -))",
     ""},
    // A floating condition is tested as it is, not after its conversion
    // to the result type: (int)0.5 is 0.
    {"d ? 1 : 0",
     "COND[int] 1(NE_D[int](FETCH_D[double](ADDR_P[pointer to double] d), LIT_D[double] 0), SEQ[int](ASGN_I[int](ADDR_P[pointer to int] 1, LIT_I[int] 1), ASGN_I[int](ADDR_P[pointer to int] 1, LIT_I[int] 0)))",
     ""},
    {"fl ? p : 0",
     "COND[pointer to int] 1(NE_F[int](FETCH_F[float](ADDR_P[pointer to float] fl), LIT_F[float] 0), SEQ[pointer to int](ASGN_P[pointer to int](ADDR_P[pointer to pointer to int] 1, FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p)), ASGN_P[pointer to int](ADDR_P[pointer to pointer to int] 1, LIT_P[pointer to void] 0)))",
     ""},
    {"d ? x : y",
     "COND[int] 1(NE_D[int](FETCH_D[double](ADDR_P[pointer to double] d), LIT_D[double] 0), SEQ[int](ASGN_I[int](ADDR_P[pointer to int] 1, FETCH_I[int](ADDR_P[pointer to int] x)), ASGN_I[int](ADDR_P[pointer to int] 1, FETCH_I[int](ADDR_P[pointer to int] y))))",
     ""},
    {"1 ? x : u",
     "CVI_U[unsigned int](FETCH_I[int](ADDR_P[pointer to int] x))",
     ""},
    {"2 ? p : 0",
     "FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p)",
     ""},
    {"0 ? p : 0",
     "LIT_P[pointer to int] 0",
     ""},
    {"x ? p : 0",
     "COND[pointer to int] 1(NE_U[int](CVP_U[unsigned int](ASGN_P[pointer to int](ADDR_P[pointer to pointer to int] 1, CVU_P[pointer to int](CVI_U[unsigned int](FETCH_I[int](ADDR_P[pointer to int] x))))), LIT_U[unsigned int] 0), SEQ[pointer to int](ASGN_P[pointer to int](ADDR_P[pointer to pointer to int] 1, FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p)), -))",
     ""},
    {"x ? vp : p",
     "COND[pointer to void] 1(NE_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 0), SEQ[pointer to void](ASGN_P[pointer to void](ADDR_P[pointer to pointer to void] 1, FETCH_P[pointer to void](ADDR_P[pointer to pointer to void] vp)), ASGN_P[pointer to void](ADDR_P[pointer to pointer to void] 1, FETCH_P[pointer to void](ADDR_P[pointer to pointer to int] p))))",
     ""},
    {"x ? cip : p",
     "COND[pointer to const int] 1(NE_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 0), SEQ[pointer to const int](ASGN_P[pointer to const int](ADDR_P[pointer to pointer to const int] 1, FETCH_P[pointer to const int](ADDR_P[pointer to pointer to const int] cip)), ASGN_P[pointer to int](ADDR_P[pointer to pointer to const int] 1, FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p))))",
     ""},
    {"x ? p : cp",
     "COND[int](NE_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 0), SEQ[int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p), FETCH_P[pointer to char](ADDR_P[pointer to pointer to char] cp)))",
     "1: operands of ?: have illegal types `pointer to int' and `pointer to char'\n"},
    {"(void)0 ? x : y",
     "COND[int] 1(NE_U[int](LIT_I[void] 0, LIT_I[int] 0), SEQ[int](ASGN_I[int](ADDR_P[pointer to int] 1, FETCH_I[int](ADDR_P[pointer to int] x)), ASGN_I[int](ADDR_P[pointer to int] 1, FETCH_I[int](ADDR_P[pointer to int] y))))",
     "1: operands of != have illegal types `void' and `int'\n"},
    {"x ? fvoid() : fvoid()",
     "COND[void](NE_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 0), SEQ[void](CALL_V[void](ADDR_P[pointer to void function(void)] fvoid), CALL_V[void](ADDR_P[pointer to void function(void)] fvoid)))",
     ""},
    {"!x",
     "LNOT[int](NE_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 0))",
     ""},
    {"x && y",
     "LAND[int](NE_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 0), NE_I[int](FETCH_I[int](ADDR_P[pointer to int] y), LIT_I[int] 0))",
     ""},
};

// A constant condition leaves only the chosen operand, but still converted to the common type: 1 ?
// x : u gives x as unsigned. A void conditional has no temporary, so no number follows COND.
// Operands without a common type also get none, and the result is typed int after the message.
// Every condition is turned into a comparison with zero, which is why (void)0 ? x : y complains
// about the operands of !=.
TEST_F(ComConv, ConditionalTypesTemporariesAndTruthValues) { check_cases(CONDITIONALS, ExprMode::TYPED); }

// A bit field keeps its declared type, but its unit is that of a const
// struct: storing into it is refused like any other member.
TEST_F(ComConv, BitFieldOfAConstStructIsConst) {
    // Only the struct is qualified here; the field keeps the type it was declared with.
    global("cbits", qualify(TY_CONST, struct_b));
    Parsed r = parse("cbits.top = 1");
    // BITFIELD is typed plain int, and the const shows only in the address below it, pointer to
    // const int. A check that looked at the type of the field alone would let the store pass. The
    // literal stays 1 because it fits in the 3 signed bits, -4 to 3.
    EXPECT_EQ(r.tree, "ASGN_I[int](BITFIELD[int] top(FETCH_I[int](ADDR_P[pointer to const int] cbits)), LIT_I[int] 1)");
    EXPECT_EQ(r.messages, "1: assignment to const identifier `cbits'\n");
    // The same kind of store into the unqualified struct gives no message, so the refusal above
    // comes from the const and not from the field being a bit field.
    EXPECT_EQ(parse("bits.low = 1").messages, "");
}

// An element of 32768 bytes or more has a negative 16-bit size; the index
// is still scaled by it (modulo 65536).
TEST_F(ComConv, HugeElementsAreScaled) {
    // As a signed 16-bit number 40000 is 40000 - 65536 = -25536. Adding that to a 16-bit address
    // moves it by 40000 modulo 65536, so the negative literal in the tree is the right step. Code
    // that took a size below 1 for an unknown one would leave the index unscaled.
    global("big", pointer_to(array_of(type_system.char_type, 40000, 0)));
    EXPECT_EQ(parse("big + 1").tree,
              "ADD_P[pointer to array 40000 of char](FETCH_P[pointer to array 40000 of char](ADDR_P[pointer to pointer "
              "to array 40000 of char] big), LIT_I[int] -25536)");
}

// A conditional of a struct of 32 768 bytes or more has its result
// temporary like any other.
TEST_F(ComConv, HugeStructsInConditionals) {
    // The struct is built by hand, since no declaration is parsed: one field is added, then size,
    // alignment and the defined flag are filled in directly. Nothing computes the size from the
    // field, so it can be set to any value.
    Type* huge = new_struct(TY_STRUCT, intern_cstring("H"));
    new_field(intern_cstring("i"), huge, type_system.int_type);
    // The cast stores -25536. A test for a size greater than zero would take this struct for one
    // without a value and give the conditional no temporary.
    huge->size = static_cast<std::int16_t>(40000);
    huge->align = 1;
    huge->symbol->flags |= SYM_DEFINED;
    global("h1", huge);
    global("h2", huge);
    // With false the tree is printed without types. The 1 after COND is the temporary, and both
    // arms copy their struct into it.
    EXPECT_EQ(parse("x ? h1 : h2", false).tree,
              "COND 1(NE_I(FETCH_I(ADDR_P x), LIT_I 0), SEQ(ASGN_BLK(ADDR_P 1, FETCH_BLK(ADDR_P h1)), "
              "ASGN_BLK(ADDR_P 1, FETCH_BLK(ADDR_P h2))))");
}

// Each conditional keeps its own result temporary: a struct call stored in
// it must not hand it back for reuse while its value is still wanted.
TEST_F(ComConv, ConditionalOfAStructCallKeepsItsTemporary) {
    symbols.reference_weight = 1;  // temporaries in use have a nonzero count
    // Inside a function the temporaries are locals, so the last tree of this test shows
    // LOCAL_ADDR_P where the tables above show ADDR_P.
    enter_function();
    local("n", type_system.int_type);
    Tree* sum = parse_tree("(x ? fs() : st).i + (y ? fs() : st).i");
    // The test stops here if the root is not an addition, because the lines below read both of its
    // kids. The null checks matter too: two missing symbols would otherwise be compared as if they
    // were temporaries.
    ASSERT_EQ(sum->op, ADD_I);
    const Symbol* first = sum->kids[0]->u.sym;   // SEQ of the member of the first temporary
    const Symbol* second = sum->kids[1]->u.sym;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // With one shared temporary the right conditional could overwrite the struct from which the
    // left .i is still to be read.
    EXPECT_NE(first, second);
    // The call gets the address of the result temporary and writes its struct there, while the
    // other arm copies st into the same place. Both arms thus leave the value in temporary 4 and
    // no second copy is needed. The number is not the 1 of the tables because others were given
    // out earlier in this test.
    EXPECT_EQ(tree_text(parse_tree("x ? fs() : st")),
              "COND[struct S] 4(NE_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 0), SEQ[struct S](CALL_BLK[pointer to struct S function(void)](ADDR_P[pointer to struct S function(void)] fs, LOCAL_ADDR_P[pointer to struct S] 4), ASGN_BLK[struct S](LOCAL_ADDR_P[pointer to struct S] 4, FETCH_BLK[struct S](ADDR_P[pointer to struct S] st))))");
}

// The default level has to be checked first: once ansi_level is set, every later parse in this
// test sees it. The same assignment is silent before and warns after, and in neither case is it an
// error.
TEST_F(ComConv, IntPointerAndEnumPointerAssignWithAWarningOnlyWithA) {
    global("pe", pointer_to(enum_e));
    EXPECT_EQ(parse("pe = p").messages, "");
    options.ansi_level = 1;
    EXPECT_EQ(parse("pe = p").messages,
              "1: warning: assignment between `pointer to enum E' and `pointer to int' is compiler-dependent\n");
}

// The results are compared as pointers, so the functions must return the very objects held by
// type_system, not equal copies.
TEST_F(ComConv, BinaryTypeAndPromote) {
    EXPECT_EQ(binary_type(type_system.char_type, type_system.short_type), type_system.int_type);
    // unsigned short is as wide as int: int cannot hold all its values.
    EXPECT_EQ(binary_type(type_system.unsigned_short_type, type_system.int_type), type_system.unsigned_type);
    // An unsigned char goes up to 255, which a 16-bit int holds, so the result stays signed,
    // unlike that of unsigned short.
    EXPECT_EQ(binary_type(type_system.unsigned_char_type, type_system.short_type), type_system.int_type);
    // Promotion drops the qualifier as well: a volatile unsigned short gives plain unsigned.
    EXPECT_EQ(promote(qualify(TY_VOLATILE, type_system.unsigned_short_type)), type_system.unsigned_type);
    EXPECT_EQ(promote(type_system.unsigned_char_type), type_system.int_type);
    // The long types are no wider than int here, so the common type of unsigned long and int is
    // plain unsigned. Further down, promote on its own returns long unchanged.
    EXPECT_EQ(binary_type(type_system.unsigned_long_type, type_system.int_type), type_system.unsigned_type);
    // Arithmetic on float stays in float when the other side is an integer; it moves to double
    // only when the other side is double or long double, and long double itself comes out as
    // double.
    EXPECT_EQ(binary_type(type_system.float_type, type_system.unsigned_type), type_system.float_type);
    EXPECT_EQ(binary_type(type_system.float_type, type_system.long_double_type), type_system.double_type);
    EXPECT_EQ(promote(qualify(TY_CONST, type_system.char_type)), type_system.int_type);
    EXPECT_EQ(promote(type_system.long_type), type_system.long_type);
    // An enum promotes to int even though values of enum E are stored as unsigned char.
    EXPECT_EQ(promote(enum_e), type_system.int_type);
    EXPECT_EQ(promote(type_system.float_type), type_system.float_type);
}

}  // namespace
