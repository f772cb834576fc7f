/*
 * Passes the command line to the simulator and exits with its status.
 */
#include "host/host.h"
#include "sim/nobusim.h"

int main(int argc, char** argv) { host::exit_process(sim::nobusim_main(argc, argv)); }
