// Trees as text, in the notation OP[type](kid0, kid1): for debugging and
// for tests that compare what the parser built.
//
// A constant shows its value and an address its symbol after the type:
// ADD_I[int](FETCH_I[int](ADDR_P[pointer to int] x), LIT_I[int] 3).
// A missing kid before a present one, and a missing kid of SEQ or ARG,
// shows as "-". Subtrees shared by several parents print at each use; a
// text longer than 64 KB ends in "...".
#pragma once

#include <string>

#include "c/ops.h"

struct Symbol;
struct Tree;

// An operator's name with its type suffix (ADD_I, LAND), or OP and its
// number for a code that names no operator.
std::string operator_text(Op op);
// A symbol as the printers show it: its name, or for a global offset
// symbol its assembly name (_tab+4).
std::string symbol_text(const Symbol* s);

std::string tree_text(const Tree* tree, bool with_types = true);
// Writes tree_text and a newline to the message stream.
void print_tree(const Tree* tree);
