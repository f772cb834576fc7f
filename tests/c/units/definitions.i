# 1 "definitions.c"
int twice(int x) { return 2 * x; }
int (*pick(int which))(int) { return which ? twice : 0; }
int (*pick_old(which))(int) int which; { return which ? twice : 0; }
int enum_declared(a) enum { X, Y } a; { return a + X; }
int initialized(b, c) int b = 2, c; { return b + c; }
int prototype_initialized(int d = 1, int e);
void static_unsized(void) { static int a[]; int b[]; }
typedef int not_a_type(void) { return 1; }
