/* chars.c: signed and unsigned char, short and long (16 bits here), and
   the conversions between them: sign and zero extension, truncation,
   stores of bytes, char arithmetic promoted to int. */
#include "check.h"

/* Moves values between integer types of different widths through globals, parameters and return
   values, and checks what survives. The expected numbers need a signed plain char of 8 bits and
   16-bit int, short and long. Each function sets what it reads, so the order in main is free. */
char c;
signed char sc;
unsigned char uc;
short sh;
unsigned short ush;
long l;
unsigned long ul;
int i;
unsigned u;
char text[8];

static int widen(char x) { return x; }
static unsigned widen_unsigned(unsigned char x) { return x; }
/* Keeps only the low byte: 300 is 0x012c, which leaves 0x2c or 44, and -129 is 0xff7f, which
   leaves 127. */
static char narrow(int x) { return x; }
static unsigned char bump(unsigned char x) { return x + 1; }

static void extension(void) {
    c = -1;
    sc = -128;
    uc = 200;
    CHECK(c == -1 && c < 0);
    CHECK(sc == -128);
    CHECK(uc == 200 && uc > 0);
    i = c;
    CHECK(i == -1);
    i = uc;
    CHECK(i == 200);
    /* The char is sign extended first and then taken as unsigned, so -1 gives 65535 and not 255. */
    u = c;
    CHECK(u == 65535u);
    u = uc;
    CHECK(u == 200u);
    c = 127;
    CHECK(c + 1 == 128);
    uc = 255;
    CHECK(uc + 1 == 256);
    CHECK(widen(-5) == -5 && widen(100) == 100);
    CHECK(widen_unsigned(250) == 250u);
}

static void truncation(void) {
    i = 0x1234;
    c = i;
    uc = i;
    CHECK(c == 0x34 && uc == 0x34);
    i = 0x12f0;
    c = i;
    uc = i;
    /* Both variables hold the byte 0xf0; only the type they are read with makes it -16 or 240. */
    CHECK(c == -16 && uc == 240);
    CHECK(narrow(300) == 44 && narrow(-129) == 127);
    CHECK(bump(255) == 0 && bump(7) == 8);
    uc = 255;
    uc++;
    CHECK(uc == 0);
    c = -128;
    c--;
    CHECK(c == 127);
}

static void char_arithmetic(void) {
    char x = 100, y = 100;
    unsigned char ux = 200, uy = 100;
    CHECK(x + y == 200);
    CHECK(ux + uy == 300);
    CHECK(x * y == 10000);
    /* The sum is 200 as an int, and only the cast brings it down to 200 - 256 = -56. */
    CHECK((char)(x + y) == -56);
    CHECK((unsigned char)(ux + uy) == 44);
    CHECK(ux / uy == 2 && ux % 7 == 4);
    CHECK((x & 0x0f) == 4 && (ux | 0x0f) == 207 && (ux ^ 0xff) == 55);
    CHECK(ux >> 4 == 12 && x << 4 == 1600);
    x = -100;
    CHECK(x / 7 == -14 && x >> 2 == -25);
}

static void shorts_and_longs(void) {
    sh = -2;
    ush = 65534u;
    l = 32767;
    ul = 65535u;
    CHECK(sh == -2 && ush == 65534u && (unsigned)sh == ush);
    CHECK(l + 1 == -32767 - 1);
    CHECK(ul + 1 == 0);
    CHECK(sizeof(long) == 2 && sizeof(short) == 2 && sizeof(char) == 1);
    i = sh;
    CHECK(i == -2);
    sh = 0x7fff;
    sh++;
    CHECK(sh == -32767 - 1);
}

static void byte_stores(void) {
    int k;
    for (k = 0; k < 8; k++) text[k] = 'a' + k;
    CHECK(text[0] == 'a' && text[7] == 'h');
    /* Assignment groups from the right, so text[4] is stored first and its value goes on to
       text[3]. */
    text[3] = text[4] = 0;
    CHECK(text[2] == 'c' && text[3] == 0 && text[4] == 0 && text[5] == 'f');
    text[1] += 2;
    CHECK(text[1] == 'd');
    /* The letter g is 0x67 and already has bit 0x20 set, so the byte must come back unchanged. */
    text[6] |= 0x20;
    CHECK(text[6] == 'g');
}

/* Compares of two chars, and of a char with a constant, made on the bytes
   at the improving levels: one bit per relation that held, for signed
   and unsigned chars in the frame, at a name, through a pointer and kept
   for a second use. */
