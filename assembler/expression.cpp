// The expression evaluator: terms combined strictly left to right with
// 16-bit wrapping arithmetic, no precedence and no parentheses. Beside the
// 16-bit value each step keeps the exact one, which only the range checks
// of the callers read.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "assembler/assembler.h"

namespace nobuas {

// Turns the text at source_line.cursor into a number and moves the cursor past what it read, so
// the caller finds the next character there. evaluate() takes an optional size prefix, then reads
// one term at a time and folds each into the running value with combine(). The result and the
// flags lie in the shared `expression`, which symbol terms also write to, so a caller must read it
// before the next evaluation clears it.
Expression expression;

namespace {

constexpr std::string_view EXPRESSION_OPERATORS = "+-*/&%|^";

// Far beyond any 16-bit value, and small enough that no step overflows.
constexpr std::int64_t EXACT_LIMIT = std::int64_t{1} << 40;

struct Value {
    std::uint16_t bits = 0;
    std::int64_t exact = 0;
};

// Clamping after each digit keeps a number of any length in range: the next step, at most 2^40 *
// 16 + 15, still fits 64 bits.
std::int64_t held(std::int64_t exact) { return std::clamp(exact, -EXACT_LIMIT, EXACT_LIMIT); }

Value value_of(std::uint16_t bits) { return Value{bits, bits}; }

bool is_operator(char c) { return c != '\0' && EXPRESSION_OPERATORS.find(c) != std::string_view::npos; }

// The value of digit `c` in `base`, or -1.
int digit_value(char c, int base) {
    int value;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    } else {
        return -1;
    }
    return value < base ? value : -1;
}

// Stops at the first character that is no digit of the base; with no digits the value is 0.
// Decimal 70000 gives bits 4464 and exact 70000.
Value number(const char*& p, int base) {
    Value value;
    for (int digit; (digit = digit_value(*p, base)) >= 0; ++p) {
        value.bits = static_cast<std::uint16_t>(value.bits * base + digit);
        value.exact = held(value.exact * base + digit);
    }
    return value;
}

void force_word_unless_byte() {
    if (!expression.force_byte) expression.force_word = true;
}

std::uint16_t symbol_term(const char*& p) {
    const char* start = p;
    while (is_symbol_char(*p)) ++p;
    std::string_view name(start, static_cast<std::size_t>(p - start));
    // The cursor has already passed the whole name, so the cut affects the lookup only.
    if (name.size() > LIMIT_SYMBOL_NAME) name = name.substr(0, LIMIT_SYMBOL_NAME);
    AsmSymbol* symbol = find_symbol(name);
    std::uint16_t value = symbol ? symbol->value : 0;
    if (!symbol) expression.names_undefined = true;
    if (assembly.pass == 1) {
        if (!symbol) {
            record_forward_reference();
            note_undefined_use(name);
            force_word_unless_byte();
        }
        return value;
    }
    if (symbol) {
        symbol->references.push_back(assembly.line_number);
    } else {
        note_undefined_use(name);
    }
    // By pass 2 a name defined further on is found, so the lookup no longer shows that pass 1
    // forced a word here; the recorded reference does.
    if (take_forward_reference()) force_word_unless_byte();
    return value;
}

// A character that starts no term is left unread and counts as 0. Thus "#-5" skips the '#', yields
// 0 at the '-', and evaluate() then computes 0 - 5.
Value term(const char*& p) {
    bool negate = false;
    if (*p == '-') {
        negate = true;
        ++p;
    }
    while (*p == '#') ++p;
    Value value;
    char c = *p;
    // '%' and '*' are also operators; position decides. In "5%%11" the first '%' is the remainder
    // and the second starts binary 3, giving 2.
    if (c == '%') {
        value = number(++p, 2);
    } else if (c == '@') {
        value = number(++p, 8);
    } else if (c == '$') {
        value = number(++p, 16);
    } else if (c == '0' && (p[1] == 'x' || p[1] == 'X')) {
        p += 2;
        value = number(p, 16);
    } else if (c >= '0' && c <= '9') {
        value = number(p, 10);
    } else if (c == '*') {
        ++p;
        value = value_of(assembly.line_start);
    } else if (c == '\'') {
        ++p;
        // A quote at the end of the line gives 0 and must not step over the terminator.
        if (*p) value = value_of(static_cast<unsigned char>(*p++));
    } else if (is_symbol_start(c)) {
        value = value_of(symbol_term(p));
    }
    if (negate) value = Value{static_cast<std::uint16_t>(-value.bits), -value.exact};
    return value;
}

// Signed division and remainder; a zero divisor gives 0. It is reported in
// pass 2 only, because in pass 1 a symbol defined further on reads as 0.
Value divide(Value left, Value right, bool remainder) {
    if (right.bits == 0) {
        if (assembly.pass == 2) report_error("Division by zero");
        return Value{};
    }
    int a = static_cast<std::int16_t>(left.bits);
    int b = static_cast<std::int16_t>(right.bits);
    // Division in int lets -32768 / -1 give 32768, which wraps to $8000 instead of overflowing.
    Value result{static_cast<std::uint16_t>(remainder ? a % b : a / b), 0};
    if (right.exact != 0) result.exact = remainder ? left.exact % right.exact : left.exact / right.exact;
    return result;
}

std::int64_t exact_product(std::int64_t a, std::int64_t b) {
    // Tests by division before multiplying, so the product itself cannot overflow.
    if (a != 0 && std::abs(b) > EXACT_LIMIT / std::abs(a)) return (a < 0) != (b < 0) ? -EXACT_LIMIT : EXACT_LIMIT;
    return a * b;
}

Value combine(char op, Value left, Value right) {
    std::uint16_t a = left.bits;
    std::uint16_t b = right.bits;
    switch (op) {
        case '+': return Value{static_cast<std::uint16_t>(a + b), held(left.exact + right.exact)};
        case '-': return Value{static_cast<std::uint16_t>(a - b), held(left.exact - right.exact)};
        case '*':
            // Unsigned 32-bit arithmetic is needed: 65535 * 65535 would overflow the int both
            // operands promote to.
            return Value{static_cast<std::uint16_t>(std::uint32_t{a} * b), exact_product(left.exact, right.exact)};
        case '/': return divide(left, right, false);
        case '%': return divide(left, right, true);
        case '&': return Value{static_cast<std::uint16_t>(a & b), left.exact & right.exact};
        case '|': return Value{static_cast<std::uint16_t>(a | b), left.exact | right.exact};
        default: return Value{static_cast<std::uint16_t>(a ^ b), left.exact ^ right.exact};
    }
}

}  // namespace

std::int16_t evaluate() {
    const char*& p = source_line.cursor;
    expression.force_byte = false;
    expression.force_word = false;
    expression.names_undefined = false;
    if (*p == '<') {
        // Set before any term is read, because force_word_unless_byte() lets '<' win over an
        // undefined name.
        expression.force_byte = true;
        ++p;
    } else if (*p == '>') {
        expression.force_word = true;
        ++p;
    }
    Value value = term(p);
    while (is_operator(*p)) {
        char op = *p++;
        value = combine(op, value, term(p));
    }
    // The same bits read as signed: $FFFF returns -1 while exact stays 65535.
    expression.value = static_cast<std::int16_t>(value.bits);
    expression.exact = value.exact;
    return expression.value;
}

}  // namespace nobuas
