/* The older "#" joins f and oo into foo, tried again once foo is itself a macro. */
#define cat(a,b) a#b
cat(f,oo) cat(x,12) cat(v,1)+2
#define foo FOO
cat(f,oo)
#define num(a) a#12
num(v)
#define dbl(a,b) a ## b
dbl(x,y)
#define bad(a) a#+
bad(x)
