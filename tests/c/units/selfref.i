# 1 "selfref.c"
struct node { int value; struct node; } n;
struct node2 { int v; struct node2 };
int s = sizeof(struct node);
struct outer { int a; struct outer { int x; }; } o;
