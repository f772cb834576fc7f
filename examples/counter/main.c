/* main.c: prints the bit counts of a few bytes. */
#include <stdio.h>

#include "count.h"

static void print_text(const char *text) {
    while (*text) putchar(*text++);
}

static void print_line(unsigned char byte) {
    char digits[4];
    int n = 0;
    unsigned char rest = byte;
    /* Digits come out lowest first, 165 as 5, 6, 1, and are printed backwards; testing after the
       body gives 0 its one digit. */
    do {
        digits[n++] = (char)('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    while (n > 0) putchar(digits[--n]);
    print_text(" has ");
    /* The count is at most 8, so one digit is enough. */
    putchar('0' + bits_set(byte));
    print_text(" bits set\n");
}

int main(void) {
    print_line(0);
    print_line(7);
    print_line(165);
    print_line(255);
    return 0;
}
