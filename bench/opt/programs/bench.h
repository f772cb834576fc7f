/* bench.h: what every program of the code benchmark shares. Each program
   folds what it computed into a 16-bit checksum and ends with
   RESULT(checksum, expected): main returns 0 when they agree. Built with
   -DSHOW it prints the checksum in hex on the console instead, which is
   how the expected figures were taken (the same from every compiler and
   level). Only char and int code: int is 16 bits for both compilers. */
#ifdef SHOW
#define SCSR (*(volatile unsigned char *)0x102E)
#define SCDR (*(volatile unsigned char *)0x102F)
static void show_char(char c) {
    while (!(SCSR & 0x80)) continue;
    SCDR = (unsigned char)c;
}
static int show_hex(unsigned v) {
    int shift;
    for (shift = 12; shift >= 0; shift -= 4) show_char("0123456789abcdef"[(v >> shift) & 15]);
    show_char('\n');
    return 0;
}
#define RESULT(checksum, expected) return show_hex(checksum)
#else
#define RESULT(checksum, expected) return (checksum) != (expected)
#endif

/* A linear congruential sequence for test data. */
static unsigned bench_seed = 1;
static unsigned next_random(void) {
    bench_seed = bench_seed * 25173u + 13849u;
    return bench_seed;
}
