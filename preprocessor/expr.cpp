// The #if evaluator: an operator-precedence parser over a value stack and
// an operator stack, in signed 16-bit arithmetic that wraps.
#include "preprocessor/pp.h"

#include <bit>
#include <cstdlib>

namespace pp {

// The sizes table here is shared state: set_sizes changes it from -S, wide_values and lex_sizeof
// read it, and reset_state puts the defaults back. A -S option therefore has to be handled before
// the first #if is evaluated.
ExprState expr;

namespace {

// The order matters in two ways: each value up to OP_START is the index of its row in OPS, and the
// two values after OP_START have no row. evaluate tests for those two before it looks an operator
// up.
enum Op {
    OP_END,
    OP_VAL,
    OP_ID,
    OP_ADD,
    OP_SUB,
    OP_MUL,
    OP_DIV,
    OP_MOD,
    OP_ASL,
    OP_ASR,
    OP_AND,
    OP_OR,
    OP_XOR,
    OP_EQ,
    OP_NE,
    OP_LT,
    OP_LE,
    OP_GE,
    OP_GT,
    OP_ANA,
    OP_ORO,
    OP_QUE,
    OP_COL,
    OP_CMA,
    OP_PLU,
    OP_NEG,
    OP_COM,
    OP_NOT,
    OP_LPA,
    OP_RPA,
    OP_START,
    OP_FAIL,  // the lexer gave its message already
    OP_BAD,   // a character the lexer did not report (inside a skipped part)
};

// evaluate uses the kind to check that operands and operators alternate; apply uses it to decide
// how many values to pop.
enum OpKind { KIND_END, KIND_VALUE, KIND_BINARY, KIND_PREFIX, KIND_CLOSE, KIND_START };

struct OpInfo {
    const char* name;
    int priority;
    // `priority` is what an operator brings when it arrives, `stacked` what it resists with once
    // pushed. They differ for "(", which arrives at 15 and so goes on top of whatever is there,
    // but then sits at 1 so that the operators inside the parentheses pile up on it. "?" sits at 3
    // so that the ":" arriving with 4 is pushed above it.
    int stacked;  // priority the operator carries on the stack
    OpKind kind;
};

constexpr OpInfo OPS[] = {
    {"end of expression", 0, 0, KIND_END},
    {"val", 0, 0, KIND_VALUE},
    {"id", 0, 0, KIND_VALUE},
    {"+", 12, 12, KIND_BINARY},
    {"-", 12, 12, KIND_BINARY},
    {"*", 13, 13, KIND_BINARY},
    {"/", 13, 13, KIND_BINARY},
    {"%", 13, 13, KIND_BINARY},
    {"<<", 11, 11, KIND_BINARY},
    {">>", 11, 11, KIND_BINARY},
    {"&", 8, 8, KIND_BINARY},
    {"|", 7, 7, KIND_BINARY},
    {"^", 7, 7, KIND_BINARY},
    {"==", 9, 9, KIND_BINARY},
    {"!=", 9, 9, KIND_BINARY},
    {"<", 10, 10, KIND_BINARY},
    {"<=", 10, 10, KIND_BINARY},
    {">=", 10, 10, KIND_BINARY},
    {">", 10, 10, KIND_BINARY},
    {"&&", 6, 6, KIND_BINARY},
    {"||", 5, 5, KIND_BINARY},
    {"?", 4, 3, KIND_BINARY},
    {":", 4, 4, KIND_BINARY},
    {",", 3, 3, KIND_BINARY},
    {"unary +", 14, 14, KIND_PREFIX},
    {"unary -", 14, 14, KIND_PREFIX},
    {"~", 14, 14, KIND_PREFIX},
    {"!", 14, 14, KIND_PREFIX},
    {"(", 15, 1, KIND_PREFIX},
    {")", 1, 1, KIND_CLOSE},
    {"(none)", 2, 2, KIND_START},
};
// This catches a missing or extra row, but not two rows in the wrong order.
static_assert(sizeof OPS / sizeof OPS[0] == OP_START + 1);

// Skip-state bits of a stacked operator.
constexpr int SKIP_AND_OR = 1;
// Set on a "?" whose condition is 0 and, inverted, on its ":", so that the bit marks the half that
// is not chosen. Operators pushed inside that half inherit it. Either bit silences warnings; the
// operands are still computed.
constexpr int SKIP_BRANCH = 2;

// evaluate checks this limit before it pushes a constant. apply and reduce need no check, because
// they pop at least one value before they push their result.
constexpr int VALUE_STACK_SIZE = 127;
constexpr int OP_STACK_SIZE = 128;

struct OpEntry {
    Op op;
    int priority;
    int skip;
};

// The bits are distinct, so that lex_sizeof can OR the words of a type together in any order; a
// repeated word adds nothing.
struct TypeWord {
    std::string_view name;
    int bits;
};

constexpr TypeWord TYPE_WORDS[] = {
    {"char", 0x01},  {"int", 0x02},   {"float", 0x04},  {"double", 0x08},
    {"short", 0x10}, {"long", 0x20},  {"signed", 0x40}, {"unsigned", 0x80},
};
constexpr int TYPE_POINTER = 0x100;
constexpr int TYPE_FUNCTION_POINTER = 0x200;
// At most one bit of each mask may be set in a type. "long double" is 0x28, which has two bits in
// 0x3C, and is refused; "unsigned long int" is 0xA2, which has one bit in each mask, and passes.
constexpr int TYPE_COMBINATION_MASKS[] = {0x3C, 0x0F, 0xCC, 0x31};

// #if computes in long's width, which the sizes table gives: 16 bits by
// default (int's), 32 when -S makes long 4 bytes (nobu --long32).
bool wide_values() { return expr.sizes[LONG_SIZE_ROW].size >= 4; }

// Keeps the low 16 or 32 bits and reads them as signed. With a 2-byte long, 32767 + 1 becomes
// -32768 and 40000 becomes -25536. Values pass through here before they reach the stack, so apply
// can compare them directly.
Value wrap(long long value) {
    auto bits = static_cast<unsigned long long>(value);
    if (wide_values()) return static_cast<Value>(static_cast<uint32_t>(bits));
    return static_cast<int16_t>(static_cast<uint16_t>(bits));
}

// The value as its unsigned type of long's width.
uint32_t unsigned_value(Value value) {
    // With a 2-byte long, -1 gives 65535. Going through uint16_t drops the sign bits above the
    // width, which would otherwise make the number far too large.
    return wide_values() ? static_cast<uint32_t>(value) : static_cast<uint16_t>(value);
}

Value most_negative() { return wide_values() ? INT32_MIN : INT16_MIN; }

// The next character after blanks, with macros expanded and pasting done;
// CH_IDENTIFIER for a name that is not a macro.
int next_expanded() {
    int c = get();
    for (;;) {
        while (is_blank(c)) c = get();
        if (!is_letter(c)) return c;
        // For a macro this gives the next character to look at, which may be a blank or begin
        // another name, so the loop tests it from the start.
        c = expand_if_macro(c);
        if (c != CH_IDENTIFIER) continue;
        if (!paste_identifier()) return c;
        c = get();
    }
}

Op lex_fail(int c) {
    // The newline goes back because fail_rest reads up to the next one; if it were lost here, the
    // following source line would be swallowed too.
    if (c == '\n') unget();
    return OP_FAIL;
}

int digit_value(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Larger than any base used here, so the one test `digit_value(c) < base` also ends a number
    // at any character that is no digit.
    return 99;
}

// `is_unsigned`: the constant has an unsigned type, by its U suffix or by a
// value past long's range.
Value lex_number(int c, bool& is_unsigned) {
    int base = 10;
    uint32_t mask = wide_values() ? 0xFFFFFFFFu : 0xFFFFu;
    unsigned long long value = 0;
    if (c == '0') {
        c = get_in_token();
        if (c == 'x' || c == 'X') {
            base = 16;
            c = get_in_token();
        } else {
            // A lone 0 comes this way as well and stays 0. In "08" the 8 is no octal digit, so the
            // constant ends as 0 and the 8 becomes a second constant, which evaluate refuses as
            // misplaced.
            base = 8;
        }
    }
    bool too_big = false;
    while (digit_value(c) < base) {
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit_value(c));
        // The overflow has to be remembered, since masking hides it: in 16 bits 70000 is cut to
        // 4464, which looks like an ordinary signed value. Masking at every digit also keeps
        // `value` from overflowing however long the constant is.
        if (value > mask) too_big = true;
        value &= mask;
        c = get_in_token();
    }
    // C89's suffixes, one U and one L in either order: #if computes in
    // long's width, so they change nothing else.
    bool unsigned_seen = false;
    bool long_seen = false;
    for (;;) {
        if ((c == 'u' || c == 'U') && !unsigned_seen) {
            unsigned_seen = true;
        } else if ((c == 'l' || c == 'L') && !long_seen) {
            long_seen = true;
        } else {
            break;
        }
        c = get_in_token();
    }
    give_back(c);
    // `mask >> 1` is the largest signed value. In 16 bits 40000 fits the mask but is above 32767,
    // so it is unsigned and is stored as -25536; unsigned_value gives 40000 back.
    is_unsigned = unsigned_seen || too_big || value > (mask >> 1);
    return wrap(static_cast<long long>(value));
}

// Up to `count` digits of `base` following an escape; returns the next
// character in `c`.
int escape_digits(int& c, int base, int count) {
    // `c` is left at the first character not used, which may already be the closing quote. For
    // \x41 the result is 4 * 16 + 1 = 65; without a digit it is 0.
    int value = 0;
    while (count-- > 0 && digit_value(c) < base) {
        value = value * base + digit_value(c);
        c = get();
    }
    return value;
}

// The function has a single exit, so in_string is cleared however the constant ends. An early
// return would leave it set for the text that follows.
Value lex_character(int skip) {
    input.in_string = true;
    int c = get();
    long value = 0;
    if (c != '\'' && c != '\n' && c != 0) {
        if (c == '\\') {
            c = get();
            switch (c) {
            case 'a': value = 7; c = get(); break;
            case 'b': value = 8; c = get(); break;
            case 'f': value = 12; c = get(); break;
            case 'n': value = 10; c = get(); break;
            case 'r': value = 13; c = get(); break;
            case 't': value = 9; c = get(); break;
            case 'v': value = 11; c = get(); break;
            case 'x':
                c = get();
                value = escape_digits(c, 16, 3);
                break;
            default:
                if (c >= '0' && c <= '7') {
                    value = escape_digits(c, 8, 3);
                } else if (c != '\n' && c != 0) {
                    value = c;
                    c = get();
                }
                break;
            }
        } else {
            value = c;
            c = get();
        }
        while (c != '\'' && c != '\n' && c != 0) {
            if (!skip) warning("multi-byte constant '%c' isn't portable", c);
            // Each further character moves the earlier ones up by a byte: 'ab' is 97 * 256 + 98 =
            // 24930. Wrapping at each step keeps the sum within range for constants of any length.
            value = wrap(value * 256 + c);
            c = get();
        }
    }
    input.in_string = false;
    // The line ended inside the constant; with the newline back, the next call of lex finds the
    // end of the expression.
    if (c == '\n') unget();
    return wrap(value);
}

int sizeof_word_bits(std::string_view word) {
    for (const TypeWord& entry : TYPE_WORDS) {
        if (entry.name == word) return entry.bits;
    }
    return 0;
}

Op sizeof_syntax_error(int c) {
    lex_fail(c);
    error("#if ... sizeof() syntax error");
    return OP_FAIL;
}

// `c` is passed back so that the caller can hand the character that did not match to
// sizeof_syntax_error, which must see a newline to return it.
bool expect_blank_then(int wanted, int& c) {
    c = skip_blanks();
    return c == wanted;
}

// Collects the type words as bits, adds a pointer or function pointer mark, refuses impossible
// combinations, and reduces what is left to the code of one row of the sizes table. The words are
// read with macros expanded, so a macro that stands for a type name works.
Op lex_sizeof(Value& value, bool& is_unsigned) {
    int c = skip_blanks();
    if (c != '(') return sizeof_syntax_error(c);
    int bits = 0;
    for (;;) {
        c = next_expanded();
        if (c != CH_IDENTIFIER) break;
        int word = sizeof_word_bits(identifier_text());
        if (!word) {
            error("#if sizeof, unknown type \"%s\"", identifier_text().c_str());
            return OP_FAIL;
        }
        bits |= word;
    }
    if (c == '(') {
        // The chain stops at the first mismatch, so `c` is then the offending character. It
        // accepts "(*)()" with blanks between the parts.
        if (!expect_blank_then('*', c) || !expect_blank_then(')', c) || !expect_blank_then('(', c) ||
            !expect_blank_then(')', c)) {
            return sizeof_syntax_error(c);
        }
        bits |= TYPE_FUNCTION_POINTER;
        c = skip_blanks();
    }
    if (c == '*') {
        bits |= TYPE_POINTER;
        c = skip_blanks();
    }
    if (c != ')') return sizeof_syntax_error(c);
    for (int mask : TYPE_COMBINATION_MASKS) {
        if (std::popcount(static_cast<unsigned>(bits & mask)) > 1) {
            error("#if ... sizeof: illegal type combination");
            return OP_FAIL;
        }
    }
    if (bits & TYPE_FUNCTION_POINTER) {
        // The type returned by the function has no effect on the size of the pointer, so its words
        // are dropped.
        bits = TYPE_FUNCTION_POINTER | TYPE_POINTER;
    } else {
        // "int" adds nothing after short or long, and signedness does not change a size. "unsigned
        // long int" goes from 0xA2 to 0xA0 and then to 0x20, the code of plain long.
        if (bits & 0x30) bits &= ~0x02;
        bits &= ~0xC0;
    }
    int type = bits & ~TYPE_POINTER;
    if (type == 0) {
        error("#if sizeof() error, no type specified");
        return OP_FAIL;
    }
    for (const SizeEntry& row : expr.sizes) {
        if (row.bits == type) {
            value = wrap((bits & TYPE_POINTER) ? row.pointer_size : row.size);
            is_unsigned = true;  // sizeof gives an unsigned int
            return OP_VAL;
        }
    }
    error("#if ... sizeof: bug, unknown type code 0x%x", type);
    return OP_FAIL;
}

// The name is read with skip_blanks and look_up, not with next_expanded: expansion would replace
// the very name whose definition is being asked about.
Op lex_defined(Value& value) {
    int c = skip_blanks();
    bool parenthesized = c == '(';
    if (parenthesized) c = skip_blanks();
    if (!is_letter(c)) {
        lex_fail(c);
        error("Bad #if ... defined() syntax");
        return OP_FAIL;
    }
    value = look_up(c) != nullptr;
    if (parenthesized) {
        c = skip_blanks();
        if (c != ')') {
            lex_fail(c);
            error("Bad #if ... defined() syntax");
            return OP_FAIL;
        }
    }
    return OP_VAL;
}

Op lex_identifier(int skip, Value& value, bool& is_unsigned) {
    value = 0;
    if (macros.left_unexpanded) {
        // A function-like macro without arguments: its name goes to the
        // output as it would from a text line, and it counts as 0 here.
        put_out(identifier_text());
        return OP_VAL;
    }
    // "defined" and "sizeof" are recognized here, after next_expanded has found that the name is
    // no macro.
    std::string name = identifier_text();
    if (name == "defined") return lex_defined(value);
    if (name == "sizeof") return lex_sizeof(value, is_unsigned);
    if (!skip) warning("undefined symbol \"%s\" in #if, 0 used", name.c_str());
    return OP_VAL;
}

// An operator that may be doubled: "a" alone or "aa"/"a=" as `pair`.
// The second character of an operator comes from the same text as the
// first: a "<" ending a macro's text and a "=" after it are two operators.
Op lex_pair(int second, Op single, Op pair) {
    int c = get_in_token();
    if (c == second) return pair;
    give_back(c);
    return single;
}

Op lex_relation(int c, Op single, Op doubled, Op with_equal) {
    int next = get_in_token();
    if (next == c) return doubled;
    if (next == '=') return with_equal;
    give_back(next);
    return single;
}

Op lex(int skip, Value& value, bool& is_unsigned) {
    is_unsigned = false;
    int c = next_expanded();
    input.crossed = false;  // the token begins with `c`
    if (c == CH_IDENTIFIER) return lex_identifier(skip, value, is_unsigned);
    switch (c) {
    case 0:
        return OP_END;
    case '\n':
        // The newline stays in the input, so the end of the line can be seen again by fail_rest or
        // by whatever reads on after the expression.
        unget();
        return OP_END;
    case '\'':
        value = lex_character(skip);
        return OP_VAL;
    case '"':
        error("Can't use a string in an #if");
        return OP_FAIL;
    case '+': return OP_ADD;
    case '-': return OP_SUB;
    case '*': return OP_MUL;
    case '/': return OP_DIV;
    case '%': return OP_MOD;
    case '^': return OP_XOR;
    case '~': return OP_COM;
    case '?': return OP_QUE;
    case ':': return OP_COL;
    case '(': return OP_LPA;
    case ')': return OP_RPA;
    case '!': return lex_pair('=', OP_NOT, OP_NE);
    case '&': return lex_pair('&', OP_AND, OP_ANA);
    case '|': return lex_pair('|', OP_OR, OP_ORO);
    case '<': return lex_relation('<', OP_LT, OP_ASL, OP_LE);
    case '>': return lex_relation('>', OP_GT, OP_ASR, OP_GE);
    case '=':
        if (lex_pair('=', OP_FAIL, OP_EQ) == OP_EQ) return OP_EQ;
        error("= not allowed in #if");
        return OP_FAIL;
    case '\\':
        c = get();
        // A backslash at the end of the line continues the expression, so the token comes from the
        // next line.
        if (c == '\n') return lex(skip, value, is_unsigned);
        lex_fail(c);
        error("Unexpected \\ in #if");
        return OP_FAIL;
    default:
        break;
    }
    if (is_digit(c)) {
        value = lex_number(c, is_unsigned);
        return OP_VAL;
    }
    if (skip) return OP_BAD;
    if (c > ' ' && c < 0x7F) {
        error("illegal character '%c' in #if", c);
    } else {
        error("illegal character (%d decimal) in #if", c);
    }
    return OP_FAIL;
}

// The two counters differ: op_top is the index of the top operator, and entry 0 is always
// OP_START, while value_count is one past the top value and may be 0.
struct Evaluation {
    OpEntry ops[OP_STACK_SIZE];
    int op_top = 0;
    Value values[VALUE_STACK_SIZE];
    bool unsigned_values[VALUE_STACK_SIZE];  // the value beside it has an unsigned type
    int value_count = 0;
};

void push_value(Evaluation& ev, Value value, bool is_unsigned) {
    ev.unsigned_values[ev.value_count] = is_unsigned;
    ev.values[ev.value_count++] = value;
}

// The 0 for an empty stack is needed because skip_state asks for the left value of every operator,
// including a prefix operator that begins the expression.
Value top_value(const Evaluation& ev) { return ev.value_count > 0 ? ev.values[ev.value_count - 1] : 0; }

// Works out the skip bits of an operator about to be pushed. By then the stronger operators to its
// left have been reduced, so the top value is its complete left operand. In `defined(X) && X > 2`
// with X undefined, that value is 0, the && gets SKIP_AND_OR, and neither X nor the > gives a
// warning.
int skip_state(Op op, const Evaluation& ev) {
    const OpEntry& top = ev.ops[ev.op_top];
    Value left = top_value(ev);
    if ((op == OP_ANA && left == 0) || (op == OP_ORO && left != 0)) return SKIP_AND_OR;
    if (op == OP_QUE) {
        int skip = top.skip & SKIP_AND_OR;
        // In `1 ? 2 : 0 ? 3 : 4` the second "?" lies in a half not chosen. Turning the branch bit
        // into SKIP_AND_OR silences both of its halves, as the ":" inverts SKIP_BRANCH but keeps
        // SKIP_AND_OR.
        if (top.op == OP_COL && (top.skip & SKIP_BRANCH)) skip |= SKIP_AND_OR;
        if (left == 0) skip |= SKIP_BRANCH;
        return skip;
    }
    if (op == OP_COL) return (top.skip & SKIP_AND_OR) | ((top.skip & SKIP_BRANCH) ? 0 : SKIP_BRANCH);
    return top.skip;
}

Value divide(Op op, Value a, Value b, bool is_unsigned, int skip) {
    if (b == 0) {
        if (!skip) warning("%s by zero in #if, zero result assumed", op == OP_DIV ? "divide" : "mod");
        return 0;
    }
    if (is_unsigned) {
        uint32_t ua = unsigned_value(a);
        uint32_t ub = unsigned_value(b);
        return wrap(op == OP_DIV ? ua / ub : ua % ub);
    }
    // This quotient does not fit the type, and the division would be undefined in C++ at full
    // width. The wrapped answer is the dividend itself, with remainder 0.
    if (a == most_negative() && b == -1) return op == OP_DIV ? a : 0;
    return op == OP_DIV ? a / b : a % b;
}

// Applies a popped operator; false when the values are not there.
bool apply(Evaluation& ev, const OpEntry& entry) {
    Op op = entry.op;
    bool binary = OPS[op].kind == KIND_BINARY;
    int needed = binary ? 2 : 1;
    if (ev.value_count < needed) {
        error("#if bug, operand = %d.", op);
        return false;
    }
    // The right operand was pushed last, so it comes off first. For a unary operator `b` is the
    // only operand and `a` stays 0.
    --ev.value_count;
    Value b = ev.values[ev.value_count];
    bool b_unsigned = ev.unsigned_values[ev.value_count];
    bool a_unsigned = false;
    Value a = 0;
    if (binary) {
        --ev.value_count;
        a = ev.values[ev.value_count];
        a_unsigned = ev.unsigned_values[ev.value_count];
    }
    // The usual conversions: an unsigned operand makes the other unsigned.
    // Comparisons and logical operators give int; a shift has the type of
    // its left operand, a unary operator that of its operand.
    bool is_unsigned = a_unsigned || b_unsigned;
    uint32_t ua = unsigned_value(a);
    uint32_t ub = unsigned_value(b);
    bool result_unsigned = is_unsigned;
    long long r;
    switch (op) {
    case OP_ADD: r = static_cast<long long>(a) + b; break;
    case OP_SUB: r = static_cast<long long>(a) - b; break;
    case OP_MUL: r = static_cast<long long>(a) * b; break;
    case OP_DIV:
    case OP_MOD: r = divide(op, a, b, is_unsigned, entry.skip); break;
    // Limiting the count to 0..31 keeps the C++ shift defined. The shift is done in 64 bits and
    // cut by wrap, so in 16 bits 1 << 16 gives 0.
    case OP_ASL: r = static_cast<long long>(static_cast<unsigned long long>(ua) << (b & 31)); break;
    // A signed left operand keeps its sign: -8 >> 1 is -4. As an unsigned 16-bit value the same
    // bits are 65528 and give 32764.
    case OP_ASR: r = a_unsigned ? static_cast<long long>(ua >> (b & 31)) : a >> (b & 31); break;
    case OP_AND: r = a & b; break;
    case OP_OR: r = a | b; break;
    case OP_XOR: r = a ^ b; break;
    case OP_EQ: r = a == b; break;
    case OP_NE: r = a != b; break;
    // With one unsigned operand, -1 < 1u compares 65535 with 1 in 16 bits and gives 0. == and !=
    // need no such form, because equal bits are equal Values.
    case OP_LT: r = is_unsigned ? ua < ub : a < b; break;
    case OP_LE: r = is_unsigned ? ua <= ub : a <= b; break;
    case OP_GE: r = is_unsigned ? ua >= ub : a >= b; break;
    case OP_GT: r = is_unsigned ? ua > ub : a > b; break;
    case OP_ANA: r = a && b; break;
    case OP_ORO: r = a || b; break;
    case OP_PLU: r = b; break;
    case OP_NEG: r = -static_cast<long long>(b); break;
    case OP_COM: r = ~b; break;
    case OP_NOT: r = !b; break;
    default:
        error("#if bug, operand = %d.", op);
        return false;
    }
    switch (op) {
    case OP_ASL:
    case OP_ASR: result_unsigned = a_unsigned; break;
    case OP_EQ:
    case OP_NE:
    case OP_LT:
    case OP_LE:
    case OP_GE:
    case OP_GT:
    case OP_ANA:
    case OP_ORO:
    case OP_NOT: result_unsigned = false; break;
    default: break;
    }
    push_value(ev, wrap(r), result_unsigned);
    return true;
}

// Equal priorities do not push, which makes operators group to the left: in 8 - 3 - 2 the second
// "-" first reduces 8 - 3 to 5. The exceptions let prefix operators stack up as in !!x, make ^
// bind tighter than | although both have priority 7, and group `a ? b : c ? d : e` to the right.
bool pushes(Op incoming, const OpEntry& top) {
    if (OPS[incoming].priority > top.priority) return true;
    if (OPS[incoming].kind == KIND_PREFIX && OPS[top.op].kind == KIND_PREFIX) return true;
    if (incoming == OP_XOR && top.op == OP_OR) return true;
    return incoming == OP_QUE && top.op == OP_COL;
}

// Tells evaluate what to do with the incoming operator: compare_again tries it against the new
// top, next_token drops it because it has done its work.
enum class Step { next_token, compare_again, done, failed };

// The incoming operator meets the top of the stack without being pushed.
Step reduce(Evaluation& ev, Op op) {
    OpEntry top = ev.ops[ev.op_top];
    switch (top.op) {
    case OP_QUE:
        if (op == OP_END) {
            error("Misplaced '?' or ':', previous operator is %s", OPS[ev.ops[ev.op_top - 1].op].name);
            return Step::failed;
        }
        return Step::next_token;
    // The ":" and its "?" leave together, with condition and both halves as the top three values.
    // A ":" that has no "?" directly below it is found here, not when it is pushed.
    case OP_COL: {
        --ev.op_top;
        if (ev.ops[ev.op_top].op != OP_QUE) {
            error("Misplaced '?' or ':', previous operator is %s", OPS[ev.ops[ev.op_top].op].name);
            return Step::failed;
        }
        --ev.op_top;
        if (ev.value_count < 3) {
            error("#if bug, operand = %d.", OP_COL);
            return Step::failed;
        }
        ev.value_count -= 3;
        Value condition = ev.values[ev.value_count];
        Value a = ev.values[ev.value_count + 1];
        Value b = ev.values[ev.value_count + 2];
        // The result takes its type from both halves, whichever is chosen; the type of the
        // condition does not count.
        bool is_unsigned = ev.unsigned_values[ev.value_count + 1] || ev.unsigned_values[ev.value_count + 2];
        push_value(ev, condition != 0 ? a : b, is_unsigned);
        return Step::compare_again;
    }
    case OP_LPA:
        if (op == OP_RPA) {
            --ev.op_top;
            return Step::next_token;
        }
        error("unbalanced paren's, op is \"%s\"", OPS[op].name);
        return Step::failed;
    case OP_START:
        return op == OP_END ? Step::done : Step::next_token;
    default:
        --ev.op_top;
        return apply(ev, top) ? Step::compare_again : Step::failed;
    }
}

// Reads the rest of a failed expression, leaving the newline.
Value fail_rest() {
    int c;
    do c = get();
    while (c != '\n' && c != 0);
    if (c == '\n') unget();
    // A failed expression has the value 1, that is, true.
    return 1;
}

}  // namespace

