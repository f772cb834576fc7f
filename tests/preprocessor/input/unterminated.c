char *s = "never closed;
int y;
#define Q 'x
Q
