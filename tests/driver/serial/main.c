/* main.c: a program whose units have file names that begin alike
   (uart_rx.c, uart_tx.c) or are the same in two folders (a/util.c,
   b/util.c), each with statics and string literals of the same names as
   the others'. Prints "ok" when every check held. */
#include <stdio.h>
#include "serial.h"

static int count;

static void say(const char *text) {
    while (*text) putchar(*text++);
}

static int same(const char *a, const char *b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

static void check(int held, const char *what) {
    if (held) return;
    say("FAIL ");
    say(what);
    putchar('\n');
    ++count;
}

int main(void) {
    check(rx_take() == 11 && rx_take() == 12, "uart_rx's count");
    check(tx_take() == 21, "uart_tx's count");
    check(rx_take() == 13, "uart_rx's count after uart_tx's");
    check(same(rx_name(), "receive"), "uart_rx's string");
    check(same(tx_name(), "transmit"), "uart_tx's string");
    check(util_level() == 1 && other_util_level() == 2, "the counts of a/util and b/util");
    check(same(util_text(), "alpha") && same(other_util_text(), "beta"), "the strings of a/util and b/util");
    say(count ? "failed\n" : "ok\n");
    return count;
}
