/* Binary operators mixed without parentheses, so precedence and associativity alone decide the
   grouping. */
x - y - x;
x = y = x;
x && y && x;
x || y && x;
x | y ^ x & y;
x == y < x;
x << y + x;
x * y % x
