# 1 "ok.c"
int ok = 1;
