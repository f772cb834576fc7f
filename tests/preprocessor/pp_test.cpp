// Unit tests of nobupp's #if evaluator and helpers, run on text pushed as
// input with the messages collected.
#include "preprocessor/pp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Evaluated {
    int value;
    std::string messages;
    int next;  // the character left after the expression
};

// The capture keeps a pointer to the caller's string, so the string must live until the caller
// sets the capture back to null.
void fresh_state(std::string& messages) {
    pp::reset_state();
    pp::define_builtins();
    pp::diagnostics.capture = &messages;
}

// `wide`: with the sizes nobu --long32 gives (long of 4 bytes), under
// which #if computes in 32 bits.
Evaluated evaluate(const std::string& text, bool wide = false) {
    Evaluated result{};
    fresh_state(result.messages);
    if (wide) pp::set_sizes("1,2,2,4,4,4", "-S1,2,2,4,4,4");
    pp::define_text("ONE", "1", pp::MACRO_OBJECT);
    pp::define_text("EMPTY", "", pp::MACRO_OBJECT);
    pp::define_text("F", "\x7F", 1);
    pp::define_text("LT", "<", pp::MACRO_OBJECT);
    pp::push_text(text + "\n", "");
    result.value = pp::evaluate();
    result.next = pp::get();
    pp::pop_all_levels();
    pp::diagnostics.capture = nullptr;
    return result;
}

// The message is in short form: each line starts with "E:" or "W:", which expected_messages turns
// into the full prefix.
struct Case {
    const char* expression;
    int value;
    const char* message;  // expected text of the messages, "" for none
};

constexpr const char* W = "nobupp: line 1, Warning: ";
constexpr const char* E = "nobupp: line 1, Error: ";

