/* Point counting (-b) over two units: the counts of the loops below are
   known, and the profile the run writes is read back by nobucom -a. */
int count_to(int n);
int pick(int n);

int never(int x)
{
    return x + 1;
}

int main(void)
{
    int i, total = 0;

    for (i = 0; i < 4; i++)         /* count_to is called 4 times */
        total += count_to(i);       /* and counts 0 + 1 + 2 + 3 = 6 */
    total += pick(3);
    return total == 12 ? 0 : 1;
}
