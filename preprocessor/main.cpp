// nobupp: the C preprocessor of the toolchain.
#include "preprocessor/pp.h"

int main(int argc, char** argv) { host::exit_process(pp::run_preprocessor(argc, argv)); }
