// Statements: the code list of a function body, with the label layout of
// each control structure and switch dispatch by compare chains and tables.
#pragma once

#include <cstdint>

#include "c/input.h"
#include "c/ops.h"

struct Symbol;
struct Tree;

// One switch statement being parsed.
struct Switch {
    Symbol* selector;
    int label;               // first of its two labels
    Symbol* default_label;   // null until "default:"
    int count;               // wider than 16 bits: a switch may hold every
    int capacity;            // 16-bit value, and duplicates besides
    std::int16_t* values;    // ascending
    Symbol** case_labels;
    // The values of a 4-byte long selector instead, ascending; null for
    // any other selector.
    std::int32_t* long_values;
};

// Statements nested deeper than this, blocks and labels included, are
// reported once ("statements nested too deeply") and skipped, so that no
// input can exhaust the host stack.
constexpr int STATEMENT_DEPTH_LIMIT = 1024;

// loop: first label of the innermost loop (0 outside loops); level:
// statement nesting, 0 for a function body.
void statement(int loop, Switch* sw, int level);
// An unconditional jump to label n (0: a jump without a target, which only
// marks that control does not fall through).
void branch(int n);
void define_label(int n);
// A source point for the statement at `where`, or at the current
// coordinate when null.
void define_point(const Coordinate* where);
// The same, with a counting point (-b) only when `counted`.
void source_point(const Coordinate* where, bool counted);
void equate_labels(Symbol* old_label, Symbol* new_label);
void resolve_label_aliases();
void compare_jump(Op op, Symbol* selector, std::int16_t value, int label);
void return_code(Tree* value, int return_label);
// Forgets the label aliases of the function being compiled.
void reset_statements();
