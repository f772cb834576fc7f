/*
 * Pairs an asm line of its own with one from the header.
 */
#include "asm.h"
int h(void);
int main(void) {
    asm(" frob");
    return h() + twice();
}
