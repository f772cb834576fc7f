# 1 "tentative.c"
int x;
struct S;
struct S s;
static int f(void);
static int h(void);
int use(void) { return f(); }
extern int e;
int later;
int later = 3;