static signed char named_s;
static unsigned char named_u;

static unsigned signed_orders(signed char a, signed char b) {
    unsigned bits = 0;
    named_s = b;
    if (a == b) bits |= 1;
    if (a != b) bits |= 2;
    if (a < b) bits |= 4;
    if (a <= b) bits |= 8;
    if (a > named_s) bits |= 0x10;
    if (a >= named_s) bits |= 0x20;
    if ((unsigned)a < (unsigned)b) bits |= 0x40;
    if (a < -1) bits |= 0x80;
    if (a > 126) bits |= 0x100;
    if (a == -128) bits |= 0x200;
    return bits;
}

static unsigned unsigned_orders(unsigned char a, unsigned char b) {
    unsigned bits = 0;
    named_u = b;
    if (a == b) bits |= 1;
    if (a != named_u) bits |= 2;
    if (a < b) bits |= 4;
    if (a <= b) bits |= 8;
    if (a > named_u) bits |= 0x10;
    if (a >= b) bits |= 0x20;
    if (a < 128) bits |= 0x40;
    if (a > 254) bits |= 0x80;
    if (a == 1) bits |= 0x100;
    if (a >= 200) bits |= 0x200;
    return bits;
}

/* *a is kept for its second use, a word that holds the extended byte. */
static int common_prefix(const char *a, const char *b) {
    int n = 0;
    while (*a && *a == *b) {
        a++;
        b++;
        n++;
    }
    return n;
}

/* The same with a signed test of the kept byte first. */
static int positive_run(const signed char *p) {
    int n = 0;
    while (*p > 0 && *p == p[1]) {
        p++;
        n++;
    }
    return n;
}

/* Char parameters, which the improving levels read in the low byte of
   the word their callers pass: through their address, changed, and in an
   old-style definition. */
static int char_through_address(signed char c, unsigned char u) {
    signed char *p = &c;
    unsigned char *q = &u;
    *p += 1;
    *q ^= 0x81;
    return c * 256 + u;
}

static int old_style(c, u)
signed char c;
unsigned char u;
{
    c = (signed char)(c - 1);
    return c * 256 + u;
}

static void byte_compares(void) {
    static const signed char runs[] = {5, 5, 5, -3, -1, -1, 0, 0, 127, 127, -128};
    static const struct {
        signed char a, b;
        unsigned bits;
    } signed_cases[] = {
        {0, 0, 0x29},       {1, -1, 0x72},       {-1, 1, 0xe},    {-128, 127, 0x28e}, {127, -128, 0x172},
        {-2, -2, 0xa9},     {-128, -128, 0x2a9}, {127, 127, 0x129}, {-1, -2, 0x32},
    };
    static const struct {
        unsigned char a, b;
        unsigned bits;
    } unsigned_cases[] = {
        {0, 0, 0x69},     {1, 255, 0x14e},   {255, 1, 0x2b2}, {128, 127, 0x32}, {127, 128, 0x4e},
        {255, 255, 0x2a9}, {200, 199, 0x232}, {1, 1, 0x169},   {254, 0, 0x232},
    };
    int k;
    for (k = 0; k < (int)(sizeof signed_cases / sizeof signed_cases[0]); k++)
        CHECK(signed_orders(signed_cases[k].a, signed_cases[k].b) == signed_cases[k].bits);
    for (k = 0; k < (int)(sizeof unsigned_cases / sizeof unsigned_cases[0]); k++)
        CHECK(unsigned_orders(unsigned_cases[k].a, unsigned_cases[k].b) == unsigned_cases[k].bits);
    CHECK(common_prefix("abcd", "abce") == 3 && common_prefix("", "x") == 0);
    CHECK(common_prefix("\xff\x80z", "\xff\x80z") == 3);
    CHECK(positive_run(runs) == 2 && positive_run(runs + 4) == 0 && positive_run(runs + 6) == 0);
    CHECK(positive_run(runs + 8) == 1);
    CHECK(char_through_address(-2, 0x80) == -256 + 1 && char_through_address(127, 0) == -128 * 256 + 0x81);
    CHECK(old_style(-127, 255) == -128 * 256 + 255 && old_style(0, 1) == -256 + 1);
}

int main(void) {
    extension();
    truncation();
    char_arithmetic();
    shorts_and_longs();
    byte_stores();
    byte_compares();
    return CHECK_RESULT;
}