Value evaluate() {
    Evaluation ev;
    ev.ops[0] = {OP_START, OPS[OP_START].stacked, 0};
    bool operand_expected = true;
    for (;;) {
        Value value = 0;
        bool is_unsigned = false;
        // The skip bits of the top operator apply to the token after it, so names and characters
        // in an operand that does not count are read without warnings.
        Op op = lex(ev.ops[ev.op_top].skip, value, is_unsigned);
        if (op == OP_VAL) {
            if (!operand_expected) {
                error("misplaced constant in #if");
                return fail_rest();
            }
            if (ev.value_count == VALUE_STACK_SIZE) {
                error("#if value stack overflow");
                return fail_rest();
            }
            push_value(ev, value, is_unsigned);
            operand_expected = false;
            continue;
        }
        if (op == OP_FAIL) return fail_rest();
        if (op > OP_START) {
            error("Illegal #if line");
            return fail_rest();
        }
        // The lexer cannot tell the unary from the binary sign; the position decides. This must
        // come before the kind is looked up, or a leading "-" would be refused as a binary
        // operator.
        if (operand_expected && op == OP_ADD) op = OP_PLU;
        if (operand_expected && op == OP_SUB) op = OP_NEG;
        OpKind kind = OPS[op].kind;
        bool after_operand = kind == KIND_BINARY || kind == KIND_CLOSE || kind == KIND_END;
        // Binary operators, ")" and the end must follow an operand; prefix operators and "(" must
        // not. `1 + * 2` fails at the "*", and an empty expression fails at its end.
        if (after_operand == operand_expected) {
            error("Operator %s in incorrect context", OPS[op].name);
            return fail_rest();
        }
        operand_expected = kind == KIND_BINARY || kind == KIND_PREFIX;
        // For 1 + 2 * 3, "+" and "*" are both pushed. The end, with priority 0, then reduces "*"
        // to 6 and "+" to 7, meets OP_START and finishes.
        for (;;) {
            const OpEntry& top = ev.ops[ev.op_top];
            if (pushes(op, top)) {
                if (ev.op_top == OP_STACK_SIZE - 1) {
                    error("expression stack overflow at op \"%s\"", OPS[op].name);
                    return fail_rest();
                }
                // Must be computed before the push, while the top entry is still the enclosing
                // operator whose bits are inherited.
                int skip = skip_state(op, ev);
                ev.ops[++ev.op_top] = {op, OPS[op].stacked, skip};
                break;
            }
            Step step = reduce(ev, op);
            if (step == Step::compare_again) continue;
            if (step == Step::failed) return fail_rest();
            if (step == Step::done) return ev.value_count > 0 ? top_value(ev) : 1;
            break;
        }
    }
}

