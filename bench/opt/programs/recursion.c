/* recursion.c: recursive functions: Fibonacci, the towers of Hanoi with a
   move count, Euclid's gcd, Ackermann's function for small arguments, and
   a recursive descent evaluator of an expression text. */
#include "bench.h"

static unsigned fibonacci(int n) { return n < 2 ? (unsigned)n : fibonacci(n - 1) + fibonacci(n - 2); }

static unsigned moves;
static void hanoi(int disks, int from, int to, int via) {
    if (disks == 0) return;
    hanoi(disks - 1, from, via, to);
    moves += (unsigned)(from * 3 + to);
    hanoi(disks - 1, via, to, from);
}

static unsigned gcd(unsigned a, unsigned b) { return b == 0 ? a : gcd(b, a % b); }

static int ackermann(int m, int n) {
    if (m == 0) return n + 1;
    if (n == 0) return ackermann(m - 1, 1);
    return ackermann(m - 1, ackermann(m, n - 1));
}

static const char *cursor;
static int expression(void);
static int primary(void) {
    int v = 0;
    if (*cursor == '(') {
        cursor++;
        v = expression();
        cursor++;
        return v;
    }
    while (*cursor >= '0' && *cursor <= '9') v = v * 10 + (*cursor++ - '0');
    return v;
}
static int term(void) {
    int v = primary();
    while (*cursor == '*') {
        cursor++;
        v *= primary();
    }
    return v;
}
static int expression(void) {
    int v = term();
    while (*cursor == '+' || *cursor == '-') {
        char op = *cursor++;
        int t = term();
        v = op == '+' ? v + t : v - t;
    }
    return v;
}

int main(void) {
    unsigned checksum = fibonacci(16);
    int i;
    hanoi(9, 1, 3, 2);
    checksum += moves;
    for (i = 1; i < 40; i++) checksum += gcd(next_random(), (unsigned)i * 360u);
    checksum += (unsigned)ackermann(2, 5);
    cursor = "(12+3)*4-(7*(2+1)-5)*3+100-2*3*4";
    checksum += (unsigned)expression();
    RESULT(checksum, 0x1597);
}
