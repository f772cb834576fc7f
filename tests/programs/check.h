/* check.h: how every test program checks a result. A failing check
   prints its line; main returns CHECK_RESULT, 0 when every check held. */
int putchar(int c);

static int check_failures;

static void check_number(unsigned n) {
    if (n >= 10) check_number(n / 10);
    putchar('0' + n % 10);
}

static void check_failed(int line) {
    const char *s = "FAIL line ";
    while (*s) putchar(*s++);
    check_number(line);
    putchar('\n');
    ++check_failures;
}

#define CHECK(c) do { if (!(c)) check_failed(__LINE__); } while (0)
#define CHECK_RESULT (check_failures != 0)
