// The folder: every arithmetic, bitwise, comparison, logical and
// conversion tree is made through simplify, which completes the operator's
// type suffix, folds constants, orders operands and applies a fixed set of
// identities and strength reductions.
#pragma once

#include <cstdint>

#include "c/ops.h"

struct Tree;
struct Type;
struct Symbol;

// op generic (suffix 0: the suffix of `type` is added) or complete; right
// is null for the unary operators and the conversions.
Tree* simplify(Op op, Type* type, Tree* left, Tree* right);

// The address of base + n as the address of a new offset symbol of
// pointer type `type`.
Tree* address_plus_constant(Symbol* base, std::int16_t n, Type* type);

// d rounded to the nearest IEEE single (ties to even), the format of every
// floating value of the target; past the range it is the infinity.
float round_to_single(double d);

// Whether folding the operation stays within [lower, upper].
bool add_in_range(double x, double y, double lower, double upper);
bool sub_in_range(double x, double y, double lower, double upper);
bool mul_in_range(double x, double y, double lower, double upper);
bool div_in_range(double x, double y, double lower, double upper);

// k when n (unsigned) is 2 to the k with k >= 1, else 0.
int power_of_two_log(std::uint16_t n);
