# 1 "protos.c"
int f(void);
int f() { return 1; }
int g(int);
int g(x) int x; { return x; }
