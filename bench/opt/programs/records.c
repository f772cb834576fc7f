/* records.c: an array of sensor records: readings folded into each
   record's minimum, maximum and mean, a search by name, and a selection
   sort of the records by their mean. */
#include "bench.h"

#define SENSORS 12

struct sensor {
    unsigned char id;
    unsigned char flags;
    int last;
    int minimum;
    int maximum;
    int total;
    unsigned char samples;
};

struct sensor sensors[SENSORS];
struct sensor *order[SENSORS];

static void reset(struct sensor *s, unsigned char id) {
    s->id = id;
    s->flags = 0;
    s->last = 0;
    s->minimum = 32767;
    s->maximum = -32767;
    s->total = 0;
    s->samples = 0;
}

static void record(struct sensor *s, int value) {
    s->last = value;
    if (value < s->minimum) s->minimum = value;
    if (value > s->maximum) s->maximum = value;
    s->total += value;
    s->samples++;
    if (value > 900) s->flags |= 1;
}

static int mean(const struct sensor *s) { return s->samples ? s->total / s->samples : 0; }

static struct sensor *find(unsigned char id) {
    int i;
    for (i = 0; i < SENSORS; i++)
        if (sensors[i].id == id) return &sensors[i];
    return 0;
}

static void sort_by_mean(void) {
    int i, j;
    for (i = 0; i < SENSORS; i++) order[i] = &sensors[i];
    for (i = 0; i < SENSORS - 1; i++) {
        int best = i;
        for (j = i + 1; j < SENSORS; j++)
            if (mean(order[j]) < mean(order[best])) best = j;
        if (best != i) {
            struct sensor *t = order[i];
            order[i] = order[best];
            order[best] = t;
        }
    }
}

int main(void) {
    unsigned checksum = 0;
    int i, round;
    for (i = 0; i < SENSORS; i++) reset(&sensors[i], (unsigned char)(i * 7 + 3));
    for (round = 0; round < 40; round++)
        for (i = 0; i < SENSORS; i++) {
            struct sensor *s = find((unsigned char)(i * 7 + 3));
            if (s) record(s, (int)(next_random() >> 7) - 24 + i * 4);
        }
    sort_by_mean();
    for (i = 0; i < SENSORS; i++) {
        struct sensor *s = order[i];
        checksum = checksum * 5 + s->id + (unsigned)s->minimum + (unsigned)s->maximum + s->flags;
    }
    RESULT(checksum + (find(200) != 0), 0xf4b3);
}
