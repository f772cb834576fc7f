// Declarations, function definitions and blocks: the unit parser,
// specifiers, declarators, parameter lists, struct, union and enum
// layouts, and the checks at the end of a block, a function and the file.
#pragma once

#include <cstdint>

#include "c/input.h"

struct Symbol;
struct Table;
struct Type;

// Declarator nodes, applied to the base type from the innermost out.
struct DeclaratorNode {
    std::uint16_t op;      // TY_POINTER, TY_FUNCTION, TY_ARRAY, TY_CONST, TY_VOLATILE
    std::uint16_t count;   // array: element count, 0 when not given
    DeclaratorNode* inner;
    Symbol* params;        // function: the first parameter, or null
};

// Nesting of parenthesised declarators that is followed; deeper input is
// reported and skipped.
constexpr int DECLARATOR_DEPTH_LIMIT = 256;
// Pointers, arrays, functions and qualifiers one declarator may apply, its
// parameters' declarators included; beyond them the declarator is read but
// reported ("declarator nested too deeply") and its type goes no deeper.
constexpr int DECLARATOR_DERIVATION_LIMIT = 1024;
// Struct and union bodies nested deeper are reported ("struct definition
// nested too deeply") and skipped.
constexpr int TAG_DEPTH_LIMIT = 256;

// What `__interrupt' or `__interrupt(VECTOR)' said among a declaration's
// specifiers.
struct InterruptSpecifier {
    bool marked;
    const char* vector;  // the bound vector's name (tic4 read as toc5), or null
};

// level 0: no storage class allowed; storage_class null: none expected.
// interrupt null: `__interrupt' is not allowed here.
Type* parse_specifiers(int level, int* storage_class, InterruptSpecifier* interrupt = nullptr);
// name null: the declarator must be abstract (an identifier is an error).
DeclaratorNode* read_declarator(const char** name);
Type* apply_declarator(Type* base, const char** name, bool abstract);
Type* parse_type_name();
// After "(": the parameters of a list, chained through next_param.
Symbol* parse_parameters();
Symbol* declare_param(int storage_class, const char* name, Type* type, const Coordinate& where);
Type* parse_struct(int op);
Type* parse_enum();

// The declare routine of parse_declaration: one kind of declared name.
using DeclareRoutine = Symbol* (*)(int storage_class, const char* name, Type* type, const Coordinate& where);

void parse_program();
void parse_declaration(DeclareRoutine declare, bool parameters);
Symbol* declare_global(int storage_class, const char* name, Type* type, const Coordinate& where);
Symbol* declare_local(int storage_class, const char* name, Type* type, const Coordinate& where);

struct Switch;
// A compound statement in the context of the statement parser.
void parse_block(int loop, Switch* sw, int level);
// A scope of its own in the code list: a block, or one without braces (a
// for statement's declaration). open_block enters it, take_block_locals
// closes its declarations, close_block checks its names and leaves it.
struct Code;
struct OpenBlock {
    Code* code;
    Symbol** locals;
    int registers;
    int enclosing_level;  // the block level to return to
};
// `continues_block`: the scope is the rest of the block being read.
OpenBlock open_block(bool continues_block = false);
void take_block_locals(OpenBlock& block);
void close_block(const OpenBlock& block);
// Whether the current token begins a declaration inside a function.
bool starts_local_declaration();
void define_function(int storage_class, const char* name, Type* type, const Coordinate& where);
// The end-of-scope check of one symbol: unreferenced names, undefined
// statics, promotion of busy locals to registers.
void check_symbol_use(Symbol* p);
// End-of-file processing after parse_program.
void finish_program();

// The function being compiled (null outside definitions) and the state of
// its definition.
struct FunctionState {
    Symbol* current_function;
    Symbol** callee_params;
    Symbol** caller_params;
    Table* statement_labels;
    int block_number;
    int call_count;
    int register_count;
    Symbol* struct_return_pointer;
};
extern FunctionState function_state;

// Forgets everything of the unit compiled before.
void reset_declarations();
