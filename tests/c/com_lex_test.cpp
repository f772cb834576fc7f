// The lexer and the input reader: source text in, tokens with their values
// and types and the diagnostics out.
#include <cstdio>
#include <string>

#include "c/diagnostics.h"
#include "c/input.h"
#include "c/lex.h"
#include "c/main.h"
#include "c/strings.h"
#include "c/sym.h"
#include "c/types.h"
#include "com_support.h"

namespace {

std::string printable(const unsigned char* s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        if (s[i] >= 32 && s[i] < 127) {
            out += static_cast<char>(s[i]);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\%o", s[i]);
            out += code;
        }
    }
    return out;
}

// One token as text: identifiers and constants with their value and type.
std::string describe_token(int code) {
    char text[64];
    switch (code) {
    case TK_IDENT: return std::string("id:") + lex.token_text;
    case TK_INT_CONST: {
        Type* t = lex.constant_token.type;
        long value = t->op == TY_UNSIGNED ? lex.constant_token.value.u : lex.constant_token.value.i;
        std::snprintf(text, sizeof text, "%s:%ld", t->symbol->name, value);
        return text;
    }
    case TK_FLOAT_CONST: {
        Type* t = lex.constant_token.type;
        double value = t == type_system.float_type ? lex.constant_token.value.f : lex.constant_token.value.d;
        std::snprintf(text, sizeof text, "%s:%g", t->symbol->name, value);
        return text;
    }
    case TK_STRING_CONST:
        return "str[" + std::to_string(lex.constant_token.type->size) +
               "]:" + printable(lex.literal_buffer + 1, lex.literal_length);
    default: return token_names[code];
    }
}

struct Lexed {
    std::string tokens;
    std::string diagnostics;
};

Lexed lex_source(const std::string& source) {
    Lexed result;
    result.diagnostics = stderr_of([&] {
        com_load(source);  // leading control lines are read here
        for (int code = read_token(); code != TK_END; code = read_token()) {
            if (!result.tokens.empty()) result.tokens += ' ';
            result.tokens += describe_token(code);
        }
    });
    return result;
}

struct LexCase {
    const char* source;
    const char* tokens;
    const char* diagnostics;
};

class ComLexTable : public ComTest, public ::testing::WithParamInterface<LexCase> {};

TEST_P(ComLexTable, TokensValuesTypesAndDiagnostics) {
    const LexCase& c = GetParam();
    Lexed got = lex_source(c.source);
    EXPECT_EQ(got.tokens, c.tokens) << "source: " << c.source;
    EXPECT_EQ(got.diagnostics, c.diagnostics) << "source: " << c.source;
}

