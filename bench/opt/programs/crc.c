/* crc.c: CRC-16-CCITT bit by bit and CRC-8 through a table built at run
   time, over a buffer of random bytes. */
#include "bench.h"

#define LENGTH 256

unsigned char buffer[LENGTH];
unsigned char crc8_table[256];

static unsigned crc16(const unsigned char *data, int length) {
    unsigned crc = 0xFFFF;
    while (length-- > 0) {
        int bit;
        crc ^= (unsigned)*data++ << 8;
        for (bit = 0; bit < 8; bit++) {
            if (crc & 0x8000)
                crc = (crc << 1) ^ 0x1021;
            else
                crc <<= 1;
        }
    }
    return crc;
}

static void make_crc8_table(void) {
    int i;
    for (i = 0; i < 256; i++) {
        unsigned char c = (unsigned char)i;
        int bit;
        for (bit = 0; bit < 8; bit++) c = (c & 0x80) ? (unsigned char)((c << 1) ^ 0x07) : (unsigned char)(c << 1);
        crc8_table[i] = c;
    }
}

static unsigned char crc8(const unsigned char *data, int length) {
    unsigned char crc = 0;
    int i;
    for (i = 0; i < length; i++) crc = crc8_table[crc ^ data[i]];
    return crc;
}

int main(void) {
    unsigned checksum = 0;
    int i, round;
    for (i = 0; i < LENGTH; i++) buffer[i] = (unsigned char)(next_random() >> 7);
    make_crc8_table();
    for (round = 0; round < 4; round++) {
        checksum ^= crc16(buffer, LENGTH - round);
        checksum += crc8(buffer + round, LENGTH - round);
        checksum = (checksum << 3) | (checksum >> 13);
    }
    RESULT(checksum, 0xb2d5);
}
