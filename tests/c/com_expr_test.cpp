// The expression parser: precedence and associativity, compound
// assignment, pointer arithmetic and comparisons, sizeof and type names,
// every operator's type errors, calls, lvalues, malformed input and the
// nesting bound.
#include <string>

#include "c/decl.h"
#include "c/diagnostics.h"
#include "c/expr.h"
#include "c/lex.h"
#include "c/main.h"
#include "c/strings.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/treeprint.h"
#include "c/types.h"
#include "com_expr_support.h"

namespace {

// Fixture shared by the tests below. Its set-up leaves a fixed vocabulary of C names declared,
// among them the ints x and y, the pointers p and q, the struct st and the functions f and fi. The
// expected trees and messages depend on the types of these names, so changing one declaration
// changes many tables at once.
class ComExpr : public ComExprTest {
protected:
    // Google Test runs this before every test body, so a body can parse text that mentions the
    // standard names without declaring them and adds just the extra symbols it needs.
    void SetUp() override {
        // The base set-up has to come first: the declarations on the next line are made in the
        // state it prepares.
        ComExprTest::SetUp();
        declare_standard_names();
    }
};

// Shapes only: "a += b" is "+" and then "=", "=" and "&&" group to the
// right, the others to the left.
constexpr ExprCase GROUPING[] = {
    {"x - y - x",
     "SUB_I(SUB_I(FETCH_I(ADDR_P x), FETCH_I(ADDR_P y)), FETCH_I(ADDR_P x))",
     ""},
    {"x = y = x",
     "ASGN_I(ADDR_P x, ASGN_I(ADDR_P y, FETCH_I(ADDR_P x)))",
     ""},
    {"x && y && x",
     "LAND(NE_I(FETCH_I(ADDR_P x), LIT_I 0), LAND(NE_I(FETCH_I(ADDR_P y), LIT_I 0), NE_I(FETCH_I(ADDR_P x), LIT_I 0)))",
     ""},
    {"x || y && x",
     "LOR(NE_I(FETCH_I(ADDR_P x), LIT_I 0), LAND(NE_I(FETCH_I(ADDR_P y), LIT_I 0), NE_I(FETCH_I(ADDR_P x), LIT_I 0)))",
     ""},
    {"x | y ^ x & y",
     "CVU_I(BOR_U(CVI_U(FETCH_I(ADDR_P x)), CVI_U(CVU_I(BXOR_U(CVI_U(FETCH_I(ADDR_P y)), CVI_U(CVU_I(BAND_U(CVI_U(FETCH_I(ADDR_P x)), CVI_U(FETCH_I(ADDR_P y))))))))))",
     ""},
    {"x == y < x",
     "EQ_I(FETCH_I(ADDR_P x), COND 1(LT_I(FETCH_I(ADDR_P y), FETCH_I(ADDR_P x)), SEQ(ASGN_I(ADDR_P 1, LIT_I 1), ASGN_I(ADDR_P 1, LIT_I 0))))",
     ""},
    {"x << y + x",
     "LSH_I(FETCH_I(ADDR_P x), ADD_I(FETCH_I(ADDR_P y), FETCH_I(ADDR_P x)))",
     ""},
    {"x * y % x",
     "MOD_I(MUL_I(FETCH_I(ADDR_P x), FETCH_I(ADDR_P y)), FETCH_I(ADDR_P x))",
     ""},
    {"x ? y : x ? y : x",
     "COND 2(NE_I(FETCH_I(ADDR_P x), LIT_I 0), SEQ(ASGN_I(ADDR_P 2, FETCH_I(ADDR_P y)), ASGN_I(ADDR_P 2, COND 1(NE_I(FETCH_I(ADDR_P x), LIT_I 0), SEQ(ASGN_I(ADDR_P 1, FETCH_I(ADDR_P y)), ASGN_I(ADDR_P 1, FETCH_I(ADDR_P x)))))))",
     ""},
    {"(x, y)",
     "SEQ(-, FETCH_I(ADDR_P y))",
     ""},
    {"(1, x)",
     "SEQ(LIT_I 1, FETCH_I(ADDR_P x))",
     ""},
    {"x, f(), y",
     "SEQ(SEQ(-, CALL_I(ADDR_P f)), FETCH_I(ADDR_P y))",
     ""},
    {"x += y",
     "ASGN_I(ADDR_P x, ADD_I(FETCH_I(ADDR_P x), FETCH_I(ADDR_P y)))",
     ""},
    {"x <<= 2",
     "ASGN_I(ADDR_P x, LSH_I(FETCH_I(ADDR_P x), LIT_I 2))",
     ""},
    {"u %= 8",
     "ASGN_I(ADDR_P u, BAND_U(FETCH_I(ADDR_P u), LIT_U 7))",
     ""},
    {"x++",
     "SEQ(SEQ(FETCH_I(ADDR_P x), ASGN_I(ADDR_P x, ADD_I(FETCH_I(ADDR_P x), LIT_I 1))), FETCH_I(ADDR_P x))",
     ""},
    {"--x",
     "ASGN_I(ADDR_P x, SUB_I(FETCH_I(ADDR_P x), LIT_I 1))",
     ""},
    {"p++",
     "SEQ(SEQ(FETCH_P(ADDR_P p), ASGN_P(ADDR_P p, ADD_P(FETCH_P(ADDR_P p), LIT_I 2))), FETCH_P(ADDR_P p))",
     ""},
    {"x + + y",
     "ADD_I(FETCH_I(ADDR_P x), FETCH_I(ADDR_P y))",
     ""},
};

// SHAPE prints trees without types, so these cases show grouping alone. In "x | y ^ x & y" the
// BAND_U is innermost, then BXOR_U, then BOR_U. Some rewriting shows as well: "u %= 8" becomes
// BAND_U with 7, because an unsigned remainder by a power of two is a mask of 8 - 1. In "(x, y)"
// the plain read of x has no effect and is dropped to "-", while the call in "x, f(), y" is kept.
TEST_F(ComExpr, PrecedenceAssociativityAndCompoundAssignment) { check_cases(GROUPING, ExprMode::SHAPE); }

// Here the trees carry the type of each node in brackets. Integers added to a pointer are scaled
// by the size of the pointed-to type, and an int takes 2 bytes: "p + 1" adds 2, "p - 1" adds -2,
// "cp + 1" adds 1. With a variable index, as in "x + p", the scaling appears as a left shift by 1.
constexpr ExprCase POINTERS[] = {
    {"p + 1",
     "ADD_P[pointer to int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p), LIT_I[int] 2)",
     ""},
    {"1 + p",
     "ADD_P[pointer to int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p), LIT_I[int] 2)",
     ""},
    {"cp + 1",
     "ADD_P[pointer to char](FETCH_P[pointer to char](ADDR_P[pointer to pointer to char] cp), LIT_I[int] 1)",
     ""},
    {"x + p",
     "ADD_P[pointer to int](LSH_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 1), FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p))",
     ""},
    {"p - 1",
     "ADD_P[pointer to int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p), LIT_I[int] -2)",
     ""},
    {"p - q",
     "DIV_I[int](CVU_I[int](SUB_U[unsigned int](CVP_U[unsigned int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p)), CVP_U[unsigned int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] q)))), LIT_I[int] 2)",
     ""},
    {"p == 0",
     "EQ_U[int](CVP_U[unsigned int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p)), LIT_U[unsigned int] 0)",
     ""},
    {"0 == p",
     "EQ_U[int](CVP_U[unsigned int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p)), LIT_U[unsigned int] 0)",
     ""},
    {"p == 1",
     "EQ_U[int](CVP_U[unsigned int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p)), LIT_U[unsigned int] 1)",
     "1: operands of == have incompatible types\n"},
    {"p == vp",
     "EQ_U[int](CVP_U[unsigned int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p)), CVP_U[unsigned int](FETCH_P[pointer to void](ADDR_P[pointer to pointer to void] vp)))",
     ""},
    {"p < q",
     "LT_U[int](CVP_U[unsigned int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p)), CVP_U[unsigned int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] q)))",
     ""},
    // Pointers to int and to const int meet as pointers to one type.
    {"p < cip",
     "LT_U[int](CVP_U[unsigned int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p)), CVP_U[unsigned int](FETCH_P[pointer to const int](ADDR_P[pointer to pointer to const int] cip)))",
     ""},
    {"cip - p",
     "DIV_I[int](CVU_I[int](SUB_U[unsigned int](CVP_U[unsigned int](FETCH_P[pointer to const int](ADDR_P[pointer to pointer to const int] cip)), CVP_U[unsigned int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p)))), LIT_I[int] 2)",
     ""},
    {"cip != p",
     "NE_U[int](CVP_U[unsigned int](FETCH_P[pointer to const int](ADDR_P[pointer to pointer to const int] cip)), CVP_U[unsigned int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p)))",
     ""},
    {"p < cp",
     "LT_U[int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p), FETCH_P[pointer to char](ADDR_P[pointer to pointer to char] cp))",
     "1: operands of < have illegal types `pointer to int' and `pointer to char'\n"},
    {"p == cp",
     "EQ_U[int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p), FETCH_P[pointer to char](ADDR_P[pointer to pointer to char] cp))",
     "1: operands of == have illegal types `pointer to int' and `pointer to char'\n"},
    {"vp + 1",
     "ADD_P[pointer to void](FETCH_P[pointer to void](ADDR_P[pointer to pointer to void] vp), LIT_I[int] 1)",
     "1: unknown size of type `void'\n"},
    {"p + p",
     "ADD_I[int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p), FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p))",
     "1: operands of + have illegal types `pointer to int' and `pointer to int'\n"},
    {"ia[1]",
     "FETCH_I[int](ADDR_P[pointer to int] _ia+2)",
     ""},
    {"2[ia]",
     "FETCH_I[int](ADDR_P[pointer to int] _ia+4)",
     ""},
    {"m[1]",
     "ADDR_P[array 3 of int] _m+6",
     ""},
    {"*p",
     "FETCH_I[int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p))",
     ""},
    {"*x",
     "FETCH_I[int](FETCH_I[int](ADDR_P[pointer to int] x))",
     "1: type error: pointer expected\n"},
    {"&x",
     "ADDR_P[pointer to int] x",
     ""},
    {"&ia",
     "ADDR_P[pointer to array 4 of int] ia",
     ""},
    {"*pf",
     "FETCH_P[int function(int)](ADDR_P[pointer to pointer to int function(int)] pf)",
     ""},
    {"(*pf)(1)",
     "CALL_I[int](SEQ[void](ARG_I[int](LIT_I[int] 1, -), FETCH_P[pointer to int function(int)](ADDR_P[pointer to pointer to int function(int)] pf)))",
     ""},
    {"!p",
     "LNOT[int](NE_U[int](CVP_U[unsigned int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p)), LIT_U[unsigned int] 0))",
     ""},
    {"x || vp",
     "LOR[int](NE_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 0), NE_U[int](CVP_U[unsigned int](FETCH_P[pointer to void](ADDR_P[pointer to pointer to void] vp)), LIT_U[unsigned int] 0))",
     ""},
    {"RED + 1",
     "LIT_I[int] 8",
     ""},
};

// Differences divide the byte distance by the element size, so "p - q" ends in DIV_I by 2.
// Constant indexes into arrays fold into the address: "ia[1]" is _ia+2 and "2[ia]" is _ia+4.
// "m[1]" is _m+6, a row of three 2-byte ints, and stays an address without a fetch because its
// type is an array. "*pf" likewise yields the pointer's value itself, so "(*pf)(1)" calls through
// the same address as pf would.
TEST_F(ComExpr, PointerArithmeticComparisonsAndIndirection) { check_cases(POINTERS, ExprMode::TYPED); }

// Only the qualifiers of the pointed-to type may differ: below it the type
// at the bottom must be the same, qualifiers included.
TEST_F(ComExpr, PointersToPointersToDifferentlyQualifiedTypesDoNotMeet) {
    // The three globals differ in where const sits: nowhere, on the char at the bottom, and on the
    // pointer in the middle.
    global("cpp", pointer_to(pointer_to(type_system.char_type)));
    global("kcpp", pointer_to(pointer_to(qualify(TY_CONST, type_system.char_type))));
    global("ckpp", pointer_to(qualify(TY_CONST, pointer_to(type_system.char_type))));
    // The const in ckpp belongs to the type directly pointed to, so it may differ and the
    // comparison is accepted.
    EXPECT_EQ(parse("cpp == ckpp").messages, "");
    // The const in kcpp lies one level further down, on the char, so the two pointed-to types are
    // different types and the subtraction is rejected.
    EXPECT_EQ(parse("cpp - kcpp").messages,
              "1: operands of - have illegal types `pointer to pointer to char' and "
              "`pointer to pointer to const char'\n");
}

// Results are constants of type unsigned int. "sizeof ia / sizeof ia[0]" folds 8 / 2 to 4, "abc"
// counts its terminating null and gives 4, and "sizeof(int (*[5])(void))" is five 2-byte pointers,
// 10.
constexpr ExprCase SIZES[] = {
    {"sizeof x",
     "LIT_U[unsigned int] 2",
     ""},
    {"sizeof st",
     "LIT_U[unsigned int] 10",
     ""},
    {"sizeof ia / sizeof ia[0]",
     "LIT_U[unsigned int] 4",
     ""},
    {"sizeof(x)[ia]",
     "LIT_U[unsigned int] 2",
     ""},
    {"sizeof \"abc\"",
     "LIT_U[unsigned int] 4",
     ""},
    {"sizeof(\"abc\")",
     "LIT_U[unsigned int] 4",
     ""},
    {"sizeof(int)",
     "LIT_U[unsigned int] 2",
     ""},
    {"sizeof(unsigned char)",
     "LIT_U[unsigned int] 1",
     ""},
    {"sizeof(signed char) + sizeof(short int)",
     "LIT_U[unsigned int] 3",
     ""},
    {"sizeof(unsigned long)",
     "LIT_U[unsigned int] 2",
     ""},
    {"sizeof(long double)",
     "LIT_U[unsigned int] 4",
     ""},
    {"sizeof(const int *)",
     "LIT_U[unsigned int] 2",
     ""},
    {"sizeof(int[3])",
     "LIT_U[unsigned int] 6",
     ""},
    {"sizeof(char (*)[4])",
     "LIT_U[unsigned int] 2",
     ""},
    {"sizeof(int (*)(int))",
     "LIT_U[unsigned int] 2",
     ""},
    {"sizeof(int (*[5])(void))",
     "LIT_U[unsigned int] 10",
     ""},
    {"sizeof(int (*)())",
     "LIT_U[unsigned int] 2",
     ""},
    {"sizeof(struct S)",
     "LIT_U[unsigned int] 10",
     ""},
    {"sizeof(T)",
     "LIT_U[unsigned int] 2",
     ""},
    {"sizeof(f)",
     "LIT_U[unsigned int] 0",
     "1: invalid type argument `int function' to `sizeof'\n"},
    {"sizeof(int ())",
     "LIT_U[unsigned int] 0",
     "1: invalid type argument `int function' to `sizeof'\n"},
    {"sizeof bits.top",
     "LIT_U[unsigned int] 2",
     "1: `sizeof' applied to a bit field\n"},
    {"sizeof(struct Undef)",
     "LIT_U[unsigned int] 0",
     "1: invalid type argument `incomplete struct Undef defined at 1' to `sizeof'\n"},
    {"sizeof(void)",
     "LIT_U[unsigned int] 0",
     "1: invalid type argument `void' to `sizeof'\n"},
    {"sizeof(short float)",
     "LIT_U[unsigned int] 2",
     "1: invalid type specification\n"},
    {"sizeof(long char)",
     "LIT_U[unsigned int] 2",
     "1: invalid type specification\n"},
    {"sizeof(unsigned double)",
     "LIT_U[unsigned int] 4",
     "1: invalid type specification\n"},
};

// "sizeof(x)[ia]" checks that a parenthesis after sizeof need not hold a type: the operand is the
// whole of (x)[ia], an int element of size 2. Operands without a size, such as a function, void or
// an incomplete struct, give a message and the constant 0, whereas a bit field is reported but
// still gives 2. Invalid specifier mixes are reported and parsing goes on with a type that has a
// size.
TEST_F(ComExpr, SizeofOfExpressionsStringsAndTypeNames) { check_cases(SIZES, ExprMode::TYPED); }

// After the message the parser still returns a tree. A binary operator yields a node of type int
// over its operands, and a unary one hands back its operand unchanged, as "-st" shows by printing
// just the fetch of st.
constexpr ExprCase TYPE_ERRORS[] = {
    {"st + 1",
     "ADD_I[int](FETCH_BLK[struct S](ADDR_P[pointer to struct S] st), LIT_I[int] 1)",
     "1: operands of + have illegal types `struct S' and `int'\n"},
    {"st * 2",
     "LSH_I[int](FETCH_BLK[struct S](ADDR_P[pointer to struct S] st), LIT_I[int] 1)",
     "1: operands of * have illegal types `struct S' and `int'\n"},
    {"d % 2",
     "MOD_I[int](FETCH_D[double](ADDR_P[pointer to double] d), LIT_I[int] 2)",
     "1: operands of % have illegal types `double' and `int'\n"},
    {"d & 1",
     "CVU_I[int](BAND_U[unsigned int](FETCH_D[double](ADDR_P[pointer to double] d), LIT_I[int] 1))",
     "1: operands of & have illegal types `double' and `int'\n"},
    {"p & 1",
     "CVU_I[int](BAND_U[unsigned int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p), LIT_I[int] 1))",
     "1: operands of & have illegal types `pointer to int' and `int'\n"},
    {"(void)x | (unsigned)0",
     "SEQ[int](-, FETCH_I[void](ADDR_P[pointer to int] x))",
     "1: operands of | have illegal types `void' and `unsigned int'\n"},
    {"p % 2",
     "MOD_I[int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p), LIT_I[int] 2)",
     "1: operands of % have illegal types `pointer to int' and `int'\n"},
    {"d << 1",
     "LSH_I[int](FETCH_D[double](ADDR_P[pointer to double] d), LIT_I[int] 1)",
     "1: operands of << have illegal types `double' and `int'\n"},
    {"p * 2",
     "LSH_I[int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p), LIT_I[int] 1)",
     "1: operands of * have illegal types `pointer to int' and `int'\n"},
    {"p / q",
     "DIV_I[int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p), FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] q))",
     "1: operands of / have illegal types `pointer to int' and `pointer to int'\n"},
    {"st < 1",
     "LT_U[int](FETCH_BLK[struct S](ADDR_P[pointer to struct S] st), LIT_I[int] 1)",
     "1: operands of < have illegal types `struct S' and `int'\n"},
    {"st == st",
     "EQ_U[int](FETCH_BLK[struct S](ADDR_P[pointer to struct S] st), FETCH_BLK[struct S](ADDR_P[pointer to struct S] st))",
     "1: operands of == have illegal types `struct S' and `struct S'\n"},
    {"x && st",
     "LAND[int](NE_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 0), NE_U[int](FETCH_BLK[struct S](ADDR_P[pointer to struct S] st), LIT_I[int] 0))",
     "1: operands of && have illegal types `int' and `struct S'\n1: operands of != have illegal types `struct S' and `int'\n"},
    {"x ? st : 1",
     "COND[int](NE_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 0), SEQ[int](FETCH_BLK[struct S](ADDR_P[pointer to struct S] st), LIT_I[int] 1))",
     "1: operands of ?: have illegal types `struct S' and `int'\n"},
    {"-st",
     "FETCH_BLK[struct S](ADDR_P[pointer to struct S] st)",
     "1: operand of unary - has illegal type `struct S'\n"},
    {"-p",
     "FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p)",
     "1: operand of unary - has illegal type `pointer to int'\n"},
    {"+st",
     "FETCH_BLK[struct S](ADDR_P[pointer to struct S] st)",
     "1: operand of unary + has illegal type `struct S'\n"},
    {"~d",
     "FETCH_D[double](ADDR_P[pointer to double] d)",
     "1: operand of unary ~ has illegal type `double'\n"},
    {"~p",
     "FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p)",
     "1: operand of unary ~ has illegal type `pointer to int'\n"},
    {"!st",
     "FETCH_BLK[struct S](ADDR_P[pointer to struct S] st)",
     "1: operand of unary ! has illegal type `struct S'\n"},
    {"T + 1",
     "ADD_I[int](FETCH_I[int](ADDR_P[pointer to int] T), LIT_I[int] 1)",
     "1: illegal use of type name `T'\n"},
};

// Rewrites still run on wrongly typed operands, which is why "st * 2" prints a shift by 1. "x &&
// st" gives two messages, since the && is rejected first and the comparison of st with 0 that it
// builds is rejected next. In "T + 1" the type name is reported and then read like an int
// variable.
TEST_F(ComExpr, OperandTypeErrorsOfEveryOperator) { check_cases(TYPE_ERRORS, ExprMode::TYPED); }

// Prototyped arguments are converted to the parameter type, others
// promoted; counts and types are checked; an undeclared name called is
// an implicit extern int function.
constexpr ExprCase CALLS[] = {
    {"fi(c)",
     "CALL_I[int](SEQ[void](ARG_I[int](CVB_I[int](FETCH_B[char](ADDR_P[pointer to char] c)), -), ADDR_P[pointer to int function(int)] fi))",
     ""},
    {"f(c)",
     "CALL_I[int](SEQ[void](ARG_I[int](CVB_I[int](FETCH_B[char](ADDR_P[pointer to char] c)), -), ADDR_P[pointer to int function] f))",
     ""},
    {"f(sh)",
     "CALL_I[int](SEQ[void](ARG_I[short](FETCH_W[short](ADDR_P[pointer to short] sh), -), ADDR_P[pointer to int function] f))",
     ""},
    {"f(fl)",
     "CALL_I[int](SEQ[void](ARG_D[double](CVF_D[double](FETCH_F[float](ADDR_P[pointer to float] fl)), -), ADDR_P[pointer to int function] f))",
     ""},
    {"f(a)",
     "CALL_I[int](SEQ[void](ARG_P[pointer to char](ADDR_P[pointer to char] a, -), ADDR_P[pointer to int function] f))",
     ""},
    {"f(st)",
     "CALL_I[int](SEQ[void](ARG_BLK[struct S](FETCH_BLK[struct S](ADDR_P[pointer to struct S] st), -), ADDR_P[pointer to int function] f))",
     ""},
    {"fe(1, c, fl)",
     "CALL_I[int](SEQ[void](ARG_D[double](CVF_D[double](FETCH_F[float](ADDR_P[pointer to float] fl)), ARG_I[int](CVB_I[int](FETCH_B[char](ADDR_P[pointer to char] c)), ARG_I[int](LIT_I[int] 1, -))), ADDR_P[pointer to int function(int,...)] fe))",
     ""},
    {"fi(1, 2)",
     "CALL_I[int](SEQ[void](ARG_I[int](LIT_I[int] 2, ARG_I[int](LIT_I[int] 1, -)), ADDR_P[pointer to int function(int)] fi))",
     "1: too many arguments to `fi'\n"},
    {"fv(1)",
     "CALL_I[int](SEQ[void](ARG_I[int](LIT_I[int] 1, -), ADDR_P[pointer to int function(void)] fv))",
     "1: too many arguments to `fv'\n"},
    {"pf(1, 2)",
     "CALL_I[int](SEQ[void](ARG_I[int](LIT_I[int] 2, ARG_I[int](LIT_I[int] 1, -)), FETCH_P[pointer to int function(int)](ADDR_P[pointer to pointer to int function(int)] pf)))",
     "1: too many arguments to a function\n"},
    {"fe()",
     "CALL_I[int](ADDR_P[pointer to int function(int,...)] fe)",
     "1: insufficient number of arguments to `fe'\n"},
    {"pf()",
     "CALL_I[int](FETCH_P[pointer to int function(int)](ADDR_P[pointer to pointer to int function(int)] pf))",
     "1: insufficient number of arguments to a function\n"},
    {"fi(p)",
     "CALL_I[int](SEQ[void](ARG_P[pointer to int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p), -), ADDR_P[pointer to int function(int)] fi))",
     "1: type error in argument 1 to `fi'; found `pointer to int' expected `int'\n"},
    {"fi(st)",
     "CALL_I[int](SEQ[void](ARG_BLK[struct S](FETCH_BLK[struct S](ADDR_P[pointer to struct S] st), -), ADDR_P[pointer to int function(int)] fi))",
     "1: type error in argument 1 to `fi'; found `struct S' expected `int'\n"},
    {"f(fvoid())",
     "CALL_I[int](SEQ[void](SEQ[void](SEQ[void](-, SEQ[int](CALL_V[void](ADDR_P[pointer to void function(void)] fvoid), "
     "LIT_I[int] 0)), ARG_I[int](SEQ[int](CALL_V[void](ADDR_P[pointer to void function(void)] fvoid), LIT_I[int] 0), -)), "
     "ADDR_P[pointer to int function] f))",
     "1: type error in argument 1 to `f'; `void' is illegal\n"},
    {"fvoid()",
     "CALL_V[void](ADDR_P[pointer to void function(void)] fvoid)",
     ""},
    {"fc()",
     "CALL_I[char](ADDR_P[pointer to char function(void)] fc)",
     ""},
    {"fp()",
     "CVU_P[pointer to int](CALL_I[unsigned int](ADDR_P[pointer to pointer to int function(void)] fp))",
     ""},
    {"fs()",
     "SEQ[struct S](CALL_BLK[struct S](ADDR_P[pointer to struct S function(void)] fs, ADDR_P[pointer to struct S] 1), FETCH_BLK[struct S](ADDR_P[pointer to struct S] 1))",
     ""},
    {"fi(f())",
     "CALL_I[int](SEQ[void](SEQ[void](SEQ[void](-, CALL_I[int](ADDR_P[pointer to int function] f)), ARG_I[int](CALL_I[int](ADDR_P[pointer to int function] f), -)), ADDR_P[pointer to int function(int)] fi))",
     ""},
    {"f(1, fi(2))",
     "CALL_I[int](SEQ[void](SEQ[void](SEQ[void](-, CALL_I[int](SEQ[void](ARG_I[int](LIT_I[int] 2, -), ADDR_P[pointer to int function(int)] fi))), ARG_I[int](CALL_I[int](SEQ[void](ARG_I[int](LIT_I[int] 2, -), ADDR_P[pointer to int function(int)] fi)), ARG_I[int](LIT_I[int] 1, -))), ADDR_P[pointer to int function] f))",
     ""},
    {"x(1)",
     "CALL_V[void](SEQ[void](ARG_I[int](LIT_I[int] 1, -), FETCH_I[int](ADDR_P[pointer to int] x)))",
     "1: found `int' expected a function\n"},
    {"g(1)",
     "CALL_I[int](SEQ[void](ARG_I[int](LIT_I[int] 1, -), ADDR_P[pointer to int function] g))",
     ""},
    {"zz + 1",
     "ADD_I[int](FETCH_I[int](ADDR_P[pointer to int] zz), LIT_I[int] 1)",
     "1: undeclared identifier `zz'\n"},
    {"zz2 = 1, zz2",
     "SEQ[int](ASGN_I[int](ADDR_P[pointer to int] zz2, LIT_I[int] 1), FETCH_I[int](ADDR_P[pointer to int] zz2))",
     "1: undeclared identifier `zz2'\n"},
};

// Arguments are chained with the last one outermost: "fe(1, c, fl)" prints fl, then c, then 1. A
// call nested in an argument is moved to the front, so in "f(1, fi(2))" the call of fi precedes
// both ARG nodes; it prints again inside the argument where its value is used. A function
// returning a struct receives the address of a temporary as a second operand, and the result is
// fetched from there. Messages name the function when it is called by name and say "a function"
// when it is called through pf.
TEST_F(ComExpr, CallsArgumentChecksAndImplicitDeclarations) { check_cases(CALLS, ExprMode::TYPED); }

// A rejected target does not suppress the node: "1 = x" still prints an ASGN_I with the literal on
// its left. "&(x + 1)" returns the operand without taking an address.
constexpr ExprCase LVALUES[] = {
    {"(int)x = 1",
     "ASGN_I[int](SEQ[int](-, FETCH_I[int](ADDR_P[pointer to int] x)), LIT_I[int] 1)",
     "1: lvalue required\n"},
    {"1 = x",
     "ASGN_I[int](LIT_I[int] 1, FETCH_I[int](ADDR_P[pointer to int] x))",
     "1: lvalue required\n"},
    {"x + y = 1",
     "ASGN_I[int](ADD_I[int](FETCH_I[int](ADDR_P[pointer to int] x), FETCH_I[int](ADDR_P[pointer to int] y)), LIT_I[int] 1)",
     "1: lvalue required\n"},
    {"&(x + 1)",
     "ADD_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 1)",
     "1: lvalue required\n"},
    {"&1",
     "LIT_I[int] 1",
     "1: lvalue required\n"},
    {"ia = 0",
     "ASGN_I[int](ADDR_P[array 4 of int] ia, LIT_I[int] 0)",
     "1: operands of = have illegal types `array 4 of int' and `int'\n1: lvalue required\n"},
    {"f = 0",
     "ASGN_I[int](ADDR_P[int function] f, LIT_I[int] 0)",
     "1: operands of = have illegal types `int function' and `int'\n1: lvalue required\n"},
    {"5++",
     "SEQ[int](SEQ[int](LIT_I[int] 5, ASGN_I[int](LIT_I[int] 5, LIT_I[int] 6)), LIT_I[int] 5)",
     "1: lvalue required\n"},
    {"cip[0] = 1",
     "ASGN_I[int](FETCH_P[pointer to const int](ADDR_P[pointer to pointer to const int] cip), LIT_I[int] 1)",
     "1: assignment to const location\n"},
    {"*cip = 1",
     "ASGN_I[int](FETCH_P[pointer to const int](ADDR_P[pointer to pointer to const int] cip), LIT_I[int] 1)",
     "1: assignment to const location\n"},
};

// Assigning to an array or a function gives two messages, first for the operand types and then for
// the missing lvalue. "5++" uses its operand both as a value and as a target yet is reported once,
// with 5 + 1 already folded to 6. Writing through cip is a separate error, because the location is
// an lvalue but its type is const.
TEST_F(ComExpr, LvalueAndConstErrors) { check_cases(LVALUES, ExprMode::TYPED); }

// Each gives its diagnostics and a usable tree; " @n" is the token the
// parse stopped at (127 the end of input).
constexpr ExprCase MALFORMED[] = {
    {"x +",
     "ADD_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 0) @127",
     "1: illegal expression\n"},
    {"(x",
     "FETCH_I[int](ADDR_P[pointer to int] x) @127",
     "1: syntax error; found `end of input' expecting `)'\n"},
    {"x)",
     "FETCH_I[int](ADDR_P[pointer to int] x) @41",
     ""},
    {")",
     "LIT_I[int] 0 @127",
     "1: illegal expression\n"},
    {"* ;",
     "FETCH_I[int](LIT_I[int] 0) @127",
     "1: illegal expression\n1: type error: pointer expected\n"},
    {"x ? y",
     "COND[int] 1(NE_I[int](ASGN_I[int](ADDR_P[pointer to int] 1, FETCH_I[int](ADDR_P[pointer to int] x)), LIT_I[int] 0), SEQ[int](ASGN_I[int](ADDR_P[pointer to int] 1, FETCH_I[int](ADDR_P[pointer to int] y)), -)) @127",
     "1: syntax error; found `end of input' expecting `:'\n1: illegal expression\n"},
    {"x ? y :",
     "COND[int] 1(NE_I[int](ASGN_I[int](ADDR_P[pointer to int] 1, FETCH_I[int](ADDR_P[pointer to int] x)), LIT_I[int] 0), SEQ[int](ASGN_I[int](ADDR_P[pointer to int] 1, FETCH_I[int](ADDR_P[pointer to int] y)), -)) @127",
     "1: illegal expression\n"},
    {"f(1,",
     "CALL_I[int](SEQ[void](ARG_I[int](LIT_I[int] 1, -), ADDR_P[pointer to int function] f)) @127",
     "1: syntax error; found `end of input' expecting `)'\n"},
    {"f(1 2)",
     "CALL_I[int](SEQ[void](ARG_I[int](LIT_I[int] 1, -), ADDR_P[pointer to int function] f)) @35",
     "1: syntax error; found `2' expecting `)'\n"},
    {"f(,)",
     "CALL_I[int](SEQ[void](ARG_I[int](LIT_I[int] 0, -), ADDR_P[pointer to int function] f)) @127",
     "1: illegal expression\n"},
    {"sizeof(int",
     "LIT_U[unsigned int] 2 @127",
     "1: syntax error; found `end of input' expecting `)'\n"},
    {"sizeof(\"abc\" + 1)",
     "LIT_U[unsigned int] 5 @41",
     "1: syntax error; found `+' expecting `)'\n"},
    {"(int",
     "LIT_I[int] 0 @127",
     "1: syntax error; found `end of input' expecting `)'\n1: illegal expression\n"},
    {"(int)",
     "LIT_I[int] 0 @127",
     "1: illegal expression\n"},
    {"x[1",
     "FETCH_I[int](ADD_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 1)) @127",
     "1: syntax error; found `end of input' expecting `]'\n1: type error: pointer expected\n"},
    {"st.",
     "FETCH_BLK[struct S](ADDR_P[pointer to struct S] st) @127",
     "1: field name expected\n"},
    {"st.1",
     "FETCH_BLK[struct S](ADDR_P[pointer to struct S] st) @34",
     ""},
    {"ps->",
     "FETCH_P[pointer to struct S](ADDR_P[pointer to pointer to struct S] ps) @127",
     "1: field name expected\n"},
    {"x += ;",
     "ASGN_I[int](ADDR_P[pointer to int] x, ADD_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 0)) @127",
     "1: illegal expression\n"},
    {"x + = y",
     "ADD_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 0) @32",
     "1: illegal expression\n"},
    {"x = = y",
     "ASGN_I[int](ADDR_P[pointer to int] x, LIT_I[int] 0) @32",
     "1: illegal expression\n"},
    {"[x]",
     "LIT_I[int] 0 @32",
     "1: illegal expression\n"},
    {"(struct S){1}",
     "SEQ[struct S](SEQ[void](SEQ[void](-, ASGN_I[int](ADDR_P[pointer to int] 1, LIT_I[int] 1)), "
     "ASGN_BLK[array 8 of char](ADDR_P[pointer to array 8 of char] L1.+2, "
     "FETCH_BLK[array 8 of char](ADDR_P[array 8 of char] 2))), FETCH_BLK[struct S](ADDR_P[pointer to struct S] 1)) @127",
     ""},
    {"(char (*)[0])p",
     "SEQ[pointer to array 1 of char](-, FETCH_P[pointer to array 1 of char](ADDR_P[pointer to pointer to int] p)) @127",
     "1: `0' is an illegal array size\n"},
    {"(int (a))x",
     "SEQ[int](-, FETCH_I[int](ADDR_P[pointer to int] x)) @127",
     "1: extraneous identifier `a'\n"},
    {"@",
     "LIT_I[int] 0 @127",
     "1: illegal character `@'\n1: illegal expression\n"},
    {"0 ? 0 ? 0 : 0",
     "LIT_I[int] 0 @127",
     "1: syntax error; found `end of input' expecting `:'\n1: illegal expression\n"},
};

// PARTIAL adds the stopping token to the tree. A missing operand usually becomes the literal 0, as
// in "x +". "x)" gives no message, since the unmatched parenthesis is left as the current token.
// "st.1" is silent too, because the lexer reads .1 as a number and the expression ends after st.
// In "sizeof(\"abc\" + 1)" the size 4 is taken at the string, the + is reported, and reading on
// adds 1 to give 5. In "0 ? 0 ? 0 : 0" the inner conditional takes the one colon, so the outer one
// lacks its own.
TEST_F(ComExpr, MalformedExpressionsGiveDiagnosticsAndAUsableTree) { check_cases(MALFORMED, ExprMode::PARTIAL); }

// These cases run at a raised warning level. g2 is called without a declaration, which passes
// silently for g in the CALLS table but brings a missing prototype warning here.
constexpr ExprCase WARNINGS_WITH_AA[] = {
    {"g2(1)",
     "CALL_I[int](SEQ[void](ARG_I[int](LIT_I[int] 1, -), ADDR_P[pointer to int function] g2))",
     "1: warning: missing prototype\n"},
    {"p == 1",
     "EQ_U[int](CVP_U[unsigned int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p)), LIT_U[unsigned int] 1)",
     "1: operands of == have incompatible types\n"},
    {"f ? 1 : 2",
     "COND[int] 1(NE_U[int](CVP_U[unsigned int](ADDR_P[pointer to int function] f), LIT_U[unsigned int] 0), SEQ[int](ASGN_I[int](ADDR_P[pointer to int] 1, LIT_I[int] 1), ASGN_I[int](ADDR_P[pointer to int] 1, LIT_I[int] 2)))",
     "1: warning: `f' used in a conditional expression\n"},
    {"x ? f : x",
     "COND[int](NE_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 0), SEQ[int](ADDR_P[pointer to int function] f, FETCH_I[int](ADDR_P[pointer to int] x)))",
     "1: operands of ?: have illegal types `pointer to int function' and `int'\n"},
};

// The last argument is the warning level. The two messages marked "warning:" are the extra ones;
// the message for "p == 1" is the same as the one in POINTERS, so it does not depend on the level.
// A function name used as a condition is still compared with 0 after its warning.
TEST_F(ComExpr, ExtraWarningsAtLevelTwo) { check_cases(WARNINGS_WITH_AA, ExprMode::TYPED, 2); }

// Both parses must stay in one test, because the second relies on the symbol that the first one
// entered.
TEST_F(ComExpr, UndeclaredNameIsReportedOnceThenAnIntVariable) {
    EXPECT_EQ(parse("undeclared_once + 1").messages, "1: undeclared identifier `undeclared_once'\n");
    // The name is now a known variable, so the same text parses without a message. Without that
    // entry each use of a misspelled name would bring its own error.
    EXPECT_EQ(parse("undeclared_once + 1").messages, "");
}

TEST_F(ComExpr, ImplicitDeclarationIsEnteredInExternals) {
    // The tree is ignored; the call is made for the declaration it leaves behind.
    parse("implicit_g(1)");
    // Names are looked up by their interned string, so the text goes through intern_cstring before
    // the search.
    Symbol* e = lookup(intern_cstring("implicit_g"), symbols.externals);
    // ASSERT rather than EXPECT, because the next lines dereference the pointer and the test has
    // to stop here if the lookup fails.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->storage_class, KW_EXTERN);
    EXPECT_TRUE(is_function(e->type));
}

// The same identifier syntax gives different address nodes by scope: ADDR_P for the globals used
// in the tables, PARAM_ADDR_P and LOCAL_ADDR_P here.
TEST_F(ComExpr, InsideAFunctionNamesAreLocalsAndParameters) {
    // The function has to be entered before the parameter and the locals are declared, so that
    // they belong to it and not to the global scope.
    enter_function();
    param("n", type_system.int_type);
    // r is a register variable, set up for the check that its address cannot be taken.
    local("r", type_system.int_type, KW_REGISTER);
    local("v", type_system.int_type);
    EXPECT_EQ(parse("n + v").tree,
              "ADD_I[int](FETCH_I[int](PARAM_ADDR_P[pointer to int] n), FETCH_I[int](LOCAL_ADDR_P[pointer to int] v))");
    Parsed r = parse("&r");
    EXPECT_EQ(r.messages, "1: invalid operand of unary &; `r' is declared register\n");
    // Parsed for its side effect on the symbol v, which the next line inspects.
    parse("&v");
    // Taking the address of v marks the symbol itself, so later users of the symbol can tell that
    // it may be reached through a pointer.
    EXPECT_TRUE(lookup(intern_cstring("v"), symbols.identifiers)->flags & SYM_ADDRESSED);
    // An undeclared name used inside a function becomes a local int, not a global one. The tree
    // shows this by LOCAL_ADDR_P; the message is not checked here.
    EXPECT_EQ(parse("fresh_local").tree, "FETCH_I[int](LOCAL_ADDR_P[pointer to int] fresh_local)");
}

// One input for integer_expression with the number it must return and the exact text it must print
// on the error stream.
struct IntegerCase {
    const char* text;
    // For input that is not an integer constant this is -1, the fallback that the test passes in.
    int value;
    const char* messages;
};

TEST_F(ComExpr, IntegerExpressions) {
    // The int of the compiled language has 16 bits, so 40000u comes back as 40000 - 65536 =
    // -25536. A char is signed with 8 bits, so (char)200 is 200 - 256 = -56 and is reported as an
    // overflow.
    constexpr IntegerCase cases[] = {
        {"3 + 4", 7, ""},
        {"'a'", 97, ""},
        {"sizeof(int) * 2", 4, ""},
        {"RED", 7, ""},
        {"40000u", -25536, ""},
        {"(char)200", -56, "1: warning: overflow in constant expression\n"},
        {"x", -1, "1: integer expression must be constant\n"},
        {"1.5", -1, "1: integer expression must be constant\n"},
    };
    for (const IntegerCase& c : cases) {
        input_from_string(c.text);
        // No case expects 0, so a value left unassigned would fail the comparison.
        int value = 0;
        std::string messages = stderr_of([&] {
            // The parser starts from the current token, so the first one has to be read before it
            // is called. Reading it inside the capture also catches messages that come from the
            // lexer.
            lex.current_token = read_token();
            // The second argument is what comes back when the expression is not an integer
            // constant: both "x" and "1.5" return this -1 after their message.
            value = integer_expression(0, -1);
        });
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(messages, c.messages) << c.text;
        // The requirement for a constant must be lifted again when the call returns, also after a
        // failed case. If it stayed set, later expressions would be parsed as if they had to be
        // constant.
        EXPECT_EQ(expression_parser.constant_required, 0);
    }
}

TEST_F(ComExpr, ClosingTokenIsRequiredAndSkippedTo) {
    // The expression is just x + 1. Two stray parentheses stand before the expected bracket, and w
    // marks the place where reading must resume.
    input_from_string("x + 1 ) ) ] w");
    std::string messages = stderr_of([] {
        lex.current_token = read_token();
        // The argument is the token that must close the expression. On a mismatch the parser skips
        // to that token and consumes it.
        expression(']');
    });
    // The mismatch is reported once, and one further line lists both skipped parentheses, so the
    // user sees what was ignored.
    EXPECT_EQ(messages, "1: syntax error; found `)' expecting `]'\n1: skipping `)' `)'\n");
    EXPECT_EQ(lex.current_token, TK_IDENT);  // w: the "]" was consumed
}

// The inputs are declarators without a name, where the parser has to work out from the parentheses
// and stars alone where the name would stand. "int *[3]" is an array of pointers, while "int
// (*)[3]" is a pointer to an array.
TEST_F(ComExpr, TypeNamesWithAbstractDeclarators) {
    struct {
        const char* text;
        const char* type;
    } cases[] = {
        {"int", "int"},
        {"unsigned", "unsigned int"},
        {"const char *", "pointer to const char"},
        {"char * const", "const pointer to char"},
        {"int *[3]", "array 3 of pointer to int"},
        {"int (*)[3]", "pointer to array 3 of int"},
        {"int (*)(int, ...)", "pointer to int function(int,...)"},
        {"int (*(*)(void))[2]", "pointer to pointer to array 2 of int function(void)"},
        {"struct S *", "pointer to struct S"},
        {"enum E", "enum E"},
        {"T *", "pointer to int"},
    };
    for (const auto& c : cases) {
        input_from_string(c.text);
        lex.current_token = read_token();
        // Reads from the current token onwards and leaves the first token after the type name as
        // the current one.
        Type* t = parse_type_name();
        // The type is compared by its printed form, which spells the derivations from the outside
        // in. The typedef T prints as the int it stands for. EXPECT_STREQ compares the characters,
        // not the addresses of the two strings.
        EXPECT_STREQ(format_string("%t", t), c.type) << c.text;
        // Reaching the end of input shows that the whole declarator was read, not just a prefix
        // that happens to be a valid type.
        EXPECT_EQ(lex.current_token, TK_END) << c.text;
        EXPECT_EQ(symbols.current_level, SCOPE_GLOBAL) << c.text;  // parameter scopes closed
    }
}

// Returns n copies of piece joined together, or an empty string when n is zero or less. The
// nesting and chain tests build their long inputs with it.
std::string repeated(const std::string& piece, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += piece;
    return s;
}

// Nesting beyond the bound is reported once and skipped; nothing else is
// lost and the host stack is never at risk (also under AddressSanitizer).
TEST_F(ComExpr, DeepNestingIsBoundedWithOneError) {
    // Far beyond the bound: the nesting of 200 in the last test of this file is accepted, while
    // 10000 of any construct below must be refused.
    const int n = 10000;
    const std::string too_deep = "1: expression nested too deeply\n";
    // The "+ y" after the closing parentheses checks that the skipping ends at the right place and
    // that the rest of the expression is still parsed.
    Parsed parens = parse_file(repeated("(", n) + "x" + repeated(")", n) + " + y");
    EXPECT_EQ(parens.messages, too_deep);
    // The nested part is replaced by the literal 0. As in "1 + p" above, the constant of a sum is
    // moved to the right, so y prints first although it was written second.
    EXPECT_EQ(parens.tree, "ADD_I[int](FETCH_I[int](ADDR_P[pointer to int] y), LIT_I[int] 0)");
    EXPECT_EQ(lex.current_token, TK_END);
    // The space in "- " matters, because two adjacent minus signs would be read as one -- token
    // and test something else.
    EXPECT_EQ(parse_file(repeated("- ", n) + "x").messages, too_deep);
    EXPECT_EQ(parse_file(repeated("(int)", n) + "x").messages, too_deep);
    // Assignment groups to the right, so each further "x = " is one level deeper in the recursion,
    // with no parenthesis involved. The conditional and && chains after it nest in the same way.
    EXPECT_EQ(parse_file(repeated("x = ", n) + "x").messages, too_deep);
    EXPECT_EQ(parse_file(repeated("x ? x : ", n) + "x").messages, too_deep);
    EXPECT_EQ(parse_file(repeated("x && ", n) + "x").messages, too_deep);
    EXPECT_EQ(parse_file(repeated("f(", n) + "x" + repeated(")", n)).messages, too_deep);
    EXPECT_EQ(parse_file(repeated("ia[", n) + "0" + repeated("]", n)).messages, too_deep);
    // Each parameter list contains another function pointer type, so it is the declarator that
    // nests. It has its own message, distinct from the one for expressions.
    EXPECT_EQ(parse_file("sizeof(" + repeated("int (*)(", n) + repeated(")", n) + ")").messages,
              "1: declarator nested too deeply\n");
    // The nested parameter lists open scopes. All of them must be closed again even though parsing
    // was cut short, or later names would be declared in a leftover scope.
    EXPECT_EQ(symbols.current_level, SCOPE_GLOBAL);
}

// A chain read by a loop builds a tree as deep as the chain: each link
// counts toward the bound, so the recursive walks over the tree are safe.
// What is too deep is reported once and skipped up to the end of the list.
TEST_F(ComExpr, LongChainsAreBoundedLikeNesting) {
    // Each of these chains has at least 5000 links, well above the 300 per chain that the end of
    // the test expects to pass.
    const int n = 5000;
    const std::string too_deep = "1: expression nested too deeply\n";
    // A struct whose member points to the struct itself, so that "->next" can be repeated any
    // number of times and still have a valid type.
    Type* list = new_struct(TY_STRUCT, intern_cstring("L"));
    new_field(intern_cstring("next"), list, pointer_to(list));
    // The type is built by hand without parsing a definition, so its size and alignment are set
    // here. The 2 bytes hold its one member, a pointer.
    list->size = list->align = 2;
    global("node", pointer_to(list));

    Parsed sum = parse_file(repeated("x + ", n) + "x");
    EXPECT_EQ(sum.messages, too_deep);
    EXPECT_EQ(lex.current_token, TK_END);
    // 100000 commas inside parentheses, with text after the closing one. The skip has to stop at
    // the parenthesis that ends the list, not run on to the end of the input.
    Parsed comma = parse_file("(" + repeated("x, ", 20 * n) + "x) + y");
    EXPECT_EQ(comma.messages, too_deep);
    // Just the end of the tree is compared, since what remains of the long list makes up the rest
    // of it.
    EXPECT_TRUE(comma.tree.ends_with("FETCH_I[int](ADDR_P[pointer to int] y))")) << "the + y after it is read";
    EXPECT_EQ(lex.current_token, TK_END);
    EXPECT_EQ(parse_file("node" + repeated("->next", n) + " + 1").messages, too_deep);
    EXPECT_EQ(lex.current_token, TK_END);
    // Here the links are arguments. The tree chains them one inside the other, so a long argument
    // list is as deep as a long sum.
    Parsed call = parse_file("f(" + repeated("1, ", n) + "1) + y");
    EXPECT_EQ(call.messages, too_deep);
    EXPECT_EQ(lex.current_token, TK_END);

    // The counterpart to the failures above: 300 additions, 300 commas and 300 member accesses in
    // one expression give no message, so a bound that is too tight would show up here.
    Parsed within = parse_file(repeated("x + ", 300) + "x, " + repeated("x, ", 300) + "node" + repeated("->next", 300));
    EXPECT_EQ(within.messages, "");
}

// A conversion tests and converts one shared value; (double) and
// (unsigned) in turn share a subtree nine ways per pair. The search for
// calls among an argument's subtrees visits each node once.
TEST_F(ComExpr, SharedSubtreesAreSearchedOnce) {
    // 30 pairs of conversions with nine paths through each pair make 9 to the power 30 paths,
    // about 4 times 10 to the power 28. A search that followed every path would not finish, so the
    // test ending at all is part of what is checked.
    Parsed r = parse("f(" + repeated("(unsigned)(double)", 30) + "u)");
    EXPECT_EQ(r.messages, "");
    // The argument contains no call, so the ARG node comes directly after the outer CALL_I with
    // nothing placed in front of it.
    EXPECT_TRUE(r.tree.starts_with("CALL_I[int](SEQ[void](ARG_I[unsigned int]("));
    // The same chain of conversions with a call at the bottom, which shows that visiting each node
    // once does not make the search miss it.
    Parsed with_call = parse("f(" + repeated("(unsigned)(double)", 30) + "(unsigned)f())");
    // This is the shape that "fi(f())" has in the CALLS table: the extra SEQ levels hold the inner
    // call that runs before the argument is passed.
    EXPECT_TRUE(with_call.tree.starts_with("CALL_I[int](SEQ[void](SEQ[void](SEQ[void](-, ")) << "the inner call first";
}

// A parameter's own parameter list is closed before the parameter is
// declared: every parameter lands in the list's scope.
// A struct call's result is dropped with the fetch of it, but a fetch of
// anything else keeps the effects of its address (a call here).
TEST_F(ComExpr, DiscardingAStructCallKeepsWhatFollows) {
    // A function without parameters that returns a pointer to struct S, so that "*gps()" is a
    // struct fetch whose address has a side effect.
    global("gps", function_returning(pointer_to(struct_s), parameters({type_system.void_type})));
    // In the CALLS table "fs()" ends in a fetch from its temporary; as a statement the fetch is
    // gone and the call stays. In "fs(), *gps()" the struct fetch is dropped as well, but the call
    // that computes its address is kept.
    const ExprCase cases[] = {
        {"fs()", "CALL_BLK(ADDR_P fs, ADDR_P 1)", ""},
        {"fs(), *gps()", "SEQ(CALL_BLK(ADDR_P fs, ADDR_P 1), CALL_I(ADDR_P gps))", ""},
        {"fs(), fs()", "SEQ(CALL_BLK(ADDR_P fs, ADDR_P 1), CALL_BLK(ADDR_P fs, ADDR_P 2))", ""},
    };
    for (const ExprCase& c : cases) {
        // Temporaries are numbered from this counter. Resetting it for each case makes the first
        // one 1, so the expected trees do not depend on the cases that ran before.
        symbols.label_counter = 1;
        input_from_string(c.text);
        lex.current_token = read_token();
        std::string tree;
        // The expression is parsed as a statement, whose value nobody uses, so its unused parts
        // are dropped. The false leaves the types out of the printed tree, to match the expected
        // text.
        std::string messages = stderr_of([&] { tree = tree_text(expression_statement_tree(0), false); });
        EXPECT_EQ(tree, c.tree) << c.text;
        EXPECT_EQ(messages, c.messages) << c.text;
    }
}

TEST_F(ComExpr, ParametersOfAParameterAreScopedInside) {
    // The outer list declares a, g and a again, while b belongs to the list of g.
    Parsed r = parse("sizeof(int (*)(int a, int g(int b), int a))");
    EXPECT_EQ(r.tree, "LIT_U[unsigned int] 2");
    // The duplicate is found because the second a lands in the same scope as the first. If the
    // list of g were still open at that point, the second a would go into the inner scope and no
    // message would appear.
    EXPECT_EQ(r.messages, "1: duplicate definition for `a' previously declared at 1\n");
    EXPECT_EQ(symbols.current_level, SCOPE_GLOBAL);
}

// Stars, suffixes and qualifiers each make the type one level deeper;
// past the bound the declarator is read to its end but the type stops.
TEST_F(ComExpr, DeclaratorDerivationsAreBounded) {
    const std::string too_deep = "1: declarator nested too deeply\n";
    // The bound must hold for derivations read by a loop as well as for nested parentheses, so
    // this count is large enough to expose any later walk that recurses over the type.
    const int n = 100000;
    // Each "* const " adds two levels, a pointer and its qualifier. The "+ x" afterwards has to be
    // read too, which the check for the end of input confirms.
    Parsed stars = parse_file("sizeof(int " + repeated("* const ", n) + ") + x");
    EXPECT_EQ(stars.messages, too_deep);
    EXPECT_EQ(lex.current_token, TK_END);
    Parsed arrays = parse_file("(int " + repeated("[1]", n) + ")x");
    // The shortened type is still an array, so the cast itself is rejected after the first
    // message. Only the beginning is compared, because the printed type goes on for as many
    // dimensions as were kept.
    EXPECT_TRUE(arrays.messages.starts_with(too_deep + "1: cast from `int' to `array 1,1,"));
    EXPECT_EQ(lex.current_token, TK_END);
    EXPECT_EQ(symbols.current_level, SCOPE_GLOBAL);
    // 1000 stars are accepted, so the bound on derivations lies above that.
    EXPECT_EQ(parse("sizeof(int " + repeated("*", 1000) + ")").messages, "");
}

// The limits tested above must not reject ordinary code: 200 parentheses around x are parsed
// without a message.
TEST_F(ComExpr, NestingWithinTheBoundIsParsed) {
    const int n = 200;
    Parsed r = parse_file(repeated("(", n) + "x" + repeated(")", n));
    EXPECT_EQ(r.messages, "");
    // Parentheses leave no node in the tree, so the result is the same as for a plain x.
    EXPECT_EQ(r.tree, "FETCH_I[int](ADDR_P[pointer to int] x)");
}

}  // namespace