const LexCase LEX_CASES[] = {
    // operators: no compound assignment tokens, longest match otherwise
    {"a+=b", "id:a + = id:b", ""},
    {"!= && ++ -> -- <= << == >= >> || ... ! & + - < = > | . % ( ) * , : ; ? [ ] ^ { } ~ /",
     "!= && ++ -> -- <= << == >= >> || ... ! & + - < = > | . % ( ) * , : ; ? [ ] ^ { } ~ /", ""},
    {"x...", "id:x ...", ""},
    {"a/*x**/b /* unclosed", "id:a id:b", "1: unclosed comment\n"},
    // keywords only as whole words
    {"auto break case char const continue default do double else enum extern float for goto if int long "
     "register return short signed sizeof static struct switch typedef union unsigned void volatile while",
     "auto break case char const continue default do double else enum extern float for goto if int long "
     "register return short signed sizeof static struct switch typedef union unsigned void volatile while",
     ""},
    {"intx int( _if if_ while2", "id:intx int ( id:_if id:if_ id:while2", ""},
    // integer constants, 16 bits: the first type of their radix and
    // suffixes that holds the value
    {"0 017 0x1F 0XfF 123 32767 0x7FFF", "int:0 int:15 int:31 int:255 int:123 int:32767 int:32767", ""},
    {"32768 40000 65535", "unsigned long int:32768 unsigned long int:40000 unsigned long int:65535", ""},
    {"0x8000 0xFFFF 0100000 0177777",
     "unsigned int:32768 unsigned int:65535 unsigned int:32768 unsigned int:65535", ""},
    {"65536", "unsigned long int:65535", "1: warning: overflow in constant `65536'\n"},
    {"0x12345 0200000 70000u", "unsigned long int:65535 unsigned long int:65535 unsigned long int:65535",
     "1: warning: overflow in constant `0x12345'\n1: warning: overflow in constant `0200000'\n"
     "1: warning: overflow in constant `70000u'\n"},
    {"40000u 1lu 1ul 1UL 1l 1LU 32768U",
     "unsigned int:40000 unsigned long int:1 unsigned long int:1 unsigned long int:1 long int:1 "
     "unsigned long int:1 unsigned int:32768",
     ""},
    {"32767L 32768L 0x8000L", "long int:32767 unsigned long int:32768 unsigned long int:32768", ""},
    {"0x", "int:0", "1: invalid hexadecimal constant\n"},
    {"09", "int:9", "1: invalid octal constant\n"},
    // floating constants
    {"09.5 .5 1. 1e5 1.5e-1 0.0 0e0", "double:9.5 double:0.5 double:1 double:100000 double:0.15 double:0 double:0", ""},
    {"1.5f 2.5L 3F", "float:1.5 long double:2.5 int:3 id:F", ""},
    {"1e", "double:1", "1: invalid floating constant\n"},
    {"1e+x", "double:1 id:x", "1: invalid floating constant\n"},
    {"1e39f", "float:inf", "1: warning: overflow in floating constant `1e39f'\n"},
    {"1e999", "double:inf", "1: warning: overflow in floating constant `1e999'\n"},
    // character constants
    {"'a' '\\377' '\\0' L'a'", "int:97 int:-1 int:0 char:97", ""},
    {"'ab'", "int:97", "1: warning: excess characters in multibyte character literal ignored\n"},
    {"''", "int:0", "1: missing '\n"},
    {"'\\x100' '\\400'", "int:0 int:0",
     "1: warning: overflow in hexadecimal escape sequence\n1: warning: overflow in octal escape sequence\n"},
    {"'\\xg'", "int:0", "1: ill-formed hexadecimal escape sequence `\\xg'\n"},
    {"'\\x'", "int:0", "1: ill-formed hexadecimal escape sequence `\\x''\n"},
    {"'\\q'", "int:113", "1: warning: unrecognized character escape sequence `\\q'\n"},
    // strings: escapes, joining across blanks, lines and line marks
    {"\"\\a\\b\\f\\n\\r\\t\\v\\\"\\'\\?\\\\\\101\\x41\"", "str[14]:\\7\\10\\14\\12\\15\\11\\13\"'?\\AA", ""},
    {"\"abc\" \"def\"", "str[7]:abcdef", ""},
    {"\"abc\"\n\n# 5 \"x.c\"\n  \"def\" x", "str[7]:abcdef id:x", ""},
    {"L\"ab\" \"\"", "str[3]:ab", ""},
    {"\"a\\0b\"", "str[4]:a\\0b", ""},
    {"\"abc\nx\n$", "str[4]:abc id:x", "1: missing \"\n3: illegal character `$'\n"},
    // characters that start no token
    {"$ @ ` # \\", "", "1: illegal character `$'\n1: illegal character `@'\n1: illegal character ``'\n"
                     "1: illegal character `#'\n1: illegal character `\\'\n"},
    {"\xA0 \x01", "", "1: illegal character `\\0240'\n1: illegal character `\\01'\n"},
    {"a\bb", "id:a id:b", ""},
    // DOS line ends read as one newline each
    {"a\r\nb\r\n$", "id:a id:b", "3: illegal character `$'\n"},
};

INSTANTIATE_TEST_SUITE_P(Com, ComLexTable, ::testing::ValuesIn(LEX_CASES));

using ComLex = ComTest;

TEST_F(ComLex, OverlongStringKeepsItsFirst4094Characters) {
    Lexed got = lex_source("\"" + std::string(5000, 'x') + "\" y");
    EXPECT_EQ(lex.literal_length, 4094);
    EXPECT_EQ(got.tokens, "str[4095]:" + std::string(4094, 'x') + " id:y");
    EXPECT_EQ(got.diagnostics, "1: string literal too long\n");
}

TEST_F(ComLex, LongStringWarningsAtLevelTwo) {
    options.ansi_level = 2;
    Lexed got = lex_source("\"" + std::string(509, 'x') + "\" \"\x01\" asm(\"nop\")");
    EXPECT_EQ(got.diagnostics,
              "1: warning: more than 509 characters in a string literal\n"
              "1: warning: string literal contains non-portable characters\n"
              "1: warning: non-ANSI asm\n");
}

