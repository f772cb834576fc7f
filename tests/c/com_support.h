// Shared set-up of the compiler's unit tests. The compiler keeps its state
// in globals; each test starts from a known state through ComTest.
#pragma once

#include <gtest/gtest.h>

#include <string>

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

class ComTest : public ::testing::Test {
protected:
    void SetUp() override { com_reset(); }
};
