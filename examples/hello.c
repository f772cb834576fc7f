/* hello.c: the first program. putchar sends one byte through the serial
   port (SCI), which nobusim shows on its standard output. */
#include <stdio.h>

static void print(const char *text) {
    while (*text) putchar(*text++);
}

int main(void) {
    print("Hello, world!\n");
    return 0;
}