TEST_F(ComLex, TokensCarryTheirCoordinates) {
    com_load("# 12 \"a.c\"\n  alpha beta\n#line 7\n\tgamma\n# 1 \"b.h\"\ndelta\n");
    struct Expected {
        const char* file;
        int line;
        int column;
    };
    const Expected expected[] = {{"a.c", 12, 2}, {"a.c", 12, 8}, {"a.c", 7, 1}, {"b.h", 1, 0}};
    for (const Expected& e : expected) {
        ASSERT_EQ(read_token(), TK_IDENT);
        EXPECT_STREQ(lex.current_coordinate.file, e.file);
        EXPECT_EQ(lex.current_coordinate.line, e.line) << lex.token_text;
        EXPECT_EQ(lex.current_coordinate.column, e.column) << lex.token_text;
    }
    EXPECT_EQ(read_token(), TK_END);
    EXPECT_STREQ(input.primary_file, "a.c");
    EXPECT_EQ(input.current_file, intern_cstring("b.h"));
}

// Every token and line mark that straddles a block boundary is seen whole,
// and a line end that is the last byte of a block counts like any other.
TEST_F(ComLex, BlockBoundariesAreInvisible) {
    for (int pad = INPUT_BLOCK - 80; pad <= INPUT_BLOCK + 10; ++pad) {
        com_load(std::string(pad, ' ') + "\nboundary_identifier 12345 \"str\" /* c\n*/\n# 40 \"b.h\"\nlast\n");
        std::string tokens;
        int last_line = 0;
        std::string diagnostics = stderr_of([&] {
            for (int code = read_token(); code != TK_END; code = read_token()) {
                tokens += describe_token(code) + " ";
                last_line = lex.current_coordinate.line;
            }
        });
        EXPECT_EQ(tokens, "id:boundary_identifier int:12345 str[4]:str id:last ") << "pad " << pad;
        EXPECT_EQ(diagnostics, "");
        EXPECT_EQ(last_line, 40) << "pad " << pad;
        EXPECT_STREQ(input.current_file, "b.h");
    }
}

// A line mark whose file name (or the blanks before it) runs past the end
// of a block still names the whole file: long include paths are common.
TEST_F(ComLex, LineMarkNamesCrossBlockEnds) {
    std::string name = "/" + std::string(120, 'd') + "/inc.h";
    for (int pad : {INPUT_BLOCK - 80, INPUT_BLOCK - 200}) {
        std::string blanks(pad == INPUT_BLOCK - 200 ? 150 : 1, ' ');
        com_load("# 1 \"main.c\"\n" + std::string(static_cast<std::size_t>(pad), ' ') + "\n# 9" + blanks + "\"" + name +
                 "\" 2\nx\n");
        ASSERT_EQ(read_token(), TK_IDENT);
        EXPECT_EQ(std::string(lex.current_coordinate.file), name) << "pad " << pad;
        EXPECT_EQ(lex.current_coordinate.line, 9);
        EXPECT_STREQ(input.primary_file, "main.c");
    }
    // Blanks before and after the "#" may run past the end of a block too.
    com_load(std::string(INPUT_BLOCK - 100, ' ') + "\n" + std::string(200, ' ') + "# 5 \"x.c\"\nx\n");
    ASSERT_EQ(read_token(), TK_IDENT);
    EXPECT_EQ(lex.current_coordinate.line, 5);
    com_load(std::string(INPUT_BLOCK - 100, ' ') + "\n#" + std::string(200, ' ') + "5 \"y.c\"\nx\n");
    ASSERT_EQ(read_token(), TK_IDENT);
    EXPECT_EQ(lex.current_coordinate.line, 5);
    EXPECT_STREQ(lex.current_coordinate.file, "y.c");
    com_load(std::string(INPUT_BLOCK - 100, ' ') + "\n#line" + std::string(200, ' ') + "6\nx\n");
    ASSERT_EQ(read_token(), TK_IDENT);
    EXPECT_EQ(lex.current_coordinate.line, 6);
}

TEST_F(ComLex, LineEndAsLastByteOfABlock) {
    std::string source = std::string(INPUT_BLOCK - 1, ' ') + "\n$";
    EXPECT_EQ(lex_source(source).diagnostics, "2: illegal character `$'\n");
}

