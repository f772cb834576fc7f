/* crc32.c: CRC-32 (the reflected polynomial 0xEDB88320) over a buffer of
   random bytes, bit by bit and through a table built at run time. */
#include "wide.h"

#define LENGTH 512

unsigned char buffer[LENGTH];
u32 crc_table[256];

/* Works from the low bit up, applying the polynomial whenever a 1 is shifted out. With length 0
   the final inversion gives 0. */
static u32 crc32_bits(const unsigned char *data, s16 length) {
    u32 crc = 0xFFFFFFFFUL;
    while (length-- > 0) {
        s16 bit;
        crc ^= *data++;
        for (bit = 0; bit < 8; bit++) crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320UL : crc >> 1;
    }
    return ~crc;
}

/* Entry i holds the result of eight bit steps on i; entry 128 becomes the polynomial itself. Must
   run before crc32_table. */
static void make_table(void) {
    s16 i;
    for (i = 0; i < 256; i++) {
        u32 c = (u32)i;
        s16 bit;
        for (bit = 0; bit < 8; bit++) c = (c & 1) ? (c >> 1) ^ 0xEDB88320UL : c >> 1;
        crc_table[i] = c;
    }
}

static u32 crc32_table(const unsigned char *data, s16 length) {
    u32 crc = 0xFFFFFFFFUL;
    s16 i;
    /* The cast keeps the index within 0 to 255; one lookup replaces the eight steps of crc32_bits. */
    for (i = 0; i < length; i++) crc = crc_table[(unsigned char)(crc ^ data[i])] ^ (crc >> 8);
    return ~crc;
}

int main(void) {
    u32 checksum = 0;
    s16 i, round;
    for (i = 0; i < LENGTH; i++) buffer[i] = (unsigned char)(next_random() >> 24);
    make_table();
    checksum ^= crc32_bits(buffer, 64);
    for (round = 0; round < 4; round++) {
        checksum += crc32_table(buffer + round, LENGTH - round);
        /* Rotates left by five, so the top bits return at the bottom. */
        checksum = (checksum << 5) | (checksum >> 27);
    }
    RESULT(checksum ^ (checksum >> 16), 0x84dc);
}
