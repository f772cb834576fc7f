/* The second unit of the profile round trip. */
int count_to(int n)
{
    int k, sum = 0;

    for (k = 0; k < n; k++)
        sum += 1;
    return sum;
}

/* Counted as a loop, rare's uses outweigh often's; the profile shows that
   the loop never runs, and often becomes the busier local. */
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
