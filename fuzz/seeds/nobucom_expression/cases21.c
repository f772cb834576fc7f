/* Bare type names: int *[3] is an array of pointers, int (*)[3] a pointer to an array. */
unsigned;
const char *;
char * const;
int *[3];
int (*)[3];
int (*)(int, ...);
int (*(*)(void))[2];
struct S *
