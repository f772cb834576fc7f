/* Increments, decrements and additions; x + + y parses as x plus unary +y. */
--x;
p++;
x + + y;
p + 1;
1 + p;
cp + 1;
x + p;
p - 1
