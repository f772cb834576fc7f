// What both compiler targets share: the state reset between runs, and
// internal consistency failures turned into crashes.
//
// The compiler keeps its state in process-wide globals and has no reset of
// its own yet; the unit tests' reset (com_reset) is the nearest there is,
// and reset_compiler() adds what a whole run sets. Until the compiler
// resets itself, the replay program runs these targets in a child process
// per input (REPLAY_MODE), and an input that fails under libFuzzer, which
// runs them in one process, is confirmed by replaying it alone. With a
// reset in the compiler, reset_compiler() calls it and both targets'
// REPLAY_MODE becomes in_process.
#include "fuzz/nobucom_support.h"

#include <cstdio>
#include <cstdlib>

#include "c/main.h"
#include "tests/c/com_support.h"

void reset_compiler() {
    com_reset();
    debug_level = 0;
    xref_level = 0;
    print_declarations = 0;
    switch_density = 0.5f;
    input_name = output_name = nullptr;
}

// An internal check that fails ends the run with status 1, as errors in
// the source do; under fuzzing it is a fault, so it aborts. The fuzz
// programs are linked with both functions wrapped.
extern "C" [[noreturn]] void __wrap__Z21report_internal_errorPKcS0_i(const char* module, const char* format,
                                                                     int line) {
    std::fprintf(stderr, "compiler error in %s--", module);
    std::fprintf(stderr, format, line);
    std::abort();
}

extern "C" [[noreturn]] void __wrap__Z17assertion_failurePKci(const char* module, int line) {
    __wrap__Z21report_internal_errorPKcS0_i(module, "assertion failure at line %d\n", line);
}
