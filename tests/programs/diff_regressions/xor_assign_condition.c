/* xor_assign_condition.c: a[1] ^= (a[1] ^ 32768u) as a loop's condition,
   then a[1] >> 3 in an unsigned compare. At -O2 and -Os the compare saw a
   stale a[1] (found by the 32-bit model of the differential test, seed
   4803; the fault is the 16-bit code's). */
int main(void) {
    unsigned short i = 0u;
    unsigned ck;
    short a[2] = {2};
    for (; i < 6; ++i) {
        if (a[1] ^= (a[1] ^ 32768u)) {
        }
    }
    ck = 3989U + (1U >= ((a[1] >> 3) ^ 0U));
    return ck != 3989U || a[1] != -32767 - 1;
}
