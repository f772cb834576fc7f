/* crc32.c: 32-bit work, built with nobu --long32 (long is 32 bits). Computes
   the CRC-32 of a few messages (the reflected polynomial EDB88320, as zip
   and Ethernet use it), sums byte counts past 65535, and prints a few
   floating values. The checksum of "123456789" is the standard check
   value CBF43926; main returns 1 if it comes out otherwise, and nobusim's
   exit status shows it. */
#include <stdio.h>
#include <string.h>

#ifndef __LONG32__
#error "build with nobu --long32"
#endif

static unsigned long crc32(const char *data, unsigned length) {
    unsigned long crc = 0xFFFFFFFFUL;
    int bit;
    while (length--) {
        crc ^= (unsigned char)*data++;
        for (bit = 0; bit < 8; ++bit) crc = crc & 1 ? crc >> 1 ^ 0xEDB88320UL : crc >> 1;
    }
    return ~crc;
}

int main(void) {
    static const char *const messages[] = {"123456789", "Hello, world!", "68HC11", ""};
    unsigned long total = 0;
    unsigned i;
    int round;
    float volts = 0;

    for (i = 0; i < sizeof messages / sizeof messages[0]; ++i)
        printf("crc32(\"%s\") = %08lX\n", messages[i], crc32(messages[i], strlen(messages[i])));
    for (round = 0; round < 1000; ++round) total += 1500;  /* a thousand frames of 1500 bytes */
    printf("bytes sent: %lu\n", total);
    for (i = 0; i < 8; ++i) volts += 0.125f * (float)i;  /* readings 0, 0.125, ... 0.875 */
    printf("mean reading: %.4f V, %g of full scale\n", volts / 8, volts / 8 / 3.3f);
    return crc32("123456789", 9) != 0xCBF43926UL;
}
