/* rand and srand: C89's example generator, which the same seed makes
   repeat on any machine. Its state needs 32 bits, which long does not
   have here, so it is kept in two unsigned halves. srand(1) is the state
   at start. */
#include <stdlib.h>

static unsigned next_low = 1;
static unsigned next_high;

/* state = state * 1103515245 + 12345 (mod 2^32), in 16-bit halves:
   1103515245 is 0x41C6 * 65536 + 0x4E6D. */
static void step(void)
{
    unsigned a0 = next_low & 0xFF, a1 = next_low >> 8;
    unsigned b0 = 0x6D, b1 = 0x4E;
    unsigned low, carry, high;

    /* The 32-bit product of next_low and 0x4E6D from 8-bit pieces. */
    unsigned p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    unsigned middle = (p00 >> 8) + (p01 & 0xFF) + (p10 & 0xFF);

    low = (p00 & 0xFF) | (middle << 8);
    high = p11 + (p01 >> 8) + (p10 >> 8) + (middle >> 8);
    high += next_high * 0x4E6D + next_low * 0x41C6;
    carry = low + 12345 < low;
    next_low = low + 12345;
    next_high = high + carry;
}

int rand(void)
{
    step();
    return next_high & 0x7FFF;
}

void srand(unsigned seed)
{
    next_low = seed;
    next_high = 0;
}
