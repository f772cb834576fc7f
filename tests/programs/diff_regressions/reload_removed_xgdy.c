/* reload_removed_xgdy.c: the improving level's reload pass followed what
   D and Y hold through instructions that earlier passes had removed: an
   xgdy whose load had become an ldy swapped what D held into Y, and a load
   of Y that was needed went. Found by diffgen (seed 3367), reduced by its
   reducer. */

static char g0 = 1;
static long int g2 = 250l;

static long f3(unsigned char a24, unsigned char a25) {
    unsigned long int l29 = 16;
    long int *lp31 = (&g2);
    if (9) {
        l29 = (a24 ? 0 : ((unsigned char)0));
    }
    lp31[0] &= ((((signed char)g0) * (0377 < l29)) & 250);
    return ((unsigned char)0);
}

unsigned test5(void) {
    register unsigned char l98 = f3(0u, 257u);
    return 42072;
}

static unsigned hash_globals(void) {
    unsigned long int h = 0u;
    h = (0u + ((unsigned)g2));
    return h;
}

int main(void) {
    if (test5() != 42072u) return 1;
    if (hash_globals() != 0u) return 2;
    return 0;
}
