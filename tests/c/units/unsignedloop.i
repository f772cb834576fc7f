# 1 "unsignedloop.c"
int sum(void) { unsigned n; int s = 0; for (n = 0; n <= 9; ++n) s += n; for (n = 40000u; n >= 0u; --n) s++; return s; }
int g(unsigned n) { return n >= 0; }