const Case CASES[] = {
    // Arithmetic and precedence, wrapping at 16 bits (long's width by default).
    {"1+2*3", 7, ""},
    {"(1+2)*3", 9, ""},
    {"-3/2", -1, ""},
    {"-3%2", -1, ""},
    {"32768 > 0", 1, ""},
    {"65535", -1, ""},
    {"1 << 16", 0, ""},
    {"-8 >> 1", -4, ""},
    {"1 >> 33", 0, ""},
    {"1 | 2 ^ 3", 1, ""},
    {"2 ^ 3 | 4", 5, ""},
    {"6 & 3 == 3", 0, ""},
    {"1 ? 2 : 0 ? 3 : 4", 2, ""},
    {"0 ? 2 : 0 ? 3 : 4", 4, ""},
    {"1 ? 0 ? 5 : 6 : 7", 6, ""},
    {"!!5", 1, ""},
    {"- -5", 5, ""},
    {"~0", -1, ""},
    {"+3", 3, ""},
    {"10 - 2 - 3", 5, ""},
    {"2 <= 2 && 3 >= 4 || 1 != 1", 0, ""},
    {"(-32767 - 1) / -1", -32768, ""},
    {"(-32767 - 1) % -1", 0, ""},
    {"-32768 / -1", 0, ""},
    {"300 * 300", 24464, ""},
    // Numbers and character constants.
    {"0x1F + 010 + 9u", 48, ""},
    {"019", 1, "E:misplaced constant in #if"},
    {"'\\n'", 10, ""},
    {"'\\x41'", 65, ""},
    {"'\\101'", 65, ""},
    {"'\\''", 39, ""},
    {"''", 0, ""},
    {"'ab'", 97 * 256 + 98, "W:multi-byte constant 'b' isn't portable"},
    // Names.
    {"defined ONE && defined(EMPTY)", 1, ""},
    {"defined(NOPE)", 0, ""},
    {"defined __LINE__", 1, ""},
    {"ONE + 1", 2, ""},
    {"F(4) * 2", 8, ""},
    // A token never runs on past the end of a macro's text.
    {"1 LT= 2", 1, "E:= not allowed in #if"},
    {"1 LT<2", 1, "E:Operator < in incorrect context"},
    {"F(1)2", 1, "E:misplaced constant in #if"},
    {"UNDEF", 0, "W:undefined symbol \"UNDEF\" in #if, 0 used"},
    {"0 && UNDEF", 0, ""},
    {"1 || UNDEF", 1, ""},
    {"1 && UNDEF", 0, "W:undefined symbol \"UNDEF\" in #if, 0 used"},
    {"0 ? UNDEF : 1", 1, ""},
    {"1 ? 1 : UNDEF", 1, ""},
    {"0 && 1/0", 0, ""},
    {"1/0", 0, "W:divide by zero in #if, zero result assumed"},
    {"5%0", 0, "W:mod by zero in #if, zero result assumed"},
    {"0 && (1,2)", 1, "E:Illegal #if line"},
    // sizeof with the default sizes.
    {"sizeof(char *)", 2, ""},
    {"sizeof(long)", 2, ""},
    {"sizeof(double)", 4, ""},
    {"sizeof(int (*)())", 2, ""},
    {"sizeof(unsigned int)", 2, ""},
    {"sizeof(short int) + sizeof(char)", 3, ""},
    {"sizeof(short long)", 1, "E:#if ... sizeof: illegal type combination"},
    {"sizeof(unsigned)", 1, "E:#if sizeof() error, no type specified"},
    {"sizeof(struct)", 1, "E:#if sizeof, unknown type \"struct\""},
    {"sizeof(int", 1, "E:#if ... sizeof() syntax error"},
    {"sizeof int", 1, "E:#if ... sizeof() syntax error"},
    // Errors end the expression with 1.
    {"defined", 1, "E:Bad #if ... defined() syntax"},
    {"defined(ONE", 1, "E:Bad #if ... defined() syntax"},
    {"10L + 2UL + 3lu + 4Ul", 19, ""},
    // Unsigned constants (a U suffix, or past 32767) make the arithmetic
    // around them unsigned; comparisons and ! give int again.
    {"40000 > 30000", 1, ""},
    {"0x8000 > 0", 1, ""},
    {"-1 < 0u", 0, ""},
    {"-1 < 0", 1, ""},
    {"0xFFFF / 2", 32767, ""},
    {"65535 % 10", 5, ""},
    {"0x8000 >> 15", 1, ""},
    {"-2 >> 1", -1, ""},
    {"~0u > 0", 1, ""},
    {"(0 ? 0u : -1) > 0", 1, ""},
    {"(40000 > 0) - 2 < 0", 1, ""},
    {"sizeof(int) > -1", 0, ""},
    {"32767 + 1 > 0", 0, ""},
    {"10LL", 1, "W:undefined symbol \"L\" in #if, 0 used\nE:misplaced constant in #if"},
    {"1 2", 1, "E:misplaced constant in #if"},
    {"1 +", 1, "E:Operator end of expression in incorrect context"},
    {"* 2", 1, "E:Operator * in incorrect context"},
    {"(1", 1, "E:unbalanced paren's, op is \"end of expression\""},
    {"1)", 1, ""},
    {"1 ? 2", 1, "E:Misplaced '?' or ':', previous operator is (none)"},
    {"1 : 2", 1, "E:Misplaced '?' or ':', previous operator is (none)"},
    {"(1 ? 2) : 3", 1, "E:unbalanced paren's, op is \"end of expression\""},
    {"\"s\"", 1, "E:Can't use a string in an #if"},
    {"1 = 1", 1, "E:= not allowed in #if"},
    {"1 == 1", 1, ""},
    {"1 \\ 2", 1, "E:Unexpected \\ in #if"},
    {"1 , 2", 1, "E:illegal character ',' in #if"},
    {"1 \x80", 1, "E:illegal character (128 decimal) in #if"},
    {"", 1, "E:Operator end of expression in incorrect context"},
};

