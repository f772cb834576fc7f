// The lexer.
#include "c/lex.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "c/diagnostics.h"
#include "c/main.h"
#include "c/strings.h"
#include "c/simp.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/types.h"
#include "c/backend.h"
#include "c/dag.h"
#include "c/decl.h"

namespace {

// Turns the characters of the shared input buffer into tokens. read_token skips blanks, line ends
// and comments, refills the buffer when little lies ahead, notes the token's coordinate and picks
// a reader by the first character. It returns the token code, while text, symbol and constant
// value are left in the global lex. Refilling can move the buffered text, so after fill_buffer or
// next_line a pointer has to be taken afresh from input.input_position. An asm statement is
// handled entirely inside read_token, which is re-entered for its parts. Constant tables give
// token names, token kinds and character classes.
constexpr std::array<const char*, TOKEN_CODES> make_token_names() {
    std::array<const char*, TOKEN_CODES> n{};
    n[KW_FLOAT] = "float";
    n[KW_DOUBLE] = "double";
    n[KW_CHAR] = "char";
    n[KW_SHORT] = "short";
    n[KW_INT] = "int";
    n[KW_UNSIGNED] = "unsigned";
    n[KW_VOID] = "void";
    n[KW_STRUCT] = "struct";
    n[KW_UNION] = "union";
    n[KW_ENUM] = "enum";
    n[KW_LONG] = "long";
    n[KW_CONST] = "const";
    n[KW_VOLATILE] = "volatile";
    n[TK_IDENT] = "identifier";
    n['!'] = "!";
    n[TK_FLOAT_CONST] = "floating constant";
    n[TK_INT_CONST] = "integer constant";
    n[TK_STRING_CONST] = "string constant";
    n['%'] = "%";
    n['&'] = "&";
    n[TK_INC] = "++";
    n['('] = "(";
    n[')'] = ")";
    n['*'] = "*";
    n['+'] = "+";
    n[','] = ",";
    n['-'] = "-";
    n['.'] = ".";
    n['/'] = "/";
    n[TK_DEC] = "--";
    n[TK_ARROW] = "->";
    n[TK_ANDAND] = "&&";
    n[TK_OROR] = "||";
    n[TK_LE] = "<=";
    n[TK_EQ] = "==";
    n[TK_NE] = "!=";
    n[TK_GE] = ">=";
    n[TK_SHR] = ">>";
    n[TK_SHL] = "<<";
    n[':'] = ":";
    n[';'] = ";";
    n['<'] = "<";
    n['='] = "=";
    n['>'] = ">";
    n['?'] = "?";
    n[TK_ELLIPSIS] = "...";
    n[KW_SIZEOF] = "sizeof";
    n[KW_ASM] = "asm";
    n[KW_AUTO] = "auto";
    n[KW_BREAK] = "break";
    n[KW_CASE] = "case";
    n[KW_CONTINUE] = "continue";
    n[KW_DEFAULT] = "default";
    n[KW_DO] = "do";
    n[KW_ELSE] = "else";
    n[KW_EXTERN] = "extern";
    n[KW_FOR] = "for";
    n[KW_GOTO] = "goto";
    n[KW_IF] = "if";
    n[KW_REGISTER] = "register";
    n[KW_RETURN] = "return";
    n[KW_SIGNED] = "signed";
    n[KW_STATIC] = "static";
    n[KW_SWITCH] = "switch";
    n[KW_TYPEDEF] = "typedef";
    n[KW_WHILE] = "while";
    n[KW_INTERRUPT] = "__interrupt";
    n[KW_INLINE] = "inline";
    n['['] = "[";
    n[']'] = "]";
    n['^'] = "^";
    n['{'] = "{";
    n['|'] = "|";
    n['}'] = "}";
    n['~'] = "~";
    n[TK_END] = "end of input";
    return n;
}

// Sorts token codes into groups, each represented by one member: KW_CHAR for type words and
// qualifiers, KW_STATIC for storage classes, KW_IF for what begins a statement, TK_IDENT for what
// begins an expression. A code outside these groups is its own kind, and a code without a name has
// kind 0. Kinds are stored in a byte, so a named code above 255 would be cut short here.
constexpr std::array<std::uint8_t, TOKEN_CODES> make_token_kinds(const std::array<const char*, TOKEN_CODES>& names) {
    std::array<std::uint8_t, TOKEN_CODES> k{};
    for (int code = 0; code < TOKEN_CODES; ++code) k[code] = names[code] ? static_cast<std::uint8_t>(code) : 0;
    for (int code : {KW_FLOAT, KW_DOUBLE, KW_CHAR, KW_SHORT, KW_INT, KW_UNSIGNED, KW_VOID, KW_STRUCT, KW_UNION,
                     KW_ENUM, KW_LONG, KW_CONST, KW_VOLATILE, KW_SIGNED})
        k[code] = KW_CHAR;
    // __interrupt starts a declaration as a storage class does.
    for (int code : {KW_AUTO, KW_EXTERN, KW_REGISTER, KW_STATIC, KW_TYPEDEF, KW_INTERRUPT, KW_INLINE})
        k[code] = KW_STATIC;
    // "{" and ";" count as statement starters too: they begin a block and an empty statement.
    for (int code : {KW_BREAK, KW_CASE, KW_CONTINUE, KW_DEFAULT, KW_DO, KW_ELSE, KW_FOR, KW_GOTO, KW_IF,
                     KW_RETURN, KW_SWITCH, KW_WHILE, int{'{'}, int{';'}})
        k[code] = KW_IF;
    // Operators such as "*", "&", "-" and "(" are listed because they can open an expression in
    // prefix position, although some are binary operators as well.
    for (int code : {TK_IDENT, TK_FLOAT_CONST, TK_INT_CONST, TK_STRING_CONST, int{'!'}, int{'&'}, TK_INC, int{'('},
                     int{'*'}, int{'+'}, int{'-'}, TK_DEC, int{'~'}, KW_SIZEOF})
        k[code] = TK_IDENT;
    // This must follow the loops above, since asm has a name and would otherwise be its own kind.
    // read_token consumes asm statements itself and returns KW_ASM only inside a control line or
    // while an asm statement is already being read.
    k[KW_ASM] = 0;
    return k;
}

// Builds the class bits by character code. Later assignments replace earlier ones, so the order of
// the steps matters. Characters left at 0, such as "+" or "(", have no class and are told apart by
// the switch in read_token.
constexpr std::array<std::uint8_t, 256> make_char_classes() {
    std::array<std::uint8_t, 256> c{};
    for (int i = 0; i <= 8; ++i) c[i] = CC_OTHER;
    for (int i = 13; i <= 31; ++i) c[i] = CC_OTHER;
    for (int i = 127; i <= 255; ++i) c[i] = CC_OTHER;
    c['$'] = c['@'] = c['`'] = CC_OTHER;
    for (int ch : {'\t', '\v', '\f', ' '}) c[ch] = CC_BLANK;
    // Code 8 was set by the first loop and is replaced here by both bits: between tokens a
    // backspace is skipped like a space, while inside a literal it still counts as non-portable.
    c['\b'] = CC_BLANK | CC_OTHER;
    c['\n'] = CC_NEWLINE;
    for (int ch = 'A'; ch <= 'Z'; ++ch) c[ch] = CC_LETTER;
    for (int ch = 'a'; ch <= 'z'; ++ch) c[ch] = CC_LETTER;
    c['_'] = CC_LETTER;
    for (int ch = '0'; ch <= '9'; ++ch) c[ch] = CC_DIGIT;
    // The hexadecimal bit is added with "|=", so "A" to "F" stay letters as well and names
    // containing them still scan as names.
    for (int ch = 'A'; ch <= 'F'; ++ch) c[ch] |= CC_HEX;
    for (int ch = 'a'; ch <= 'f'; ++ch) c[ch] |= CC_HEX;
    return c;
}

}  // namespace

