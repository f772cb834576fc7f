/* Operators given operands they may not accept; C defines no == for structures. */
d << 1;
p * 2;
p / q;
st < 1;
st == st;
x && st;
x ? st : 1;
-st
