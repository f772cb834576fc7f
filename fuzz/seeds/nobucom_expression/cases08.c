/* sizeof operands, including ones that C forbids, such as int () and void. */
sizeof(T);
sizeof(f);
sizeof(int ());
sizeof bits.top;
sizeof(struct Undef);
sizeof(void);
sizeof(short float);
sizeof(long char)