const std::array<const char*, TOKEN_CODES> token_names = make_token_names();
// The names are built again instead of read from token_names: that array is const but not
// constexpr, so its elements cannot be used in a constant expression.
const std::array<std::uint8_t, TOKEN_CODES> token_kind = make_token_kinds(make_token_names());
const std::array<std::uint8_t, 256> char_class = make_char_classes();

// The lexer's shared state: the current token, its text, symbol and coordinate, the constant just
// read and the literal buffer. The next token overwrites parts of it, so a caller that needs a
// value longer has to copy it first.
Lexer lex;

// Assigning a fresh Lexer also clears reading_inline_asm, which would otherwise keep asm
// statements from being recognised.
void reset_lexer() { lex = Lexer{}; }

namespace {

// True for the characters that may continue a name. The parameter is unsigned char so that codes
// from 128 up index the table correctly instead of becoming negative.
bool is_word_char(unsigned char c) { return (char_class[c] & (CC_LETTER | CC_DIGIT)) != 0; }
bool is_digit(unsigned char c) { return (char_class[c] & CC_DIGIT) != 0; }
bool is_hex_digit(unsigned char c) { return (char_class[c] & (CC_DIGIT | CC_HEX)) != 0; }
// Valid only for characters that pass is_hex_digit. Setting bit 0x20 turns an upper-case letter
// into lower case, so "B" becomes "b" and gives 98 - 97 + 10 = 11.
int digit_value(unsigned char c) { return is_digit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }
bool is_printable(unsigned char c) { return c >= 32 && c <= 126; }
// Interns the characters from start up to, but not including, end. Text in the input buffer has no
// terminating zero of its own, so messages and symbol lookups go through this.
const char* text_of(const unsigned char* start, const unsigned char* end) {
    return intern(reinterpret_cast<const char*>(start), static_cast<int>(end - start));
}

// ---- keywords and identifiers ----

struct Keyword {
    // The first letter is left out because keyword_at has already matched it in its switch.
    const char* rest;  // the characters after the first letter
    // Counts the first letter too: read_token adds it to the start of the word to step over the
    // keyword.
    int length;        // of the whole keyword
    int code;
};

constexpr Keyword KEYWORDS_A[] = {{"sm", 3, KW_ASM}, {"uto", 4, KW_AUTO}};
constexpr Keyword KEYWORDS_B[] = {{"reak", 5, KW_BREAK}};
constexpr Keyword KEYWORDS_C[] = {{"ase", 4, KW_CASE}, {"har", 4, KW_CHAR}, {"onst", 5, KW_CONST},
                                  {"ontinue", 8, KW_CONTINUE}};
constexpr Keyword KEYWORDS_D[] = {{"efault", 7, KW_DEFAULT}, {"o", 2, KW_DO}, {"ouble", 6, KW_DOUBLE}};
constexpr Keyword KEYWORDS_E[] = {{"lse", 4, KW_ELSE}, {"num", 4, KW_ENUM}, {"xtern", 6, KW_EXTERN}};
constexpr Keyword KEYWORDS_F[] = {{"loat", 5, KW_FLOAT}, {"or", 3, KW_FOR}};
constexpr Keyword KEYWORDS_G[] = {{"oto", 4, KW_GOTO}};
constexpr Keyword KEYWORDS_I[] = {{"f", 2, KW_IF}, {"nline", 6, KW_INLINE}, {"nt", 3, KW_INT}};
constexpr Keyword KEYWORDS_L[] = {{"ong", 4, KW_LONG}};
constexpr Keyword KEYWORDS_R[] = {{"egister", 8, KW_REGISTER}, {"eturn", 6, KW_RETURN}};
constexpr Keyword KEYWORDS_S[] = {{"hort", 5, KW_SHORT},   {"igned", 6, KW_SIGNED}, {"izeof", 6, KW_SIZEOF},
                                  {"tatic", 6, KW_STATIC}, {"truct", 6, KW_STRUCT}, {"witch", 6, KW_SWITCH}};
constexpr Keyword KEYWORDS_T[] = {{"ypedef", 7, KW_TYPEDEF}};
constexpr Keyword KEYWORDS_U[] = {{"nion", 5, KW_UNION}, {"nsigned", 8, KW_UNSIGNED}};
constexpr Keyword KEYWORDS_V[] = {{"oid", 4, KW_VOID}, {"olatile", 8, KW_VOLATILE}};
constexpr Keyword KEYWORDS_W[] = {{"hile", 5, KW_WHILE}};
// The rest begins with the second underscore, as the first one selected this table. The lengths 8
// and 10 tell "__inline" from "__inline__"; both give KW_INLINE.
constexpr Keyword KEYWORDS_UNDERSCORE[] = {
    {"_interrupt", 11, KW_INTERRUPT}, {"_inline", 8, KW_INLINE}, {"_inline__", 10, KW_INLINE}};

// The keyword whose remaining characters start at s, followed by neither a
// letter, a digit nor "_". The comparison stops at the first difference,
// so it never reads past the sentinel.
template <std::size_t N>
const Keyword* match_keyword(const unsigned char* s, const Keyword (&candidates)[N]) {
    for (const Keyword& k : candidates) {
        int i = 0;
        while (k.rest[i] != 0 && s[i] == static_cast<unsigned char>(k.rest[i])) ++i;
        // The word must end here as well. For "double" the candidate "o" matches its one
        // character, but the "u" after it is a word character, so the search goes on to "ouble".
        // This makes the order of the candidates irrelevant.
        if (k.rest[i] == 0 && !is_word_char(s[i])) return &k;
    }
    return nullptr;
}

// The keyword at s, or null; dispatched on its first letter, compared in place.
const Keyword* keyword_at(const unsigned char* s) {
    // Reading ahead without a bounds check relies on read_token having refilled the buffer first:
    // the longest keyword has 11 characters, well within the look-ahead.
    const unsigned char* rest = s + 1;
    switch (*s) {
    case 'a': return match_keyword(rest, KEYWORDS_A);
    case 'b': return match_keyword(rest, KEYWORDS_B);
    case 'c': return match_keyword(rest, KEYWORDS_C);
    case 'd': return match_keyword(rest, KEYWORDS_D);
    case 'e': return match_keyword(rest, KEYWORDS_E);
    case 'f': return match_keyword(rest, KEYWORDS_F);
    case 'g': return match_keyword(rest, KEYWORDS_G);
    case 'i': return match_keyword(rest, KEYWORDS_I);
    case 'l': return match_keyword(rest, KEYWORDS_L);
    case 'r': return match_keyword(rest, KEYWORDS_R);
    case 's': return match_keyword(rest, KEYWORDS_S);
    case 't': return match_keyword(rest, KEYWORDS_T);
    case 'u': return match_keyword(rest, KEYWORDS_U);
    case 'v': return match_keyword(rest, KEYWORDS_V);
    case 'w': return match_keyword(rest, KEYWORDS_W);
    case '_': return match_keyword(rest, KEYWORDS_UNDERSCORE);
    default: return nullptr;
    }
}

// The type keywords leave the symbol of their type's name behind.
Symbol* keyword_symbol(int code) {
    switch (code) {
    case KW_CHAR: return type_system.char_type->symbol;
    case KW_DOUBLE: return type_system.double_type->symbol;
    case KW_FLOAT: return type_system.float_type->symbol;
    case KW_INT: return type_system.int_type->symbol;
    case KW_LONG: return type_system.long_type->symbol;
    case KW_SHORT: return type_system.short_type->symbol;
    case KW_VOID: return type_system.void_type->symbol;
    // Other keywords, such as "unsigned" or "struct", leave the previous token's symbol in place.
    default: return lex.token_symbol;
    }
}

// ---- names and numbers across block ends ----

// One past the characters that a name, or a number, starting at p may
// span: a number's are those of a name, "." and a sign after an "e", more
// than any number is read as.
const unsigned char* token_extent(const unsigned char* p, bool number) {
    for (;; ++p) {
        unsigned char c = *p;
        if (is_word_char(c) || (number && c == '.')) continue;
        // The look back at p[-1] stays inside the token, since a number starts with a digit or "."
        // and so never reaches this test on its first character. In "1e+5" the sign belongs to the
        // extent, in "1+5" it ends it.
        if (number && (c == '+' || c == '-') && (p[-1] == 'e' || p[-1] == 'E')) continue;
        return p;
    }
}

// Makes the whole name or number that starts at `start` lie in the buffer:
// while it runs into the end of the buffered text, the next block is read
// with it carried over. A token thus reads the same wherever it lies, even
// when it is longer than the look-ahead or a block. Returns its new start.
unsigned char* whole_token(unsigned char* start, bool number) {
    // Stopping exactly at the limit means the sentinel, not a real character, ended the token.
    // With "12" at the end of one block and "34" at the start of the next, the loop refills and
    // then sees "1234". Once the input has ended, bytes_read is 0 and the token is taken as it
    // stands.
    while (token_extent(start, number) == input.input_limit && input.bytes_read != 0) {
        // fill_buffer carries over what lies from the input position on, so the position is first
        // set back to the start of the token.
        input.input_position = start;
        fill_buffer();
        // The characters may now lie elsewhere in the buffer, and the old start is no longer
        // valid.
        start = input.input_position;
    }
    return start;
}

// Expects start at a letter or "_" that keyword_at did not accept. The symbol is the result of a
// lookup among the visible identifiers and may be null for an undeclared name; the name is not
// entered here.
int read_identifier(unsigned char* start) {
    unsigned char* p = start;
    while (is_word_char(*p)) ++p;
    // Most names end before the limit, so the refill and second scan are needed only for one that
    // touches the sentinel.
    if (p == input.input_limit && input.bytes_read != 0) {  // it may go on in the next block
        start = whole_token(start, false);
        for (p = start; is_word_char(*p);) ++p;
    }
    input.input_position = p;
    lex.token_text = text_of(start, p);
    lex.token_symbol = lookup(lex.token_text, symbols.identifiers);
    return TK_IDENT;
}

// ---- numbers ----

int read_float(const unsigned char* start) {
    const unsigned char* p = start;
    // The sum of the mantissa digits serves only as a test for zero: if it is 0, as in "0.0" or
    // "0e999", the value is 0 whatever the exponent says and strtod is not called.
    int digit_sum = 0;
    while (is_digit(*p)) digit_sum += *p++ - '0';
    if (*p == '.') {
        ++p;
        while (is_digit(*p)) digit_sum += *p++ - '0';
    }
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-') ++p;
        // Covers "1e" and "1e+". The error is reported, and the conversion then goes ahead with
        // what was scanned.
        if (!is_digit(*p)) report_error("invalid floating constant\n");
        while (is_digit(*p)) ++p;
    }
    // strtod needs terminated text, so the characters are copied out of the buffer. The suffix is
    // not part of the copy.
    std::string text(reinterpret_cast<const char*>(start), static_cast<std::size_t>(p - start));
    double value = 0.0;
    if (digit_sum != 0) {
        errno = 0;
        value = std::strtod(text.c_str(), nullptr);
        if (errno == ERANGE) report_warning("overflow in floating constant `%s'\n", intern_cstring(text.c_str()));
    }
    // Every floating type is IEEE single: the value is rounded to it once,
    // and past its range becomes the infinity it rounds to.
    float single = round_to_single(value);
    bool suffixed = *p == 'f' || *p == 'F' || *p == 'l' || *p == 'L';
    if (suffixed) ++p;
    // Catches values that fit a double but not a single, such as 1e39. The errno test avoids a
    // second warning where strtod has already caused one.
    if (errno != ERANGE && std::isinf(single) && !std::isinf(value))
        report_warning("overflow in floating constant `%s'\n", text_of(start, p));
    if (suffixed && (p[-1] == 'f' || p[-1] == 'F')) {
        lex.constant_token.type = type_system.float_type;
        lex.constant_token.value.f = single;
    } else {
        // Without a suffix the type is double, with "l" or "L" long double; both keep their value
        // in the d member, whereas "f" uses the f member.
        lex.constant_token.type = suffixed ? type_system.long_double_type : type_system.double_type;
        lex.constant_token.value.d = single;
    }
    input.input_position = const_cast<unsigned char*>(p);
    // Points at the number in the input buffer, where no zero follows it. It is usable only until
    // the buffer is next refilled.
    lex.token_text = reinterpret_cast<const char*>(start);
    lex.token_symbol = &lex.constant_token;
    return TK_FLOAT_CONST;
}

