# 1 "handleruse.c"
static __interrupt(rti) void tick(void) { }
static __interrupt void lone(void) { }
