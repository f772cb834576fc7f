/* Declares one integer without an include guard, so including it twice repeats the declaration. */
int local;
