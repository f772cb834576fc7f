// The tree builders of the C operators: they check and convert the operand
// types, choose the result type and build the typed tree, most of them
// through the folder.
//
// Type classes are tested on unqualified types. Unlike types.h's
// is_arithmetic and is_integral, the operand classes here leave enums out:
// a loaded enum value already has its integer type.
#pragma once

#include <array>
#include <cstdint>

#include "c/lex.h"
#include "c/ops.h"

struct Tree;
struct Type;

bool is_arithmetic_operand(Type* type);  // float, double, char, short, int, unsigned
bool is_integral_operand(Type* type);    // char, short, int, unsigned
bool is_scalar_operand(Type* type);      // arithmetic, pointer or enum
bool is_enum(Type* type);
// An enum's integer type; reported, and int, while its list is read.
Type* enum_integer_type(Type* type);

Tree* add_tree(Op op, Tree* left, Tree* right);
Tree* sub_tree(Op op, Tree* left, Tree* right);
Tree* mul_tree(Op op, Tree* left, Tree* right);
Tree* bit_tree(Op op, Tree* left, Tree* right);
Tree* shift_tree(Op op, Tree* left, Tree* right);
Tree* compare_tree(Op op, Tree* left, Tree* right);
Tree* equality_tree(Op op, Tree* left, Tree* right);
Tree* logical_tree(Op op, Tree* left, Tree* right);
Tree* assign_tree(Op op, Tree* left, Tree* right);
Tree* cond_tree(Tree* condition, Tree* then_tree, Tree* else_tree);
Tree* call_tree(Tree* function, Type* return_type, Tree* arguments);
// A constant; only the 16-bit field of its value is set.
Tree* const_tree(std::int16_t n, Type* type);
// A constant of a 4-byte long type (long or unsigned long under --long32).
Tree* long_const_tree(std::uint32_t bits, Type* type);
bool pointers_compatible(Type* a, Type* b);
// Reports an operand type error of op; right is null for a unary operator.
void type_error(Op op, Tree* left, Tree* right);

using OperatorBuilder = Tree* (*)(Op, Tree*, Tree*);
// The builder of each binary operator token (and "++", "--", "="); null
// for every other token.
extern const std::array<OperatorBuilder, TOKEN_CODES> operator_builders;
