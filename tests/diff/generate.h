// Random, valid and deterministic C programs over char, unsigned char, int
// and unsigned: expressions of every operator, casts, assignments, calls,
// arrays, plain and qualified pointers, structs passed to variadic
// functions, in if, for, while, do and switch statements.
//
// The generator builds the tree only; the interpreter repairs what would
// be undefined and computes what the program prints.
#pragma once

#include <cstdint>

#include "tests/diff/program.h"

namespace difftest {

struct GenerateOptions {
    int helpers = 6;  // functions the tests call
    int tests = 6;    // functions main calls, each printing its checksum
    bool long32 = false;  // long and unsigned long of 32 bits as well
};

Program generate_program(std::uint64_t seed, const GenerateOptions& options);

}  // namespace difftest
