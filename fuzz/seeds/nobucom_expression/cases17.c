f(1,;
f(1 2);
f(,);
sizeof(int;
sizeof("abc" + 1);
(int;
(int);
x[1
