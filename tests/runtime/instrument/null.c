/* Null-pointer checks (-n): the offsetof idiom and a real object pass,
   the null pointer stops the program with the line of the dereference. */
#include <stddef.h>

struct pair {
    int a, b;
};

int second(struct pair *p) { return p->b; }

int main(void)
{
    struct pair v;

    v.b = 5;
    if (second(&v) != 5 || offsetof(struct pair, b) != 2)
        return 1;
    return second(NULL);
}
