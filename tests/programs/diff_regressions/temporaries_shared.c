/* temporaries_shared.c: two values of ?: (or of comparisons, which are
   made the same way) in one statement, after another statement that used
   one. The earlier statement's temporary was released twice and stood
   twice on the list of free temporaries, so both values of the later
   statement went into it and one overwrote the other. Found by diffgen. */
int a = 1, b;
unsigned char u = 223;
int zero[2];
int *p = &zero[1];

int main(void) {
    int x;
    unsigned ck;
    x = a ? 1 : 2;
    x = (a ? 10 : 20) + (b ? 100 : 200); /* was 400 */
    if (x != 210) return 1;
    x = (a == 0);
    x = (a == 1) - (b == 1); /* was 0 */
    if (x != 1) return 2;
    ck = !(zero[0] & b) || 0u;
    ck ^= (0u - (u == 3)) / ((*p /= -128) <= 0u); /* was 0xfffe */
    if (ck != 1) return 3;
    return 0;
}
