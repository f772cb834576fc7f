/* Assignments that may convert; x += 1.5 adds first, then converts the sum to x's type. */
en = x;
x = en;
x = fl;
c += 1;
x += 1.5;
p += 1;
u = -u;
x = (y < 2)
