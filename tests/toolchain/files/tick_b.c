/* Binds the real-time interrupt too, as static: the equate is global all the same. */
static __interrupt(rti) void tick_b(void) { }
