/* Conditional expressions; where one arm is a pointer, a literal 0 becomes its null pointer. */
d ? 1 : 0;
fl ? p : 0;
d ? x : y;
1 ? x : u;
2 ? p : 0;
0 ? p : 0;
x ? p : 0;
x ? vp : p