// The largest value a type holds, from its size in effect.
std::uint64_t largest_value(const Type* t) {
    // A signed type gives up one bit to the sign: two bytes give 15 bits and 32767, or 16 bits and
    // 65535 when unsigned. The next line treats 64 bits apart, because shifting a 64-bit value by
    // 64 is undefined.
    int bits = 8 * t->size - (t->op == TY_UNSIGNED ? 0 : 1);
    return bits >= 64 ? std::numeric_limits<std::uint64_t>::max() : (std::uint64_t{1} << bits) - 1;
}

struct ConstantDigits {
    std::uint64_t value;
    bool overflow;  // the value exceeds unsigned long
};

// Adds one digit; past the largest unsigned long the value stays put.
void add_digit(ConstantDigits& n, unsigned base, unsigned digit) {
    std::uint64_t limit = largest_value(type_system.unsigned_long_type);
    // Tests before multiplying, so the arithmetic itself cannot wrap. With a limit of 4294967295
    // and a value of 429496729, the digit 5 passes, as (limit - 5) / 10 is 429496729, while the
    // digit 6 gives 429496728 and sets overflow. The flag is never cleared, and read_number then
    // discards the value.
    if (n.value > (limit - digit) / base)
        n.overflow = true;
    else
        n.value = n.value * base + digit;
}

