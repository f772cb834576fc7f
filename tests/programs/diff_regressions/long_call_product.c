/* long_call_product.c: *p *= f(..., a long constant) after 32-bit work,
   built with --long32. At -O2 and -Os the product lost its right operand:
   the load of the call's result into Y before __mulu was dropped, as if Y
   still held it, and g3 became g3 * p (diff.long32, seed 924). */
signed char g0 = -30;
short g2 = 1;
unsigned short g3 = 1;
long g4 = 3;

static short f5(unsigned short a, unsigned long b) { return a == 256 && b == 29673250L; }

int main(void) {
    unsigned long ck = 0;
    long l81 = 0L;
    unsigned short *p = &g3;
    {
        g2 = 1u + ((-0x52fe == l81) >> 3);
        if (1253948) {
            ck += !g4;
            if (((-(g2 = g0)) & 1) == 0) {
            }
        }
    }
    *p *= f5(256, 29673250L);
    return g3 != 1 || g2 != -30 || ck != 0;
}
