/* Subtraction and comparisons; 0 is a null pointer constant on either side, 1 is not. */
p - q;
p == 0;
0 == p;
p == 1;
p == vp;
p < q;
p < cp;
p == cp
