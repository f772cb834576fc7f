/* Repeats a definition unchanged, with a renamed parameter, with another body, and as another
   kind. */
#define A 1
#define A 1
#define F(x) x+1
#define F(y) y+1
#define A 2
A
#define F(x) x-1
F(3)
#define G(x) x
#define G x
