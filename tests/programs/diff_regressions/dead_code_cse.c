/* dead_code_cse.c: a call's value and a ?: in one expression, in code that
   is never reached. The call's value is kept for its use as a common
   subexpression; the code after the jump is left out up to the next
   label, which the ?: makes, so the use stays without the value:
   "compiler error in xflow--assertion failure at line 213". Found by
   diffgen; open. */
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

int main(void) { return after_if() != 7 || after_goto() != 8 || y != 0; }
