/* A message from deep inside expansions shows the innermost and the
   outermost levels of the input stack. */
#define F(a,b) a
#define M1 M2 x
#define M2 M3 x
#define M3 M4 x
#define M4 M5 x
#define M5 M6 x
#define M6 M7 x
#define M7 M8 x
#define M8 M9 x
#define M9 M10 x
#define M10 F(1) x
M1
/* A cycle that passes through macros outside it names one of its own. */
#define E
#define W E
#define A W B
#define B W A
A
