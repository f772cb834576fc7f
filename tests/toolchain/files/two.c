int helper(void) { return 2; }
int missing(void);

int main(void) { return helper() + missing(); }
