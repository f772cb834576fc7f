// nobucom with a cap on the memory its arenas may take from the host, so
// that running out of memory can be tested: nobucom_memcap BYTES args...
#include <cstdlib>

#include "c/main.h"
#include "c/tree.h"

int main(int argc, char** argv) {
    if (argc < 2) return 3;
    set_arena_memory_cap(std::strtoul(argv[1], nullptr, 10));
    argv[1] = argv[0];
    return run_compiler(argc - 1, argv + 1);
}
