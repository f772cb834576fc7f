/* structs.c: structs and unions assigned, passed and returned by value,
   nested and in arrays, through pointers, and bit fields of every width
   and position, signed and unsigned. */
#include "check.h"

/* Copies structs of several sizes by assignment, as arguments and as results, then checks that the
   copies hold the right members and that the originals are untouched. Unions and bit fields are
   tested by writing one part and reading its neighbours. The expected sizes and byte values assume
   16-bit int with the high byte first. */
struct point { int x, y; };
struct rect { struct point low, high; char tag; };
struct big { int values[20]; char name[5]; };
union word { unsigned u; unsigned char bytes[2]; };
/* Fields a to d fill 16 bits, and e and f fill another 16. The signed fields have the ranges -8 to
   7 for c and -16 to 15 for e. */
struct flags {
    unsigned a : 1;
    unsigned b : 3;
    int c : 4;
    unsigned d : 8;
    int e : 5;
    unsigned f : 11;
};

struct point origin;
struct rect frame;
struct big global_big;

static struct point make_point(int x, int y) {
    struct point p;
    p.x = x;
    p.y = y;
    return p;
}

static int area(struct rect r) { return (r.high.x - r.low.x) * (r.high.y - r.low.y); }

/* Works on its own copy of r and returns it, so the caller's rectangle must stay as it was;
   by_value checks that r.low.x is still 3. */
static struct rect grow(struct rect r, int by) {
    r.low.x -= by;
    r.low.y -= by;
    r.high.x += by;
    r.high.y += by;
    return r;
}

static int sum_big(struct big b) {
    int k, s = 0;
    for (k = 0; k < 20; k++) s += b.values[k];
    /* The last byte of name is added so that a copy cut short at the end of the struct shows up. */
    return s + b.name[4];
}

/* Fills a separate r, because reversing within b would overwrite elements still to be read. */
static struct big reverse(struct big b) {
    struct big r;
    int k;
    for (k = 0; k < 20; k++) r.values[k] = b.values[19 - k];
    for (k = 0; k < 5; k++) r.name[k] = b.name[4 - k];
    return r;
}

static void move(struct point *p, int dx) { p->x += dx; }

static void by_value(void) {
    struct point a, b;
    struct rect r, g;
    a = make_point(3, 4);
    CHECK(a.x == 3 && a.y == 4);
    b = a;
    b.x = 10;
    CHECK(a.x == 3 && b.x == 10 && b.y == 4);
    r.low = a;
    r.high = b;
    r.tag = 'r';
    CHECK(area(r) == 0);
    r.high.y = 9;
    CHECK(area(r) == 35);
    g = grow(r, 1);
    /* The corners (3,4) and (10,9) move out by one to (2,3) and (11,10), so the area is 9 * 7 =
       63. */
    CHECK(g.low.x == 2 && g.high.y == 10 && g.tag == 'r' && area(g) == 9 * 7);
    CHECK(r.low.x == 3);
    frame = g;
    CHECK(frame.high.x == 11 && area(frame) == 63);
    origin = make_point(-1, -2);
    CHECK(origin.x == -1 && origin.y == -2);
    move(&origin, 5);
    CHECK(origin.x == 4);
    CHECK(make_point(7, 8).y == 8);
}

static void large_blocks(void) {
    struct big b, c;
    int k;
    for (k = 0; k < 20; k++) b.values[k] = k;
    for (k = 0; k < 5; k++) b.name[k] = 'a' + k;
    CHECK(sum_big(b) == 190 + 'e');
    c = reverse(b);
    CHECK(c.values[0] == 19 && c.values[19] == 0 && c.name[0] == 'e');
    global_big = c;
    CHECK(global_big.values[1] == 18 && global_big.name[4] == 'a');
    /* 20 ints and 5 chars make 45 bytes, and one byte of padding keeps the ints of an array of
       these aligned. */
    CHECK(sizeof(struct big) == 46);
}

static void arrays_and_pointers(void) {
    struct point line[3];
    struct point *p = line;
    int k;
    for (k = 0; k < 3; k++) {
        line[k].x = k;
        line[k].y = k * 2;
    }
    CHECK(line[2].y == 4 && (p + 1)->x == 1 && p[2].x == 2);
    p++;
    p->y = 50;
    CHECK(line[1].y == 50);
    line[0] = line[2];
    CHECK(line[0].x == 2 && line[0].y == 4);
}

static void unions(void) {
    union word w;
    w.u = 0x1234;
    CHECK(w.bytes[0] == 0x12 && w.bytes[1] == 0x34);
    w.bytes[1] = 0xff;
    CHECK(w.u == 0x12ff);
    CHECK(sizeof w == 2);
}

static void bit_fields(void) {
    struct flags f;
    f.a = 1;
    f.b = 5;
    f.c = -3;
    f.d = 200;
    f.e = -16;
    f.f = 2047;
    CHECK(f.a == 1 && f.b == 5 && f.c == -3 && f.d == 200 && f.e == -16 && f.f == 2047);
    /* Storing one field must leave the other bits of its word alone, hence the checks of a and c. */
    f.b = 0;
    CHECK(f.a == 1 && f.b == 0 && f.c == -3);
    f.b = 7;
    f.c = 7;
    CHECK(f.b == 7 && f.c == 7 && f.d == 200);
    f.c = -8;
    CHECK(f.c == -8 && f.c < 0);
    f.a = 0;
    f.a++;
    CHECK(f.a == 1);
    /* One bit cannot hold 2, so the field wraps to 0. */
    f.a++;
    CHECK(f.a == 0);
    f.d += 100;
    /* 200 + 100 = 300, of which 8 bits keep 300 - 256 = 44. */
    CHECK(f.d == 44);
    f.f = 5000;
    CHECK(f.f == 5000 % 2048 && f.e == -16);
    f.e = 15;
    CHECK(f.e == 15 && f.f == 904);
}

int main(void) {
    by_value();
    large_blocks();
    arrays_and_pointers();
    unions();
    bit_fields();
    return CHECK_RESULT;
}
