# 1 "interrupts.c"
__interrupt int value(void) { return 1; }
__interrupt void parameter(int a) { }
__interrupt void old_style(a) int a; { }
__interrupt(nosuch) void unknown(void) { }
__interrupt() void unnamed(void) { }
__interrupt __interrupt void twice(void) { }
__interrupt int object;
__interrupt typedef void type(void);
void inner(void) { __interrupt void local(void); }
void in_parameter(__interrupt int a) { }
__interrupt void tick(void) { }
void (*allowed)(void) = tick;
void caller(void) { tick(); }
__interrupt(rti) void first(void) { }
__interrupt(rti) void second(void) { }
__interrupt(toc5) void compare(void) { }
__interrupt(tic4) void capture(void) { }
__interrupt(irq) void rebound(void);
__interrupt(xirq) void rebound(void) { }
