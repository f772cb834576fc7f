/* Address sums whose constants can combine: (p + 1) + 1 equals p + 2. */
m[1][2];
(int *)100 + x + 1;
x + 2 + ((int *)100 + y);
(p + 1) + 1;
bits.top == 0;
0 != bits.low;
(int)c;
(int)uc
