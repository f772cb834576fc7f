/* Macros that reach themselves directly, through a pair, and through a pasted name. */
#define X X
X
#define A B
#define B A
A;
after
#define cat(a,b) a#b
#define foo *cat(f,oo)
cat(foo,1);
end
