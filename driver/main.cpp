// nobu: the command driver of the toolchain.
#include <new>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "host/host.h"

// Turns the argument vector into strings, runs the driver on them and exits with its status, or
// with 1 when memory runs out.
int main(int argc, char** argv) {
    try {
        std::vector<std::string> arguments(argv, argv + argc);
        host::exit_process(nobu::run_driver(arguments));
    } catch (const std::bad_alloc&) {
        nobu::write_error_stream(nobu::driver.invocation + ": out of memory\n");
        // The exception cut the run short, so intermediate files already listed could otherwise
        // stay behind.
        nobu::remove_temporaries();
        host::exit_process(nobu::STATUS_ERRORS);
    }
}
