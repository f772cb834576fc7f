/* backward_branch.c: loops whose bodies end just inside or just outside
   the reach of a short backward branch, -128 bytes counted from the end of
   the branch instruction. The branch length was measured from the start
   of the branch, so a loop 129 or 130 bytes long kept a short branch that
   the assembler refused ("Branch out of Range"). Found by diffgen. */
int n;

/* Statements of 5 (K) and 6 bytes (each n = 1 of N4) of code; with the
   loop's test the bodies below span 128, 129, 130 and 131 bytes. */
#define K k = 1;
#define N4 n = 1; n = 1; n = 1; n = 1;
#define LOOP(name, body)                 \
    static int name(void) {              \
        int i = 0, k = 0;                \
        n = 0;                           \
        do { body } while (++i < 3);     \
        return i + k + n;                \
    }

LOOP(loop128, K K K N4 N4 N4 N4)
LOOP(loop129, K K K K K K K K N4 N4 N4)
LOOP(loop130, K K K K K K K N4 N4 N4 n = 1;)
LOOP(loop131, K K K K K K N4 N4 N4 n = 1; n = 1;)

int main(void) { return loop128() != 5 || loop129() != 5 || loop130() != 5 || loop131() != 5; }
