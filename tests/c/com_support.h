// Shared set-up of the compiler's unit tests. Each test starts from the
// state of a fresh run (reset_compiler) through ComTest.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "c/diagnostics.h"

struct Symbol;
struct Type;

// The compiler's state before a run.
void com_reset();

// Makes `source` the input, read from a temporary file through the block
// reader, and leaves the first token unread.
void com_load(const std::string& source);

// The standard error written while `action` runs.
template <typename F>
std::string stderr_of(F action) {
    ::testing::internal::CaptureStderr();
    action();
    return ::testing::internal::GetCapturedStderr();
}

// How a fatal error ended `action`: the exit status it carries (-1 when the
// action ran to its end) and what was written to the standard error.
struct Stopped {
    int status;
    std::string messages;
};
template <typename F>
Stopped stop_of(F action) {
    Stopped stopped{-1, ""};
    stopped.messages = stderr_of([&] {
        try {
            action();
        } catch (const FatalError& stop) {
            stopped.status = stop.status;
        }
    });
    return stopped;
}
// An internal error of `module` ends the run with status 1 and reports it.
// It is the run's last act: a test starts afresh before another.
template <typename F>
void expect_internal_error(F action, const char* module) {
    Stopped stopped = stop_of(action);
    EXPECT_EQ(stopped.status, 1);
    std::string report = std::string("compiler error in ") + module + "--assertion failure at line ";
    EXPECT_NE(stopped.messages.find(report), std::string::npos) << stopped.messages;
}

// Runs `action` on a thread with a small stack, so that reading input
// whose handling nests without bound overflows at once instead of only on
// inputs too large for a unit test.
void run_with_small_stack(void (*action)(void*), void* context);
// The same with a stack of the given size, for input whose handling nests
// to a bound that a small stack cannot hold.
void run_with_stack(std::size_t bytes, void (*action)(void*), void* context);

// A parameter list for a prototype; void after the first stands for "...".
Symbol* parameters(std::initializer_list<Type*> list);

// One whole run of the compiler in this process on `source`, written to a
// file of its own: what it wrote to the standard error and its output file,
// and its exit status. `stem` names the files (in the test's temporary
// directory); their last component is the module name.
struct CompileOutcome {
    std::string messages;
    std::string assembly;
    int status;
};
CompileOutcome compile_unit(const std::vector<std::string>& options, const std::string& source,
                            const std::string& stem);

class ComTest : public ::testing::Test {
protected:
    void SetUp() override { com_reset(); }
};
