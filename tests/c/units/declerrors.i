# 1 "declerrors.c"
short float sf;
register int r;
int a[0];
int f(static int p);
struct T { int b:17; char c:3; int :0; int z:0; } t;
struct { int x; } anon;
struct;
int;
long char lc;
int dup;
char dup;
static int s1;
int s1;
static int open[];
extern int ext;
int ext = 1;
int ext = 2;
int g() = 1;
enum Color { RED, GREEN, RED };
enum Nope n;
struct V { int v; struct { int w; }; int q[]; };
int (x);
int main(void) { extern char dup; extern long other; }
char other;
