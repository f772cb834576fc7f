/* stdio.h: character input and output on the serial port (SCI), and
   formatted text. putchar and getchar are the console; each other
   function is a module of the library. printf's formatting is described in
   the guide: d i o u x X c s p n %, flags, width and precision, l for long
   under --long32, and e f g E G in the formatter that nobu takes for a
   program whose formats print floating values. */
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

/* s, then a newline. */
int puts(const char *s);

/* Each returns the number of bytes written; the s forms end the text with
   a zero byte, which the count leaves out. A va_list is a char * (see
   stdarg.h). */
int printf(const char *format, ...);
int sprintf(char *buffer, const char *format, ...);
int vprintf(const char *format, char *ap);
int vsprintf(char *buffer, const char *format, char *ap);

/* The formatting they share: into buffer, or to the console for null. */
int __format(char *buffer, const char *format, char *ap);
/* Where a formatting's bytes go (null: the console) and how many went. */
extern char *__format_to;
extern int __format_count;
void __format_put(int c);
void __format_put_repeated(int c, int n);

#endif
