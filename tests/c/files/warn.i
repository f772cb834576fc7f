# 1 "warn.c"
int w = 1e999 + 99999;
