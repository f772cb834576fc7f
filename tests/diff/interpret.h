// The reference interpreter: runs a generated program with the target's
// 16-bit semantics and gives the output main prints.
//
// Where an operation would be undefined in C (signed overflow, division by
// zero, a shift count outside 0..15, an index outside its array, two
// unsequenced accesses to one object of which one writes), the node is
// repaired in the tree. A repair that gives the same value wherever the
// operation was defined (a wrap through unsigned, a masked count or index)
// is made in place; any other starts the run again from the beginning.
#pragma once

#include <string>

#include "tests/diff/program.h"

namespace difftest {

struct RunResult {
    bool completed = false;  // false: the step limit was reached
    std::string output;      // what main prints
    long steps = 0;
    int restarts = 0;
};

// A program that breaks the generator's own rules (a dangling pointer, a
// function that ends without its value): a fault of the generator or of a
// reduction step, never of the compiler.
struct InvalidProgram {
    const char* what;
};

RunResult run_program(Program& program, long step_limit);

// How much of the program ran: nodes evaluated at least once, of all.
struct Coverage {
    long expressions = 0, expressions_run = 0;
    long statements = 0, statements_run = 0;
};

Coverage coverage_of(const Function& f);

}  // namespace difftest
