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

int main(void) {
    extension();
    truncation();
    char_arithmetic();
    shorts_and_longs();
    byte_stores();
    return CHECK_RESULT;
}
