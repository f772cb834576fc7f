/* Member access, also on call results: fs().arr selects from a returned value, not a variable. */
bits.top = x;
st.nope;
x.i;
p->i;
st = fs();
fs().arr;
(x ? st : st).i;
c ? 1 : 0
