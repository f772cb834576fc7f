/* fixed.c: a 16-tap FIR and a second-order IIR filter in Q16.16 fixed
   point, over random samples: 32-bit products, sums and shifts. */
#include "wide.h"

#define SAMPLES 200
#define TAPS 16

s32 input[SAMPLES];
s32 output[SAMPLES];

/* Q16.16 taps: a smoothing window. */
static const s32 taps[TAPS] = {
    1200L, 2900L, 5600L, 9100L, 12800L, 16000L, 18100L, 19000L,
    19000L, 18100L, 16000L, 12800L, 9100L, 5600L, 2900L, 1200L,
};

/* a * b in Q16.16, for an a whose integer part is small and a b of 0 to 1
   (so that the low half's product stays within 32 bits). */
static s32 q_mul(s32 a, s32 b) {
    s32 high = (a >> 16) * b;
    s32 low = (s32)(((u32)a & 0xFFFFUL) * (u32)b >> 16);
    return high + low;
}

static void fir(void) {
    s16 n, k;
    for (n = TAPS - 1; n < SAMPLES; n++) {
        s32 sum = 0;
        for (k = 0; k < TAPS; k++) sum += q_mul(input[n - k], taps[k]);
        output[n] = sum;
    }
}

/* y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] + (1 + a1) y[n-1] - a2 y[n-2]:
   every coefficient a fraction of 0 to 1, as q_mul takes them. */
static s32 iir(void) {
    const s32 b0 = 4107L, b1 = 8214L, b2 = 4107L, a1 = 34264L, a2 = 50690L;
    s32 x1 = 0, x2 = 0, y1 = 0, y2 = 0, energy = 0;
    s16 n;
    for (n = 0; n < SAMPLES; n++) {
        s32 x = input[n];
        s32 y = q_mul(x, b0) + q_mul(x1, b1) + q_mul(x2, b2) + y1 + q_mul(y1, a1) - q_mul(y2, a2);
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        energy += (y >> 8) / 3;
    }
    return energy;
}

int main(void) {
    u32 checksum = 0;
    s16 i;
    for (i = 0; i < SAMPLES; i++) input[i] = (s32)(next_random() >> 12) - 0x80000L;
    fir();
    for (i = TAPS - 1; i < SAMPLES; i++) checksum = checksum * 33 + (u32)output[i];
    checksum ^= (u32)iir();
    RESULT(checksum ^ (checksum >> 16), 0x1f8a);
}
