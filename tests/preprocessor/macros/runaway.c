/* A and B name each other, and every round adds more text before the next name. */
#define A x#y B
#define B x#y A
A ;
after
