/* stdlib.h: numbers from text, integer arithmetic, pseudo-random
   numbers, sorting and searching, and ending the program. long is as wide
   as int (16 bits), or 32 bits under --long32, where the long functions
   come from the library's modules compiled so. exit and abort are in the
   start-up file crt.s; returning from main calls exit with main's result.
   Every other function is a module of the library. There is no allocation
   (malloc) and no environment. */
#ifndef _STDLIB_H
#define _STDLIB_H

#include "_null_size.h"

#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1
#define RAND_MAX 32767

typedef struct { int quot, rem; } div_t;
typedef struct { long quot, rem; } ldiv_t;

/* Stops the processor; nobusim ends with the low byte of status as its
   exit status. */
void exit(int status);

/* Ends the program like exit with status 134. */
void abort(void);

int abs(int n);
long labs(long n);
/* The quotient truncated toward zero, the remainder with the sign of the
   numerator. */
div_t div(int numerator, int denominator);
ldiv_t ldiv(long numerator, long denominator);

int atoi(const char *s);
long atol(const char *s);
/* Base 0 reads C's prefixes (0x, 0); out of range sets errno to ERANGE. */
long strtol(const char *s, char **end, int base);
unsigned long strtoul(const char *s, char **end, int base);
/* Decimal text to float (double is float): correctly rounded for up to 19
   significant digits, "inf", "infinity" and "nan" read in any case; out of
   range sets errno to ERANGE. */
double atof(const char *s);
double strtod(const char *s, char **end);
/* What strtol and strtoul share. */
unsigned long __strtou(const char *s, char **end, int base, int is_signed);

/* C89's example generator: the same sequence as on any machine for the
   same seed. */
int rand(void);
void srand(unsigned seed);

void qsort(void *base, size_t n, size_t size, int (*compare)(const void *, const void *));
void *bsearch(const void *key, const void *base, size_t n, size_t size,
              int (*compare)(const void *, const void *));

#endif
