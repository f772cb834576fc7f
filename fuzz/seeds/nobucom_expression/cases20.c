'a';
/* This is a product: sizeof takes (int) alone, not a cast of *2. */
sizeof(int) * 2;
RED;
40000u;
(char)200;
x;
1.5;
int
