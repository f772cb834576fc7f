// nobuas: two-pass 68HC11 assembler writing Motorola S-records.
#include <string>
#include <vector>

#include "assembler/assembler.h"
#include "host/host.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    host::exit_process(nobuas::run_assembler(args));
}
