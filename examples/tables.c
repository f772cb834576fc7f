/* tables.c: initialised data on a single-chip MC68HC11E9 (512 bytes of
   RAM at $0000, 12 KB of ROM at $D000). The start-up copies the variables
   from ROM into RAM at reset, so they hold their initial values (and the
   others zero) however RAM came up: the simulator fills it with garbage.
   The const table stays in ROM. Build and run:
       nobu -map=e9 -o tables.s19 tables.c
       nobusim --map e9 --fill-ram random tables.s19 */
#include <stdio.h>

static const char names[3][6] = {"red", "green", "blue"};  /* ROM */
static int levels[3] = {10, 200, 3000};                     /* RAM, from ROM */
static int total;                                           /* RAM, cleared */
static char message[] = "levels:";

static void print(const char *text)
{
    while (*text)
        putchar(*text++);
}

static void print_number(int value)
{
    if (value >= 10)
        print_number(value / 10);
    putchar('0' + value % 10);
}

int main(void)
{
    int i;
    print(message);
    putchar('\n');
    for (i = 0; i < 3; ++i) {
        total += levels[i];
        print(names[i]);
        putchar(' ');
        print_number(levels[i]);
        putchar('\n');
    }
    print("total ");
    print_number(total);
    putchar('\n');
    return total == 3210 ? 0 : 1;
}
