/* Additions, subscripts and indirections; 2[ia] means ia[2], since subscripting is addition. */
vp + 1;
p + p;
ia[1];
2[ia];
m[1];
*p;
*x;
&x
