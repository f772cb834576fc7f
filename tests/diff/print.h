// C text of a generated program.
#pragma once

#include <string>

#include "tests/diff/program.h"

namespace difftest {

// With `self_check`, main compares each value with the one the interpreter
// printed (kept in the PRINT statements) and returns the number of the
// first that differs, or 0; otherwise it prints them in hex, one a line.
std::string print_program(const Program& program, bool self_check);

}  // namespace difftest
