/* Calls that vary argument types and counts, which a prototype converts or rejects. */
f(sh);
f(fl);
f(a);
f(st);
fe(1, c, fl);
fi(1, 2);
fv(1);
pf(1, 2)
