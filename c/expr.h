// The expression parser and the conversions and value helpers that every
// front-end module shares.
//
// The parser reads C expressions by recursive descent with one token of
// look-ahead and returns typed, folded trees. It never returns null: after
// an error it still hands back a usable tree.
#pragma once

#include <array>
#include <cstdint>

#include "c/input.h"
#include "c/lex.h"
#include "c/ops.h"

struct Tree;
struct Type;
struct Symbol;

struct ExpressionParser {
    // Nonzero while a constant expression is read; the folder reads it.
    std::uint16_t constant_required = 0;
    int expression_depth = 0;       // recursive levels open (see the limit below)
    bool nesting_reported = false;  // once per outermost expression
    // The tree of the last string literal read and its text, which a call
    // of printf checks its format against (c/formats.h).
    Tree* literal_tree = nullptr;
    const char* literal_text = nullptr;
    int literal_length = 0;
};
extern ExpressionParser expression_parser;
void reset_expression_parser();
// Generic operator of each operator token; 0 for the others.
extern const std::array<Op, TOKEN_CODES> token_operator;
// Binding strength of each binary operator token; 0 for the others.
extern const std::array<std::uint8_t, TOKEN_CODES> precedence;

// Deepest nesting of the parser's recursive levels (assignment, ?:, binary
// operators, unary operators) that is followed; deeper input is reported
// once ("expression nested too deeply") and skipped, so that no input can
// exhaust the host stack. A parenthesised operand or a call argument takes
// four levels, so 256 nested parentheses are read; a unary operator, or an
// operand of =, ?: or &&, takes one or two. A chain read by a loop (the
// operators of one precedence, the terms of a comma expression, postfix
// operators, call arguments) builds a tree as deep as it is long, so each
// link counts one level too: the trees handed on, and the recursive walks
// over them, stay within a few thousand levels.
constexpr int EXPRESSION_DEPTH_LIMIT = 1024;

// A nonzero closing token `tok` is required after the construct.
Tree* expression(int tok);
Tree* expression_statement_tree(int tok);
Tree* assignment_expression(int tok);
Tree* constant_expression(int tok);
std::int16_t integer_expression(int tok, std::int16_t fallback);
// The same, but an unsigned constant keeps its value 0-65535.
int integer_constant(int tok, int fallback);
Tree* test_expression(int tok);
Tree* call_arguments(Tree* function, Type* function_type, const Coordinate& where);
// True when the current token begins a type name.
bool starts_type_name();
// Skips a brace-enclosed part, nested braces included.
void skip_braces();

// ---- conversions and value trees ----
Tree* cast(Tree* p, Type* type);
Type* binary_type(Type* a, Type* b);
// The type e must be converted to for assignment to a `type` object, or
// null when it cannot be assigned.
Type* assign_type(Type* type, Tree* e);
Tree* test_tree(Tree* p);
Tree* value_tree(Tree* p);
Tree* decay(Tree* p);
Tree* rightmost(Tree* p);
Tree* lvalue(Tree* p);
Tree* rvalue(Tree* p);
Tree* address_of(Tree* p);
Tree* identifier_tree(Symbol* s);
Tree* assign_to_symbol(Symbol* s, Tree* e);
Tree* field_tree(Tree* p, const char* name);
Tree* increment_tree(int op, Tree* target, Tree* amount);
const char* function_name(Tree* f);
// The null-pointer check of -n: p, tested first.
Tree* null_check(Tree* p);
