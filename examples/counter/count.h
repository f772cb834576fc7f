/* count.h: counting the bits of a byte, shared by both units. */
#ifndef COUNT_H
#define COUNT_H

int bits_set(unsigned char byte);

#endif
