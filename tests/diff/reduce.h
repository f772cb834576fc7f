// Reduction of a failing program: smaller and smaller variants of the tree,
// each run through the reference interpreter and the toolchain, keeping
// every one that still fails in the same way.
#pragma once

#include <string>

#include "tests/diff/program.h"

namespace difftest {

struct Toolchain {
    std::string bin;      // nobupp, nobucom, nobu (which assembles and links), nobusim
    std::string include;  // the target headers
    std::string option;   // for nobucom, such as -XO0; may be empty
    std::string work;     // scratch directory
    bool long32 = false;  // the 32-bit model: every tool with --long32
};

enum class FailureKind { NONE, COMPILER, ASSEMBLER, STATUS, OUTPUT };

struct Failure {
    FailureKind kind = FailureKind::NONE;
    std::string detail;  // the message without its line number, or the status
};

// Compiles and runs `text`, comparing its output with `expected`.
Failure check_program(const Toolchain& tools, const std::string& text, const std::string& expected);

// Reduces `program` (already run, so repaired) while it fails as `failure`
// says. Progress goes to standard error.
Program reduce_program(const Program& program, const Toolchain& tools, const Failure& failure, long step_limit);

// Copies of programs share nothing with the original.
Program clone_program(const Program& program);

}  // namespace difftest
