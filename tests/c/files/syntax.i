# 1 "syntax.c"
int x
int y;
