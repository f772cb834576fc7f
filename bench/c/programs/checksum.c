/* checksum.c: the CRC-16 of the CCITT (polynomial 0x1021, start 0xFFFF),
   bit by bit, over 1024 bytes from a linear congruential sequence. main
   returns 0 when it is the value worked out beforehand. */
#define SIZE 1024

unsigned char data[SIZE];

static unsigned crc16(const unsigned char *p, int n) {
    unsigned crc = 0xFFFFu;
    int bit;
    while (n-- > 0) {
        crc ^= (unsigned)*p++ << 8;
        for (bit = 0; bit < 8; bit++) crc = crc & 0x8000u ? crc << 1 ^ 0x1021u : crc << 1;
    }
    return crc;
}

int main(void) {
    unsigned seed = 1u;
    int i;
    for (i = 0; i < SIZE; i++) {
        seed = seed * 25173u + 13849u;
        data[i] = (unsigned char)(seed >> 8);
    }
    return crc16(data, SIZE) != 0xF271u;
}
