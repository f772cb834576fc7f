/* Call tracing (-t): every call and return of a recursive function, and a
   parameter of each kind the trace formats show, members of structs
   included. The pointers point to fixed addresses, so that the output
   does not move with the code. */
struct point {
    int x, y;
};

union number {
    int i;
    char c;
};

struct inner {
    int p;
};

struct shape {
    struct inner;       /* no name: shown by its value alone */
    unsigned flag : 1;
    char tag[2];        /* an array inside a struct: each element */
};

enum color { RED, GREEN };

int fib(int n)
{
    return n < 2 ? n : fib(n - 1) + fib(n - 2);
}

void show(char c, unsigned u, short s, unsigned short us, char *text, unsigned char *bytes, struct point p,
          union number v, int *list, ...)
{
}

void more(struct shape s, enum color c)
{
}

int main(void)
{
    struct shape s;
    struct point p;
    union number v;
    char *text = (char *)0x2000;

    text[0] = 'h';
    text[1] = 'i';
    text[2] = 0;
    p.x = 1;
    p.y = -2;
    v.i = 3;
    show('A', 0xbeef, -5, 65535, text, (unsigned char *)text, p, v, (int *)0x2010, 7);
    show(1, 0, 0, 0, 0, 0, p, v, 0);
    s.p = 4;
    s.flag = 1;
    s.tag[0] = 'a';
    s.tag[1] = 'b';
    more(s, GREEN);
    return fib(3) - 2;
}
