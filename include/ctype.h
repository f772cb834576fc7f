/* ctype.h: classes of characters in the "C" locale, the ASCII ones. Each
   takes a value of unsigned char or EOF; bytes 128-255 belong to no class.
   They are functions (modules of the library), so an argument is read
   once, whatever its side effects. */
#ifndef _CTYPE_H
#define _CTYPE_H

int isalnum(int c);
int isalpha(int c);
int iscntrl(int c);
int isdigit(int c);
int isgraph(int c);
int islower(int c);
int isprint(int c);
int ispunct(int c);
/* Space, \t, \n, \v, \f and \r. */
int isspace(int c);
int isupper(int c);
int isxdigit(int c);
int tolower(int c);
int toupper(int c);

#endif
