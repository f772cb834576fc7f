#include "fuzz/nobucom_support.h"

#include <cstdlib>

#include "c/diagnostics.h"

void check_no_internal_error() {
    // The report ("compiler error in ...") has been written already.
    if (diagnostics.in_internal_error) std::abort();
}

void run_compiler_part(const std::function<void()>& part) {
    try {
        part();
    } catch (const FatalError&) {
    }
    check_no_internal_error();
}