// The type of an integer constant: the first of the candidates for its
// radix and suffixes that holds its value. A decimal constant without a
// suffix never becomes unsigned int; an octal or hexadecimal one may, as
// bit patterns are usually written that way. Null: no type holds it.
Type* constant_type(std::uint64_t value, bool decimal, bool is_unsigned, bool is_long) {
    // The order is the order of preference, and null marks a type that the spelling rules out.
    // With a two-byte int and a four-byte long, 40000 becomes long, 0x9C40 (the same value)
    // unsigned int, and 40000u unsigned int.
    Type* const candidates[] = {
        is_unsigned || is_long ? nullptr : type_system.int_type,
        is_long || (decimal && !is_unsigned) ? nullptr : type_system.unsigned_type,
        is_unsigned ? nullptr : type_system.long_type,
        type_system.unsigned_long_type,
    };
    for (Type* t : candidates)
        if (t != nullptr && value <= largest_value(t)) return t;
    return nullptr;
}

// Expects the whole number in the buffer, as whole_token leaves it, with start at its first digit.
// The prefix picks the radix: "0x" means 16, any other leading "0" means 8, everything else 10.
// Suffixes are read after that, and the type follows from value, radix and suffixes together.
int read_number(unsigned char* start) {
    unsigned char* p = start;
    ConstantDigits n{0, false};
    bool decimal = false;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        p += 2;
        const unsigned char* digits = p;
        for (; is_hex_digit(*p); ++p) add_digit(n, 16, static_cast<unsigned>(digit_value(*p)));
        // No digit followed the "0x". The constant then goes on with the value 0.
        if (p == digits) report_error("invalid hexadecimal constant\n");
    } else if (p[0] == '0') {
        // An 8 or 9 is only remembered at first, because the token may still turn out to be a
        // floating constant: "089.5" is valid, "089" is not.
        bool bad_digit = false;
        for (; is_digit(*p); ++p) {
            if (*p >= '8') bad_digit = true;
            add_digit(n, 8, static_cast<unsigned>(*p - '0'));
        }
        // The digits gathered so far are dropped and read_float scans the token again from its
        // start.
        if (*p == '.' || *p == 'e' || *p == 'E') return read_float(start);
        if (bad_digit) report_error("invalid octal constant\n");
    } else {
        decimal = true;
        for (; is_digit(*p); ++p) add_digit(n, 10, static_cast<unsigned>(*p - '0'));
        if (*p == '.' || *p == 'e' || *p == 'E') return read_float(start);
    }
    bool is_unsigned = false;
    bool is_long = false;
    if (*p == 'u' || *p == 'U') {
        is_unsigned = true;
        ++p;
    }
    if (*p == 'l' || *p == 'L') {
        is_long = true;
        ++p;
    }
    // Accepts "u" after "l" as well, so "10lu" and "10ul" mean the same. A second "u" is not taken
    // and is left for the next token.
    if (!is_unsigned && (*p == 'u' || *p == 'U')) {
        is_unsigned = true;
        ++p;
    }
    input.input_position = p;
    lex.token_text = reinterpret_cast<const char*>(start);
    Type* type = n.overflow ? nullptr : constant_type(n.value, decimal, is_unsigned, is_long);
    if (type == nullptr) {
        report_warning("overflow in constant `%s'\n", text_of(start, p));
        type = type_system.unsigned_long_type;
        // An overflowing constant is still returned as a token, with the largest unsigned long as
        // its value, so parsing can continue.
        n.value = largest_value(type);
    }
    lex.constant_token.type = type;
    // Clears the whole value first, since only one of its members is written below.
    lex.constant_token.value = Value{};
    if (is_long32(type))
        lex.constant_token.value.ul = static_cast<std::uint32_t>(n.value);
    else
        lex.constant_token.value.u = static_cast<std::uint16_t>(n.value);
    lex.token_symbol = &lex.constant_token;
    return TK_INT_CONST;
}