// "W:" and "E:" lines of a case as the messages read in full.
std::string expected_messages(const char* text) {
    // An empty text skips the loop and gives an empty string, which is how a case asks for no
    // messages at all.
    std::string all;
    std::string rest(text);
    while (!rest.empty()) {
        std::size_t newline = rest.find('\n');
        std::string one = rest.substr(0, newline);
        // Only a leading "E:" selects the error prefix; a line that starts otherwise is taken as a
        // warning, and its first two characters are dropped either way.
        all += (one.rfind("E:", 0) == 0 ? E : W) + one.substr(2) + "\n";
        rest = newline == std::string::npos ? "" : rest.substr(newline + 1);
    }
    return all;
}

TEST(PpExpr, ValuesAndMessages) {
    for (const Case& c : CASES) {
        Evaluated result = evaluate(c.expression);
        // The expression is added to each check because all cases share these lines, and a failure
        // would not otherwise say which one it was.
        EXPECT_EQ(result.value, c.value) << c.expression;
        EXPECT_EQ(result.messages, expected_messages(c.message)) << c.expression;
        EXPECT_EQ(result.next, '\n') << c.expression << ": the line end must be left";
    }
}

// With a 4-byte long, #if arithmetic has long's 32 bits: constants past
// 32767 stay signed up to 2147483647, and the wrapping is at 32 bits.
const Case WIDE_CASES[] = {
    {"300 * 300", 90000, ""},
    {"-40000 < 0", 1, ""},
    {"65535 + 1", 65536, ""},
    {"0x12345678 >> 16", 0x1234, ""},
    {"2147483647 + 1 < 0", 1, ""},
    {"0x80000000 > 0", 1, ""},
    {"-1 < 0x80000000", 0, ""},
    {"4294967295UL / 65536", 65535, ""},
    {"0xFFFFFFFF == -1", 1, ""},
    {"(-2147483647 - 1) / -1 < 0", 1, ""},
    {"(-2147483647 - 1) % -1", 0, ""},
    {"1 << 31 < 0", 1, ""},
    {"4294967296 == 0", 1, ""},  // past unsigned long: its low 32 bits
    {"sizeof(long) + sizeof(double)", 8, ""},
};

TEST(PpExpr, LongOfFourBytesComputesIn32Bits) {
    for (const Case& c : WIDE_CASES) {
        Evaluated result = evaluate(c.expression, true);
        EXPECT_EQ(result.value, c.value) << c.expression;
        EXPECT_EQ(result.messages, expected_messages(c.message)) << c.expression;
    }
}

TEST(PpExpr, DeepNestingHitsTheStackLimits) {
    // The correct value would be 1 as well, so it is the message that proves the overflow. The
    // exact comparison also shows that it is reported once.
    Evaluated parens = evaluate(std::string(130, '(') + "1" + std::string(130, ')'));
    EXPECT_EQ(parens.value, 1);
    EXPECT_EQ(parens.messages, std::string(E) + "expression stack overflow at op \"(\"\n");
    std::string sum = "1";
    // Each round adds one, so 63 rounds give 64, and each leaves a "+" and a "(" pending. That
    // depth still fits; the one further round below must overflow.
    for (int i = 0; i < 63; ++i) sum = "1+(" + sum + ")";
    EXPECT_EQ(evaluate(sum).value, 64);
    EXPECT_NE(evaluate("1+(" + sum + ")").messages.find("expression stack overflow at op \"(\""), std::string::npos);
    std::string chain;
    // Builds "1?1?...1" with 127 question marks and 128 values, and no ':' that would let any of
    // them be settled early.
    for (int i = 0; i < 127; ++i) chain += "1?";
    chain += "1";
    Evaluated values = evaluate(chain);
    EXPECT_EQ(values.value, 1);
    EXPECT_NE(values.messages.find("overflow"), std::string::npos) << values.messages;
}

