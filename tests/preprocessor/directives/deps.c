/*
 * Mixes an angle-bracket include with one local header included twice.
 */
#include <deps_sys.h>
#include "deps_local.h"
#include "deps_local.h"
int main;
