/* uart_tx.c: the same statics as uart_rx.c, a/util.c and b/util.c, and
   string literals of its own; each unit must keep its own. */
#include "serial.h"

static int count = 20;

static int next(void) { return ++count; }

int tx_take(void) { return next(); }

const char *tx_name(void) { return "transmit"; }
