/* matrix.c: small int matrices as a control loop keeps them: products,
   transposes and a moving average filter over a sample window. */
#include "bench.h"

#define N 4
#define WINDOW 8

int a[N][N], b[N][N], c[N][N];
int window[WINDOW];

static void multiply(int (*r)[N], int (*x)[N], int (*y)[N]) {
    int i, j, k;
    for (i = 0; i < N; i++)
        for (j = 0; j < N; j++) {
            int sum = 0;
            for (k = 0; k < N; k++) sum += x[i][k] * y[k][j];
            r[i][j] = sum;
        }
}

static void transpose(int (*m)[N]) {
    int i, j;
    for (i = 0; i < N; i++)
        for (j = i + 1; j < N; j++) {
            int t = m[i][j];
            m[i][j] = m[j][i];
            m[j][i] = t;
        }
}

static int moving_average(int sample, int *sum, int position) {
    *sum += sample - window[position];
    window[position] = sample;
    return *sum / WINDOW;
}

int main(void) {
    unsigned checksum = 0;
    int round, i, j, sum = 0;
    for (i = 0; i < N; i++)
        for (j = 0; j < N; j++) {
            a[i][j] = (int)(next_random() >> 11) - 16;
            b[i][j] = (int)(next_random() >> 11) - 16;
        }
    for (i = 0; i < WINDOW; i++) window[i] = 0;
    for (round = 0; round < 20; round++) {
        multiply(c, a, b);
        transpose(c);
        for (i = 0; i < N; i++)
            for (j = 0; j < N; j++) {
                checksum = checksum * 3 + (unsigned)c[i][j];
                a[i][j] = c[i][j] >> 6;
            }
        checksum += (unsigned)moving_average((int)(next_random() >> 4), &sum, round & (WINDOW - 1));
    }
    RESULT(checksum, 0xb4bd);
}
