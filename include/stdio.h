/* stdio.h: character input and output on the serial port (SCI). The
   start-up file crt.s provides the functions. */
#ifndef _STDIO_H
#define _STDIO_H

#ifndef NULL
#define NULL ((void *)0)
#endif

#ifndef _SIZE_T
#define _SIZE_T
typedef unsigned int size_t;
#endif

#define EOF (-1)

/* Sends the byte c once the transmitter is free; returns it as an
   unsigned char. */
int putchar(int c);

/* Waits for the next input byte and returns it (0-255), or EOF once the
   input has ended (on nobusim: the end of its standard input). */
int getchar(void);

#endif
