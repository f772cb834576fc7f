/* Assignments between pointers and from integers; 0 converts to a null pointer, 1 needs a cast. */
p = cip;
cip = p;
p = 0;
p = 1;
p = vp;
vp = p;
st = st;
x = st
