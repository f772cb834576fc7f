/* Type names without identifiers: int[3] is measured as an array, char (*)[4] as one pointer. */
sizeof(long double);
sizeof(const int *);
sizeof(int[3]);
sizeof(char (*)[4]);
sizeof(int (*)(int));
sizeof(int (*[5])(void));
sizeof(int (*)());
sizeof(struct S)
