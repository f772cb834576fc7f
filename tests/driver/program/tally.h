/* tally.h: what main.c uses from tally.c and twice.s. */
void tally_add(int n);
int tally_total(void);
int tally_calls(void);
int twice(int n);
