// The code list of the current function and the DAG builder.
//
// While a body is parsed, each statement's trees become a forest of shared
// DAG nodes on the code list, beside declarative entries: blocks, locals,
// source points, labels, jumps, switch tables and inline assembly. The code
// generator's emit_function runs the two walks over the finished list.
#pragma once

#include <cstdint>

#include "c/input.h"
#include "c/ops.h"

struct Symbol;
struct Table;
struct Tree;

constexpr std::uint16_t CODE_BLOCK_BEGIN = 0;
constexpr std::uint16_t CODE_BLOCK_END = 1;
constexpr std::uint16_t CODE_LOCAL = 2;
constexpr std::uint16_t CODE_ADDRESS = 3;
constexpr std::uint16_t CODE_DEFPOINT = 4;
constexpr std::uint16_t CODE_LABEL = 5;
constexpr std::uint16_t CODE_BARRIER = 6;
constexpr std::uint16_t CODE_ASM = 7;
constexpr std::uint16_t CODE_GEN = 8;
constexpr std::uint16_t CODE_JUMP = 9;
constexpr std::uint16_t CODE_SWITCH = 10;

struct Code {
    std::uint16_t kind;
    Code* prev;
    Code* next;
    union {
        struct {                    // CODE_BLOCK_BEGIN
            Code* enclosing;        // set by the walks
            std::uint16_t number;   // counted per function from 1
            std::uint16_t level;
            Symbol** locals;        // null-terminated: registers first, then
                                    // by decreasing reference count
            Table* identifiers;
            Table* types;
            std::int16_t frame_offset;  // code generator: offset at entry
        } block;
        Symbol* local;              // CODE_LOCAL
        struct {                    // CODE_ADDRESS: sym is base + offset
            Symbol* sym;
            Symbol* base;
            std::int16_t offset;
        } address;
        struct {                    // CODE_DEFPOINT
            Coordinate source;
            std::uint16_t point;    // point_counter when made
        } point;
        Node* forest;               // CODE_LABEL, CODE_GEN, CODE_JUMP (or null)
        struct {                    // CODE_ASM
            const char* text;
            Symbol** operands;      // null-terminated
            Coordinate source;      // the line of the asm in the C source
        } assembly;
        struct {                    // CODE_SWITCH
            Symbol* table;
            Symbol* default_label;
            int count;
            std::int16_t* values;   // ascending
            Symbol** labels;
        } cases;
    } u;
};

// The fixed head entry and the last entry of the current function's list.
extern Code code_head;
extern Code* code_tail;

// Appends a fresh entry (function arena) of the kind at code_tail, after
// the unreachable-code check.
Code* new_code(std::uint16_t kind);
// Places a symbol in the frame once: a LOCAL entry, and the symbol becomes
// defined.
void add_local(Symbol* p);
// Empties the list for the next function; its entries die with the
// function arena.
void reset_code_list();

// The walks that emit_function runs: the first hands every entry to the
// code generator in list order, the second writes the switch tables.
// Both parameter lists are null-terminated.
void generation_walk(Symbol** caller_params, Symbol** callee_params);
void emission_walk();

// ---- the DAG builder ----

// The last root of the forest being built (its link names the first), or
// null while the forest is empty.
extern Node* forest_tail;

// A fresh node; each kid present gains one parent.
Node* new_node(Op op, Node* kid0, Node* kid1, Symbol* sym);
// The node of the sharing table with the same operator, kids and symbol,
// or a new one entered there.
Node* share_node(Op op, Node* kid0, Node* kid1, Symbol* sym);
// Adds a node at the end of the forest unless it is a root already.
void append_root(Node* node);
// Removes the fetches an assignment to node's symbol makes stale; null
// clears the whole sharing table.
void kill(Node* node);
// Nodes now held by the sharing table.
int shared_node_count();
// Converts a tree into the current forest. With a label number given the
// tree is a condition: control reaches true_label when it holds, or
// false_label when it fails, and falls through otherwise.
Node* node_for_tree(Tree* tree, int true_label, int false_label);
// Defines label n at the end of the forest.
void label_node(int n);
// A jump to label n.
Node* jump_node(int n);
// Converts one statement-level tree (null: none) and closes the forest
// into a GEN entry.
void walk(Tree* tree, int true_label, int false_label);
// Turns the pending forest into a GEN entry and leaves the trees alone.
void close_forest();
// Inline assembly inside a function: the lexer meets it while it reads one
// token ahead, so it waits until the statement parser is between
// statements, and flush_asm then appends it to the code list (after the
// pending code) where it stands in the source.
void defer_asm(const char* text, Symbol** operands, const Coordinate& position);
void flush_asm();
// Replaces label references in the forest's roots by the labels they are
// equated to.
void fix_labels(Node* forest);
