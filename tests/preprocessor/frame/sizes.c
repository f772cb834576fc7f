/*
 * The conditions need 4-byte longs and pointers; the unit tests show 2 as the default.
 */
#if sizeof(long) == 4 && sizeof(char *) == 4 && sizeof(double) == 8
long is 4
#endif
#if sizeof(int *) == 4
pointers are 4
#endif
