/* tally.c: a running total. Its statics have the same names as main.c's. */
#include "tally.h"

static int count;
static int total;

static int step(void) { return ++count; }

void tally_add(int n) {
    total += n;
    step();
}

int tally_total(void) { return total; }

int tally_calls(void) { return count; }
