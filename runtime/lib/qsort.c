/* qsort: sorts n elements of the given size by compare. Shell's method
   with the gaps 1, 4, 13, 40 ...: no recursion and no extra memory, which
   suits the small stack, and few enough comparisons for the arrays a
   controller sorts. Equal elements may change their order. */
#include <stdlib.h>

static void swap(char *a, char *b, size_t size)
{
    char t;

    while (size--) {
        t = *a;
        *a++ = *b;
        *b++ = t;
    }
}

void qsort(void *base, size_t n, size_t size, int (*compare)(const void *, const void *))
{
    char *first = base;
    size_t gap = 1;
    size_t i, j;

    while (gap < n / 3)
        gap = gap * 3 + 1;
    for (; gap > 0; gap /= 3) {
        for (i = gap; i < n; ++i) {
            for (j = i; j >= gap; j -= gap) {
                char *a = first + (j - gap) * size;
                char *b = a + gap * size;
                if (compare(a, b) <= 0)
                    break;
                swap(a, b, size);
            }
        }
    }
}