// Text beginning with "*" sets pointer sizes, other text sets plain sizes. Anything between the
// numbers serves as a separator. With too few numbers, the rows already read keep their new sizes
// and the rest stay as they were.
void set_sizes(const char* text, const char* option) {
    bool pointers = *text == '*';
    if (pointers) ++text;
    // The last row takes a value from a pointer list but not from a plain list.
    int rows = pointers ? SIZE_ROWS : SIZE_ROWS - 1;
    for (int row = 0; row < rows; ++row) {
        while (*text && !is_digit(static_cast<unsigned char>(*text))) ++text;
        if (!*text) {
            warning("-S, too few values specified in %s", option);
            return;
        }
        int size = 0;
        while (is_digit(static_cast<unsigned char>(*text))) {
            int digit = *text++ - '0';
            // Digits past the limit are still consumed but no longer counted, so `size` stays
            // below 1000000 and cannot overflow.
            if (size < 100000) size = size * 10 + digit;
        }
        if (pointers) {
            expr.sizes[static_cast<std::size_t>(row)].pointer_size = size;
        } else {
            expr.sizes[static_cast<std::size_t>(row)].size = size;
        }
    }
    while (*text && !is_digit(static_cast<unsigned char>(*text))) ++text;
    if (*text) warning("-S, too many values, \"%s\" unused", text);
}

}  // namespace pp
