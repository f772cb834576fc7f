/* pointers.c: pointer arithmetic and comparison, arrays of one and two
   dimensions, pointers to pointers, strings, pointer increments as values,
   and stores through pointers of every width. */
#include "check.h"

/* Drives pointers over global and local arrays and checks both the values read and the positions
   the pointers end at. The checks build on each other inside a function, because p, q and the
   arrays keep changes from earlier lines. Across functions only the contents of letters are
   shared, and they stay unchanged. */
int table[10];
int grid[3][4];
char letters[] = "hello, world";
int *p, *q;
char *s;
int **pp;

static int length(const char *t) {
    int n = 0;
    while (*t++) n++;
    return n;
}

/* The test looks at the character after it is stored, so the terminating zero is copied too. The
   target needs room for it: 13 bytes for letters. */
static void copy(char *to, const char *from) {
    while ((*to++ = *from++) != 0) {
    }
}

/* Returns 0 only when both strings end together. Otherwise the first differing bytes decide, read
   as unsigned so that values above 127 sort after ASCII; a shorter prefix sorts first because its
   zero is the smaller byte. */
static int compare(const char *x, const char *y) {
    for (; *x == *y; x++, y++)
        if (*x == 0) return 0;
    return *(const unsigned char *)x - *(const unsigned char *)y;
}

static void swap(int *x, int *y) {
    int t = *x;
    *x = *y;
    *y = t;
}

static void arithmetic(void) {
    int k;
    for (k = 0; k < 10; k++) table[k] = k * k;
    p = table;
    q = &table[9];
    CHECK(*p == 0 && *q == 81);
    /* Subtracting pointers counts elements, so 18 bytes apart gives 9. */
    CHECK(q - p == 9 && p < q && q > p && p != q && p + 9 == q);
    CHECK(p[3] == 9 && *(p + 4) == 16 && 5[p] == 25);
    p += 2;
    CHECK(*p == 4 && p[-1] == 1);
    CHECK(*p++ == 4 && *p == 9);
    CHECK(*--p == 4);
    CHECK(*++p == 9);
    /* q takes the old position, table[3], and p steps back to table[2]. */
    q = p--;
    CHECK(q - p == 1);
    *p++ = 100;
    CHECK(table[2] == 100 && p == &table[3]);
    (*p)++;
    CHECK(table[3] == 10);
    CHECK((char *)&table[1] - (char *)&table[0] == 2);
    p = 0;
    CHECK(p == 0 && !p);
}

static void two_dimensions(void) {
    int r, c, sum = 0;
    for (r = 0; r < 3; r++)
        for (c = 0; c < 4; c++) grid[r][c] = r * 10 + c;
    CHECK(grid[2][3] == 23 && grid[1][0] == 10);
    for (r = 0; r < 3; r++) sum += grid[r][r];
    CHECK(sum == 0 + 11 + 22);
    p = grid[1];
    /* The rows lie one after another, so index 5 from the start of row 1 is row 2, column 1. */
    CHECK(p[5] == 21);
    CHECK(sizeof grid == 24 && sizeof grid[0] == 8);
}

static void indirection(void) {
    int x = 5, y = 7;
    int *px = &x;
    pp = &px;
    **pp = 6;
    CHECK(x == 6);
    *pp = &y;
    CHECK(*px == 7);
    swap(&x, &y);
    CHECK(x == 7 && y == 6);
}

static void strings(void) {
    char buffer[20];
    CHECK(length(letters) == 12);
    CHECK(length("") == 0);
    copy(buffer, letters);
    CHECK(compare(buffer, "hello, world") == 0);
    CHECK(compare("abc", "abd") < 0 && compare("b", "a") > 0);
    buffer[0] = 'j';
    CHECK(compare(buffer, letters) > 0);
    s = letters + 7;
    CHECK(*s == 'w' && s[4] == 'd' && s[5] == 0);
    CHECK("xyz"[1] == 'y');
}

static void widths(void) {
    long big[2];
    unsigned char bytes[4];
    unsigned char *b = bytes;
    unsigned *w;
    big[0] = 0x1234;
    big[1] = -1;
    CHECK(big[0] == 0x1234 && big[1] == -1);
    *b++ = 1;
    *b++ = 2;
    *b++ = 0xfe;
    *b = 0xff;
    w = (unsigned *)bytes;
    /* The first byte in memory is the high one, so 1 and 2 read as 0x0102. */
    CHECK(w[0] == 0x0102 && w[1] == 0xfeff);
    w[0] = 0xabcd;
    CHECK(bytes[0] == 0xab && bytes[1] == 0xcd);
}

int main(void) {
    arithmetic();
    two_dimensions();
    indirection();
    strings();
    widths();
    return CHECK_RESULT;
}
