&ia;
*pf;
(*pf)(1);
!p;
x || vp;
RED + 1;
/* sizeof needs parentheses around a type name but not around an expression. */
sizeof x;
sizeof st
