/* stdio.h: character input and output on the serial port (SCI). The
   start-up file crt.s provides the functions. */
#ifndef _STDIO_H
#define _STDIO_H

#include "_null_size.h"

#define EOF (-1)

/* Sends the byte c once the transmitter is free; returns it as an
   unsigned char. */
int putchar(int c);

/* Waits for the next input byte and returns it (0-255), or EOF once the
   input has ended (on nobusim: the end of its standard input). */
int getchar(void);

#endif
