/* <stdlib.h> at its edges, with long 16 bits wide. The numbers read are
   the host's strtol and strtoul results (value and end) put into 16-bit
   range as C89 says: a magnitude beyond it gives the range's end and
   ERANGE. The random numbers are C89's example generator, run on the host
   with a 32-bit state. */
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include "check.h"

/* Drives the number readers, the divisions, rand, qsort and bsearch with edge values and compares
   them with fixed results. The readers and divisions work from tables, and the sorting and
   searching tests share compare_ints. test_rand depends on state kept inside the library: its
   first check needs the generator as it stands at program start, so no rand or srand may be called
   before it. */
static void test_strtol_strtoul(void)
{
    static const struct {
        const char *text;
        /* Base 0 lets the prefix choose: "017" is octal 15, and "019" stops before the 9 with
           value 1. A "0x" without a hex digit after it reads as just the 0, so end is 1. Bases 1
           and 37 are invalid and read nothing. */
        int base;
        long value;
        int end;
        int out_of_range;
        /* A minus sign negates modulo 65536: "-17" gives 65519 and "-65535" gives 1, both without
           ERANGE. "-65536" has a magnitude beyond the range, so it gives 65535 with ERANGE. */
        unsigned long unsigned_value;
        int unsigned_out_of_range;
    } cases[] = {
        { "0", 10, 0, 1, 0, 0u, 0 },
        { "  42xyz", 10, 42, 4, 0, 42u, 0 },
        { "\t\n-17", 10, -17, 5, 0, 65519u, 0 },
        { "+5", 10, 5, 2, 0, 5u, 0 },
        { "32767", 10, 32767, 5, 0, 32767u, 0 },
        { "32768", 10, 32767, 5, 1, 32768u, 0 },
        { "-32768", 10, -32767 - 1, 6, 0, 32768u, 0 },
        { "-32769", 10, -32767 - 1, 6, 1, 32767u, 0 },
        { "99999999", 10, 32767, 8, 1, 65535u, 1 },
        { "65535", 10, 32767, 5, 1, 65535u, 0 },
        { "65536", 10, 32767, 5, 1, 65535u, 1 },
        { "-1", 10, -1, 2, 0, 65535u, 0 },
        { "-65535", 10, -32767 - 1, 6, 1, 1u, 0 },
        { "-65536", 10, -32767 - 1, 6, 1, 65535u, 1 },
        { "0x1F", 0, 31, 4, 0, 31u, 0 },
        { "0X7fff", 16, 32767, 6, 0, 32767u, 0 },
        { "0x", 16, 0, 1, 0, 0u, 0 },
        { "0xg", 0, 0, 1, 0, 0u, 0 },
        { "017", 0, 15, 3, 0, 15u, 0 },
        { "019", 0, 1, 2, 0, 1u, 0 },
        { "08", 0, 0, 1, 0, 0u, 0 },
        { "ff", 16, 255, 2, 0, 255u, 0 },
        { "FFFF", 16, 32767, 4, 1, 65535u, 0 },
        { "10000", 16, 32767, 5, 1, 65535u, 1 },
        { "zz", 36, 1295, 2, 0, 1295u, 0 },
        { "Zz", 36, 1295, 2, 0, 1295u, 0 },
        { "1010", 2, 10, 4, 0, 10u, 0 },
        { "12", 2, 1, 1, 0, 1u, 0 },
        { "777", 8, 511, 3, 0, 511u, 0 },
        { "", 10, 0, 0, 0, 0u, 0 },
        { "   ", 10, 0, 0, 0, 0u, 0 },
        { "-", 10, 0, 0, 0, 0u, 0 },
        { "+x", 10, 0, 0, 0, 0u, 0 },
        { "- 1", 10, 0, 0, 0, 0u, 0 },
        { "7", 1, 0, 0, 0, 0u, 0 },
        { "7", 37, 0, 0, 0, 0u, 0 },
    };
    unsigned i;

    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        /* Cleared before each call, so that a pointer left by the call before cannot pass for a
           fresh store. */
        char *end = NULL;
        errno = 0;
        CHECK(strtol(cases[i].text, &end, cases[i].base) == cases[i].value);
        CHECK(end == cases[i].text + cases[i].end && (errno == ERANGE) == cases[i].out_of_range);
        end = NULL;
        errno = 0;
        CHECK(strtoul(cases[i].text, &end, cases[i].base) == cases[i].unsigned_value);
        CHECK(end == cases[i].text + cases[i].end && (errno == ERANGE) == cases[i].unsigned_out_of_range);
        /* atoi and atol know base 10 only. Rows out of range are included and expect the same
           clamped value as strtol. */
        if (cases[i].base == 10)
            CHECK(atoi(cases[i].text) == (int)cases[i].value && atol(cases[i].text) == cases[i].value);
    }
    CHECK(strtol("12", NULL, 10) == 12);  /* no end wanted */
}