// A token reads the same wherever it lies: names and numbers longer than
// the look-ahead, even longer than a block, that straddle the end of a
// block are neither cut nor reported as too long.
TEST_F(ComLex, LongTokensReadTheSameAcrossBlockEnds) {
    const std::string tokens[] = {
        std::string(100, 'n'),
        std::string(5000, 'i'),
        "1" + std::string(99, '0'),
        std::string(5000, '7'),
        "0x" + std::string(100, 'f') + "u",
        "0" + std::string(90, '7') + "9",
        "1." + std::string(100, '5') + "e-3f",
        "123" + std::string(80, 'x'),
        "0x1e+" + std::string(80, '5'),
    };
    for (const std::string& token : tokens) {
        Lexed alone = lex_source(token + " end");
        for (int before_end : {1, 2, 40, 63, 64, 65, 66, 99}) {
            std::string pad(static_cast<std::size_t>(INPUT_BLOCK - before_end), ' ');
            Lexed straddling = lex_source(pad + token + " end");
            EXPECT_EQ(straddling.tokens, alone.tokens) << token.substr(0, 8) << " at " << before_end;
            EXPECT_EQ(straddling.diagnostics, alone.diagnostics) << token.substr(0, 8) << " at " << before_end;
        }
    }
}

TEST_F(ComLex, EmptyInputEndsAtOnce) {
    com_load("");
    EXPECT_EQ(read_token(), TK_END);
    EXPECT_EQ(read_token(), TK_END);
}

TEST_F(ComLex, InputFromStringEndsAtItsZeroByte) {
    com_load("");
    input_from_string("int x   ");
    EXPECT_EQ(read_token(), KW_INT);
    EXPECT_EQ(read_token(), TK_IDENT);
    EXPECT_EQ(read_token(), TK_END);
}

TEST_F(ComLex, TypeKeywordsLeaveTheirTypeNameSymbol) {
    com_load("char long unsigned");
    EXPECT_EQ(read_token(), KW_CHAR);
    EXPECT_EQ(lex.token_symbol, type_system.char_type->symbol);
    EXPECT_EQ(read_token(), KW_LONG);
    EXPECT_EQ(lex.token_symbol, type_system.long_type->symbol);
    EXPECT_STREQ(lex.token_symbol->name, "long int");
}

TEST_F(ComLex, IdentifiersAreLookedUp) {
    Symbol* x = install(intern_cstring("lexed_x"), &symbols.globals, true);
    com_load("lexed_x lexed_y");
    ASSERT_EQ(read_token(), TK_IDENT);
    EXPECT_EQ(lex.token_symbol, x);
    ASSERT_EQ(read_token(), TK_IDENT);
    EXPECT_EQ(lex.token_symbol, nullptr);
}

TEST_F(ComLex, PragmaRefMarksNamesAsUsed) {
    Symbol* a = install(intern_cstring("ref_a"), &symbols.globals, true);
    Symbol* b = install(intern_cstring("ref_b"), &symbols.globals, true);
    Lexed got = lex_source("#pragma ref ref_a undeclared ref_b\n# pragma other ref_a\n#pragma\nnext");
    EXPECT_EQ(got.tokens, "id:next");
    EXPECT_EQ(a->ref_count, 1);
    EXPECT_EQ(b->ref_count, 1);
    EXPECT_EQ(lex.current_coordinate.line, 4);
}

// A ref pragma is read token by token, but only to its line end: a string
// in it is not joined with one on the next line, does not overwrite a
// string being joined across the pragma, and asm in it is only a word.
TEST_F(ComLex, PragmaTokensStayOnTheirLine) {
    Symbol* a = install(intern_cstring("ref_line_a"), &symbols.globals, true);
    Lexed got = lex_source("#pragma ref \"s\" ref_line_a\nint x;\n#pragma ref asm ref_line_a\f\ny");
    EXPECT_EQ(got.tokens, "int id:x ; id:y");
    EXPECT_EQ(got.diagnostics, "");
    EXPECT_EQ(a->ref_count, 2);
    EXPECT_EQ(lex.current_coordinate.line, 4);

    got = lex_source("\"abc\"\n#pragma ref \"zz\" /* two\nlines */ ref_line_a\n \"def\"\n$");
    EXPECT_EQ(got.tokens, "str[7]:abcdef");
    EXPECT_EQ(a->ref_count, 3);
    EXPECT_EQ(got.diagnostics, "5: illegal character `$'\n");
}

