// Initializers and constant data.
//
// In static mode each value of an initializer is written to the assembly
// output as it is read. In construction mode (the brace initializer of a
// cast to a struct type) each value becomes an assignment into a temporary.
#pragma once

struct Symbol;
struct Tree;
struct Type;

// Reads "= initializer" for a file-level or static object, if present (or
// always with force), and writes its data.
void initialize_global(Symbol* p, bool force);
// Returns the type, completed for an array of open size.
Type* initializer(Type* type, int depth);
// The assignments that fill temporary v from a brace initializer.
Tree* construct_aggregate(Type* type, Symbol* v);
void place_global(Symbol* p, int segment);
// Switches the data segment, writing nothing when it is already selected.
void select_data_segment(int segment);
// Writes the out-of-line copy of a constant, once.
void emit_constant_data(Symbol* c);
// Gives an object without initializer its zeroed space in the data segment.
void define_zeroed(Symbol* p);
// An address datum, or a null pointer without a symbol.
void define_pointer(Symbol* s);
// Forgets the segment last selected and the construction state (a new unit).
void reset_initializers();
