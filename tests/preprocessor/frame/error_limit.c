/* Three macros form a cycle, which the last line enters again and again. */
#define A B
#define B C
#define C A
#undef D
B B B B B B B B B B B B B B B B B B B B B B B B B
