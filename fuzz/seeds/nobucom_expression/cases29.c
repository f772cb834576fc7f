/* Comparisons with 0; an unsigned value is never below it, and 0 && f() skips the call. */
u >= 0;
(unsigned)f() >= 0;
0 > u;
u > 0;
0 < u;
u <= 0;
0 >= u;
0 && f()
