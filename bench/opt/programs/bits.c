/* bits.c: bit tricks of drivers and protocols: population count, bit
   reversal, parity, Gray codes, a bitmap of flags. */
#include "bench.h"

unsigned char bitmap[16];

static int population(unsigned v) {
    int n = 0;
    while (v) {
        v &= v - 1;
        n++;
    }
    return n;
}

static unsigned reverse_bits(unsigned v) {
    unsigned r = 0;
    int i;
    for (i = 0; i < 16; i++) {
        r = (r << 1) | (v & 1);
        v >>= 1;
    }
    return r;
}

static unsigned char parity(unsigned char b) {
    b ^= b >> 4;
    b ^= b >> 2;
    b ^= b >> 1;
    return b & 1;
}

static unsigned gray(unsigned v) { return v ^ (v >> 1); }

static unsigned from_gray(unsigned g) {
    unsigned v = g;
    while (g >>= 1) v ^= g;
    return v;
}

static void set_flag(int n) { bitmap[n >> 3] |= (unsigned char)(1 << (n & 7)); }
static void clear_flag(int n) { bitmap[n >> 3] &= (unsigned char)~(1 << (n & 7)); }
static int test_flag(int n) { return (bitmap[n >> 3] & (1 << (n & 7))) != 0; }

int main(void) {
    unsigned checksum = 0;
    int i;
    for (i = 0; i < 200; i++) {
        unsigned v = next_random();
        checksum += (unsigned)population(v);
        checksum ^= reverse_bits(v);
        checksum += parity((unsigned char)v);
        if (from_gray(gray(v)) != v) checksum += 0x100;
        if (v & 0x100)
            set_flag((int)(v & 127));
        else
            clear_flag((int)(v & 127));
    }
    for (i = 0; i < 128; i++)
        if (test_flag(i)) checksum = checksum * 3 + (unsigned)i;
    RESULT(checksum, 0x943d);
}
