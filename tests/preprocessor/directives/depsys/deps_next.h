/* Declares one integer, reached through the quoted include in deps_sys.h. */
int from_system;
