/*
 * The program's entry point hands its arguments to run_compiler, whose result becomes the exit
 * status.
 */
#include "c/main.h"

int main(int argc, char** argv) { return run_compiler(argc, argv); }
