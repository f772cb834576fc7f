/* Binds the real-time interrupt; so does tick_b.c. */
__interrupt(rti) void tick_a(void) { }
int main(void) { return 0; }
