// Language-level options and the -Wall checks.
#include "c/warnings.h"

#include <cstring>
#include <string>

#include "c/diagnostics.h"
#include "c/lex.h"
#include "c/main.h"
#include "c/ops.h"
#include "c/strings.h"
#include "c/tokens.h"
#include "c/tree.h"
#include "c/types.h"

LanguageOptions language;

namespace {

struct WarningState {
    const Tree* parenthesized = nullptr;  // the expression in parentheses read last
};
WarningState warning_state;

}  // namespace

void reset_language_options() {
    language = LanguageOptions{};
    warning_state = WarningState{};
}

namespace {

// The -std= values of C89; any other accepted value takes C99's habits,
// as the compiler always does.
constexpr const char* C89_LEVELS[] = {"c89", "c90", "gnu89", "gnu90", "iso9899:1990", "iso9899:199409"};

bool is_c89_level(const char* value) {
    for (const char* level : C89_LEVELS) {
        if (std::strcmp(value, level) == 0) return true;
    }
    return false;
}

}  // namespace

bool read_language_option(const char* arg) {
    if (std::strncmp(arg, "-std=", 5) == 0) {
        language.c89 = is_c89_level(arg + 5);
    } else if (std::strcmp(arg, "-ansi") == 0) {
        language.c89 = true;
    } else if (std::strcmp(arg, "-pedantic") == 0 || std::strcmp(arg, "-pedantic-errors") == 0) {
        language.pedantic = true;
    } else if (std::strcmp(arg, "-Wall") == 0) {
        language.all_warnings = true;
        if (options.ansi_level < 1) options.ansi_level = 1;
    } else if (std::strcmp(arg, "-Wextra") == 0) {
        options.ansi_level = 2;
    } else if (std::strcmp(arg, "-Werror") == 0) {
        language.warnings_are_errors = true;
    } else {
        return false;
    }
    return true;
}

bool strict_c89() { return language.c89 && language.pedantic; }

void refuse_in_c89(const char* habit) {
    if (strict_c89()) report_error("%s is not C89\n", habit);
}

namespace {

bool is_long_constant(const Tree* p) { return p->op == LIT_L || p->op == LIT_UL; }
bool is_integer_constant(const Tree* p) { return p->op == LIT_I || p->op == LIT_U || is_long_constant(p); }

long long constant_value(const Tree* p) {
    switch (p->op) {
    case LIT_I: return p->u.v.i;
    case LIT_L: return p->u.v.l;
    case LIT_UL: return p->u.v.ul;
    default: return p->u.v.u;
    }
}

// The formatter's %d is 16 bits wide: a 4-byte constant is spelled in full.
const char* constant_text(const Tree* p, long long k) {
    if (is_long_constant(p)) return intern_cstring(std::to_string(k).c_str());
    return format_string("%d", static_cast<int>(k));
}

// The values an object of an integer type holds; false for other types
// and for those as wide as int, which the checks leave alone.
struct Range {
    long long lowest;
    long long highest;
};
bool byte_range(Type* type, Range& range) {
    Type* t = unqualified(type);
    if (t == type_system.unsigned_char_type) {
        range = {0, 255};
    } else if (t == type_system.char_type || t == type_system.signed_char_type) {
        range = {-128, 127};
    } else {
        return false;
    }
    return true;
}

// Also the 16-bit types, which only a 4-byte constant goes beyond.
bool word_range(Type* type, Range& range) {
    if (byte_range(type, range)) return true;
    Type* t = unqualified(type);
    if (t->op == TY_ENUM) t = t->operand != nullptr ? t->operand : type_system.int_type;
    if (t->size != 2 || (t->op != TY_INT && t->op != TY_SHORT && t->op != TY_UNSIGNED)) return false;
    bool is_unsigned = t->op == TY_UNSIGNED || t == type_system.unsigned_short_type;
    range = is_unsigned ? Range{0, 65535} : Range{-32768, 32767};
    return true;
}

bool value_range(Type* type, const Tree* constant, Range& range) {
    return is_long_constant(constant) ? word_range(type, range) : byte_range(type, range);
}

// The comparison with the constant on the right: `3 < x` is `x > 3`.
int mirrored(int op) {
    switch (op) {
    case '<': return '>';
    case '>': return '<';
    case TK_LE: return TK_GE;
    case TK_GE: return TK_LE;
    default: return op;
    }
}

// 1 when `x op k` holds for every x of the range, 0 when for none, -1
// when it depends on x.
int decided(int op, long long k, const Range& range) {
    switch (op) {
    case TK_EQ: return k < range.lowest || k > range.highest ? 0 : -1;
    case TK_NE: return k < range.lowest || k > range.highest ? 1 : -1;
    case '<': return k > range.highest ? 1 : k <= range.lowest ? 0 : -1;
    case TK_LE: return k >= range.highest ? 1 : k < range.lowest ? 0 : -1;
    case '>': return k >= range.highest ? 0 : k < range.lowest ? 1 : -1;
    case TK_GE: return k > range.highest ? 0 : k <= range.lowest ? 1 : -1;
    default: return -1;
    }
}

}  // namespace

bool naming_warnings() { return language.all_warnings; }

void note_parenthesized(const Tree* p) { warning_state.parenthesized = p; }

void begin_condition() { warning_state.parenthesized = nullptr; }

void check_condition(const Tree* p) {
    if (!language.all_warnings || p == nullptr || generic(p->op) != GEN_ASGN) return;
    if (p == warning_state.parenthesized) return;
    report_warning("assignment used as a condition (put it in parentheses if meant)\n");
}

void check_constant_range(Type* target, const Tree* value, bool static_data) {
    Range range;
    if (!language.all_warnings || !is_integer_constant(value) || !value_range(target, value, range)) return;
    // "overflow in constant expression" says it there for a signed byte; a
    // 4-byte constant cut to a 16-bit int folds without it.
    bool byte = range.highest - range.lowest < 256;
    if (static_data && range.lowest < 0 && byte) return;
    long long k = constant_value(value);
    // An unsigned type also takes the small negative numbers, as the bits
    // they are (-1 for 0xFF).
    long long span = range.highest - range.lowest + 1;
    long long lowest = range.lowest == 0 ? -span / 2 : range.lowest;
    if (k >= lowest && k <= range.highest) return;
    long long kept = k & (span - 1);
    if (range.lowest < 0 && kept > range.highest) kept -= span;
    report_warning("constant %s out of range for `%t' (it becomes %s)\n", constant_text(value, k), target,
                   constant_text(value, kept));
}

void check_comparison_range(int op, const Tree* l, const Tree* r) {
    if (!language.all_warnings) return;
    bool constant_right = is_integer_constant(r) && !is_integer_constant(l);
    bool constant_left = is_integer_constant(l) && !is_integer_constant(r);
    if (!constant_right && !constant_left) return;
    const Tree* operand = constant_right ? l : r;
    const Tree* constant = constant_right ? r : l;
    int relation = constant_right ? op : mirrored(op);
    Range range;
    int outcome = -1;
    // Both sides become int: the byte's whole range meets the constant. (A
    // comparison of an unsigned int with 0 has a warning of its own.)
    // A 4-byte long constant makes both sides long, which every 16-bit
    // type fits in.
    if ((constant->op == LIT_I || constant->op == LIT_L) && value_range(operand->type, constant, range))
        outcome = decided(relation, constant_value(constant), range);
    if (outcome < 0) return;
    report_warning("comparison always %s: `%t' %s %s\n", outcome ? "true" : "false", operand->type,
                   token_names[relation], constant_text(constant, constant_value(constant)));
}
