/* unsigned double names no C type, and % and & accept integer operands only. */
sizeof(unsigned double);
st + 1;
st * 2;
d % 2;
d & 1;
p & 1;
(void)x | (unsigned)0;
p % 2
