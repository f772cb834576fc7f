// The operations the front end needs from a code generator: the only calls
// it makes into the back end. The back end (hc11/) implements each of them;
// the front end includes nothing of it.
//
// begin_program comes first, end_program last. Global data arrives between
// them as declarations are parsed; each function arrives as one
// emit_function call, during which the back end runs the front end's two
// code-list walks (generation_walk and emission_walk, c/dag.h).
#pragma once

#include <cstdint>

#include "c/ops.h"

struct Symbol;
struct Coordinate;
struct Code;
union Value;

// argc counts the invocation name; argv is null-terminated. The back end
// acts on "-dbg" and "-O0" and ignores every other entry.
void begin_program(int argc, const char* const* argv);
void end_program();

// Gives a symbol its assembly name.
void define_symbol(Symbol* p);
void declare_export(Symbol* p);
void declare_extern(Symbol* p);

// Segments: 1 code, 2 uninitialised data, 3 initialised data, 4 constants.
constexpr int SEGMENT_CODE = 1;
constexpr int SEGMENT_BSS = 2;
constexpr int SEGMENT_DATA = 3;
constexpr int SEGMENT_CONSTANTS = 4;
void select_segment(int segment);
// Writes the label of a global or static object.
void define_global(Symbol* p);
void define_constant(int type_suffix, const Value& value);
void define_string(int length, const char* characters);
void define_address(Symbol* p);
void reserve_space(int bytes);

// caller and callee: null-terminated parameter lists as a caller passes them
// and as the body sees them; calls: the calls made in the body.
void emit_function(Symbol* function, Symbol** caller, Symbol** callee, int calls);
// Gives a local a frame slot.
void define_local(Symbol* p);
// q stands for base + offset.
void offset_address(Symbol* q, Symbol* base, std::int16_t offset);
void begin_block(Code* block);
void end_block(Code* block);
Node* generate_forest(Node* forest);
void emit_forest(Node* forest);

// text: inline assembly in which "%" followed by a byte 0-9 stands for
// operands[that byte]; operands is null-terminated. See read_token for the
// exact form of the text. Outside a function the line goes straight to the
// output. position is the asm's line in the C source: with
// --messages=file-line the line goes out between two "*@line" comments
// that tell the assembler to name that line in its messages.
void emit_asm(const char* text, Symbol** operands, const Coordinate& position);
void mark_line(const Coordinate& position);
