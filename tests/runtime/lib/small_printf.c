/* The small printf: every format below is a literal of its conversions
   (d i u x X c s %, the flags - and 0, a width, h and l), so nobu builds
   this program with it. The expected texts are the host C library's
   snprintf results for the same arguments in 16-bit range. */
#include <stdio.h>
#include <string.h>
#include "check.h"

static char buffer[40];

static void check_text(int count, const char *expected, int line)
{
    if (strcmp(buffer, expected) != 0 || count != (int)strlen(expected))
        check_failed(line);
}

int main(void)
{
    check_text(sprintf(buffer, "%d|%i|%d|%d", 0, -7, 32767, -32767 - 1), "0|-7|32767|-32768", __LINE__);
    check_text(sprintf(buffer, "[%5d][%-5d][%05d][%-05d]", -7, 13, -42, 9), "[   -7][13   ][-0042][9    ]", __LINE__);
    check_text(sprintf(buffer, "%u %x %X %04x %hx %lu", 65535u, 0xbeef, 0xbeef, 10, 255, 65535u),
               "65535 beef BEEF 000a ff 65535", __LINE__);
    check_text(sprintf(buffer, "[%c][%3c][%-3c]", 'A', 'B', 'C'), "[A][  B][C  ]", __LINE__);
    check_text(sprintf(buffer, "[%s][%8s][%-8s][%2s]", "abc", "abc", "abc", "abcdef"), "[abc][     abc][abc     ][abcdef]",
               __LINE__);
    check_text(sprintf(buffer, "[%s][%s]", "", (char *)0), "[][(null)]", __LINE__);
    check_text(sprintf(buffer, "[%04s][%03c]", "ab", 'x'), "[  ab][  x]", __LINE__);  /* as the full printf */
    check_text(sprintf(buffer, "100%%%d", 5), "100%5", __LINE__);
    check_text(sprintf(buffer, ""), "", __LINE__);
    CHECK(printf("%s %d\n", "console", -12) == 12);
    return CHECK_RESULT;
}