TEST(PpExpr, SizesOption) {
    std::string messages;
    fresh_state(messages);
    // The first argument is the list itself; the second is the option as given, which the warnings
    // quote.
    pp::set_sizes("1,2,2,4,4,8", "-S1,2,2,4,4,8");
    EXPECT_EQ(pp::expr.sizes[3].size, 4);  // long
    // The leading '*' makes the list set pointer sizes and leaves the plain sizes alone.
    pp::set_sizes("*3,3,3,3,3,3,3", "-S*3,3,3,3,3,3,3");
    EXPECT_EQ(pp::expr.sizes[6].pointer_size, 3);
    EXPECT_EQ(messages, "");
    pp::set_sizes("9,9", "-S9,9");
    EXPECT_EQ(pp::expr.sizes[1].size, 9);
    // A short list changes only the entries it reaches: the third size is still the 2 set by the
    // first call.
    EXPECT_EQ(pp::expr.sizes[2].size, 2);
    pp::set_sizes("1,2,3,4,5,6,7,8", "-S1,2,3,4,5,6,7,8");
    // Both warnings were collected in one string, in call order. The plain list takes six values,
    // so of eight the "7,8" is left over. The line is 0 because no input has been pushed.
    EXPECT_EQ(messages,
              "nobupp: line 0, Warning: -S, too few values specified in -S9,9\n"
              "nobupp: line 0, Warning: -S, too many values, \"7,8\" unused\n");
    pp::diagnostics.capture = nullptr;
}

TEST(PpFrame, DateHasTheConventionalForm) {
    // The last field is the weekday counted from Sunday as 0, so 1 is Monday. The day is padded
    // with a blank, not a zero, and the quotes belong to the result.
    EXPECT_EQ(pp::format_date({2000, 1, 3, 9, 5, 0, 1}), "\"Mon Jan  3 09:05:00 2000\"");
    // Second 60, a leap second, is printed as it stands.
    EXPECT_EQ(pp::format_date({2026, 12, 25, 23, 59, 60, 5}), "\"Fri Dec 25 23:59:60 2026\"");
}

}  // namespace

namespace {

// A character that ends an expansion and may begin a longer form ("/*",
// backslash-newline) is pushed back into its own level, so that it reads
// again instead of the text after the expansion.
TEST(PpInput, PushbackAtTheEndOfAnExpansion) {
    for (const char* text : {"/", "\\"}) {
        std::string messages;
        fresh_state(messages);
        // Pushed first and so read last: the text of M lies on top, and "x*" is what follows the
        // expansion.
        pp::push_text("x*\n", "");
        pp::push_text(text, "M");
        int c = pp::get();
        EXPECT_EQ(c, text[0]);
        pp::unget();
        // The same character must come back although it was the last of its level; only then may
        // reading go on to 'x'.
        EXPECT_EQ(pp::get(), text[0]) << text;
        EXPECT_EQ(pp::get(), 'x') << text;
        EXPECT_EQ(pp::get(), '*') << text;
        pp::pop_all_levels();
        pp::diagnostics.capture = nullptr;
    }
}

}  // namespace

namespace {

// Warnings past the limit are left out, with one line that says so; they
// count for nothing else, so errors after them are still shown.
TEST(PpDiagnostics, WarningsPastTheLimitAreLeftOut) {
    std::string messages;
    fresh_state(messages);
    for (int i = 1; i <= pp::PP_WARNING_LIMIT + 5; ++i) pp::warning("w%d", i);
    pp::error("after");
    std::string last = "nobupp: line 0, Warning: w" + std::to_string(pp::PP_WARNING_LIMIT) + "\n";
    std::string tail = last + "nobupp: line 0, Warning: too many warnings, no more are shown\n"
                              "nobupp: line 0, Error: after\n";
    ASSERT_GE(messages.size(), tail.size());
    EXPECT_EQ(messages.substr(messages.size() - tail.size()), tail);
    EXPECT_EQ(pp::diagnostics.error_count, 1);
    pp::diagnostics.capture = nullptr;
}

}  // namespace
