// The expression evaluator: terms combined strictly left to right with
// 16-bit wrapping arithmetic, no precedence and no parentheses.
#include <cstring>

#include "assembler/assembler.h"

namespace nobuas {

Expression expression;

namespace {

constexpr std::string_view EXPRESSION_OPERATORS = "+-*/&%|^";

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

std::uint16_t number(const char*& p, int base) {
    std::uint16_t value = 0;
    for (int digit; (digit = digit_value(*p, base)) >= 0; ++p) {
        value = static_cast<std::uint16_t>(value * base + digit);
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
    if (name.size() > LIMIT_SYMBOL_NAME) name = name.substr(0, LIMIT_SYMBOL_NAME);
    AsmSymbol* symbol = find_symbol(name);
    std::uint16_t value = symbol ? symbol->value : 0;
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
    if (take_forward_reference()) force_word_unless_byte();
    return value;
}

std::uint16_t term(const char*& p) {
    bool negate = false;
    if (*p == '-') {
        negate = true;
        ++p;
    }
    while (*p == '#') ++p;
    std::uint16_t value = 0;
    char c = *p;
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
        value = assembly.line_start;
    } else if (c == '\'') {
        ++p;
        if (*p) value = static_cast<unsigned char>(*p++);
    } else if (is_symbol_start(c)) {
        value = symbol_term(p);
    }
    return negate ? static_cast<std::uint16_t>(-value) : value;
}

// Signed division and remainder; a zero divisor gives 0. It is reported in
// pass 2 only, because in pass 1 a symbol defined further on reads as 0.
std::uint16_t divide(std::uint16_t left, std::uint16_t right, bool remainder) {
    if (right == 0) {
        if (assembly.pass == 2) report_error("Division by zero");
        return 0;
    }
    int a = static_cast<std::int16_t>(left);
    int b = static_cast<std::int16_t>(right);
    return static_cast<std::uint16_t>(remainder ? a % b : a / b);
}

std::uint16_t combine(char op, std::uint16_t left, std::uint16_t right) {
    switch (op) {
        case '+': return static_cast<std::uint16_t>(left + right);
        case '-': return static_cast<std::uint16_t>(left - right);
        case '*': return static_cast<std::uint16_t>(std::uint32_t{left} * right);
        case '/': return divide(left, right, false);
        case '%': return divide(left, right, true);
        case '&': return left & right;
        case '|': return left | right;
        default: return left ^ right;
    }
}

}  // namespace

std::int16_t evaluate() {
    const char*& p = source_line.cursor;
    expression.force_byte = false;
    expression.force_word = false;
    if (*p == '<') {
        expression.force_byte = true;
        ++p;
    } else if (*p == '>') {
        expression.force_word = true;
        ++p;
    }
    std::uint16_t value = term(p);
    while (is_operator(*p)) {
        char op = *p++;
        value = combine(op, value, term(p));
    }
    expression.value = static_cast<std::int16_t>(value);
    return expression.value;
}

}  // namespace nobuas
