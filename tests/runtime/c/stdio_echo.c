/* getchar and putchar through <stdio.h>: the input is copied to the output
   (byte 255 must not read as EOF), then the number of bytes is printed. */
#include <stdio.h>

static void put_decimal(unsigned n)
{
    char digits[5];
    int count = 0;

    do {
        digits[count++] = (char)('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (count > 0)
        putchar(digits[--count]);
}

int main(void)
{
    unsigned bytes = 0;
    int c;

    while ((c = getchar()) != EOF) {
        if (c < 0 || c > 255 || putchar(c) != c)
            return 1;
        bytes++;
    }
    if (getchar() != EOF)
        return 2;
    put_decimal(bytes);
    putchar('\n');
    return 0;
}
