/* wide.h: what the 32-bit and float workloads share. Each folds what it
   computed into a 16-bit checksum and ends with RESULT(checksum,
   expected): main returns 0 when they agree. u32 and s32 are long (32 bits
   under nobu --long32 and GCC's -mshort, where int stays 16 bits); built on
   a host with -DHOST they are the fixed-width types, and the program prints
   its checksum (-DSHOW: on the target's console), which is how the expected figures were taken (the same from
   every compiler and level). Floating code uses float alone (constants
   with an f): GCC's double is 64 bits (8 bytes; ours is single), while
   both compute float in IEEE single. */
#ifdef HOST
#include <stdint.h>
#include <stdio.h>
typedef uint32_t u32;
typedef int32_t s32;
typedef uint16_t u16;
typedef int16_t s16;
#define RESULT(checksum, expected) return printf("%04x\n", (unsigned)(u16)(checksum)), 0
#else
typedef unsigned long u32;
typedef long s32;
typedef unsigned u16;
typedef int s16;
#ifdef SHOW
/* -DSHOW prints the checksum on the console instead (for a look at a
   build that does not check out). */
#define SCSR (*(volatile unsigned char *)0x102E)
#define SCDR (*(volatile unsigned char *)0x102F)
static void show_char(char c) {
    while (!(SCSR & 0x80)) continue;
    SCDR = (unsigned char)c;
}
static int show_hex(u16 v) {
    int shift;
    for (shift = 12; shift >= 0; shift -= 4) show_char("0123456789abcdef"[(v >> shift) & 15]);
    show_char('\n');
    return 0;
}
#define RESULT(checksum, expected) return show_hex((u16)(checksum))
#else
#define RESULT(checksum, expected) return (u16)(checksum) != (expected)
#endif
#endif

/* A linear congruential sequence for test data. */
static u32 bench_seed = 1;
static u32 next_random(void) {
    bench_seed = bench_seed * 1664525UL + 1013904223UL;
    return bench_seed;
}
