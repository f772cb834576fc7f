/* long_conversions.c: faults the 32-bit model's first programs met, built
   with --long32. A conversion between long and unsigned long stopped the
   DAG builder ("assertion failure at line 545"); the condition of ?: was a
   long's low word only; a float constant -0.0 was the +0.0 before it (the
   constant table compared values, and -0.0 == 0.0). */
union words {
    float f;
    unsigned w[2];
};

long l = -2;
unsigned long ul = 0xFFFF0000UL;
long high = 0x10000L;

static unsigned long widen(long x) { return (unsigned long)x; }

int main(void) {
    union words u;
    unsigned long copy = l;
    long back = ul;
    if (widen(-1) != 0xFFFFFFFFUL || copy != 0xFFFFFFFEUL || back != -65536L) return 1;
    if ((high ? 1 : 0) != 1 || (ul ? 2 : 3) != 2) return 2;
    u.f = 0.0f;
    if (u.w[0] != 0) return 3;
    u.f = -0.0f;
    if (u.w[0] != 0x8000 || u.w[1] != 0 || u.f != 0) return 4;
    return 0;
}
