/* string.h: the block and string functions that the start-up file crt.s
   provides. */
#ifndef _STRING_H
#define _STRING_H

#include "_null_size.h"

/* Copies n bytes; the blocks must not overlap. Returns to. */
void *memcpy(void *to, const void *from, size_t n);

/* Sets n bytes to (unsigned char) c. Returns to. */
void *memset(void *to, int c, size_t n);

size_t strlen(const char *s);

/* Compares as unsigned char: the difference of the first bytes that
   differ, 0 for equal strings. */
int strcmp(const char *a, const char *b);

#endif