// ---- literals ----

struct LiteralState {
    // Number of characters kept so far, without the opening quote and the terminating zero.
    int stored;
    // Set once a character did not fit; read_literal reports it a single time after the whole
    // literal has been read.
    bool dropped;
    // Counts characters of class CC_OTHER written directly in the literal. Characters produced by
    // escapes are not counted.
    int non_portable;
};

// Position 0 of the buffer holds the opening quote, so characters start at index 1. Once the
// buffer is full, further characters are read but not kept, so the scan still finds the closing
// quote.
void store_literal_char(LiteralState& s, int c) {
    if (s.stored < LITERAL_MAX_CHARS)
        lex.literal_buffer[1 + s.stored++] = static_cast<unsigned char>(c);
    else
        s.dropped = true;
}

// The first digit has already been consumed and at most two more are taken, so "\1012" is "A"
// followed by "2". Three digits can reach 511: "\400" is 256, which warns and yields 0.
int octal_escape(int first) {
    int value = first - '0';
    for (int i = 1; i < 3 && *input.input_position >= '0' && *input.input_position <= '7'; ++i)
        value = value * 8 + (*input.input_position++ - '0');
    if (value > 255) report_warning("overflow in octal escape sequence\n");
    return value & 0xFF;
}

// Called with the input position just after the "x". Takes as many hexadecimal digits as follow,
// not just two: "\x141" is 321, which warns and yields 65. Without a digit the result is 0, and
// that zero is stored in the literal.
int hex_escape(unsigned char quote) {
    unsigned char c = *input.input_position;
    if (!is_hex_digit(c)) {
        if (is_printable(c))
            report_error("ill-formed hexadecimal escape sequence `\\x%c'\n", c);
        else
            report_error("ill-formed hexadecimal escape sequence\n");
        // The delimiter and a line end stay for the literal's own end test.
        if (c != quote && c != '\n' && !(c == 0 && at_input_end(input.input_position))) ++input.input_position;
        return 0;
    }
    std::uint16_t n = 0;
    while (is_hex_digit(*input.input_position))
        n = static_cast<std::uint16_t>(n * 16 + digit_value(*input.input_position++));
    if (n > 255) report_warning("overflow in hexadecimal escape sequence\n");
    return n & 0xFF;
}

