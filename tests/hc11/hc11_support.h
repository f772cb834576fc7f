// Shared set-up of the code generator's unit tests: a fresh generator
// state per test and the assembly text written while an action runs.
#pragma once

#include <string>

#include "com_support.h"

// Resets the front end's test state and the code generator's, and makes
// `input` the unit's input name (null: none) for the module name.
void hc11_reset(const char* input = "unit.i");

// The assembly text written while `action` runs.
std::string assembly_of(void (*action)(void*), void* context);
template <typename F>
std::string assembly_of(F action) {
    return assembly_of([](void* c) { (*static_cast<F*>(c))(); }, &action);
}

class Hc11Test : public ::testing::Test {
protected:
    void SetUp() override { hc11_reset(); }
};
