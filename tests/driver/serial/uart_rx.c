/* uart_rx.c: the same statics as uart_tx.c, a/util.c and b/util.c, and
   string literals of its own; each unit must keep its own. */
#include "serial.h"

static int count = 10;

static int next(void) { return ++count; }

int rx_take(void) { return next(); }

const char *rx_name(void) { return "receive"; }
