/* "#" before a parameter makes a string literal of the argument. */
#define S(x) #x
S(a  b) S(  lead  and  trail  ) S() S(a
b) S(a/* comment */b)
S("q\"uote" 'c' '\'' '"' "\\" \n)
#define V 42
S(V)
#define CALL(a) f(#a, a) L #a
CALL(p->q)
/* "##" joins the tokens beside it, without expanding them first. */
#define CAT(a,b) a ## b
CAT(x, y) CAT(V, 1) CAT(1,2) CAT(,z) CAT(w,) CAT(+,=) CAT(x , y)
#define N(x) N ## x
#define N1 one
#define R(x) x##R
#define aR two
N(1) R(a)
#define OBJ a ## b ## c
OBJ
/* The older "#" still pastes after a name, and elsewhere before a name
   that is no parameter. */
#define OLD(a,b) a#b z#a
#define NP(a) a #b
OLD(f,oo) NP(1)
#define EDGE(a) ## a
#define EDGE2(a) a ##
EDGE(1) EDGE2(2)
