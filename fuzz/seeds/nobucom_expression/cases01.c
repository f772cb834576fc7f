/* Nested conditionals group to the right; in x, f(), y the commas are operators. */
x ? y : x ? y : x;
(x, y);
(1, x);
x, f(), y;
x += y;
x <<= 2;
u %= 8;
x++
