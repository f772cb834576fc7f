/* Calls with wrong argument counts, protected commas, and names whose parenthesis is absent or on
   a later line. */
#define f(a,b) a+b
f(1) f(1,2,3) f() f(,)
#define g(x) [x]
g((1,2)) g( spaced , ) g("a,b") g(',')
f
f x
f
(1,2)
f

next
#define h() H
h() h
#if f
#endif
