/* main.c: one program of three units, two in C and one in assembly. The
   statics `count` and `step` exist in tally.c as well; each unit must
   keep its own. Prints "ok" when every check held. */
#include <stdio.h>
#include "tally.h"

static int count;

static int step(void) { return ++count; }

static void say(const char *text) {
    while (*text) putchar(*text++);
}

static int failures;

static void check(int held, const char *what) {
    if (held) return;
    say("FAIL ");
    say(what);
    putchar('\n');
    ++failures;
}

int main(void) {
    step();
    step();
    tally_add(5);
    tally_add(7);
    tally_add(30);
    check(count == 2, "main's count");
    check(tally_calls() == 3, "tally's count");
    check(tally_total() == 42, "tally's total");
    check(twice(21) == 42, "twice from assembly");
    check(twice(tally_total()) == 84, "twice of the total");
    say(failures ? "failed\n" : "ok\n");
    return failures;
}
