// The compiler's state between the runs of a fuzz target.
#pragma once

// Everything a run of the compiler sets, back to its state at start-up.
void reset_compiler();
