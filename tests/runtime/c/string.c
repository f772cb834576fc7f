/* <string.h> and <stddef.h>: the block and string functions of crt.s, and
   struct assignment, which copies through __asgnblk. */
#include <stddef.h>
#include <string.h>

/* The seven name bytes end at an odd offset, so one byte of padding puts value at offset 8 and
   makes the size 10, as checked below. */
struct record {
    char name[7];
    int value;
};

int main(void)
{
    char buffer[16];
    struct record a, b;

    if (memset(buffer, 'x', sizeof buffer) != buffer)
        return 1;
    buffer[15] = 0;
    if (strlen(buffer) != 15 || buffer[0] != 'x' || buffer[14] != 'x')
        return 2;
    /* Four bytes include the terminator, so strcmp sees just "abc" while the old fill remains from
       buffer[4] on. */
    if (memcpy(buffer, "abc", 4) != buffer || strcmp(buffer, "abc") != 0 || buffer[5] != 'x')
        return 3;
    if (strcmp("abc", "abd") >= 0 || strcmp("abd", "abc") <= 0 || strcmp("ab", "abc") >= 0)
        return 4;
    if (strcmp("\377", "a") <= 0) /* bytes compare as unsigned char */
        return 5;
    /* A length of zero must write nothing yet still return the destination. */
    if (strlen("") != 0 || memset(buffer, 0, 0) != buffer || buffer[0] != 'a')
        return 6;
    /* Clearing b first means that the values found in it later can have come only from the
       assignment. */
    memset(&b, 0, sizeof b);
    memcpy(a.name, "record", 7);
    a.value = -1234;
    b = a;
    if (strcmp(b.name, "record") != 0 || b.value != -1234)
        return 7;
    if (offsetof(struct record, value) != 8 || sizeof(struct record) != 10)
        return 8;
    if (NULL != (void *)0 || sizeof(size_t) != sizeof(unsigned) || sizeof(ptrdiff_t) != 2)
        return 9;
    if (&buffer[10] - &buffer[3] != (ptrdiff_t)7)
        return 10;
    return 0;
}
