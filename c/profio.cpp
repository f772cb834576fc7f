// Instrumentation and profile data.
//
// The instrumentation itself (null checks, tracing, call profiling, point
// counting, reading prof.out) comes with the code list and the back end.
// Until then the options are accepted and change nothing, and no profile
// file is read.
#include "c/profio.h"

Instrumentation instrumentation;

void reset_instrumentation() { instrumentation = Instrumentation{}; }

void enable_null_checks() {}
void enable_tracing(const char*) {}
void enable_call_profiling() {}
void enable_point_counting() {}
int read_profile(const char*) { return 0; }
void finish_counting(std::uint16_t) {}
void finish_null_checks() {}
bool null_checks_on() { return false; }
bool call_profiling_on() { return false; }
bool point_counting_on() { return false; }
Tree* point_counting_tree(const Coordinate&) { return nullptr; }
Tree* call_site_hook(const Coordinate&) { return nullptr; }
