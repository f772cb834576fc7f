/* sort.c: bubble sort of ints and insertion sort of bytes, over data from
   a random sequence, several rounds; the checksum weighs the order. */
#include "bench.h"

#define COUNT 64
#define ROUNDS 4

int numbers[COUNT];
unsigned char bytes[COUNT];

/* Pass i carries the largest remaining value to the end, so the last i places are settled and the
   inner loop stops short of them. That bound also keeps v[j + 1] inside the array. */
static void bubble_sort(int *v, int n) {
    int i, j;
    for (i = 0; i < n - 1; i++) {
        int swapped = 0;
        for (j = 0; j < n - 1 - i; j++) {
            if (v[j] > v[j + 1]) {
                int t = v[j];
                v[j] = v[j + 1];
                v[j + 1] = t;
                swapped = 1;
            }
        }
        /* A pass without a swap has found each neighbouring pair in order, so further passes would
           change nothing. */
        if (!swapped) break;
    }
}

static void insertion_sort(unsigned char *v, int n) {
    int i;
    for (i = 1; i < n; i++) {
        unsigned char key = v[i];
        int j = i - 1;
        /* The index test must come first, since j reaches -1 when key is the smallest so far; key
           then lands in v[0]. */
        while (j >= 0 && v[j] > key) {
            v[j + 1] = v[j];
            j--;
        }
        v[j + 1] = key;
    }
}

static int in_order(const int *v, int n) {
    int i;
    for (i = 1; i < n; i++)
        if (v[i - 1] > v[i]) return 0;
    return 1;
}

int main(void) {
    unsigned checksum = 0;
    int round, i;
    for (round = 0; round < ROUNDS; round++) {
        for (i = 0; i < COUNT; i++) {
            numbers[i] = (int)next_random();
            bytes[i] = (unsigned char)(next_random() >> 8);
        }
        bubble_sort(numbers, COUNT);
        insertion_sort(bytes, COUNT);
        if (!in_order(numbers, COUNT)) checksum += 0x1000;
        /* Multiplying before adding makes position count: with zero bytes, 1 then 2 gives 5, but 2
           then 1 gives 7. */
        for (i = 0; i < COUNT; i++) checksum = checksum * 3 + (unsigned)numbers[i] + bytes[i];
    }
    RESULT(checksum, 0x46c2);
}