static void test_arithmetic(void)
{
    /* Quotients are cut towards zero and the remainder has the dividend's sign: -32768 / 3 is
       -10922, leaving -2. */
    static const struct { int n, d, quot, rem; } divisions[] = {
        { 7, 2, 3, 1 }, { -7, 2, -3, -1 }, { 7, -2, -3, 1 }, { -7, -2, 3, -1 },
        { 0, 5, 0, 0 }, { 32767, 1, 32767, 0 }, { -32767 - 1, 1, -32767 - 1, 0 }, { -32767 - 1, 3, -10922, -2 },
    };
    unsigned i;

    /* -32768 is left out, since its magnitude does not fit an int. */
    CHECK(abs(0) == 0 && abs(-5) == 5 && abs(5) == 5 && abs(-32767) == 32767);
    CHECK(labs(-32767L) == 32767L && labs(12L) == 12L);
    for (i = 0; i < sizeof divisions / sizeof divisions[0]; ++i) {
        div_t q = div(divisions[i].n, divisions[i].d);
        ldiv_t lq = ldiv(divisions[i].n, divisions[i].d);
        CHECK(q.quot == divisions[i].quot && q.rem == divisions[i].rem);
        CHECK(lq.quot == divisions[i].quot && lq.rem == divisions[i].rem);
    }
}

static void test_rand(void)
{
    static const int from_one[] = { 16838, 5758, 10113, 17515, 31051 };
    unsigned i;
    int n = 0;

    for (i = 0; i < 5; ++i)
        CHECK(rand() == from_one[i]);  /* the state at start is srand(1)'s */
    /* Seeding again with 1 must restart the sequence. After this first value and the 999 of the
       loop, the next is the 1001st, 6645. */
    srand(1);
    CHECK(rand() == 16838);
    for (i = 0; i < 999; ++i)
        n = rand();
    CHECK(rand() == 6645 && n >= 0 && n <= RAND_MAX);
    srand(65535);
    CHECK(rand() == 3238 && rand() == 11170 && rand() == 25403);
    /* From seed 0 the state becomes 12345, which is below 65536, so its upper half, and with it
       the result, is 0. */
    srand(0);
    CHECK(rand() == 0);
}

/* Elements of this size cannot be exchanged as whole ints, so qsort must honour the size it is
   given. The digit in payload matches the key and shows that the entire record moved. */
struct record {
    char key;
    char payload[2];  /* an odd size: 3 bytes */
};

/* Subtracting would overflow for pairs such as -32768 and 32767, so the order comes from two
   comparisons. */
static int compare_ints(const void *a, const void *b)
{
    int x = *(const int *)a, y = *(const int *)b;
    return (x > y) - (x < y);
}

/* Here subtraction is fine: both keys are promoted from char to int, and the difference fits. */
static int compare_records(const void *a, const void *b)
{
    return ((const struct record *)a)->key - ((const struct record *)b)->key;
}

static void test_qsort(void)
{
    int values[] = { 5, -32767 - 1, 3, 32767, 3, 0, -1, 9, 3, 2, 8, 1, -5, 7, 3, 6 };
    static const int sorted[] = { -32767 - 1, -5, -1, 0, 1, 2, 3, 3, 3, 3, 5, 6, 7, 8, 9, 32767 };
    struct record records[5] = { { 'd', "4" }, { 'b', "2" }, { 'e', "5" }, { 'a', "1" }, { 'c', "3" } };
    int one = 42;
    int descending[40];
    unsigned i;

    qsort(values, 16, sizeof(int), compare_ints);
    CHECK(memcmp(values, sorted, sizeof sorted) == 0);
    qsort(records, 5, sizeof records[0], compare_records);
    for (i = 0; i < 5; ++i)
        CHECK(records[i].key == (char)('a' + i) && records[i].payload[0] == (char)('1' + i));
    qsort(&one, 1, sizeof one, compare_ints);
    /* With no elements the null pointer must not be followed. */
    qsort(NULL, 0, sizeof one, compare_ints);
    CHECK(one == 42);
    for (i = 0; i < 40; ++i)
        descending[i] = 40 - i;
    qsort(descending, 40, sizeof(int), compare_ints);
    for (i = 0; i < 40; ++i)
        CHECK(descending[i] == (int)i + 1);
}

static void test_bsearch(void)
{
    static const int table[] = { -9, -2, 0, 4, 4, 7, 30, 31, 32767 };
    /* Here at is the index in table, or -1 for a key that is absent. */
    static const struct { int key, at; } keys[] = {
        { -9, 0 }, { 0, 2 }, { 7, 5 }, { 32767, 8 }, { 31, 7 }, { -10, -1 }, { 1, -1 }, { 8, -1 }, { 32766, -1 },
    };
    unsigned i;
    int n;
    int four = 4;
    int *found;

    /* Searches every prefix of the table, from empty to full. A key counts as present only if its
       index is below n: 7, at index 5, is found from n = 6 on. */
    for (n = 0; n <= 9; ++n) {
        for (i = 0; i < sizeof keys / sizeof keys[0]; ++i) {
            found = bsearch(&keys[i].key, table, n, sizeof(int), compare_ints);
            CHECK(keys[i].at >= 0 && keys[i].at < n ? found == table + keys[i].at : found == NULL);
        }
    }
    /* 4 stands at two places and bsearch may return either, so it is kept out of the keys table. */
    found = bsearch(&four, table, 9, sizeof(int), compare_ints);
    CHECK(found == table + 3 || found == table + 4);
}

int main(void)
{
    test_strtol_strtoul();
    test_arithmetic();
    test_rand();
    test_qsort();
    test_bsearch();
    return CHECK_RESULT;
}
