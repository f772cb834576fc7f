/* printf's floating conversions (the formatter nobu takes for a program
   whose formats print floating values): the texts expected are the host C
   library's, from its snprintf given the same float values widened to its
   double, so every digit is that of the float's exact value. Infinities
   and NaNs are made from their bits. */
#include <float.h>
#include <stdio.h>
#include <string.h>
#include "check.h"

static void check_text(const char *made, int count, const char *expected, int line)
{
    if (strcmp(made, expected) != 0 || count != (int)strlen(expected))
        check_failed(line);
}

static void test_values(void)
{
    static const struct { const char *format; float value; const char *expected; } cases[] = {
        { "%f", 3.14159265f, "3.141593" },
        { "%e", 3.14159265f, "3.141593e+00" },
        { "%g", 3.14159265f, "3.14159" },
        { "%.9g", 3.14159265f, "3.14159274" },
        { "%f", 0.1f, "0.100000" },
        { "%.10f", 0.1f, "0.1000000015" },
        { "%g", 0.1f, "0.1" },
        { "%f", 0.0f, "0.000000" },
        { "%e", 0.0f, "0.000000e+00" },
        { "%g", 0.0f, "0" },
        { "%f", -0.0f, "-0.000000" },
        { "%+.2f", 0.0f, "+0.00" },
        { "%e", 1e-45f, "1.401298e-45" },
        { "%g", 1.17549435e-38f, "1.17549e-38" },
        { "%f", 1e-45f, "0.000000" },
        { "%e", 3.40282347e+38f, "3.402823e+38" },
        { "%.0f", 3.40282347e+38f, "340282346638528859811704183484516925440" },
        { "%.0f", 0.5f, "0" },
        { "%.0f", 1.5f, "2" },
        { "%.0f", 2.5f, "2" },
        { "%.0e", 2.5f, "2e+00" },
        { "%.1f", 0.25f, "0.2" },
        { "%.2f", 2.675f, "2.67" },
        { "%.3f", 9.9996f, "10.000" },
        { "%g", 1e-5f, "1e-05" },
        { "%g", 0.0001f, "0.0001" },
        { "%g", 123456.0f, "123456" },
        { "%g", 1234567.0f, "1.23457e+06" },
        { "%G", 1e-10f, "1E-10" },
        { "%.3g", 0.0001234f, "0.000123" },
        { "%g", 100.0f, "100" },
        { "%#g", 100.0f, "100.000" },
        { "%#.0f", 3.0f, "3." },
        { "%#.0e", 3.0f, "3.e+00" },
        { "%10.3f", -3.14159265f, "    -3.142" },
        { "%-10.2e|", 12345.678f, "1.23e+04  |" },
        { "% f", 1.0f, " 1.000000" },
        { "%010.2f", -1.5f, "-000001.50" },
        { "%+E", 65536.0f, "+6.553600E+04" },
        { "%.1g", 0.95f, "0.9" },
        { "%.2g", 99.5f, "1e+02" },
        { "%f", 16777216.0f, "16777216.000000" },
        { "%f", 1e10f, "10000000000.000000" },
        { "%.3e", -0.000123456f, "-1.235e-04" },
        { "%g", 1e38f, "1e+38" },
        { "%12.4G|", 0.00001234f, "   1.234E-05|" },
    };
    char buffer[64];
    unsigned i;

    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        check_text(buffer, sprintf(buffer, cases[i].format, cases[i].value), cases[i].expected, __LINE__);
}

/* A float whose 4 bytes are these, most significant first. */
static float from_bytes(unsigned high, unsigned low)
{
    union { float f; unsigned char b[4]; } u;

    u.b[0] = high >> 8;
    u.b[1] = high;
    u.b[2] = low >> 8;
    u.b[3] = low;
    return u.f;
}

static void test_special(void)
{
    static const struct { const char *format; unsigned high, low; const char *expected; } cases[] = {
        { "%f", 0x7f80, 0, "inf" },
        { "%e", 0xff80, 0, "-inf" },
        { "%G", 0x7f80, 0, "INF" },
        { "%5.1f|", 0x7f80, 0, "  inf|" },
        { "%-6E|", 0xff80, 0, "-INF  |" },
        { "%06f", 0x7f80, 0, "   inf" },  /* 0 pads numbers only */
        { "%+g", 0x7f80, 0, "+inf" },
        { "%f", 0x7fc0, 0, "nan" },
        { "%E", 0xffc0, 0, "-NAN" },
        { "%g", 0x0000, 1, "1.4013e-45" },  /* the smallest subnormal */
        { "%.8e", 0x007f, 0xffff, "1.17549421e-38" },  /* the largest */
    };
    char buffer[64];
    unsigned i;

    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        float value = from_bytes(cases[i].high, cases[i].low);
        check_text(buffer, sprintf(buffer, cases[i].format, value), cases[i].expected, __LINE__);
    }
}

/* Floating arguments among others, a precision from an argument, and a
   float argument, which arrives as a double. */
static void test_arguments(void)
{
    char buffer[64];
    float third = 1.0f / 3;
    double eighth = 0.125;

    check_text(buffer, sprintf(buffer, "%d %.2f %s %g %c", 7, 2.5, "x", eighth, 'y'), "7 2.50 x 0.125 y", __LINE__);
    check_text(buffer, sprintf(buffer, "%.*f|%*.*e", 3, third, 12, 2, -eighth), "0.333|   -1.25e-01", __LINE__);
    check_text(buffer, sprintf(buffer, "%.9g %.9g", FLT_MAX, FLT_MIN), "3.40282347e+38 1.17549435e-38", __LINE__);
    check_text(buffer, sprintf(buffer, "%g", FLT_EPSILON), "1.19209e-07", __LINE__);
    CHECK(printf("%.3f %g %e\n", 2.5, 1e10, -0.0) == 26);
}

int main(void)
{
    test_values();
    test_special();
    test_arguments();
    return CHECK_RESULT;
}
