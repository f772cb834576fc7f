-p;
+st;
/* ~ requires an integer operand, whereas ! also accepts pointers and floating values. */
~d;
~p;
!st;
T + 1;
fi(c);
f(c)
