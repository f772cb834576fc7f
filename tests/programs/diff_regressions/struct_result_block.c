/* struct_result_block.c: a struct result's temporary that an outer
   statement made but never used (p = f() returns straight into p) went
   back to the pool; a call f() inside a later block placed it in that
   block's frame, and once the block ended a third f() wrote its 6 bytes
   over whatever had been placed there since: the named locals of a
   sibling block, or a comparison saved after the block. Found by
   diffgen. */
struct s3 { int a, b, c; };
int n = 2;

static struct s3 f(int k) {
    struct s3 r;
    r.a = k;
    r.b = k + 1;
    r.c = k + 2;
    return r;
}

static int sibling_block_locals(void) {
    struct s3 p;
    p = f(1);
    {
        int q = f(2).a;
        if (q != 2) return 1;
    }
    {
        int x = 7, y = 8, z = 9;
        int w = f(3).b;
        if (x != 7 || y != 8 || z != 9 || w != 4) return 2;
    }
    return p.c != 3 ? 3 : 0;
}

static int comparison_after_block(void) {
    struct s3 p;
    int r;
    p = f(1);
    {
        if (f(2).a != 2) return 4;
    }
    r = (n > 0) + f(3).b * 10; /* was 40 */
    return r != 41 || p.a != 1 ? 5 : 0;
}

int main(void) {
    int status = sibling_block_locals();
    return status != 0 ? status : comparison_after_block();
}
