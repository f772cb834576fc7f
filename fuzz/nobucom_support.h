// What both compiler targets share.
#pragma once

#include <functional>

// Runs part of a compiler run: a fatal error (FatalError) ends only this
// call. An internal consistency failure, which ends a run with status 1 as
// errors in the source do, aborts: under fuzzing it is a fault.
void run_compiler_part(const std::function<void()>& part);
// The same check after a whole run_compiler, which catches its own fatal
// errors.
void check_no_internal_error();
