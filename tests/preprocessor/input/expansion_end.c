/* A "/" ending an expansion is not looked past. */
#define G A/
G B
