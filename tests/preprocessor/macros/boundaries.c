/* Text from a macro never joins its neighbour into another token. */
#define P +
#define NEG -1
#define F(x) x+1
b P+c 1-NEG -F(-1) P/**/P
#define E(x) x
E(p)E(q) E(1)E(2) E(a).E(b) E(-)E(-)
#define DOT .
1 DOT 5 DOT.5 x DOT y DOT DOT.
#define SLASH /
a SLASH/b a SLASH*b*/
#define G(x) -x
G(-1) G(1) G(>)
#define L0 L
L0"wide" L0'c' L0 x
#define EMPTY
-EMPTY- x EMPTY y
#define EXP 1e
EXP+1 EXP-1
#define PP ++
x PP+y
