/* Tokens that meet after expansion, as in + +, must stay separate. */
#define P +
b P+c
#define NEG -1
1-NEG
#define F(x) x+1
-F(-1)
#define E(x) x
E(p)E(q)
