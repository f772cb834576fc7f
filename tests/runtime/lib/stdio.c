/* <stdio.h>'s formatting, the printf family. The texts expected from
   sprintf are the host C library's, from its snprintf with the same
   arguments in 16-bit range; the console lines (stdio.out) are its too,
   but for %p, which has no common form. (printf_float.c checks the
   floating conversions in full.) */
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include "check.h"

/* Formats into a local buffer and compares both the text and the returned count with what is
   expected. Integers and strings run from tables with one sprintf call per table; the remaining
   cases pass through variadic wrappers, %n and the console. The console calls are checked here by
   their return values alone, and their order in test_others fixes the order of the output lines. */
static void check_text(const char *made, int count, const char *expected, int line)
{
    if (strcmp(made, expected) != 0 || count != (int)strlen(expected))
        check_failed(line);
}

static void test_integers(void)
{
    /* One int column serves every conversion, since int and long are equally wide here. 48879 does
       not fit a signed 16-bit int, but its bits stay 0xbeef, which %x prints. A precision switches
       the 0 flag off, so "%08.3d" of -7 pads with spaces, and precision 0 prints no digits for the
       value 0. */
    static const struct { const char *format; int value; const char *expected; } cases[] = {
        { "%d", 0, "0" },
        { "%d", 42, "42" },
        { "%d", -1, "-1" },
        { "%d", 32767, "32767" },
        { "%d", -32767 - 1, "-32768" },
        { "%i", -7, "-7" },
        { "%5d", -7, "   -7" },
        { "%-5d", 13, "13   " },
        { "%05d", -42, "-0042" },
        { "%+d", 5, "+5" },
        { "%+d", -5, "-5" },
        { "% d", 5, " 5" },
        { "% d", -5, "-5" },
        { "%+ d", 5, "+5" },
        { "% +d", 5, "+5" },
        { "%.3d", 7, "007" },
        { "%.3d", -7, "-007" },
        { "%.0d", 0, "" },
        { "%5.0d", 0, "     " },
        { "%08.3d", -7, "    -007" },
        { "%-08d", 9, "9       " },
        { "%u", 65535, "65535" },
        { "%u", 0, "0" },
        { "%x", 48879, "beef" },
        { "%X", 48879, "BEEF" },
        { "%#x", 255, "0xff" },
        { "%#X", 255, "0XFF" },
        { "%#x", 0, "0" },
        { "%#o", 8, "010" },
        { "%#o", 0, "0" },
        { "%#.3o", 8, "010" },
        { "%o", 65535, "177777" },
        { "%04x", 10, "000a" },
        { "%#06x", 10, "0x000a" },
        { "%-#6x", 10, "0xa   " },
        { "%x", 65535, "ffff" },
        { "%.5x", 43981, "0abcd" },
        { "%c", 65, "A" },
        { "%3c", 66, "  B" },
        { "%-3c", 67, "C  " },
        { "%%", 0, "%" },
        { "%hd", -3, "-3" },
        { "%ld", 1234, "1234" },
        { "%lu", 65535, "65535" },
        { "%hx", 255, "ff" },
    };
    /* Widths and precisions taken from arguments. A negative width means the - flag with its
       magnitude, so -4 gives "7   "; a negative precision counts as none given. In the last row
       precision 3 makes -005, which width 6 then pads with two spaces. */
    static const struct { const char *format; int a, b, c; const char *expected; } stars[] = {
        { "%*d", 4, 7, 0, "   7" },
        { "%-*d", 3, 1, 0, "1  " },
        { "%*d", -4, 7, 0, "7   " },
        { "%.*d", 3, 5, 0, "005" },
        { "%.*d", -1, 5, 0, "5" },
        { "%*.*d", 6, 3, -5, "  -005" },
    };
    char buffer[40];
    unsigned i;

    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        check_text(buffer, sprintf(buffer, cases[i].format, cases[i].value), cases[i].expected, __LINE__);
    for (i = 0; i < sizeof stars / sizeof stars[0]; ++i) {
        /* All three values are passed in every row; printf ignores those the format does not use. */
        int n = sprintf(buffer, stars[i].format, stars[i].a, stars[i].b, stars[i].c);
        check_text(buffer, n, stars[i].expected, __LINE__);
    }
}

static void test_strings(void)
{
    static const struct { const char *format, *text, *expected; } cases[] = {
        { "[%s]", "abc", "[abc]" },
        { "[%8s]", "abc", "[     abc]" },
        { "[%-8s]", "abc", "[abc     ]" },
        { "[%.2s]", "abc", "[ab]" },
        { "[%.0s]", "abc", "[]" },
        { "[%5.1s]", "xyz", "[    x]" },
        { "[%-5.4s!]", "hello world", "[hell !]" },
        { "[%s]", "", "[]" },
        { "[%3s]", "abcdef", "[abcdef]" },
    };
    char buffer[40];
    unsigned i;

    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        check_text(buffer, sprintf(buffer, cases[i].format, cases[i].text), cases[i].expected, __LINE__);
    /* The cast matters: a variadic call does not convert a plain 0 to a pointer. "(null)" has six
       characters, so the width of 5 adds nothing. */
    check_text(buffer, sprintf(buffer, "%s|%5s", (char *)0, (char *)0), "(null)|(null)", __LINE__);
    check_text(buffer, sprintf(buffer, "[%04s][%03c]", "ab", 'x'), "[  ab][  x]", __LINE__);  /* 0 pads numbers only */
}

/* vsprintf and vprintf through a function of the program's own. */
static int format_into(char *buffer, const char *format, ...)
{
    va_list ap;
    int n;

    va_start(ap, format);
    n = vsprintf(buffer, format, ap);
    va_end(ap);
    return n;
}

/* The console counterpart of format_into; va_end must come before the return in both. */
static int print(const char *format, ...)
{
    va_list ap;
    int n;

    va_start(ap, format);
    n = vprintf(format, ap);
    va_end(ap);
    return n;
}

static void test_others(void)
{
    double pi = 3.14159265358979, one = 1;
    char buffer[40];
    /* Neither start value can be a count, so a missing store by %n shows. */
    int before = -1, after = -1;

    check_text(buffer, format_into(buffer, "%s=%04x;", "key", 0x2a), "key=002a;", __LINE__);
    check_text(buffer, sprintf(buffer, "ab%ncd%n", &before, &after), "abcd", __LINE__);
    CHECK(before == 2 && after == 4);
    check_text(buffer, sprintf(buffer, ""), "", __LINE__);
    check_text(buffer, sprintf(buffer, "100%%%c", '!'), "100%!", __LINE__);
    check_text(buffer, sprintf(buffer, "end %"), "end ", __LINE__);  /* a lone % at the end */
    CHECK(printf("%s %d\n", "console", -12) == 12);
    /* The line is "[7   |  ab]" and a newline: 11 + 1 characters. */
    CHECK(print("[%-4d|%4s]\n", 7, "ab") == 12);
    /* puts promises only a nonnegative result on success, so no exact count is expected. */
    CHECK(puts("puts adds the newline") >= 0);
    /* Two pointers of six characters, two spaces, the 0 and the newline make 16. */
    CHECK(printf("%p %6p %x\n", (void *)0x1234, (void *)0xab, 0) == 16);
    /* 8 characters for 3.141593, a space, the 20 of the padded field, the bar and the newline make
       31. */
    CHECK(printf("%f %-20e|\n", pi, one) == 31);
}

int main(void)
{
    test_integers();
    test_strings();
    test_others();
    return CHECK_RESULT;
}