// A ref list that runs past the end of a block is read to its end, also
// when the block ends among the blanks between two names.
TEST_F(ComLex, LongPragmaRefListCrossesBlockEnds) {
    Symbol* last = install(intern_cstring("ref_last"), &symbols.globals, true);
    for (int pad : {INPUT_BLOCK - 100, INPUT_BLOCK - 300}) {
        std::string list;
        for (int i = 0; i < 40; ++i) list += " ref_unknown_" + std::to_string(i);
        Lexed got = lex_source(std::string(static_cast<std::size_t>(pad), ' ') + "\n#pragma ref x" +
                               std::string(200, ' ') + list + " ref_last\nz");
        EXPECT_EQ(got.tokens, "id:z");
    }
    EXPECT_EQ(last->ref_count, 2);
}

struct NestingCase {
    const char* line;  // repeated many times
    const char* last_token;
};

// Control lines met while a pragma or a string is read, and asm met while
// an asm is read, are handled without nesting: a long run of them
// needs no more stack than one.
TEST_F(ComLex, LongRunsOfPragmasAndAsmDoNotNest) {
    static const NestingCase cases[] = {
        {"#pragma ref \"a\"\n", "id:end"},
        {"#pragma ref asm\n", "id:end"},
        {"asm ", ") id:end"},
    };
    options.error_limit = 32767;  // a run of asm is a run of errors
    for (const NestingCase& c : cases) {
        std::string source;
        for (int i = 0; i < 20000; ++i) source += c.line;
        source += "\n)\nend\n";
        struct Job {
            std::string source;
            Lexed got;
        } job{source, {}};
        run_with_small_stack([](void* j) { static_cast<Job*>(j)->got = lex_source(static_cast<Job*>(j)->source); },
                             &job);
        std::string tokens = job.got.tokens;
        ASSERT_GE(tokens.size(), std::string(c.last_token).size()) << c.line << job.got.diagnostics.substr(0, 200);
        EXPECT_EQ(tokens.substr(tokens.size() - std::string(c.last_token).size()), c.last_token) << c.line;
    }
}

TEST_F(ComLex, UnknownControlLinesWarnOnlyAtLevelTwo) {
    const char* source = "#ident \"x\"\n#line x\n#\nok\n";
    EXPECT_EQ(lex_source(source).diagnostics, "");
    options.ansi_level = 2;
    Lexed got = lex_source(source);
    EXPECT_EQ(got.tokens, "id:ok");
    EXPECT_EQ(got.diagnostics, "1: warning: unrecognized control line\n2: warning: unrecognized \"line\" control line\n");
}

TEST_F(ComLex, InlineAssemblyIsConsumed) {
    Symbol* v = install(intern_cstring("asm_v"), &symbols.globals, true);
    Symbol* t = install(intern_cstring("asm_t"), &symbols.globals, true);
    t->storage_class = KW_TYPEDEF;
    symbols.reference_weight = 1000;
    Lexed got = lex_source("a asm(\"ldaa %asm_v,x ; %asm_t %asm_v\") b");
    EXPECT_EQ(got.tokens, "id:a id:b");
    EXPECT_EQ(got.diagnostics, "");
    EXPECT_EQ(v->ref_count, 2000);
    EXPECT_TRUE(v->flags & SYM_USED);
    EXPECT_EQ(t->ref_count, 0);
    symbols.reference_weight = 0;
}

TEST_F(ComLex, InlineAssemblyErrors) {
    Symbol* v = install(intern_cstring("asm_w"), &symbols.globals, true);
    std::string eleven;
    for (int i = 0; i < 11; ++i) eleven += "%asm_w ";
    Lexed got = lex_source("asm(5) x asm(\"" + std::string(119, 'n') + "\") asm(\"" + eleven + "\") y asm \"s\" z");
    // asm(5): the ")" after the bad operand comes back as a token. asm "s" z:
    // the token read where ")" should stand (z) is lost.
    EXPECT_EQ(got.tokens, ") id:x id:y");
    EXPECT_EQ(got.diagnostics,
              "1: missing string constant in asm\n"
              "1: syntax error; found `5' expecting `)'\n"
              "1: asm string too long\n"
              "1: too many variable references in asm string\n"
              "1: syntax error; found \"s\" expecting `('\n"
              "1: syntax error; found `z' expecting `)'\n");
    EXPECT_EQ(v->ref_count, 0);  // symbols.reference_weight is 0 outside functions
}

}  // namespace
