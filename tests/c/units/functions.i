# 1 "functions.c"
int proto(int a, char b);
int proto(a, b) int a; char b; { return a + b; }
int counted(a, b) char a; { return a + b; }
int stray(a) int a; int z; { return a; }
int unnamed(int, char c) { return c; }
double falls(void) { }
int falls_int(void) { }
void returns_value(void) { return 1; }
int missing_value(void) { return; }
int jumps(void) { goto out; }
int twice(void) { x: x: return 0; }
int redefined(void) { return 1; }
int redefined(void) { return 2; }
struct S { int a; } s;
struct S give(void) { return s; }
int *local_address(void) { int x; return &x; }
int *param_address(int p) { return &p; }
int cases(int v) {
    switch (v) { case 1: case 1: return 1; default: default: return 2; }
    case 3: break;
    continue;
}
struct Q incomplete(void) { }
int undefined_size(struct Q q) { return 0; }