// After a backslash that is not followed by a real line end.
int escape_sequence(unsigned char quote) {
    unsigned char c = *input.input_position++;
    switch (c) {
    case 'a': return 7;
    case 'b': return 8;
    case 'f': return 12;
    case 'n': return 10;
    case 'r': return 13;
    case 't': return 9;
    case 'v': return 11;
    case '"':
    case '\'':
    case '?':
    case '\\': return c;
    case 'x': return hex_escape(quote);
    default:
        if (c >= '0' && c <= '7') return octal_escape(c);
        if (is_printable(c))
            report_warning("unrecognized character escape sequence `\\%c'\n", c);
        else
            report_warning("unrecognized character escape sequence\n");
        return c;
    }
}

// Reads the characters of one literal up to its closing quote, a real line
// end or the end of input, whichever comes first; none of them is consumed.
void read_literal_characters(LiteralState& s, unsigned char quote) {
    for (;;) {
        unsigned char c = *input.input_position;
        if (c == quote) return;
        if (c == 0 && at_input_end(input.input_position)) return;
        if (c == '\n') {
            // A newline at the limit is the sentinel and the literal continues in the next block.
            // A newline anywhere else belongs to the source.
            if (input.input_position != input.input_limit) return;  // a real line end ends it, unread
            ++input.input_position;
            next_line();  // the sentinel: refill and go on
            continue;
        }
        ++input.input_position;
        if (c == '\\') {
            // An escape is read without further end checks, so its characters must be in the
            // buffer before the backslash is interpreted.
            if (input.input_limit - input.input_position < INPUT_LOOKAHEAD) fill_buffer();
            // A backslash before a line end or the end of input is dropped, and what follows it
            // stays unread. read_literal then finds no closing quote and reports it.
            if (*input.input_position == '\n' || at_input_end(input.input_position)) return;
            store_literal_char(s, escape_sequence(quote));
            continue;
        }
        if (char_class[c] & CC_OTHER) ++s.non_portable;
        store_literal_char(s, c);
    }
}

// A literal in a control line is only stepped over, up to its closing
// quote or the line end: it must not overwrite a literal that is being
// joined across the control line, nor reach beyond the line.
int skip_literal_in_control_line(unsigned char quote) {
    for (;;) {
        unsigned char c = *input.input_position;
        if (c == quote) {
            ++input.input_position;
            break;
        }
        if (c == '\n' && input.input_position == input.input_limit && input.bytes_read != 0) {
            // Calls fill_buffer directly, not next_line, so that no line is counted and no control
            // line is started within this one.
            fill_buffer();
            continue;
        }
        if (c == '\n' || (c == 0 && at_input_end(input.input_position))) break;
        ++input.input_position;
        // Steps over the escaped character so that a quote after a backslash does not end the
        // literal.
        if (c == '\\' && *input.input_position != '\n' && !at_input_end(input.input_position)) ++input.input_position;
    }
    return quote == '"' ? TK_STRING_CONST : TK_INT_CONST;
}

// Expects the input position just after the opening quote. The characters are collected in
// lex.literal_buffer, which the next literal overwrites, so a caller has to use or copy the text
// before reading on.
int read_literal(unsigned char quote) {
    if (input.reading_control_line) return skip_literal_in_control_line(quote);
    const bool is_string = quote == '"';
    const char* what = is_string ? "string" : "character";
    LiteralState s{0, false, 0};
    lex.literal_buffer[0] = quote;
    for (;;) {
        read_literal_characters(s, quote);
        if (*input.input_position == quote)
            ++input.input_position;
        else
            report_error("missing %c\n", quote);
        // Adjacent string literals are joined, also across lines and marks.
        if (!is_string || skip_white() != '"') break;
        // Steps over the opening quote of the next string, whose characters are appended to the
        // same buffer: "ab" "cd" gives four stored characters and an array of five.
        ++input.input_position;
    }
    lex.literal_buffer[1 + s.stored] = 0;
    lex.literal_length = s.stored;
    if (s.dropped) report_error("%s literal too long\n", what);
    if (options.ansi_level >= 2) {
        // The terminating zero is counted: 508 characters make 509 and pass, 509 make 510 and
        // warn.
        if (is_string && s.stored + 1 > 509) report_warning("more than 509 characters in a string literal\n");
        if (s.non_portable) report_warning("%s literal contains non-portable characters\n", what);
    }
    lex.token_text = reinterpret_cast<const char*>(lex.literal_buffer);
    lex.token_symbol = &lex.constant_token;
    lex.constant_token.value = Value{};
    if (is_string) {
        lex.constant_token.type = array_of(type_system.char_type, s.stored + 1, 1);
        // Skips the quote at index 0, whereas token_text above includes it.
        lex.constant_token.value.p = lex.literal_buffer + 1;
        return TK_STRING_CONST;
    }
    if (s.stored > 1) report_warning("excess characters in multibyte character literal ignored\n");
    if (s.stored == 0) report_error("missing '\n");
    lex.constant_token.type = type_system.int_type;
    // Only the first character counts, so 'ab' has the value of 'a'. The cast to a signed byte
    // extends the sign: '\377' becomes -1. An empty literal has only the terminating zero here and
    // yields 0.
    lex.constant_token.value.i = static_cast<std::int8_t>(lex.literal_buffer[1]);
    return TK_INT_CONST;
}

