/* The operators that compiled code hands to the run-time routines (signed
   / and %, * and variable shifts) and unsigned / and % (idiv inline), over a
   table read at run time so that nothing is folded. Division by zero and
   shifts by 16 or more give the results that crt.s defines. The exit
   status is the number of the first failing row, or 0. */

enum operation { DIV, MOD, MUL, SHL, SHR, DIV_U, MOD_U, MUL_U, SHR_U };

struct row {
    enum operation operation;
    unsigned left, right, result; /* the signed ones as their 16 bits */
};

static const struct row rows[] = {
    {DIV, 7, 2, 3},
    {DIV, -7, 2, -3},
    {DIV, 7, -2, -3},
    {DIV, -7, -2, 3},
    {DIV, 0x8000, -1, 0x8000},
    {DIV, 0x8000, 7, -4681},
    {DIV, 32767, 0x8000, 0},
    {DIV, 5, 0, -1},
    {DIV, -5, 0, -1},
    {MOD, 7, 2, 1},
    {MOD, -7, 2, -1},
    {MOD, 7, -2, 1},
    {MOD, -7, -2, -1},
    {MOD, 0x8000, -1, 0},
    {MOD, 0x8000, 7, -1},
    {MOD, 32767, 0x8000, 32767},
    {MOD, 5, 0, 5},
    {MOD, -5, 0, -5},
    {MUL, -1, -1, 1},
    {MUL, 255, 255, -511},
    {MUL, 0x8000, -1, 0x8000},
    {MUL, 300, -7, -2100},
    {MUL, 0x1234, 0x5678, 0x60},
    {SHL, 0x1234, 0, 0x1234},
    {SHL, 0x1234, 1, 0x2468},
    {SHL, 0x1235, 15, 0x8000},
    {SHL, 0x1234, 16, 0},
    {SHL, 0x1234, 255, 0},
    {SHR, 0x8000, 1, 0xc000},
    {SHR, 0x8000, 15, -1},
    {SHR, 0x8000, 16, -1},
    {SHR, 0x4000, 16, 0},
    {SHR, -2, 255, -1},
    {DIV_U, 65535u, 2, 32767},
    {DIV_U, 40000u, 3, 13333},
    {DIV_U, 5, 0, 65535u},
    {MOD_U, 65535u, 2, 1},
    {MOD_U, 40000u, 3, 1},
    {MOD_U, 5, 0, 5},
    {MUL_U, 65535u, 65535u, 1},
    {MUL_U, 256, 256, 0},
    {MUL_U, 40000u, 3, 54464u},
    {SHR_U, 0x8000, 1, 0x4000},
    {SHR_U, 0x8000, 15, 1},
    {SHR_U, 0xffff, 16, 0},
    {SHR_U, 0xffff, 255, 0},
};

static unsigned compute(const struct row *r)
{
    int left = (int)r->left, right = (int)r->right;

    switch (r->operation) {
    case DIV: return (unsigned)(left / right);
    case MOD: return (unsigned)(left % right);
    case MUL: return (unsigned)(left * right);
    case SHL: return (unsigned)(left << right);
    case SHR: return (unsigned)(left >> right);
    case DIV_U: return r->left / r->right;
    case MOD_U: return r->left % r->right;
    case MUL_U: return r->left * r->right;
    case SHR_U: return r->left >> right;
    }
    return r->result + 1;
}

int main(void)
{
    int i;

    for (i = 0; i < (int)(sizeof rows / sizeof rows[0]); i++)
        if (compute(&rows[i]) != rows[i].result)
            return i + 1;
    return 0;
}
