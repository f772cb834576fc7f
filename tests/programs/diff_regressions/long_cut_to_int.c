/* long_cut_to_int.c: a long or float computed by a run-time routine and
   then cut to int, as a function's value and as a shift count. The
   translator kept a word of the routine's result on its stack and stopped
   at the function's end ("error at 721" after a return, "error at 780"
   after a statement). Built with --long32. */
long g[4] = {1, 2, 3, 0x12345678L};
unsigned u = 1;
char c = 3;

static int masked(void) { return (int)(g[3] & 15); }
static int sum(long a) { return (int)(a + 3); }
static int scaled(float a) { return (int)(a * 3); }
static long shifted(void) {
    long l = (g[u & 3] = (int)((unsigned)c << (g[3] & 15)));
    return l;
}

int main(void) {
    if (masked() != 8) return 1;
    if (sum(0x10005L) != 8) return 2;
    if (scaled(2.5f) != 7) return 3;
    if (shifted() != 0x300 || g[1] != 0x300) return 4;
    return 0;
}
