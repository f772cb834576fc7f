/* <limits.h> against the target's arithmetic: the values go through
   volatile variables, so the generated code decides, not the folder. Each
   failed check sets a bit of the exit status. */
#include <limits.h>

volatile char c;
volatile unsigned char uc;
volatile int i;
volatile unsigned u;
volatile long l;

int main(void)
{
    int failures = 0;

    c = (char)200;
    if (c >= 0 || CHAR_MIN >= 0) /* char is signed */
        failures |= 1;
    c = CHAR_MAX;
    if (c != 127 || (char)(c + 1) != CHAR_MIN || CHAR_MIN != SCHAR_MIN)
        failures |= 2;
    uc = UCHAR_MAX;
    if (uc + 1 != 256 || (unsigned char)(uc + 1) != 0)
        failures |= 4;
    i = INT_MAX;
    if ((unsigned)i + 1 != (unsigned)INT_MIN || INT_MIN >= 0 || i != SHRT_MAX)
        failures |= 8;
    u = UINT_MAX;
    if (u + 1 != 0 || u != USHRT_MAX || u != ULONG_MAX)
        failures |= 16;
    l = LONG_MIN;
    if (l >= 0 || l != INT_MIN || LONG_MAX != INT_MAX)
        failures |= 32;
    if (sizeof(int) * CHAR_BIT != 16 || sizeof(long) * CHAR_BIT != 16 || sizeof(char) * CHAR_BIT != 8)
        failures |= 64;
    return failures;
}
