/* Reads and stores members; ps->c means the same as (*ps).c. */
st.i;
st.arr;
ps->c;
cst.i;
cst.i = 1;
cst.c = 1;
bits.top = 5;
bits.low = 20
