(int *)pf;
(T)c;
(enum E)x;
(const int)x;
(void)x;
(struct S)x;
(int)st;
(char)p
