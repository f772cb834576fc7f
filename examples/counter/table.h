/* table.h: the bit counts of every nibble, read only by count.c. */
#ifndef TABLE_H
#define TABLE_H

static const unsigned char NIBBLE_BITS[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

#endif
