# 1 "handlers.c"
int count;
int helper(int a) { return a * 3; }
__interrupt(tic4) void compare(void);
static __interrupt(rti) void tick(void) {
    int local = helper(count);
    if (local > 9) return;
    count = local / 5;
}
__interrupt void compare(void) { ++count; }
__interrupt(default) void fallback(void) { }
void (*indirect)(void);
void calls(void) { indirect(); helper(2); asm(" jsr _extra"); (*indirect)(); }
int late(int x) {
    int t;
    if (x) return 1;
    t = (x + 1) * (x + 2);
    return t;
}
