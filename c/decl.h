// Declarations: specifiers, declarators and parameter lists.
//
// What is here so far reads type names (casts, sizeof) with their abstract
// declarators, which the expression parser needs; the unit parser and the
// declaration of names come with the rest of the declaration parser.
#pragma once

#include <cstdint>

#include "c/input.h"

struct Symbol;
struct Type;

// Declarator nodes, applied to the base type from the innermost out.
struct DeclaratorNode {
    std::uint16_t op;      // TY_POINTER, TY_FUNCTION, TY_ARRAY, TY_CONST, TY_VOLATILE
    std::int16_t count;    // array: element count, 0 when not given
    DeclaratorNode* inner;
    Symbol* params;        // function: the first parameter, or null
};

// Parameter scopes a file-scope declarator left open for a definition.
extern int open_param_scopes;

// Nesting of parenthesised declarators that is followed; deeper input is
// reported and skipped.
constexpr int DECLARATOR_DEPTH_LIMIT = 256;
// Pointers, arrays, functions and qualifiers one declarator may apply, its
// parameters' declarators included; beyond them the declarator is read but
// reported ("declarator nested too deeply") and its type goes no deeper.
constexpr int DECLARATOR_DERIVATION_LIMIT = 1024;

// level 0: no storage class allowed; storage_class null: none expected.
Type* parse_specifiers(int level, int* storage_class);
// name null: the declarator must be abstract (an identifier is an error).
DeclaratorNode* read_declarator(const char** name, int depth);
Type* apply_declarator(Type* base, const char** name, bool abstract);
Type* parse_type_name();
// After "(": the parameters of a list, chained through next_param.
Symbol* parse_parameters();
Symbol* declare_param(int storage_class, const char* name, Type* type, const Coordinate& where);
Type* parse_struct(int op);
Type* parse_enum();
