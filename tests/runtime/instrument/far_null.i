# 1 "far_null.c"
/* A null pointer on a line past 65 535 is reported at that line. */
int main(void)
{
    int *p = 0;

# 200000 "far_null.c"
    return *p;
}
