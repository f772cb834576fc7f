# 1 "main.c"
int x = 1 $ 2;
# 1 "inc.h"
char c = '';
int y = 0x;
# 4 "main.c"
char *s = "abc\q";
int big = 70000;
