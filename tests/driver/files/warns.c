/* warns.c: a function that ends without the value it returns. */
int f(void) {}

int main(void) { return f(); }
