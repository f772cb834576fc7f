/*
 * The quoted name also exists beside this source, so the output shows which directory is searched
 * first.
 */
#include "a.h"
main
