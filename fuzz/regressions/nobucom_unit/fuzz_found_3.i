# 1 "stmterrors.c"
struct S { int a; };
struct A { int arr[2]; };
void v(void) { return 1! }
int mi(void) { return; }
double md(void) { return; }
int rt((void) { int x; return &x; }
int Ùpp(int y) { return &y; }
int *pm(void) { struct A a; return a.arr; }
int *pc(int c) { int x, y; return c ? &x : &y; }
int *ok(int *p) { return p; }
void lb(void) { break; }
void lc(void) { continue; }
void ng(void) { goto ; }
void ur(int x) { if (x) ); }
void it(int x) { x = 1; ] x = 2; }
void rl(void) {
  a: ;
  a: ;
  goto b;
}
