# 1 "staticlater.c"
static int known(void);
int main(void)
{
    extern int v;
    extern int known(void);
    return helper(2) + v + known() + twice(1);
}
static int helper(int x) { return x + 1; }
static int v = 3;
static int known(void) { return 1; }
static int twice(int x);
static int twice(int x) { return 2 * x; }
