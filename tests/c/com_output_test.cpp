// The formatter, the output streams and the diagnostics.
#include <string>

#include "c/diagnostics.h"
#include "c/input.h"
#include "c/lex.h"
#include "c/main.h"
#include "c/output.h"
#include "c/strings.h"
#include "c/types.h"
#include "com_support.h"

namespace {

using ComFormat = ComTest;

// Arguments are cut to the target's width before they are printed: 65535 has the bits of -1 and
// prints so under %d, yet gives 177777 under %o. %c keeps the low eight bits, so 0x100 + 'k'
// prints k.
TEST_F(ComFormat, IntegerConversionsAreSixteenBit) {
    EXPECT_STREQ(format_string("%d", -32768), "-32768");
    EXPECT_STREQ(format_string("%d", 0), "0");
    EXPECT_STREQ(format_string("%d", 32767), "32767");
    EXPECT_STREQ(format_string("%d", 65535), "-1");
    EXPECT_STREQ(format_string("%x", 0), "0");
    EXPECT_STREQ(format_string("%x", 0x9c40), "9c40");
    EXPECT_STREQ(format_string("%x", -1), "ffff");
    EXPECT_STREQ(format_string("%o", 8), "10");
    EXPECT_STREQ(format_string("%o", 65535), "177777");
    EXPECT_STREQ(format_string("%c%c", 'o', 0x100 + 'k'), "ok");
}

TEST_F(ComFormat, StringsPercentAndUnknownConversions) {
    // A null string prints as nothing, and a letter that names no conversion prints as itself.
    EXPECT_STREQ(format_string("[%s]", nullptr), "[]");
    EXPECT_STREQ(format_string("%s-%s", "a", "bc"), "a-bc");
    EXPECT_STREQ(format_string("%q%%"), "q%");
    EXPECT_EQ(format_string("x%d", 5), intern_cstring("x5"));  // interned
}

TEST_F(ComFormat, CompilerConversions) {
    // A character token may carry 128 on top of its code: 128 + ';' still prints as the semicolon.
    EXPECT_STREQ(format_string("%k %k %k", TK_INC, KW_WHILE, 128 + ';'), "++ while ;");
    EXPECT_STREQ(format_string("%t", nullptr), "void");
    EXPECT_STREQ(format_string("%t", pointer_to(type_system.char_type)), "pointer to char");
    // The fields are file, column and line. %w prints no column, and it drops the file and its
    // colon when the name is null or empty.
    Coordinate with_file{intern_cstring("a.c"), 3, 12};
    Coordinate without_file{nullptr, 0, 7};
    Coordinate empty_file{intern_cstring(""), 0, 9};
    EXPECT_STREQ(format_string("%w %w %w", &with_file, &without_file, &empty_file), "a.c:12 7 9");
    // Line numbers are 16-bit unsigned: a large preprocessed unit has lines
    // beyond 32767.
    Coordinate far{nullptr, 0, 40000};
    EXPECT_STREQ(format_string("%w", &far), "40000");
}

// A result beyond the 120-byte buffer is kept whole, conversions included.
TEST_F(ComFormat, LongStringResultsAreWhole) {
    // The lengths sit just below, at and just above 120, then far beyond it. The second check
    // compares pointers, so a long result must be interned like a short one.
    for (int n : {119, 120, 121, 500, 5000}) {
        std::string text(static_cast<std::size_t>(n), 'a');
        EXPECT_EQ(std::string(format_string("%s", text.c_str())), text);
        EXPECT_EQ(format_string("%s%d", text.c_str(), 7), intern_cstring((text + "7").c_str()));
    }
    std::string name(150, 'n');
    EXPECT_EQ(std::string(format_string("%t %s", pointer_to(type_system.int_type), name.c_str())),
              "pointer to int " + name);
}

TEST_F(ComFormat, WrongArgumentsAreInternalErrors) {
    // Each internal error ends the run, so com_reset comes before the next case.
    expect_internal_error([] { format_string("%d"); }, "output");
    com_reset();
    expect_internal_error([] { format_string("%s", 5); }, "output");
    com_reset();
    expect_internal_error([] { format_string("%k", 100); }, "output");
}

// The assembly output goes out in blocks, at line ends once past its limit;
// a line longer than the buffer is written out early, never overrun.
TEST_F(ComFormat, AssemblyOutputIsBufferedAndComplete) {
    host::File file;
    ASSERT_TRUE(host::create_temporary(file));
    set_output_fd(file);
    std::string expected;
    for (int i = 0; i < 500; ++i) {
        format_to_output("\tldaa %d,x\n", i);
        expected += "\tldaa " + std::to_string(i) + ",x\n";
    }
    std::string long_line(10000, 'z');
    put_string(long_line.c_str());
    // Descriptor 1 follows the redirected output, so this newline must land in the file right
    // after the long line.
    format_to_fd(1, "\n");
    expected += long_line + "\n";
    // The flush must come before the output is switched back, while the buffered tail still
    // belongs to the file.
    flush_output();
    set_output_fd(host::standard_output());
    ASSERT_EQ(host::seek(file, 0, host::Whence::begin), 0);
    // Ten spare bytes let surplus output show up as a mismatch instead of being cut off.
    std::string got(expected.size() + 10, '\0');
    long n = host::read(file, got.data(), got.size());
    got.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    EXPECT_EQ(got, expected);
    host::close(file);
}

using ComDiagnostics = ComTest;

TEST_F(ComDiagnostics, ErrorsAreHeadedByPositionAndCounted) {
    // With the current file equal to the primary one, the name heads a message once. The warning
    // is printed but leaves the count at 1.
    lex.current_coordinate = Coordinate{intern_cstring("main.c"), 0, 4};
    input.primary_file = lex.current_coordinate.file;
    input.current_file = input.primary_file;
    std::string out = stderr_of([] {
        report_error("bad %s\n", "thing");
        report_warning("missing return value\n");
    });
    EXPECT_EQ(out, "main.c:4: bad thing\nmain.c:4: warning: missing return value\n");
    EXPECT_EQ(diagnostics.error_count, 1);
}

TEST_F(ComDiagnostics, IncludedFileIsHeadedByThePrimaryFile) {
    input.primary_file = intern_cstring("main.c");
    input.current_file = intern_cstring("inc.h");
    lex.current_coordinate = Coordinate{input.current_file, 0, 3};
    EXPECT_EQ(stderr_of([] { report_error("oops\n"); }), "main.c: inc.h:3: oops\n");
}

TEST_F(ComDiagnostics, NoWarningsSilencesWarnings) {
    options.no_warnings = 1;
    EXPECT_EQ(stderr_of([] { report_warning("w\n"); }), "");
    EXPECT_EQ(diagnostics.error_count, 0);
}

TEST_F(ComDiagnostics, ErrorLimitEndsTheRun) {
    options.error_limit = 3;
    // With a limit of 3 the third error is still printed, then the closing message, and the run
    // stops with status 1. The heading is a bare 0 because no position has been set.
    auto three_errors = [] {
        for (int i = 0; i < 3; ++i) report_error("e%d\n", i);
    };
    Stopped stopped = stop_of(three_errors);
    EXPECT_EQ(stopped.status, 1);
    EXPECT_EQ(stopped.messages, "0: e0\n0: e1\n0: e2\n0: too many errors\n");
    // Warnings never reach the limit.
    com_reset();
    options.error_limit = 3;
    for (int i = 0; i < 10; ++i) stderr_of([] { report_warning("w\n"); });
    EXPECT_EQ(diagnostics.error_count, 0);
}

TEST_F(ComDiagnostics, ExpectTokenReportsWithoutCounting) {
    // On a match expect_token reads on and returns the next token's kind, here TK_INC for x. On a
    // mismatch it returns 0 and stays where it is, which is why the test calls read_token itself
    // between the cases.
    com_load("x ++ ; 42 'q' \"long string literal here\"");
    lex.current_token = read_token();
    EXPECT_EQ(expect_token(TK_IDENT), TK_INC);
    auto expect_semicolon = [] { return expect_token(';'); };
    std::string out;
    int result = 0;
    out = stderr_of([&] { result = expect_semicolon(); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(out, "1: syntax error; found \"++\" expecting `;'\n");
    lex.current_token = read_token();
    EXPECT_EQ(expect_token(';'), TK_INT_CONST);
    EXPECT_EQ(stderr_of([] { expect_token(';'); }), "1: syntax error; found `42' expecting `;'\n");
    lex.current_token = read_token();
    // Constants that bring their own quotes are shown without the `' pair, and a long one is cut
    // short with dots.
    EXPECT_EQ(stderr_of([] { expect_token(';'); }), "1: syntax error; found 'q' expecting `;'\n");
    lex.current_token = read_token();
    EXPECT_EQ(stderr_of([] { expect_token(';'); }),
              "1: syntax error; found \"long string literal ... expecting `;'\n");
    EXPECT_EQ(diagnostics.error_count, 0);
}

struct SkipCase {
    const char* source;
    const char* output;
};

class ComSkip : public ComTest, public ::testing::WithParamInterface<SkipCase> {};

// The stop set is a list of token kinds ended by 0, given beside the wanted token. Skipping alone
// must not raise the error count; that is left to whoever reports the syntax error.
TEST_P(ComSkip, SkipsAndShowsWhatItSkipped) {
    com_load(GetParam().source);
    lex.current_token = read_token();
    const char stop_kinds[] = {KW_IF, 0};
    EXPECT_EQ(stderr_of([&] { skip_to(')', stop_kinds); }), GetParam().output);
    EXPECT_EQ(diagnostics.error_count, 0);
}

// Nothing is printed when the wanted token is already current. Up to eight skipped tokens are
// listed on one line; a ninth turns the rest into dots and adds a second line, headed by its own
// position, that tells where the skipping ended. Inline asm is passed over without being listed.
INSTANTIATE_TEST_SUITE_P(
    Com, ComSkip,
    ::testing::Values(SkipCase{") x", ""},
                      SkipCase{"a b c d e f g h )", "1: skipping `a' `b' `c' `d' `e' `f' `g' `h'\n"},
                      SkipCase{"a b c d e f g h\ni ;", "1: skipping `a' `b' `c' `d' `e' `f' `g' `h' ...\n2: up to `;'\n"},
                      SkipCase{"a + asm(\"nop\") b", "1: skipping `a' `+' `b'\n"},
                      SkipCase{"a 1.5", "1: skipping `a' `1.5'\n"}));

TEST_F(ComDiagnostics, CheckTokenRecoversAtTheToken) {
    com_load("x y ) z");
    lex.current_token = read_token();
    // After the mismatch the skip passes x and y, and the parenthesis itself is consumed too, so z
    // is current afterwards.
    std::string out = stderr_of([] { check_token(')', ""); });
    EXPECT_EQ(out, "1: syntax error; found `x' expecting `)'\n1: skipping `x' `y'\n");
    EXPECT_EQ(lex.current_token, TK_IDENT);
    EXPECT_STREQ(lex.token_text, "z");
}

TEST_F(ComDiagnostics, InternalErrorEndsTheRunWithStatusOne) {
    // The heading uses the current position, as for ordinary errors, and the first argument names
    // the module in the text.
    lex.current_coordinate = Coordinate{intern_cstring("a.c"), 0, 40};
    Stopped stopped = stop_of([] { report_internal_error("decl", "assertion failure at line %d\n", 123); });
    EXPECT_EQ(stopped.status, 1);
    EXPECT_EQ(stopped.messages, "a.c:40: compiler error in decl--assertion failure at line 123\n");
}

}  // namespace
