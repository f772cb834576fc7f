/* variadic.c: <stdarg.h> reads each argument where the caller put it,
   for each kind of argument after each other kind: char (arriving as
   int), int, long, pointers, structs of odd and even size and a struct
   that holds a double (aligned to 4 in memory); and va_start finds the
   first of them after a last named parameter of each of these kinds. */
#include <stdarg.h>
#include "check.h"

struct one { char c; };
struct three { char c[3]; };
struct four { char c[4]; };
struct mixed { int i; char c; };
struct wide { char c; double d; };

static struct one o1 = {'a'};
static struct three o3 = {{'b', 'c', 'd'}};
static struct four o4 = {{'e', 'f', 'g', 'h'}};
static struct mixed mx = {-300, 'm'};
static struct wide wd = {'w', 2.5};
static char ch = 'x';
static int target;

static int same_bytes(const void *a, const void *b, unsigned n) {
    const unsigned char *p = a, *q = b;
    while (n--)
        if (*p++ != *q++) return 0;
    return 1;
}

/* The arguments the format describes, one letter each, that hold the
   values above; a whole match gives the format's length. */
static int matches(const char *format, va_list ap) {
    int good = 0;
    for (; *format; ++format) {
        switch (*format) {
        case 'c': good += va_arg(ap, int) == 'x'; break;
        case 'i': good += va_arg(ap, int) == -2; break;
        case 'l': good += va_arg(ap, long) == 1000L; break;
        case 'p': good += va_arg(ap, int *) == &target; break;
        case '1': { struct one s = va_arg(ap, struct one); good += s.c == 'a'; break; }
        case '3': { struct three s = va_arg(ap, struct three); good += same_bytes(&s, &o3, 3); break; }
        case '4': { struct four s = va_arg(ap, struct four); good += same_bytes(&s, &o4, 4); break; }
        case 'm': { struct mixed s = va_arg(ap, struct mixed); good += s.i == -300 && s.c == 'm'; break; }
        case 'w': { struct wide s = va_arg(ap, struct wide); good += same_bytes(&s, &wd, sizeof s); break; }
        }
    }
    return good;
}

static int length(const char *s) {
    int n = 0;
    while (s[n]) ++n;
    return n;
}

static int after_pointer(const char *format, ...) {
    va_list ap;
    int good;
    va_start(ap, format);
    good = matches(format, ap);
    va_end(ap);
    return good == length(format);
}

/* Each checks its last named parameter too, to see that the arguments
   before it are where the callee expects them. */
#define AFTER(name, type, last_is_right)                       \
    static int name(const char *format, type last, ...) {      \
        va_list ap;                                            \
        int good;                                              \
        va_start(ap, last);                                    \
        good = matches(format, ap);                            \
        va_end(ap);                                            \
        return good == length(format) && (last_is_right);      \
    }
AFTER(after_char, char, last == 'x')
AFTER(after_int, int, last == -2)
AFTER(after_one, struct one, last.c == 'a')
AFTER(after_three, struct three, same_bytes(&last, &o3, 3))
AFTER(after_four, struct four, same_bytes(&last, &o4, 4))
AFTER(after_mixed, struct mixed, last.i == -300 && last.c == 'm')
AFTER(after_wide, struct wide, same_bytes(&last, &wd, sizeof last))

int main(void) {
    /* Every kind after an odd-sized struct, and after a one-byte one. */
    CHECK(after_pointer("3i3c3l3p313343m3w3", o3, -2, o3, ch, o3, 1000L, o3, &target, o3, o1,
                        o3, o3, o4, o3, mx, o3, wd, o3));
    CHECK(after_pointer("1i1c1l1p11131m1w14", o1, -2, o1, ch, o1, 1000L, o1, &target, o1, o1,
                        o1, o3, o1, mx, o1, wd, o1, o4));
    /* The struct aligned to 4 after each kind of an even size. */
    CHECK(after_pointer("iwcwlwpw4wmwwi", -2, wd, ch, wd, 1000L, wd, &target, wd, o4, wd, mx, wd, wd, -2));
    CHECK(after_pointer(""));
    /* The first variable argument after each kind of last parameter. */
    CHECK(after_char("i3w", ch, -2, o3, wd));
    CHECK(after_char("3c", 'x', o3, 'x'));
    CHECK(after_int("1w", -2, o1, wd));
    CHECK(after_one("ic", o1, -2, ch));
    CHECK(after_one("w1", o1, wd, o1));
    CHECK(after_three("i3", o3, -2, o3));
    CHECK(after_three("w", o3, wd));
    CHECK(after_four("1p", o4, o1, &target));
    CHECK(after_mixed("3i", mx, o3, -2));
    CHECK(after_wide("ci", wd, ch, -2));
    return CHECK_RESULT;
}
