/* Operations with simpler equivalents; & 0 yields zero, yet f() must still be called. */
u % 8;
u / 1;
u & 0xFFFF;
u & 0;
(unsigned)f() & 0;
u | 0;
3 & x;
p + 0
