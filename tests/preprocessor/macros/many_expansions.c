/* One name expanding into 1200 expansions that end one after another is
   no recursion. */
#define O
#define M1 O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O
#define M2 M1 M1 M1 M1
#define M3 M2 M2 M2
#if M3 1
a M3 b
#endif
