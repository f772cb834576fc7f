// Shared set-up of the compiler's unit tests. The compiler keeps its state
// in globals; each test starts from a known state through ComTest.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>

struct Symbol;
struct Type;

// Initialises the type system once per process and resets the per-test
// settings and diagnostic state.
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

// Runs `action` on a thread with a small stack, so that reading input
// whose handling nests without bound overflows at once instead of only on
// inputs too large for a unit test.
void run_with_small_stack(void (*action)(void*), void* context);
// The same with a stack of the given size, for input whose handling nests
// to a bound that a small stack cannot hold.
void run_with_stack(std::size_t bytes, void (*action)(void*), void* context);

// A parameter list for a prototype; void after the first stands for "...".
Symbol* parameters(std::initializer_list<Type*> list);

class ComTest : public ::testing::Test {
protected:
    void SetUp() override { com_reset(); }
};
