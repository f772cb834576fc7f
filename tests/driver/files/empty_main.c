/* empty_main.c: what every program pays. */
int main(void) { return 0; }
