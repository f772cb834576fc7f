/* floats.c: a biquad low-pass filter and a running mean and variance in
   float over random samples: additions, products, a division and
   conversions each way. */
#include "wide.h"

#define SAMPLES 160

float samples[SAMPLES];

static float biquad(const float *x, float *state, int n) {
    const float b0 = 0.0675f, b1 = 0.135f, b2 = 0.0675f, a1 = -1.143f, a2 = 0.4128f;
    float peak = 0.0f;
    int i;
    for (i = 0; i < n; i++) {
        float y = b0 * x[i] + state[0];
        state[0] = b1 * x[i] - a1 * y + state[1];
        state[1] = b2 * x[i] - a2 * y;
        if (y > peak) peak = y;
    }
    return peak;
}

int main(void) {
    float state[2] = {0.0f, 0.0f};
    float mean = 0.0f, m2 = 0.0f;
    u32 checksum = 0;
    int i, round;
    for (i = 0; i < SAMPLES; i++) samples[i] = (float)(s16)(next_random() >> 16) / 256.0f;
    for (i = 0; i < SAMPLES; i++) {
        float delta = samples[i] - mean;
        mean += delta / (float)(i + 1);
        m2 += delta * (samples[i] - mean);
    }
    for (round = 0; round < 3; round++) checksum = checksum * 31 + (u32)(s32)(biquad(samples, state, SAMPLES) * 1000.0f);
    checksum = checksum * 31 + (u32)(s32)(mean * 10000.0f);
    checksum = checksum * 31 + (u32)(s32)(m2 / (float)(SAMPLES - 1));
    RESULT(checksum ^ (checksum >> 16), 0xe482);
}