// ---- comments ----

// After "/*": skips to "*/"; a "*" before a refill still counts.
void skip_comment() {
    unsigned char previous = 0;
    for (;;) {
        unsigned char c = *input.input_position++;
        if (c == '/' && previous == '*') return;
        if (c == '\n') {
            // Has to be determined before next_line, which may refill the buffer and change both
            // pointers.
            bool sentinel = input.input_position - 1 == input.input_limit;
            next_line();
            // A real line end separates "*" from "/", but the sentinel is not part of the source,
            // so there the "*" is kept.
            if (!sentinel) previous = '\n';
            continue;
        }
        if (c == 0 && at_input_end(input.input_position - 1)) {
            // Puts the zero byte back, so that read_token sees it again and returns TK_END.
            --input.input_position;
            report_error("unclosed comment\n");
            return;
        }
        previous = c;
    }
}

// ---- inline assembly ----

// Replaces each "%name" that denotes a visible variable by "%" and the
// operand's index, recording the operand in `slots`.
const char* rewrite_asm_text(Symbol** slots) {
    // This length check also covers the result: a replaced name has at least one character and
    // shrinks to a single index byte, so the output is never longer than the literal.
    char out[ASM_TEXT_LIMIT + 1];
    int length = 0;
    int used = 0;
    if (lex.literal_length + 1 >= ASM_TEXT_LIMIT) {
        report_error("asm string too long\n");
    } else {
        const unsigned char* s = lex.literal_buffer + 1;
        const unsigned char* end = s + lex.literal_length;
        while (s < end) {
            unsigned char c = *s++;
            // The "%" is copied in every case; only the name after it is replaced. With one
            // visible variable count, "inc %count" becomes "inc %" followed by a byte of value 0.
            out[length++] = static_cast<char>(c);
            if (c != '%' || s == end || !(char_class[*s] & CC_LETTER)) continue;
            const unsigned char* name = s;
            while (s < end && is_word_char(*s)) ++s;
            Symbol* p = lookup(text_of(name, s), symbols.identifiers);
            // Type names and enumeration constants have no storage to refer to, so their names
            // stay in the text as written.
            bool is_variable = p != nullptr && p->storage_class != KW_TYPEDEF && p->storage_class != KW_ENUM;
            // The last slot is kept for the null pointer that ends the list. Once the others are
            // taken, further names stay as text.
            if (is_variable && used == ASM_OPERAND_SLOTS - 1) {
                report_error("too many variable references in asm string\n");
                is_variable = false;
            }
            if (is_variable) {
                // Counts the reference as the compiler would count one in an expression, since the
                // use is hidden inside a string.
                p->ref_count = static_cast<std::int16_t>(p->ref_count + symbols.reference_weight);
                p->flags |= SYM_USED;
                slots[used] = p;
                // The first index is 0, so the text can contain zero bytes and its length must be
                // passed along instead of being found by a search for a zero.
                out[length++] = static_cast<char>(used++);
            } else {
                for (const unsigned char* q = name; q < s; ++q) out[length++] = static_cast<char>(*q);
            }
        }
    }
    slots[used] = nullptr;
    out[length] = 0;
    return intern(out, length + 1);  // a second zero byte: see ASM_TEXT_LIMIT
}

// "asm" has been read: asm ( "text" ).
void read_inline_asm_tokens() {
    // Copied now, because reading the following tokens overwrites lex.current_coordinate.
    Coordinate position = lex.current_coordinate;  // of the word asm
    if (options.ansi_level >= 2) report_warning("non-ANSI asm\n");
    lex.current_token = read_token();
    expect_token('(');
    if (lex.current_token == TK_STRING_CONST) {
        auto** slots = allocate_array<Symbol*>(ASM_OPERAND_SLOTS, memory.function_arena);
        const char* text = rewrite_asm_text(slots);
        // Inside a function body the text belongs on the function's code
        // list where it stands among the statements. Outside, it goes out
        // at once.
        if (function_state.current_function != nullptr)
            defer_asm(text, slots, position);
        else
            emit_asm(text, slots, position);
        lex.current_token = read_token();
    } else {
        report_error("missing string constant in asm\n");
    }
    // A ")" is left as the current token and not stepped over: read_token continues after it and
    // returns the token that follows. Advancing here would lose that token.
    if (lex.current_token != ')') expect_token(')');
}

// The flag keeps read_token from starting another asm statement while this one is read; a nested
// word asm comes back as KW_ASM instead. It must be cleared afterwards, or later asm statements
// would not be recognised.
void read_inline_asm() {
    lex.reading_inline_asm = true;
    read_inline_asm_tokens();
    lex.reading_inline_asm = false;
}

// Bytes outside printable ASCII are shown in octal, so the message stays readable: byte 1 appears
// as \01.
void report_illegal_character(unsigned char c) {
    if (c < 32 || c >= 127)
        report_error("illegal character `\\0%o'\n", c);
    else
        report_error("illegal character `%c'\n", c);
}

