/* ring.c: a ring buffer of bytes between a producer that writes bursts
   and a consumer that reads what is there, as a serial driver keeps. */
#include "bench.h"

#define SIZE 32
#define MASK (SIZE - 1)

struct ring {
    unsigned char data[SIZE];
    unsigned char head;
    unsigned char tail;
    unsigned char count;
    unsigned char overruns;
};

struct ring ring;

static int ring_put(struct ring *r, unsigned char c) {
    if (r->count == SIZE) {
        r->overruns++;
        return 0;
    }
    r->data[r->head] = c;
    r->head = (unsigned char)((r->head + 1) & MASK);
    r->count++;
    return 1;
}

static int ring_get(struct ring *r) {
    unsigned char c;
    if (r->count == 0) return -1;
    c = r->data[r->tail];
    r->tail = (unsigned char)((r->tail + 1) & MASK);
    r->count--;
    return c;
}

int main(void) {
    unsigned checksum = 0;
    int step, i;
    unsigned char next = 0;
    for (step = 0; step < 300; step++) {
        int burst = (int)(next_random() >> 12);
        int drain = (int)(next_random() >> 12);
        for (i = 0; i < burst; i++) ring_put(&ring, next++);
        for (i = 0; i < drain; i++) {
            int c = ring_get(&ring);
            if (c < 0) break;
            checksum = (checksum << 1 | checksum >> 15) ^ (unsigned)c;
        }
    }
    RESULT(checksum + ring.overruns + ring.count, 0xcfa9);
}
