/* count.c: bits_set through a table of nibbles. */
#include "count.h"
#include "table.h"

int bits_set(unsigned char byte) {
    return NIBBLE_BITS[byte & 15] + NIBBLE_BITS[byte >> 4];
}
