/* offsets.c: accesses at a computed address plus a constant (struct
   members through pointers, a[i + k]), which the improving levels fold
   into the n,y operand, and stores whose simple value the improving levels
   load after the address. Offsets at the operand's limits (0, 255, 256,
   negative), byte and word members, and values used again after the
   store. */
#include "check.h"

/* Member offsets: c0 0, w2 2, c255 255 (the last one folded), w256 256,
   c258 258, w260 260. */
struct wide {
    char c0;
    int w2;
    char pad[251];
    char c255;
    int w256;
    char c258;
    int w260;
};

static struct wide wides[2];
static int ints[8];

/* Returns its argument, through memory the caller cannot see into. */
static int same(int v) {
    static volatile int cell;
    cell = v;
    return cell;
}

static void fill(struct wide *p, int v) {
    p->c0 = 1;
    p->w2 = v;
    p->c255 = (char)v;
    p->w256 = v + 1;
    p->c258 = 3;
    p->w260 = v;
}

struct bytes {
    unsigned char index;
    unsigned char data[5];
};

static struct bytes some_bytes;
static unsigned char global_byte;

/* Byte stores at a computed address whose value is a byte of a local, of a
   global, of a parameter, or the low byte of a word. */
static void byte_values(struct bytes *p, unsigned char parameter) {
    unsigned char local_byte = (unsigned char)same(0x1A5);
    int word = same(0x1234);
    global_byte = (unsigned char)same(0x77);
    p->index = 1;
    p->data[p->index] = local_byte;
    p->data[p->index + 1] = global_byte;
    p->data[p->index + 2] = parameter;
    p->data[p->index + 3] = (unsigned char)word;
    CHECK(p->data[1] == 0xA5 && p->data[2] == 0x77 && p->data[3] == 0xC3 && p->data[4] == 0x34);
    CHECK(p->data[0] == 0);
}

static void members(void) {
    struct wide *p = &wides[same(1)];
    int v = same(-1234), k;
    fill(p, v);
    CHECK(p->c0 == 1 && p->w2 == v && p->c255 == (char)v && p->w256 == v + 1);
    CHECK(p->c258 == 3 && p->w260 == v);
    CHECK(wides[1].w256 == v + 1 && wides[0].w256 == 0);
    CHECK(p->w2 + p->w260 == 2 * v);
    k = p->w256 = 77;
    CHECK(k == 77 && wides[1].w256 == 77);
    k = (p->c255 = 200) + 1;
    CHECK(k == (char)200 + 1);
}

/* v is read once and kept for its second use while j * 2 waits in D. */
static int pair_sum(const int *v, int j) { return v[j] + v[j + 1] - v[j - 1]; }

static void elements(void) {
    int i = same(3), j;
    for (j = 0; j < 8; ++j) ints[j] = 10 * j;
    CHECK(ints[i + 1] == 40 && ints[i - 1] == 20 && ints[i + 4] == 70);
    ints[i + 2] = i;
    ints[i - 3] = ints[i + 2] * 3;
    CHECK(ints[5] == 3 && ints[0] == 9);
    CHECK(&ints[i + 1] - &ints[i - 1] == 2);
    CHECK(*(ints + i + 2) == 3);
    CHECK(pair_sum(ints, 2) == 20 + 30 - 10 && pair_sum(ints + 1, 1) == 20 + 30 - 10);
}

/* A store through p + 2 whose value is a local beyond the reach of n,x:
   reading the value uses D while the address waits. */
static void far_value(int *p) {
    struct {
        char big[300];
        int v;
    } l;
    l.v = same(0x4321);
    l.big[299] = (char)same(7);
    p[1] = l.v;
    CHECK(p[1] == 0x4321 && l.big[299] == 7);
}

/* A compare and a difference whose left operand is simple and whose right
   one is computed. */
static void reordered(void) {
    int a = same(5), b = same(7);
    CHECK(a - (b >> 1) == 2 && 100 - a * b == 65 && (a < b + 1) && !(a > b - 2) && a != b * 1);
    CHECK((unsigned)a < (unsigned)(b - 8));
    CHECK(a - ints[same(2)] == -15);
}

int main(void) {
    members();
    elements();
    reordered();
    far_value(ints);
    byte_values(&some_bytes, 0xC3);
    return CHECK_RESULT;
}
