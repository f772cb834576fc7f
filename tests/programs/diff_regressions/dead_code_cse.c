/* dead_code_cse.c: a call's value and a ?: in one expression, in code that
   is never reached. The call's value is kept for its use as a common
   subexpression; the code after the jump is left out up to the next
   label, which the ?: makes, so the use stays without the value:
   "compiler error in xflow--assertion failure at line 213". Kept in a
   frame temporary instead, whose use reads it with its own size, the
   value needs nothing before the label (a call computed again there
   would lack its arguments: error 284). Found by diffgen. */
int y;

static int f(void) { return 5; }

static int after_if(void) {
    if (0) return f() + (y ? 1 : 2);
    return 7;
}

static int after_goto(void) {
    goto out;
    y = f() + (y ? 1 : 2);
out:
    return 8;
}

static char g0 = 1;
static int ga5[4];
static unsigned char f5(char *a, int *b) { return (unsigned char)(*a + b[0]); }

static unsigned call_and_test(void) {
    unsigned ck = 5;
    if (0) {
        ck += (f5(&g0, ga5) & (ck = (0 != y)));
    }
    return ck;
}

int main(void) { return after_if() != 7 || after_goto() != 8 || y != 0 || call_and_test() != 5; }
