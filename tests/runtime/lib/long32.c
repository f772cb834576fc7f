/* The library under --long32, where long is 32 bits: the long functions of
   <stdlib.h> and printf's l conversions, from the modules compiled so. The
   numbers read are what C89 says for a 32-bit long (the host's strtol and
   strtoul with their results put into 32-bit range: a magnitude beyond it
   gives the range's end and ERANGE); the texts are the host's snprintf. */
#include <errno.h>
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "check.h"

#if LONG_MAX != 2147483647 || ULONG_MAX != 4294967295 || UINT32_MAX != ULONG_MAX
#error "the limits of a 32-bit long"
#endif

/* Runs tables of cases through the long functions and sprintf and compares each result with the
   value written in its row. The number readers go first, then labs and ldiv, then the formats; the
   three groups share no state, so their order is free. A mismatch is reported by CHECK or by
   check_text, and main returns CHECK_RESULT. */
static void test_strtol_strtoul(void)
{
    static const struct {
        const char *text;
        int base;
        long value;
        /* Offset from text at which reading must stop: for "  100000xyz" it is 8, two spaces and
           six digits. Both functions must stop there, even when the value is out of range. */
        int end;
        int out_of_range;
        /* strtoul negates after reading the magnitude, modulo 2 to the 32nd: "-65536" gives
           4294967296 - 65536 = 4294901760 and no ERANGE. Only a magnitude above 4294967295 is out
           of range here. */
        unsigned long unsigned_value;
        int unsigned_out_of_range;
    } cases[] = {
        { "  100000xyz", 10, 100000L, 8, 0, 100000UL, 0 },
        { "65536", 10, 65536L, 5, 0, 65536UL, 0 },
        { "-65536", 10, -65536L, 6, 0, 4294901760UL, 0 },
        { "2147483647", 10, 2147483647L, 10, 0, 2147483647UL, 0 },
        { "2147483648", 10, LONG_MAX, 10, 1, 2147483648UL, 0 },
        { "-2147483648", 10, LONG_MIN, 11, 0, 2147483648UL, 0 },
        { "-2147483649", 10, LONG_MIN, 11, 1, 2147483647UL, 0 },
        { "4294967295", 10, LONG_MAX, 10, 1, 4294967295UL, 0 },
        { "4294967296", 10, LONG_MAX, 10, 1, ULONG_MAX, 1 },
        { "-1", 10, -1L, 2, 0, 4294967295UL, 0 },
        { "99999999999", 10, LONG_MAX, 11, 1, ULONG_MAX, 1 },
        { "0x7FFFFFFF", 0, 2147483647L, 10, 0, 2147483647UL, 0 },
        { "0xdeadbeef", 16, LONG_MAX, 10, 1, 3735928559UL, 0 },
        { "037777777777", 0, LONG_MAX, 12, 1, 4294967295UL, 0 },
        { "zzzzzz", 36, LONG_MAX, 6, 1, 2176782335UL, 0 },
        { "1111111111111111111111111111111", 2, 2147483647L, 31, 0, 2147483647UL, 0 },
    };
    unsigned i;
    char *end;

    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        /* The library sets errno on a range error but does not clear it on success, so a value
           left from the call before would spoil the test. */
        errno = 0;
        CHECK(strtol(cases[i].text, &end, cases[i].base) == cases[i].value);
        CHECK(end == cases[i].text + cases[i].end);
        CHECK((errno == ERANGE) == cases[i].out_of_range);
        errno = 0;
        CHECK(strtoul(cases[i].text, &end, cases[i].base) == cases[i].unsigned_value);
        CHECK(end == cases[i].text + cases[i].end);
        CHECK((errno == ERANGE) == cases[i].unsigned_out_of_range);
    }
    CHECK(atol("  -123456") == -123456L && atol("2147483647") == LONG_MAX);
    CHECK(atoi("-12345") == -12345 && atoi("32767") == 32767);  /* through the 32-bit strtol */
}

static void test_arithmetic(void)
{
    /* Quotients are cut towards zero and the remainder takes the dividend's sign: -100000 / 7 is
       -14285, since -14285 * 7 = -99995 leaves -5. */
    static const struct { long n, d, quot, rem; } divisions[] = {
        { 100000L, 7L, 14285L, 5L },
        { -100000L, 7L, -14285L, -5L },
        { 2147483647L, -2L, -1073741823L, 1L },
        { LONG_MIN, 65536L, -32768L, 0L },
    };
    unsigned i;

    /* LONG_MIN is left out, because its magnitude does not fit a long. */
    CHECK(labs(-2147483647L) == 2147483647L && labs(-100000L) == 100000L && labs(70000L) == 70000L);
    for (i = 0; i < sizeof divisions / sizeof divisions[0]; ++i) {
        ldiv_t q = ldiv(divisions[i].n, divisions[i].d);
        CHECK(q.quot == divisions[i].quot && q.rem == divisions[i].rem);
    }
}

/* Compares the returned count as well as the text. The line comes from the caller, so all rows of
   a table report the same one. */
static void check_text(const char *made, int count, const char *expected, int line)
{
    if (strcmp(made, expected) != 0 || count != (int)strlen(expected))
        check_failed(line);
}

static void test_formats(void)
{
    static const struct { const char *format; long value; const char *expected; } cases[] = {
        { "%ld", 0L, "0" },
        { "%ld", 2147483647L, "2147483647" },
        { "%ld", LONG_MIN, "-2147483648" },
        { "%li", -100000L, "-100000" },
        { "%lu", -1L, "4294967295" },
        { "%lx", 0xdeadbeefL, "deadbeef" },
        { "%lX", 0xdeadbeefL, "DEADBEEF" },
        { "%lo", -1L, "37777777777" },
        { "%#lo", 8L, "010" },
        { "%#lx", 0x10000L, "0x10000" },
        { "%12ld", -1L, "          -1" },
        { "%-8lu|", 65536L, "65536   |" },
        { "%+ld", 5L, "+5" },
        { "%.8lx", 0x1234L, "00001234" },
        { "%012ld", -70000L, "-00000070000" },
    };
    char buffer[40];
    unsigned i;
    /* %ln stores through a pointer to long. The start value -1 cannot be a count, so a store that
       never happens shows. */
    long count = -1;

    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        check_text(buffer, sprintf(buffer, cases[i].format, cases[i].value), cases[i].expected, __LINE__);
    /* longs and ints side by side: each takes its own room */
    check_text(buffer, sprintf(buffer, "%ld %d %lu %x", 70000L, -5, 80000UL, 0xbeef), "70000 -5 80000 beef", __LINE__);
    check_text(buffer, sprintf(buffer, "%d %u %hd", 32767, 65535u, -3), "32767 65535 -3", __LINE__);
    check_text(buffer, sprintf(buffer, "abc%ln", &count), "abc", __LINE__);
    CHECK(count == 3);
    /* The count is 7 for the first number, 1 for the space, 10 for the second number and 1 for the
       newline. */
    CHECK(printf("%ld %lu\n", -100000L, 3000000000UL) == 19);  /* no small printf for %ld */
}

int main(void)
{
    test_strtol_strtoul();
    test_arithmetic();
    test_formats();
    return CHECK_RESULT;
}
