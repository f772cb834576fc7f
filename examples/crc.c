/* crc.c: real work on a 16-bit machine. Computes the CRC-16/CCITT
   checksum (polynomial 0x1021, start value 0xFFFF) of a few messages, then
   sorts a table of numbers and prints both. The checksum of "123456789"
   is the standard check value 29B1; main returns 1 if it comes out
   otherwise, and nobusim's exit status shows it. */
#include <stdio.h>
#include <string.h>

static void print(const char *text) {
    while (*text) putchar(*text++);
}

static void print_hex(unsigned value) {
    int shift;
    for (shift = 12; shift >= 0; shift -= 4) putchar("0123456789ABCDEF"[(value >> shift) & 15]);
}

static void print_decimal(int value) {
    if (value < 0) {
        putchar('-');
        value = -value;
    }
    if (value >= 10) print_decimal(value / 10);
    putchar('0' + value % 10);
}

static unsigned crc16(const char *data, unsigned length) {
    unsigned crc = 0xFFFF;
    int bit;
    while (length--) {
        crc ^= (unsigned)(unsigned char)*data++ << 8;
        for (bit = 0; bit < 8; ++bit) crc = crc & 0x8000 ? crc << 1 ^ 0x1021 : crc << 1;
    }
    return crc;
}

/* Shell sort with the gaps 1, 4, 13, ... */
static void sort(int *table, int count) {
    int gap, i, j, value;
    for (gap = 1; gap < count / 3; gap = 3 * gap + 1) {
    }
    for (; gap > 0; gap /= 3) {
        for (i = gap; i < count; ++i) {
            value = table[i];
            for (j = i; j >= gap && table[j - gap] > value; j -= gap) table[j] = table[j - gap];
            table[j] = value;
        }
    }
}

static const char *messages[] = {"123456789", "Hello, world!", "68HC11", ""};

static int numbers[] = {512, -7, 31000, 42, 0, -32000, 1999, 42, 7, -1};

int main(void) {
    unsigned i;
    unsigned check = 0;
    for (i = 0; i < sizeof messages / sizeof messages[0]; ++i) {
        unsigned crc = crc16(messages[i], strlen(messages[i]));
        if (i == 0) check = crc;
        print("crc16(\"");
        print(messages[i]);
        print("\") = ");
        print_hex(crc);
        putchar('\n');
    }
    sort(numbers, sizeof numbers / sizeof numbers[0]);
    print("sorted:");
    for (i = 0; i < sizeof numbers / sizeof numbers[0]; ++i) {
        putchar(' ');
        print_decimal(numbers[i]);
    }
    putchar('\n');
    return check != 0x29B1;
}
