/* string.h: blocks of bytes and zero-ended strings. Bytes compare as
   unsigned char. The library holds each function as a module of its own,
   which a program gets only when it calls it. */
#ifndef _STRING_H
#define _STRING_H

#include "_null_size.h"

/* Copies n bytes; the blocks must not overlap. Returns to. */
void *memcpy(void *to, const void *from, size_t n);
/* Copies n bytes; the blocks may overlap. Returns to. */
void *memmove(void *to, const void *from, size_t n);
/* The first of n bytes equal to (unsigned char) c, or null. */
void *memchr(const void *block, int c, size_t n);
/* The difference of the first bytes that differ, 0 when all n are equal. */
int memcmp(const void *a, const void *b, size_t n);
/* Sets n bytes to (unsigned char) c. Returns to. */
void *memset(void *to, int c, size_t n);

char *strcpy(char *to, const char *s);
/* At most n bytes of s, the rest of the n filled with zero bytes; a
   string of n bytes or more gets no zero byte. */
char *strncpy(char *to, const char *s, size_t n);
char *strcat(char *to, const char *s);
/* Appends at most n bytes of s, then a zero byte. */
char *strncat(char *to, const char *s, size_t n);

/* The difference of the first bytes that differ, 0 for equal strings. */
int strcmp(const char *a, const char *b);
int strncmp(const char *a, const char *b, size_t n);
/* The "C" locale: strcoll is strcmp, strxfrm copies. */
int strcoll(const char *a, const char *b);
size_t strxfrm(char *to, const char *s, size_t n);

/* The ending zero byte counts as part of s for strchr and strrchr. */
char *strchr(const char *s, int c);
char *strrchr(const char *s, int c);
size_t strspn(const char *s, const char *set);
size_t strcspn(const char *s, const char *set);
char *strpbrk(const char *s, const char *set);
char *strstr(const char *s, const char *part);
/* Keeps its place between calls in a variable of its own. */
char *strtok(char *s, const char *set);

size_t strlen(const char *s);
/* The message of an error number of <errno.h>. */
char *strerror(int n);

#endif
