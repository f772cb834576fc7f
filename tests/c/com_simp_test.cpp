// The folder: constant folding with 16-bit wrapping, floating range
// tests inside and outside constant expressions, operand order, the
// identities and strength reductions, and constant texts.
#include <cstdint>

#include "c/dag.h"
#include "c/simp.h"
#include "c/strings.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/treeprint.h"
#include "c/types.h"
#include "com_expr_support.h"

namespace {

// Checks the folder by giving it C expressions as text and comparing the printed typed tree and
// the diagnostics with expected strings. Most tests pass a table of expression, tree and messages
// to check_cases, and the mode argument decides whether the folder works as inside a constant
// expression. The same source can therefore give different results: 1e30 * 1e30 stays a
// multiplication in one mode and becomes inf with a warning in the other. The later tests look
// past the tree, at the code list, or call value_text, simplify and the range helpers directly.
class ComSimp : public ComExprTest {
protected:
    void SetUp() override {
        ComExprTest::SetUp();
        // The table rows use names such as x, u, p and f without declaring them, so they must be
        // in place before a test body runs. The base set-up goes first, and the declarations are
        // made in the state it leaves.
        declare_standard_names();
    }
};

// Integer folds wrap at 16 bits; a zero divisor and an out-of-range shift
// count stay for run time, silently.
constexpr ExprCase INTEGER_FOLDS[] = {
    {"300 * 300",
     "LIT_I[int] 24464",
     ""},
    {"32767 + 1",
     "LIT_I[int] -32768",
     ""},
    {"65535u + 1",
     "LIT_U[unsigned int] 0",
     ""},
    {"3 * -5",
     "LIT_I[int] -15",
     ""},
    {"(-32767 - 1) / -1",
     "LIT_I[int] -32768",
     ""},
    {"(-32767 - 1) % -1",
     "LIT_I[int] 0",
     ""},
    {"-7 / 2",
     "LIT_I[int] -3",
     ""},
    {"-7 % 2",
     "LIT_I[int] -1",
     ""},
    {"5 / 0",
     "DIV_I[int](LIT_I[int] 5, LIT_I[int] 0)",
     ""},
    {"5 % 0",
     "MOD_I[int](LIT_I[int] 5, LIT_I[int] 0)",
     ""},
    {"1 << 15",
     "LIT_I[int] -32768",
     ""},
    {"1 << 16",
     "LSH_I[int](LIT_I[int] 1, LIT_I[int] 16)",
     ""},
    {"-8 >> 1",
     "LIT_I[int] -4",
     ""},
    {"~5",
     "LIT_I[int] -6",
     ""},
    {"-(5)",
     "LIT_I[int] -5",
     ""},
    {"!5",
     "LIT_I[int] 0",
     ""},
};

// 300 * 300 is 90000, and 90000 - 65536 gives 24464; -32768 / -1 is 32768, which wraps back to
// -32768. Division truncates toward zero, so -7 / 2 is -3 and the remainder -1 satisfies -3 * 2 -
// 1 = -7. No row expects a message, so the wrapping is silent too. A shift count of 15 still
// folds, while 16 is the first that does not.
TEST_F(ComSimp, IntegerFoldsWrapAndLeaveZeroDivisorsAlone) { check_cases(INTEGER_FOLDS, ExprMode::TYPED); }

// Outside a constant expression a fold that leaves the range is not made;
// conversions of constants fold with the same rule.
constexpr ExprCase FLOATING_FOLDS[] = {
    {"2.0 * -3.0",
     "LIT_D[double] -6",
     ""},
    {"1e30 * 1e30",
     "MUL_D[double](LIT_D[double] 1.00000001504746622e+30, LIT_D[double] 1.00000001504746622e+30)",
     ""},
    {"0.1 + 0.2",
     "LIT_D[double] 0.300000011920928955",
     ""},
    {"16777216.0 + 1.0",
     "LIT_D[double] 16777216",
     ""},
    {"1.0 / 0.0",
     "DIV_D[double](LIT_D[double] 1, LIT_D[double] 0)",
     ""},
    {"1.5f + 2.25f",
     "LIT_F[float] 3.75",
     ""},
    {"1.0 != 2.0",
     "LIT_I[int] 1",
     ""},
    {"1.0 == 2.0",
     "LIT_I[int] 0",
     ""},
    {"2.0 >= 1.0",
     "LIT_I[int] 1",
     ""},
    {"(char)300",
     "CVI_B[char](LIT_I[int] 300)",
     ""},
    {"(char)100",
     "LIT_B[char] 100",
     ""},
    {"(unsigned char)300",
     "LIT_B[unsigned char] 44",
     ""},
    {"(int)40000.0",
     "LIT_I[int] -25536",
     ""},
    {"(int)-1.5",
     "LIT_I[int] -1",
     ""},
    {"(int)3e9",
     "CVD_I[int](LIT_D[double] 3000000000)",
     ""},
    {"(float)1e38",
     "LIT_F[float] 9.9999997e+37",
     ""},
    {"3e38 * 2.0",
     "MUL_D[double](LIT_D[double] 3.00000000549775576e+38, LIT_D[double] 2)",
     ""},
};

// Source constants of type double carry only single precision: 16777216.0 + 1.0 stays 16777216
// because 2^24 + 1 does not fit in a 24-bit significand. Integer targets differ in what counts as
// out of range: (int)40000.0 folds and wraps to 40000 - 65536 = -25536, but (int)3e9 stays a
// conversion. Likewise (unsigned char)300 folds to 300 - 256 = 44, while (char)300 is left alone.
TEST_F(ComSimp, FloatingFoldsAndConversionsOutsideConstantExpressions) { check_cases(FLOATING_FOLDS, ExprMode::TYPED); }

// Inside one, the same folds warn and are made; a zero divisor still is not.
constexpr ExprCase CONSTANT_FOLDS[] = {
    {"2.0 * -3.0",
     "LIT_D[double] -6",
     ""},
    {"1e30 * 1e30",
     "LIT_D[double] inf",
     "1: warning: overflow in constant expression\n"},
    {"1.0 / 0.0",
     "DIV_D[double](LIT_D[double] 1, LIT_D[double] 0)",
     ""},
    {"5 / 0",
     "DIV_I[int](LIT_I[int] 5, LIT_I[int] 0)",
     ""},
    {"(char)300",
     "LIT_B[char] 44",
     "1: warning: overflow in constant expression\n"},
    {"(int)3e9",
     "LIT_I[int] -1",
     "1: warning: overflow in constant expression\n"},
    {"(float)1e38",
     "LIT_F[float] 9.9999997e+37",
     ""},
    {"(unsigned)-1.0",
     "LIT_U[unsigned int] 0",
     "1: warning: overflow in constant expression\n"},
};

// An out-of-range floating value is not reduced modulo 65536: (int)3e9 gives -1, not its low 16
// bits, 24064, and (unsigned)-1.0 gives 0. An integer that is too wide does keep its low bits, so
// (char)300 is 44. Zero divisors stay unfolded without a warning in this mode as well.
TEST_F(ComSimp, OutOfRangeFoldsWarnInsideConstantExpressions) { check_cases(CONSTANT_FOLDS, ExprMode::CONSTANT); }

// A constant moves to the right of + and ==, but to the left of *, as x * 1 shows. Not every
// identity is applied: x + 0, x * 1 and u / 1 keep their operators, while p + 0, x / 1 and x << 0
// lose theirs. Where the result is known but an operand has a call, SEQ keeps the call and then
// yields the constant, as in f() % 1.
constexpr ExprCase IDENTITIES[] = {
    {"x + 3",
     "ADD_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 3)",
     ""},
    {"3 + x",
     "ADD_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 3)",
     ""},
    {"3 == x",
     "EQ_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 3)",
     ""},
    {"x + 0",
     "ADD_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 0)",
     ""},
    {"x * 1",
     "MUL_I[int](LIT_I[int] 1, FETCH_I[int](ADDR_P[pointer to int] x))",
     ""},
    {"x / 1",
     "FETCH_I[int](ADDR_P[pointer to int] x)",
     ""},
    {"x % 1",
     "LIT_I[int] 0",
     ""},
    {"f() % 1",
     "SEQ[int](CALL_I[int](ADDR_P[pointer to int function] f), LIT_I[int] 0)",
     ""},
    {"8 * x",
     "LSH_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 3)",
     ""},
    {"x * 8",
     "LSH_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 3)",
     ""},
    {"2 * (x + 3)",
     "ADD_I[int](LSH_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 1), LIT_I[int] 6)",
     ""},
    {"x << 0",
     "FETCH_I[int](ADDR_P[pointer to int] x)",
     ""},
    {"-(-x)",
     "FETCH_I[int](ADDR_P[pointer to int] x)",
     ""},
    {"~~x",
     "FETCH_I[int](ADDR_P[pointer to int] x)",
     ""},
    {"~u",
     "BCOM_U[unsigned int](FETCH_I[unsigned int](ADDR_P[pointer to unsigned int] u))",
     ""},
    {"u / 8",
     "RSH_U[unsigned int](FETCH_I[unsigned int](ADDR_P[pointer to unsigned int] u), LIT_I[int] 3)",
     ""},
    {"u % 8",
     "BAND_U[unsigned int](FETCH_I[unsigned int](ADDR_P[pointer to unsigned int] u), LIT_U[unsigned int] 7)",
     ""},
    {"u / 1",
     "DIV_U[unsigned int](FETCH_I[unsigned int](ADDR_P[pointer to unsigned int] u), LIT_U[unsigned int] 1)",
     ""},
    {"u & 0xFFFF",
     "FETCH_I[unsigned int](ADDR_P[pointer to unsigned int] u)",
     ""},
    {"u & 0",
     "LIT_U[unsigned int] 0",
     ""},
    {"(unsigned)f() & 0",
     "SEQ[unsigned int](CALL_I[int](ADDR_P[pointer to int function] f), LIT_U[unsigned int] 0)",
     ""},
    {"u | 0",
     "FETCH_I[unsigned int](ADDR_P[pointer to unsigned int] u)",
     ""},
    {"3 & x",
     "CVU_I[int](BAND_U[unsigned int](CVI_U[unsigned int](FETCH_I[int](ADDR_P[pointer to int] x)), LIT_U[unsigned int] 3))",
     ""},
    {"p + 0",
     "FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p)",
     ""},
};

// With 8 = 2^3, multiplication becomes a shift by 3, unsigned division a right shift by 3, and
// unsigned remainder a mask of 8 - 1 = 7. The factor is also distributed over a sum with a
// constant: 2 * (x + 3) becomes (x << 1) + 6. Bitwise AND on int is done in unsigned, hence the
// conversions around 3 & x.
TEST_F(ComSimp, OperandOrderIdentitiesAndStrengthReductions) { check_cases(IDENTITIES, ExprMode::TYPED); }

// Unsigned tests against 0 are decided (keeping side effects) or become
// equality tests that keep the 0 where it stood.
constexpr ExprCase UNSIGNED_ZERO_TESTS[] = {
    {"u >= 0",
     "LIT_I[int] 1",
     "1: warning: result of unsigned comparison is constant\n"},
    {"(unsigned)f() >= 0",
     "SEQ[int](CALL_I[int](ADDR_P[pointer to int function] f), LIT_I[int] 1)",
     "1: warning: result of unsigned comparison is constant\n"},
    {"0 > u",
     "LIT_I[int] 0",
     "1: warning: result of unsigned comparison is constant\n"},
    {"u > 0",
     "NE_U[int](FETCH_I[unsigned int](ADDR_P[pointer to unsigned int] u), LIT_U[unsigned int] 0)",
     ""},
    {"0 < u",
     "NE_U[int](LIT_U[unsigned int] 0, FETCH_I[unsigned int](ADDR_P[pointer to unsigned int] u))",
     ""},
    {"u <= 0",
     "EQ_U[int](FETCH_I[unsigned int](ADDR_P[pointer to unsigned int] u), LIT_U[unsigned int] 0)",
     ""},
    {"0 >= u",
     "EQ_U[int](LIT_U[unsigned int] 0, FETCH_I[unsigned int](ADDR_P[pointer to unsigned int] u))",
     ""},
};

// An unsigned value is above 0 exactly when it differs from 0, and at most 0 exactly when it
// equals 0, so these forms still need a run-time test and draw no warning. Only the decided ones
// warn.
TEST_F(ComSimp, UnsignedComparisonsWithZero) { check_cases(UNSIGNED_ZERO_TESTS, ExprMode::TYPED); }

// The right operand of 0 && f() would never be evaluated, so the call is dropped outright, without
// the SEQ that f() % 1 needs. 1 && x cannot become plain x, since the result must be 0 or 1: with
// x = 5 it is 1, hence the comparison with 0.
constexpr ExprCase LOGICAL_FOLDS[] = {
    {"0 && f()",
     "LIT_I[int] 0",
     ""},
    {"1 || x",
     "LIT_I[int] 1",
     ""},
    {"1 && x",
     "NE_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 0)",
     ""},
    {"0 || x",
     "NE_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 0)",
     ""},
    {"!0",
     "LIT_I[int] 1",
     ""},
};

TEST_F(ComSimp, LogicalOperatorsWithConstantLeftOperands) { check_cases(LOGICAL_FOLDS, ExprMode::TYPED); }

// A global address plus a constant is the address of an offset symbol
// named base+n; a bit-field tested against 0 tests its unit under a mask.
constexpr ExprCase ADDRESS_FOLDS[] = {
    {"a + 4",
     "ADDR_P[pointer to char] _a+4",
     ""},
    {"a - 2",
     "ADDR_P[pointer to char] _a-2",
     ""},
    {"4 + a",
     "ADDR_P[pointer to char] _a+4",
     ""},
    {"&ia[2]",
     "ADDR_P[pointer to int] _ia+4",
     ""},
    {"m[1][2]",
     "FETCH_I[int](ADDR_P[pointer to int] _m+6+4)",
     ""},
    // The constants of a pointer sum are offsets already scaled: 100 + 2x + 2.
    {"(int *)100 + x + 1",
     "ADD_P[pointer to int](LSH_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 1), LIT_P[pointer to int] 102)",
     ""},
    {"x + 2 + ((int *)100 + y)",
     "ADD_P[pointer to int](LSH_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 1), ADD_P[pointer to int](LSH_I[int](FETCH_I[int](ADDR_P[pointer to int] y), LIT_I[int] 1), LIT_P[pointer to int] 104))",
     ""},
    {"(p + 1) + 1",
     "ADD_P[pointer to int](FETCH_P[pointer to int](ADDR_P[pointer to pointer to int] p), LIT_I[int] 4)",
     ""},
    {"bits.top == 0",
     "EQ_U[int](BAND_U[unsigned int](CVI_U[unsigned int](FETCH_I[int](ADDR_P[pointer to int] bits)), LIT_U[unsigned int] 0xe000), LIT_U[unsigned int] 0)",
     ""},
    {"0 != bits.low",
     "NE_U[int](BAND_U[unsigned int](FETCH_I[unsigned int](ADDR_P[pointer to unsigned int] bits), LIT_U[unsigned int] 7680), LIT_U[unsigned int] 0)",
     ""},
};

// Offsets are in bytes: &ia[2] is 2 * 2 = 4, and m[1][2] passes a row of 6 bytes and then 4 more.
// The second step starts from an offset symbol, so the names chain as _m+6+4. The masks select the
// field in place, without a shift: 0xe000 covers bits 13 to 15, and 7680, or 0x1e00, covers bits 9
// to 12.
TEST_F(ComSimp, AddressPlusConstantAndBitFieldTests) { check_cases(ADDRESS_FOLDS, ExprMode::TYPED); }

// The address of a local is not written as base+n, as a global's is. The fold makes a new symbol
// and appends a CODE_ADDRESS entry that ties it to its base and byte offset, so this test needs an
// open function and must look at the code list as well as the tree.
TEST_F(ComSimp, LocalAddressPlusConstantGoesOnTheCodeList) {
    enter_function();
    Symbol* arg = param("arg", type_system.int_type);
    Symbol* buffer = local("buffer", array_of(type_system.char_type, 8, 0));
    Parsed r = parse("buffer + 3");
    EXPECT_EQ(r.tree, "LOCAL_ADDR_P[pointer to char] 1");
    EXPECT_EQ(r.messages, "");
    // With the tail still at the head no entry was added, and the reads of u.address below would
    // mean nothing, so the test stops here.
    ASSERT_NE(code_tail, &code_head);
    EXPECT_EQ(code_tail->kind, CODE_ADDRESS);
    EXPECT_EQ(code_tail->u.address.base, buffer);
    EXPECT_EQ(code_tail->u.address.offset, 3);
    const Symbol* offset = code_tail->u.address.sym;
    EXPECT_EQ(offset->flags & (SYM_DEFINED | SYM_OFFSET), SYM_DEFINED | SYM_OFFSET);
    EXPECT_EQ(offset->storage_class, KW_AUTO);
    EXPECT_EQ(offset->ref_count, 1);

    // Parsing appends another entry, so code_tail now describes this address and no longer the
    // buffer's. The 2 in the tree text is the new symbol's name, following the 1 above; the offset
    // is also 2 because one int takes two bytes.
    EXPECT_EQ(parse("&arg + 1").tree, "PARAM_ADDR_P[pointer to int] 2");
    EXPECT_EQ(code_tail->u.address.base, arg);
    EXPECT_EQ(code_tail->u.address.offset, 2);
}

Value int_value(int n) {
    Value v{};
    // Only the low 16 bits are kept: 40000 is stored as -25536 and 0xFFFF as -1. The unsigned and
    // pointer expectations below rely on value_text reading those same bits in the way the type
    // asks.
    v.i = static_cast<std::int16_t>(n);
    return v;
}

// The type alone decides how the bits are spelled. Both char types print as an unsigned byte, so
// -1 is 255 and -128 is 128, whereas an unsigned short of 0xFFFF prints as -1. The expected texts
// agree with 8 significant digits for float and 18 for double, which is why 0.1f reads 0.1 but the
// double 0.1 shows its rounding error.
TEST_F(ComSimp, ValueTextSpellsConstantsAsTheAssemblyOutputNeedsThem) {
    Value f{};
    f.f = 0.1f;
    Value d{};
    d.d = 0.1;
    Value big{};
    big.f = 1e30f;
    Value negative_zero{};
    negative_zero.d = -0.0;
    Value text{};
    text.p = "ab";
    EXPECT_STREQ(value_text(type_system.int_type, int_value(-5)), "-5");
    EXPECT_STREQ(value_text(type_system.unsigned_type, int_value(40000)), "0x9c40");
    EXPECT_STREQ(value_text(type_system.unsigned_type, int_value(100)), "100");
    EXPECT_STREQ(value_text(type_system.char_type, int_value(-1)), "255");
    EXPECT_STREQ(value_text(type_system.signed_char_type, int_value(-128)), "128");
    EXPECT_STREQ(value_text(type_system.unsigned_short_type, int_value(0xFFFF)), "-1");
    EXPECT_STREQ(value_text(qualify(TY_CONST, type_system.int_type), int_value(7)), "7");
    EXPECT_STREQ(value_text(type_system.void_pointer_type, int_value(0x8000)), "0x8000");
    EXPECT_STREQ(value_text(type_system.float_type, f), "0.1");
    EXPECT_STREQ(value_text(type_system.double_type, d), "0.100000000000000006");
    EXPECT_STREQ(value_text(type_system.float_type, big), "1e+30");
    // The sign of a negative zero is lost in the text.
    EXPECT_STREQ(value_text(type_system.double_type, negative_zero), "0");
    EXPECT_STREQ(value_text(type_system.float_type, Value{}), "0");
    EXPECT_STREQ(value_text(array_of(type_system.char_type, 3, 0), text), "ab");
}

TEST_F(ComSimp, ValueTextOfAStructIsAnInternalError) {
    expect_internal_error([&] { value_text(struct_s, Value{}); }, "simp");
}

// AND is folded only in its unsigned form, as the tree for 3 & x shows, so a signed BAND_I must
// stop the folder instead of passing through as an ordinary node.
TEST_F(ComSimp, UnknownOperatorIsAnInternalError) {
    Tree* one = make_tree(LIT_I, type_system.int_type, nullptr, nullptr);
    expect_internal_error([&] { simplify(BAND_I, type_system.int_type, one, one); }, "simp");
}

// A result of 0 means either 1 or no power of two, as for 12 = 8 + 4, so a caller cannot use it to
// recognise 1. This agrees with u / 1 staying a division in the identities above. 0x8000 must
// count as 2^15 and not as a negative number.
TEST(ComSimpHelpers, PowerOfTwoLog) {
    struct {
        unsigned n;
        int log;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 0}, {8, 3}, {12, 0}, {0x4000, 14}, {0x8000, 15}, {0xFFFF, 0}};
    for (auto c : cases) EXPECT_EQ(power_of_two_log(static_cast<std::uint16_t>(c.n)), c.log) << c.n;
}

