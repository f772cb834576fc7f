/* reload_flags.c: the improving level's second reload pass (after the
   compares with 0 are gone) removed a load whose flags the branch after
   it tested: the loop's test then read the flags of an earlier compare.
   Found by diffgen (seed 3356), reduced by its reducer. */

struct r0 { int m0; char m1; };

unsigned test5(void) {
    register short int i121 = 0;
    unsigned short int ck = 44811;
    i121 = 0;
    do {
        ck = (27873u + ((signed char)((i121 <= 0x0l) ^ 34132)));
    } while (((++i121) < 3));
    return ck;
}

int main(void) {
    if (test5() != 27957u) return 1;
    return 0;
}
