/* frames.c: frames beyond the 255 bytes an n,x operand reaches, calls
   with more than 255 bytes of arguments, struct results in a large frame,
   branches too far for the short forms, and many locals. */
#include "check.h"

/* Drives calls, frames and branches at the sizes where the 68HC11's short addressing and branch
   forms stop reaching, and compares each result with a value worked out by hand. Each helper folds
   what it read from its parameters, locals or arrays into one sum or struct, so a wrong offset
   shows up as a wrong number in main. The helpers stand alone except through counts, which
   long_branches leaves behind for main to read. VALUES spells ten consecutive arguments, so
   thirteen uses and one more value fill the 131 parameters of many. */
#define VALUES(n) n, n + 1, n + 2, n + 3, n + 4, n + 5, n + 6, n + 7, n + 8, n + 9

/* 131 parameters: 262 bytes of arguments. */
static int many(int a0, int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8, int a9,
                int a10, int a11, int a12, int a13, int a14, int a15, int a16, int a17, int a18,
                int a19, int a20, int a21, int a22, int a23, int a24, int a25, int a26, int a27,
                int a28, int a29, int a30, int a31, int a32, int a33, int a34, int a35, int a36,
                int a37, int a38, int a39, int a40, int a41, int a42, int a43, int a44, int a45,
                int a46, int a47, int a48, int a49, int a50, int a51, int a52, int a53, int a54,
                int a55, int a56, int a57, int a58, int a59, int a60, int a61, int a62, int a63,
                int a64, int a65, int a66, int a67, int a68, int a69, int a70, int a71, int a72,
                int a73, int a74, int a75, int a76, int a77, int a78, int a79, int a80, int a81,
                int a82, int a83, int a84, int a85, int a86, int a87, int a88, int a89, int a90,
                int a91, int a92, int a93, int a94, int a95, int a96, int a97, int a98, int a99,
                int a100, int a101, int a102, int a103, int a104, int a105, int a106, int a107,
                int a108, int a109, int a110, int a111, int a112, int a113, int a114, int a115,
                int a116, int a117, int a118, int a119, int a120, int a121, int a122, int a123,
                int a124, int a125, int a126, int a127, int a128, int a129, int last) {
    /* Every argument equals its position, so the sum names the slots read: 0 + 19 + 120 + 129 +
       130 = 398. The picks come from both ends of the list. */
    return a0 + a19 + a120 + a129 + last;
}

struct pair { int first, second; };

static struct pair far_pair(int seed) {
    char space[400];
    struct pair r;
    int k;
    /* Plain char keeps the low 8 bits and is signed here: space[300] holds 44 and space[399] holds
       -113, so seed 5 gives first = -108. */
    for (k = 0; k < 400; k++) space[k] = k;
    r.first = space[399] + seed;
    r.second = space[0] + space[300];
    return r;
}

static int big_frame(int n) {
    int before = n;
    char block[300];
    int middle[40];
    int after = 2 * n;
    int k, sum = 0;
    /* The mask keeps each element in 0..127, so the sum doesn't depend on the sign of char. With n
       = 3 the parts are 366 from block, 780 from middle, 3 + 6 and block[299] = 43, which make
       1198. */
    for (k = 0; k < 300; k++) block[k] = k & 0x7f;
    for (k = 0; k < 40; k++) middle[k] = k;
    for (k = 0; k < 300; k += 50) sum += block[k];
    for (k = 0; k < 40; k++) sum += middle[k];
    return sum + before + after + block[299];
}

static int argument_in_big_frame(int x, int y) {
    char pad[280];
    pad[0] = 1;
    pad[279] = 2;
    /* The factor 100 tells x from y: 4 and 5 give 405, and the two ends of pad add 3. */
    return x * 100 + y + pad[0] + pad[279];
}

/* Enough code in the loop bodies that their branches need the long form. */
int counts[8];