// A one- or two-character operator: `second` after the first gives `pair`.
int operator_or_pair(unsigned char* p, unsigned char first, unsigned char second, int pair) {
    if (*p == second) {
        input.input_position = p + 1;
        return pair;
    }
    input.input_position = p;
    return first;
}

}  // namespace

int read_token() {
    for (;;) {
        unsigned char* p = input.input_position;
        // Tests for the end before touching the position, so repeated calls at the end of the
        // input keep returning TK_END.
        if (*p == 0 && at_input_end(p)) return TK_END;
        while (char_class[*p] & CC_BLANK) ++p;
        input.input_position = p;
        // Comes after the blanks, so that the look-ahead is counted from the token itself.
        // Keywords and operators can then be compared without looking for the end of the buffer.
        if (input.input_limit - p < INPUT_LOOKAHEAD) {
            fill_buffer();
            p = input.input_position;
        }
        // Taken after the refill, because the column is computed from the pointer's place in the
        // current buffer.
        lex.current_coordinate = Coordinate{input.current_file, column_of(p), input.line_number};
        unsigned char c = *p++;
        switch (c) {
        case '\n':
        case '\r':
            if (input.reading_control_line) {  // the line end stays for the control line
                // The input position still points at the newline, so each further call on this
                // control line returns TK_END again.
                if (c == '\n') return TK_END;
                input.input_position = p;
                continue;
            }
            input.input_position = p;
            next_line();
            continue;
        case '/':
            if (*p == '*') {
                input.input_position = p + 1;
                skip_comment();
                continue;
            }
            input.input_position = p;
            return '/';
        case '!': return operator_or_pair(p, '!', '=', TK_NE);
        case '=': return operator_or_pair(p, '=', '=', TK_EQ);
        case '|': return operator_or_pair(p, '|', '|', TK_OROR);
        case '&': return operator_or_pair(p, '&', '&', TK_ANDAND);
        case '+': return operator_or_pair(p, '+', '+', TK_INC);
        case '<':
            // Two-character operators are the longest read here: "<<=" gives TK_SHL, and the "="
            // is read as a token of its own by the next call.
            if (*p == '<') return operator_or_pair(p, '<', '<', TK_SHL);
            return operator_or_pair(p, '<', '=', TK_LE);
        case '>':
            if (*p == '>') return operator_or_pair(p, '>', '>', TK_SHR);
            return operator_or_pair(p, '>', '=', TK_GE);
        case '-':
            if (*p == '>') return operator_or_pair(p, '-', '>', TK_ARROW);
            return operator_or_pair(p, '-', '-', TK_DEC);
        case '.':
            // Needs all three dots; ".." is returned as two separate "." tokens.
            if (p[0] == '.' && p[1] == '.') {
                input.input_position = p + 2;
                return TK_ELLIPSIS;
            }
            // Starts from the dot itself, since p has already moved past it: ".5" must reach
            // read_float whole.
            if (is_digit(*p)) return read_float(whole_token(p - 1, true));
            input.input_position = p;
            return '.';
        case '%': case '(': case ')': case '*': case ',': case ':': case ';':
        case '?': case '[': case ']': case '^': case '{': case '}':
        case '~': input.input_position = p; return c;
        case '"':
        case '\'': input.input_position = p; return read_literal(c);
        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9':
            return read_number(whole_token(p - 1, true));
        default:
            break;
        }
        if (char_class[c] & CC_LETTER) {
            if (c == 'L' && (*p == '\'' || *p == '"')) {  // wide: read like a plain literal
                input.input_position = p + 1;
                int token = read_literal(*p);
                // A wide character constant gets the type char instead of the int that
                // read_literal set; its value stays the same.
                if (token == TK_INT_CONST) lex.constant_token.type = type_system.char_type;
                return token;
            }
            // Keywords are tried before names, and match_keyword accepts only a whole word, so
            // "integer" is still read as an identifier.
            if (const Keyword* k = keyword_at(p - 1)) {
                input.input_position = p - 1 + k->length;
                if (k->code == KW_ASM && !lex.reading_inline_asm && !input.reading_control_line) {
                    // The statement yields no token: once it has been handled, the loop goes on to
                    // the token after its ")".
                    read_inline_asm();
                    continue;
                }
                lex.token_symbol = keyword_symbol(k->code);
                // C89 under -pedantic refuses only the spelling without underscores.
                if (k->code == KW_INLINE) lex.token_text = k->length == 6 ? "inline" : "__inline";
                return k->code;
            }
            return read_identifier(p - 1);
        }
        // The test at the top of the loop sees only the character before blanks are skipped, so
        // the end has to be tested again here.
        if (c == 0 && at_input_end(p - 1)) {  // blanks before the end of input
            input.input_position = p - 1;
            return TK_END;
        }
        input.input_position = p;
        // A blank can get here when a run of blanks reached the sentinel and the refill brought
        // more of them; it is skipped without a message. Any other character is reported and
        // skipped, and the scan goes on.
        if (!(char_class[c] & CC_BLANK)) report_illegal_character(c);
    }
}

// Returns the next character that is not white space without consuming it, so the caller has to
// step over it. next_line is called at line ends, including the sentinel, so refills and control
// lines are handled on the way; that is how strings are joined across them.
int skip_white() {
    for (;;) {
        unsigned char c = *input.input_position;
        if (char_class[c] & CC_BLANK) {
            ++input.input_position;
        } else if (c == '\n' || c == '\r') {
            ++input.input_position;
            next_line();
        } else if (c == 0 && at_input_end(input.input_position)) {
            return TK_END;
        } else {
            return c;
        }
    }
}