// Each helper takes the two operands, then the lower and upper bound of the result. 9e36 + 2e36 is
// 1.1e37, just past 1e37, and subtracting -2e36 from 9e36 gives the same sum. Two negative factors
// are tested against the upper bound: -1e18 squared is 1e36 and fits, -1e30 squared is 1e60 and
// does not.
TEST(ComSimpHelpers, RangeTests) {
    EXPECT_TRUE(add_in_range(1e36, 1e36, -1e37, 1e37));
    EXPECT_FALSE(add_in_range(9e36, 2e36, -1e37, 1e37));
    EXPECT_FALSE(add_in_range(-9e36, -2e36, -1e37, 1e37));
    EXPECT_TRUE(add_in_range(9e36, -2e36, -1e37, 1e37));  // different signs never overflow
    EXPECT_FALSE(sub_in_range(9e36, -2e36, -1e37, 1e37));
    EXPECT_TRUE(mul_in_range(1e30, 0.5, -1e37, 1e37));
    EXPECT_FALSE(mul_in_range(-1e30, 1e30, -1e37, 1e37));
    EXPECT_FALSE(mul_in_range(-1e30, -1e30, -1e37, 1e37));
    EXPECT_TRUE(mul_in_range(-1e18, -1e18, -1e37, 1e37));
    // A zero divisor counts as out of range, whatever the bounds are.
    EXPECT_FALSE(div_in_range(1.0, 0.0, -1e37, 1e37));
    EXPECT_TRUE(div_in_range(1e36, 0.5, -1e37, 1e37));
    EXPECT_FALSE(div_in_range(1e37, 1e-5, -1e37, 1e37));
}

}  // namespace