static int long_branches(int n) {
    int k, total = 0;
    for (k = 0; k < n; k++) {
        counts[0] += k; counts[1] += k * 2; counts[2] += k * 3; counts[3] += k ^ 5;
        counts[4] += k | 3; counts[5] += k & 6; counts[6] += k - 1; counts[7] += k + 1;
        counts[0] += k; counts[1] += k * 2; counts[2] += k * 3; counts[3] += k ^ 5;
        counts[4] += k | 3; counts[5] += k & 6; counts[6] += k - 1; counts[7] += k + 1;
        /* Not taken for n = 10; the branch round this block must still span it. */
        if (k == 1000) {
            counts[0] = 0; counts[1] = 0; counts[2] = 0; counts[3] = 0;
            counts[4] = 0; counts[5] = 0; counts[6] = 0; counts[7] = 0;
            counts[0] = 1; counts[1] = 1; counts[2] = 1; counts[3] = 1;
            counts[4] = 1; counts[5] = 1; counts[6] = 1; counts[7] = 1;
        }
        /* Reads the element just updated, so total depends on each step: for k = 0..9 it adds 0,
           4, 18, 44, 38, 24, 28, 72, 72 and 180, or 480. */
        total += counts[k & 7];
    }
    return total;
}

static int many_locals(void) {
    int v0 = 1, v1 = 2, v2 = 3, v3 = 4, v4 = 5, v5 = 6, v6 = 7, v7 = 8, v8 = 9, v9 = 10;
    int w0 = v0 * v9, w1 = v1 * v8, w2 = v2 * v7, w3 = v3 * v6, w4 = v4 * v5;
    return w0 + w1 + w2 + w3 + w4 + v0 + v9;
}

/* Frames of 4 to 12 bytes, which -O2 sets up and releases through the
   stack pointer's arithmetic from 8 and 6 bytes on: recursion, several
   returns, the result in D through the release. */
static int frame4(int n) {
    int a = n + 1, b = a * 2;
    /* b must survive the recursive call: frame4(5) is 1 + 4 + 6 + 8 + 10 + 12 = 41. */
    return n > 0 ? frame4(n - 1) + b : a;
}

static int frame6(int n) {
    int a = n, b = n * 3, c = n ^ 5;
    /* Stops at n = 2 with 15; the steps for 3 to 7 then add 0, -7, -10, -9 and -12, giving -23. */
    if (n > 2) return frame6(n - 1) + a - b + c;
    return a + b + c;
}

static int frame8(int n) {
    int a = n, b = n + 7, c = n * 5, d = n - 9;
    if (n == 0) return -1;
    /* Steps by 2, so odd n ends in the last return (6 for n = 1) and even n in the -1 above. Each
       level doubles the inner result and adds -2n - 2: from 9 down the values are 6, 4, -4, -24,
       -68. */
    if (n > 1) return frame8(n - 2) * 2 + a + b - c + d;
    return a + b + c + d;
}

static int frame12(int n) {
    int v[6], i, s = 0;
    for (i = 0; i < 6; i++) v[i] = n + i;
    /* s comes to 21n + 70, so n = 4 down to 0 totals 210 + 350 = 560. */
    for (i = 0; i < 6; i++) s += v[i] * (i + 1);
    return n > 0 ? s + frame12(n - 1) : s;
}

int main(void) {
    struct pair p;
    CHECK(frame4(5) == 41 && frame6(7) == -23 && frame6(1) == 8 && frame8(9) == -68 && frame8(6) == -66);
    CHECK(frame12(4) == 560);
    CHECK(many(VALUES(0), VALUES(10), VALUES(20), VALUES(30), VALUES(40), VALUES(50), VALUES(60), VALUES(70),
               VALUES(80), VALUES(90), VALUES(100), VALUES(110), VALUES(120), 130) == 0 + 19 + 120 + 129 + 130);
    p = far_pair(5);
    CHECK(p.first == (char)399 + 5 && p.second == 0 + (char)300);
    CHECK(big_frame(3) == (0 + 50 + 100 + (150 & 0x7f) + (200 & 0x7f) + (250 & 0x7f)) + 780 + 3 + 6 + (299 & 0x7f));
    CHECK(argument_in_big_frame(4, 5) == 408);
    CHECK(long_branches(10) == 480);
    /* Needs exactly one earlier call of long_branches: counts starts at zero and is never cleared
       between calls. */
    CHECK(counts[0] == 90 && counts[3] == 106 && counts[7] == 110);
    CHECK(many_locals() == 10 + 18 + 24 + 28 + 30 + 11);
    return CHECK_RESULT;
}
