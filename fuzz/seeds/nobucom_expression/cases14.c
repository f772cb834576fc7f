/* Calls, nested calls and assignments; in fi(f()) the inner call must finish first. */
fs();
fi(f());
f(1, fi(2));
x(1);
g(1);
zz + 1;
zz2 = 1, zz2;
(int)x = 1
