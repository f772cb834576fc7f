/* A macro naming itself and a pair naming each other, with text after both. */
#define X X
X
#define A B
#define B A
A;
after
