# 1 "far.c"
/* A unit past line 65 535, as the preprocessor gives it: the counting
   points reach prof.out with their lines whole, and nobucom -a finds them
   there (the loop never runs, and often becomes the busier local). */
# 100000 "far.c"
int pick(int n)
{
    int rare = 0, often = 0;

    often = n;
    often = often + n;
    while (n > 100) {
        rare = rare + n;
        n--;
    }
    return often + rare;
}

int main(void)
{
    return pick(3) != 6;
}
