/*
 * Two nested conditionals are both still open when the input ends.
 */
#if 1
#ifdef A
x
