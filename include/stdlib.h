/* stdlib.h: ending the program. The start-up file crt.s provides the
   functions; returning from main calls exit with main's result. */
#ifndef _STDLIB_H
#define _STDLIB_H

#include "_null_size.h"

#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1

/* Stops the processor; nobusim ends with the low byte of status as its
   exit status. */
void exit(int status);

/* Ends the program like exit with status 134. */
void abort(void);

#endif
