# 1 "enumself.c"
enum E { A = (enum E) 1, B = (const enum E) 2 };
enum F { C = sizeof(((enum F (*)(void)) 0)()) };
enum G { D = sizeof(*(enum G *) 0 = 1) };
enum H { E1 = sizeof(((int (*)(enum H)) 0)(1)) };
enum I { F1 = sizeof(enum I) };
enum E e = (enum E) 2;
int f(void) { enum L { M = (enum L) 3 }; return M + (enum E) B; }
