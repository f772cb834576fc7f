/* Calls with empty argument lists, and one call's result used as another's argument. */
fe();
pf();
fi(p);
fi(st);
f(fvoid());
fvoid();
fc();
fp()
