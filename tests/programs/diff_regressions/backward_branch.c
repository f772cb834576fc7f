/* backward_branch.c: loops whose bodies end just inside or just outside
   the reach of a short backward branch, -128 bytes counted from the end of
   the branch instruction. The branch length was measured from the start
   of the branch, so a loop 129 or 130 bytes long kept a short branch that
   the assembler refused ("Branch out of Range"). Found by diffgen. */
int n;

/* Each statement of the bodies is 5 (k = 1) or 6 (n = 1) bytes of code;
   with the loop's test the bodies span 128 to 131 bytes. */

static int loop0(void) {
    int i = 0, k = 0;
    n = 0;
    do {
        k = 1; k = 1; k = 1; n = 1; n = 1; n = 1; n = 1; n = 1;
        n = 1; n = 1; n = 1; n = 1; n = 1; n = 1; n = 1; n = 1;
        n = 1; n = 1; n = 1;
    } while (++i < 3);
    return i + k + n;
}

static int loop1(void) {
    int i = 0, k = 0;
    n = 0;
    do {
        k = 1; k = 1; k = 1; k = 1; k = 1; k = 1; k = 1; k = 1;
        n = 1; n = 1; n = 1; n = 1; n = 1; n = 1; n = 1; n = 1;
        n = 1; n = 1; n = 1; n = 1;
    } while (++i < 3);
    return i + k + n;
}

static int loop2(void) {
    int i = 0, k = 0;
    n = 0;
    do {
        k = 1; k = 1; k = 1; k = 1; k = 1; k = 1; k = 1; n = 1;
        n = 1; n = 1; n = 1; n = 1; n = 1; n = 1; n = 1; n = 1;
        n = 1; n = 1; n = 1; n = 1;
    } while (++i < 3);
    return i + k + n;
}

static int loop3(void) {
    int i = 0, k = 0;
    n = 0;
    do {
        k = 1; k = 1; k = 1; k = 1; k = 1; k = 1; n = 1; n = 1;
        n = 1; n = 1; n = 1; n = 1; n = 1; n = 1; n = 1; n = 1;
        n = 1; n = 1; n = 1; n = 1;
    } while (++i < 3);
    return i + k + n;
}

int main(void) {
    return loop0() != 5 || loop1() != 5 || loop2() != 5 || loop3() != 5;
}
