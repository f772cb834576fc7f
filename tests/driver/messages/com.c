/*
 * The header's declaration is read before this unit's own lines.
 */
#include "com.h"
int;
int main(void) { return y; }
