// The 4-byte long of --long32: the types of integer constants, the usual
// arithmetic conversions with 16-bit int, every conversion path, folding
// with 32-bit wrapping, and the -Wall range checks of 4-byte constants.
#include <unistd.h>

#include <string>

#include "c/main.h"
#include "c/ops.h"
#include "c/sym.h"
#include "c/types.h"
#include "com_expr_support.h"

namespace {

// Checks the compiler with a 4-byte long at two levels. The fixture's tests switch the type system
// over in place and hand tables to check_cases; a row holds an expression, the tree it must give
// with types in brackets, and the messages it must print. The ComLong32Runs tests instead pass
// options and source text to compile_unit and compare messages, assembly or status. The expression
// tables depend on the names and options that SetUp puts in place before the first row is read.
class ComLong32 : public ComExprTest {
protected:
    void SetUp() override {
        // The base fixture comes first, the 4-byte model next and the names last, so that the
        // variables are declared with the long types that use_long32() leaves in place.
        ComExprTest::SetUp();
        options.long32 = true;
        use_long32();
        declare_standard_names();
        global("ul", type_system.unsigned_long_type);
    }
};

TEST_F(ComLong32, LongTypesAreFourBytesOfTheirOwnSuffixes) {
    EXPECT_EQ(type_system.long_type->size, 4);
    // The alignment is 2 although the size is 4, so a long may begin at an address such as 6.
    EXPECT_EQ(type_system.long_type->align, 2);
    EXPECT_EQ(type_system.unsigned_long_type->size, 4);
    EXPECT_EQ(type_suffix(type_system.long_type), SUFFIX_L);
    EXPECT_EQ(type_suffix(type_system.unsigned_long_type), SUFFIX_UL);
    EXPECT_EQ(type_suffix(type_system.int_type), SUFFIX_I);
    EXPECT_TRUE(code_generator_accepts(CVL_D) && code_generator_accepts(CVUL_I) && code_generator_accepts(CVI_L));
    // No operator goes straight from long to float. The conversion passes through double, so
    // (float)ul becomes CVUL_D followed by CVD_F in the cast table.
    EXPECT_FALSE(code_generator_accepts(CVL_F));
}

// Decimal: int, long, unsigned long; octal and hexadecimal: int, unsigned,
// long, unsigned long; U and L narrow the choice. Only a value past 32 bits
// overflows.
constexpr ExprCase CONSTANTS[] = {
    {"32767",
     "LIT_I[int] 32767",
     ""},
    {"32768",
     "LIT_L[long int] 32768",
     ""},
    {"0xFFFF",
     "LIT_U[unsigned int] 0xffff",
     ""},
    {"0x10000",
     "LIT_L[long int] 65536",
     ""},
    {"2147483647",
     "LIT_L[long int] 2147483647",
     ""},
    {"2147483648",
     "LIT_UL[unsigned long int] 2147483648",
     ""},
    {"0xFFFFFFFF",
     "LIT_UL[unsigned long int] 4294967295",
     ""},
    {"1L",
     "LIT_L[long int] 1",
     ""},
    {"40000U",
     "LIT_U[unsigned int] 0x9c40",
     ""},
    {"65536U",
     "LIT_UL[unsigned long int] 65536",
     ""},
    {"1UL",
     "LIT_UL[unsigned long int] 1",
     ""},
    {"0x80000000L",
     "LIT_UL[unsigned long int] 2147483648",
     ""},
    {"4294967296",
     "LIT_UL[unsigned long int] 4294967295",
     "1: warning: overflow in constant `4294967296'\n"},
    {"sizeof 100000",
     "LIT_U[unsigned int] 4",
     ""},
    {"sizeof(unsigned long)",
     "LIT_U[unsigned int] 4",
     ""},
};

// A constant takes the first type in its list that holds the value. 32768 is past the int limit of
// 32767, and a decimal constant without U skips unsigned int, so it is a long; 65536U passes 65535
// and goes on to unsigned long. 4294967296 is one more than 32 bits hold and becomes the largest
// value, not the wrapped 0. sizeof 100000 gives 4 because its operand is a long.
TEST_F(ComLong32, ConstantsTakeTheirC89Types) { check_cases(CONSTANTS, ExprMode::TYPED); }

// long absorbs unsigned int (it holds all its values); unsigned long wins.
// A long tested for a 16-bit ?: is compared with 0, never narrowed first.
constexpr ExprCase USUAL_CONVERSIONS[] = {
    {"l + u",
     "ADD_L[long int](FETCH_L[long int](ADDR_P[pointer to long int] l), CVU_L[long int](FETCH_I[unsigned int](ADDR_P[pointer to unsigned int] u)))",
     ""},
    {"l + x",
     "ADD_L[long int](FETCH_L[long int](ADDR_P[pointer to long int] l), CVI_L[long int](FETCH_I[int](ADDR_P[pointer to int] x)))",
     ""},
    {"ul + x",
     "ADD_UL[unsigned long int](FETCH_L[unsigned long int](ADDR_P[pointer to unsigned long int] ul), CVI_UL[unsigned long int](FETCH_I[int](ADDR_P[pointer to int] x)))",
     ""},
    {"l + ul",
     "ADD_UL[unsigned long int](CVL_UL[unsigned long int](FETCH_L[long int](ADDR_P[pointer to long int] l)), FETCH_L[unsigned long int](ADDR_P[pointer to unsigned long int] ul))",
     ""},
    {"l < u",
     "LT_L[int](FETCH_L[long int](ADDR_P[pointer to long int] l), CVU_L[long int](FETCH_I[unsigned int](ADDR_P[pointer to unsigned int] u)))",
     ""},
    {"ul > c",
     "GT_UL[int](FETCH_L[unsigned long int](ADDR_P[pointer to unsigned long int] ul), CVI_UL[unsigned long int](CVB_I[int](FETCH_B[char](ADDR_P[pointer to char] c))))",
     ""},
    {"l + fl",
     "ADD_F[float](CVD_F[float](CVL_D[double](FETCH_L[long int](ADDR_P[pointer to long int] l))), FETCH_F[float](ADDR_P[pointer to float] fl))",
     ""},
    {"l * d",
     "MUL_D[double](CVL_D[double](FETCH_L[long int](ADDR_P[pointer to long int] l)), FETCH_D[double](ADDR_P[pointer to double] d))",
     ""},
    {"l >> x",
     "RSH_L[long int](FETCH_L[long int](ADDR_P[pointer to long int] l), FETCH_I[int](ADDR_P[pointer to int] x))",
     ""},
    {"l & 0xFF",
     "CVUL_L[long int](BAND_UL[unsigned long int](CVL_UL[unsigned long int](FETCH_L[long int](ADDR_P[pointer to long int] l)), LIT_UL[unsigned long int] 255))",
     ""},
    {"~l",
     "BCOM_UL[long int](FETCH_L[long int](ADDR_P[pointer to long int] l))",
     ""},
    {"-ul",
     "CVL_UL[unsigned long int](NEG_L[long int](CVUL_L[long int](FETCH_L[unsigned long int](ADDR_P[pointer to unsigned long int] ul))))",
     "1: warning: unsigned operand of unary -\n"},
    {"!l",
     "LNOT[int](NE_L[int](FETCH_L[long int](ADDR_P[pointer to long int] l), LIT_L[long int] 0))",
     ""},
    {"p + l",
     "ADD_P[pointer to int](LSH_I[int](CVL_I[int](FETCH_L[long int](ADDR_P[pointer to long int] l)), LIT_I[int] 1), FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p))",
     ""},
    {"ul ? x : 0",
     "COND[int] 1(NE_UL[int](FETCH_L[unsigned long int](ADDR_P[pointer to unsigned long int] ul), LIT_UL[unsigned long int] 0), SEQ[int](ASGN_I[int](ADDR_P[pointer to int] 1, FETCH_I[int](ADDR_P[pointer to int] x)), ASGN_I[int](ADDR_P[pointer to int] 1, LIT_I[int] 0)))",
     ""},
    {"l ? 1 : 2",
     "COND[int] 1(NE_L[int](FETCH_L[long int](ADDR_P[pointer to long int] l), LIT_L[long int] 0), SEQ[int](ASGN_I[int](ADDR_P[pointer to int] 1, LIT_I[int] 1), ASGN_I[int](ADDR_P[pointer to int] 1, LIT_I[int] 2)))",
     ""},
};

// A shift leaves its count alone: x stays an int in l >> x. Bitwise and works on unsigned longs
// and converts the result back for l & 0xFF. In p + l the index is narrowed to int and then
// shifted left by 1, the scale of a 2-byte int. The conditions compare all 32 bits with 0: for ul
// equal to 65536 the low 16 bits are zero, and a narrowed test would pick the wrong arm.
TEST_F(ComLong32, UsualArithmeticConversions) { check_cases(USUAL_CONVERSIONS, ExprMode::TYPED); }

// Every class to every other in one direct conversion; char and short go
// through int, pointers through unsigned.
constexpr ExprCase CASTS[] = {
    {"(long)x",
     "CVI_L[long int](FETCH_I[int](ADDR_P[pointer to int] x))",
     ""},
    {"(unsigned long)x",
     "CVI_UL[unsigned long int](FETCH_I[int](ADDR_P[pointer to int] x))",
     ""},
    {"(long)u",
     "CVU_L[long int](FETCH_I[unsigned int](ADDR_P[pointer to unsigned int] u))",
     ""},
    {"(long)c",
     "CVI_L[long int](CVB_I[int](FETCH_B[char](ADDR_P[pointer to char] c)))",
     ""},
    {"(unsigned long)uc",
     "CVU_UL[unsigned long int](CVB_U[unsigned int](FETCH_B[unsigned char](ADDR_P[pointer to unsigned char] uc)))",
     ""},
    {"(long)p",
     "CVU_L[long int](CVP_U[unsigned int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p)))",
     ""},
    {"(char *)l",
     "CVU_P[pointer to char](CVL_U[unsigned int](FETCH_L[long int](ADDR_P[pointer to long int] l)))",
     ""},
    {"(int)l",
     "CVL_I[int](FETCH_L[long int](ADDR_P[pointer to long int] l))",
     ""},
    {"(unsigned)ul",
     "CVUL_U[unsigned int](FETCH_L[unsigned long int](ADDR_P[pointer to unsigned long int] ul))",
     ""},
    {"(char)l",
     "CVI_B[char](CVL_I[int](FETCH_L[long int](ADDR_P[pointer to long int] l)))",
     ""},
    {"(unsigned long)l",
     "CVL_UL[unsigned long int](FETCH_L[long int](ADDR_P[pointer to long int] l))",
     ""},
    {"(long)ul",
     "CVUL_L[long int](FETCH_L[unsigned long int](ADDR_P[pointer to unsigned long int] ul))",
     ""},
    {"(double)l",
     "CVL_D[double](FETCH_L[long int](ADDR_P[pointer to long int] l))",
     ""},
    {"(float)ul",
     "CVD_F[float](CVUL_D[double](FETCH_L[unsigned long int](ADDR_P[pointer to unsigned long int] ul)))",
     ""},
    {"(long)d",
     "CVD_L[long int](FETCH_D[double](ADDR_P[pointer to double] d))",
     ""},
    {"(unsigned long)fl",
     "CVD_UL[unsigned long int](CVF_D[double](FETCH_F[float](ADDR_P[pointer to float] fl)))",
     ""},
    {"(long)ul = 1",
     "ASGN_L[long int](CVUL_L[long int](FETCH_L[unsigned long int](ADDR_P[pointer to unsigned long int] ul)), LIT_L[long int] 1)",
     "1: lvalue required\n"},
};

// Widening follows the source type: x is extended with CVI_L, u with CVU_L. A pointer becomes
// unsigned first, so address 0x8000 turns into 32768 as a long and not into a negative number. A
// cast between long and unsigned long changes no bits yet still makes a node, which is why
// (long)ul = 1 is refused; the assignment tree is built all the same after the message.
TEST_F(ComLong32, CastPaths) { check_cases(CASTS, ExprMode::TYPED); }

// 32-bit wrapping; division and shifts as for int; a zero divisor is left
// for run time; strength reductions for powers of two.
constexpr ExprCase FOLDS[] = {
    {"65536L * 65536L",
     "LIT_L[long int] 0",
     ""},
    {"2147483647L + 1",
     "LIT_L[long int] -2147483648",
     ""},
    {"(-2147483647L - 1) / -1",
     "LIT_L[long int] -2147483648",
     ""},
    {"(-2147483647L - 1) % -1",
     "LIT_L[long int] 0",
     ""},
    {"-7L / 2",
     "LIT_L[long int] -3",
     ""},
    {"-7L % 2",
     "LIT_L[long int] -1",
     ""},
    {"0xFFFFFFFFUL / 7",
     "LIT_UL[unsigned long int] 613566756",
     ""},
    {"0xFFFFFFFFUL >> 4",
     "LIT_UL[unsigned long int] 268435455",
     ""},
    {"-1L >> 31",
     "LIT_L[long int] -1",
     ""},
    {"1L << 31",
     "LIT_L[long int] -2147483648",
     ""},
    {"1L << 32",
     "LSH_L[long int](LIT_L[long int] 1, LIT_I[int] 32)",
     ""},
    {"~0UL",
     "LIT_UL[unsigned long int] 4294967295",
     ""},
    {"-(-2147483647L - 1)",
     "LIT_L[long int] -2147483648",
     ""},
    {"0x12345678L & 0xFFFF",
     "LIT_L[long int] 22136",
     ""},
    {"0x12345678L | 0x80000000UL",
     "LIT_UL[unsigned long int] 2452903544",
     ""},
    {"5L / 0",
     "DIV_L[long int](LIT_L[long int] 5, LIT_L[long int] 0)",
     ""},
    {"(int)100000L",
     "LIT_I[int] -31072",
     ""},
    {"(unsigned)100000L",
     "LIT_U[unsigned int] 0x86a0",
     ""},
    {"(long)-1",
     "LIT_L[long int] -1",
     ""},
    {"(unsigned long)-1",
     "LIT_UL[unsigned long int] 4294967295",
     ""},
    {"(long)65535u",
     "LIT_L[long int] 65535",
     ""},
    {"(double)16777217L",
     "LIT_D[double] 16777216",
     ""},
    {"(double)4294967295UL",
     "LIT_D[double] 4294967296",
     ""},
    {"(unsigned long)3e9",
     "LIT_UL[unsigned long int] 3000000000",
     ""},
    {"(long)-2.5",
     "LIT_L[long int] -2",
     ""},
    {"(long)3e9",
     "CVD_L[long int](LIT_D[double] 3000000000)",
     ""},
    {"-1L < 0U",
     "LIT_I[int] 1",
     ""},
    {"-1L < 0UL",
     "LIT_I[int] 0",
     ""},
    {"100000L == 100000",
     "LIT_I[int] 1",
     ""},
    {"l * 8",
     "LSH_L[long int](FETCH_L[long int](ADDR_P[pointer to long int] l), LIT_I[int] 3)",
     ""},
    {"ul / 16",
     "RSH_UL[unsigned long int](FETCH_L[unsigned long int](ADDR_P[pointer to unsigned long int] ul), LIT_I[int] 4)",
     ""},
    {"ul % 16",
     "BAND_UL[unsigned long int](FETCH_L[unsigned long int](ADDR_P[pointer to unsigned long int] ul), LIT_UL[unsigned long int] 15)",
     ""},
    {"l & 0xFFFFFFFFL",
     "CVL_UL[unsigned long int](FETCH_L[long int](ADDR_P[pointer to long int] l))",
     ""},
    {"ul >= 0",
     "LIT_I[int] 1",
     "1: warning: result of unsigned comparison is constant\n"},
};

// The product 65536L * 65536L is 2 to the 32nd and wraps to 0. A shift by 31 folds, but one by 32
// stays an LSH_L node. (int)100000L keeps the low 16 bits, 0x86a0, which read as a signed int are
// 34464 - 65536 = -31072. In -1L < 0U the zero becomes a long and the result is 1; against 0UL the
// -1 becomes 4294967295 and the result is 0.
TEST_F(ComLong32, FoldsWrapAtThirtyTwoBits) { check_cases(FOLDS, ExprMode::TYPED); }

// Inside a constant expression an out-of-range conversion folds, warned,
// saturating as the run-time conversion does.
constexpr ExprCase CONSTANT_FOLDS[] = {
    {"(long)3e9",
     "LIT_L[long int] 2147483647",
     "1: warning: overflow in constant expression\n"},
    {"(unsigned long)-1.0",
     "LIT_UL[unsigned long int] 0",
     "1: warning: overflow in constant expression\n"},
};

// The same (long)3e9 stays a CVD_L node in the table of ordinary folds, since 3000000000 is beyond
// 2147483647. A constant expression has to yield a value at compile time, so here it is clamped to
// the nearest limit.
TEST_F(ComLong32, OutOfRangeConversionsSaturateInConstantExpressions) {
    check_cases(CONSTANT_FOLDS, ExprMode::CONSTANT);
}

// -Wall: a 4-byte constant against the 16-bit types.
constexpr ExprCase RANGE_WARNINGS[] = {
    {"x = 100000L",
     "ASGN_I[int](ADDR_P[pointer to int] x, LIT_I[int] -31072)",
     "1: warning: constant 100000 out of range for `int' (it becomes -31072)\n"},
    {"u = 70000L",
     "ASGN_I[unsigned int](ADDR_P[pointer to unsigned int] u, LIT_U[unsigned int] 4464)",
     "1: warning: constant 70000 out of range for `unsigned int' (it becomes 4464)\n"},
    {"u = -1L",
     "ASGN_I[unsigned int](ADDR_P[pointer to unsigned int] u, LIT_U[unsigned int] 0xffff)",
     ""},
    {"c = 100000L",
     "ASGN_B[char](ADDR_P[pointer to char] c, CVI_B[char](LIT_I[int] -31072))",
     "1: warning: constant 100000 out of range for `char' (it becomes -96)\n"},
    {"x < 100000L",
     "LT_L[int](CVI_L[long int](FETCH_I[int](ADDR_P[pointer to int] x)), LIT_L[long int] 100000)",
     "1: warning: comparison always true: `int' < 100000\n"},
    {"u >= -1L",
     "GE_L[int](CVU_L[long int](FETCH_I[unsigned int](ADDR_P[pointer to unsigned int] u)), LIT_L[long int] -1)",
     "1: warning: comparison always true: `unsigned int' >= -1\n"},
    {"l < 100000L",
     "LT_L[int](FETCH_L[long int](ADDR_P[pointer to long int] l), LIT_L[long int] 100000)",
     ""},
};

// An assigned constant is judged against the target type and stored cut down: 70000 becomes 70000
// - 65536 = 4464 in u, and 100000 ends as -96 in a char because its low byte is 160. Comparisons
// widen the variable instead: x cannot exceed 32767, so x < 100000L is reported as true, yet the
// comparison stays in the tree.
TEST_F(ComLong32, RangeWarningsKnowFourByteConstants) {
    const char* argv[] = {"nobucom", "-Wall", nullptr};
    read_options(2, const_cast<char**>(argv));
    check_cases(RANGE_WARNINGS, ExprMode::TYPED, 1);
}

// A unit of --long32 is marked first thing, and lays out its longs and
// floats big-endian in 4 bytes; the next unit of the default model has
// 2-byte longs again and no mark.
TEST(ComLong32Runs, UnitsOfEitherModel) {
    // The order of the two units matters: the default one comes second, so that a 4-byte long left
    // over from the first would show up in its assembly.
    const std::string source =
        "long a = 100000; unsigned long b = -1; float f = 1.5f; double d = -2;\n"
        "int s = sizeof(long);\n";
    // The process id keeps test programs running at the same time from using the same names; the
    // endings _wide and _narrow separate the two units.
    const std::string stem = "com_long32_" + std::to_string(::getpid());
    CompileOutcome wide = compile_unit({"--long32"}, source, stem + "_wide");
    EXPECT_EQ(wide.messages, "");
    // The high word comes first: 100000 is 0x186a0 and is laid out as 0x1, 0x86a0. The float 1.5
    // has the pattern 0x3fc00000, and the double -2 is 0xc0000000, also just two words.
    EXPECT_EQ(wide.assembly,
              "*@long 32\n\tsect 1\n_a:\n\tFDB 0x1\n\tFDB 0x86a0\n_b:\n\tFDB 0xffff\n\tFDB 0xffff\n"
              "_f:\n\tFDB 0x3fc0\n\tFDB 0x0\n_d:\n\tFDB 0xc000\n\tFDB 0x0\n_s:\n\tFDB 4\n\tsect 0\n");
    CompileOutcome narrow = compile_unit({}, source, stem + "_narrow");
    EXPECT_EQ(narrow.messages, "1: warning: overflow in constant `100000'\n");
    // The overflowing constant becomes the largest 16-bit value, 65535, which as a signed word is
    // written -1; cutting off the high bits would have given -31072.
    EXPECT_EQ(narrow.assembly,
              "\tsect 1\n_a:\n\tFDB -1\n_b:\n\tFDB 0xffff\n"
              "_f:\n\tFDB 0x3fc0\n\tFDB 0x0\n_d:\n\tFDB 0xc000\n\tFDB 0x0\n_s:\n\tFDB 2\n\tsect 0\n");
}

// A static int from a 4-byte constant is warned of as an assignment is; a
// char still hears of it once, from the folder.
TEST(ComLong32Runs, StaticDataFromFourByteConstants) {
    // For the char the range check must not add its own message to the folder's. The -5L fits an
    // int and stays silent, so what counts is the value and not the constant's type.
    CompileOutcome got = compile_unit({"--long32", "-Wall"}, "int x = 100000L;\nchar c = 100000L;\nint y = -5L;\n",
                                      "com_long32_static_" + std::to_string(::getpid()));
    EXPECT_EQ(got.messages,
              "1: warning: constant 100000 out of range for `int' (it becomes -31072)\n"
              "2: warning: overflow in constant expression\n");
    EXPECT_EQ(got.status, 0);
}

// The bytes of every FCB line of an assembly text, in order: letters are
// written 'c, other bytes as numbers.
std::string fcb_bytes(const std::string& assembly) {
    std::string bytes;
    std::size_t at = 0;
    while ((at = assembly.find("\tFCB ", at)) != std::string::npos) {
        // A last line without a newline gives npos here; substr then takes the rest of the text,
        // and the next search from npos ends the loop.
        std::size_t end = assembly.find('\n', at);
        // The added comma closes the last item, so the loop below needs no special case for it.
        // Items such as 'f,35,37 yield the bytes f, # and %.
        std::string items = assembly.substr(at + 5, end - at - 5) + ",";
        for (std::size_t i = 0, comma; (comma = items.find(',', i)) != std::string::npos; i = comma + 1) {
            std::string item = items.substr(i, comma - i);
            bytes += item[0] == '\'' ? item[1] : static_cast<char>(std::stoi(item));
        }
        at = end;
    }
    return bytes;
}

// -t shows a long, an unsigned long and a float parameter, and a long
// result, with the conversions of their own width.
TEST(ComLong32Runs, TracedParametersOfFourBytes) {
    CompileOutcome got = compile_unit({"--long32", "-t"}, "long f(long a, unsigned long b, float c) { return a; }\n",
                                      "com_long32_trace_" + std::to_string(::getpid()));
    EXPECT_EQ(got.messages, "");
    EXPECT_EQ(got.status, 0);
    std::string bytes = fcb_bytes(got.assembly);
    // The text is looked for in the joined bytes, so it is found even where one string is spread
    // over several FCB lines. The formats follow the types: %ld, 0x%lx and %g.
    EXPECT_NE(bytes.find("f#%d(a=%ld,b=0x%lx,c=%g) called\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("f#%d returned %ld\n"), std::string::npos) << bytes;
}

}  // namespace
