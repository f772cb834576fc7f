/* <stdint.h>, <stdbool.h> and <assert.h> with NDEBUG: the widths, signs
   and limits of the 16-bit model, in C and in #if; an assert that does
   nothing. (assert.c checks a failing assert.) */
#include <limits.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#define NDEBUG
#include <assert.h>
#include "check.h"

#if INT8_MIN != -128 || INT16_MIN != -32768 || UINT16_MAX != 65535 || UINTPTR_MAX != 65535
#error "limits in #if"
#endif
#if !__bool_true_false_are_defined || true != 1 || false != 0
#error "stdbool.h in #if"
#endif

/* Checks the sizes, signs and wraparound of the integer types with run-time values, then that a
   disabled assert leaves its argument unevaluated. touch counts its calls in evaluated, which main
   reads after the asserts and expects to be still 0. */
static int evaluated;

static int touch(void)
{
    return ++evaluated;
}

int main(void)
{
    int8_t small = INT8_MIN;
    uint8_t byte = UINT8_MAX;
    int16_t word = INT16_MIN;
    uint16_t uword = UINT16_MAX;
    bool flag = 5 > 3;
    int values[2];

    CHECK(sizeof(int8_t) == 1 && sizeof(uint8_t) == 1 && sizeof(int16_t) == 2 && sizeof(uint16_t) == 2);
    CHECK(sizeof(int_least8_t) == 1 && sizeof(int_fast16_t) == 2 && sizeof(intptr_t) == sizeof(void *));
    CHECK(sizeof(intmax_t) == sizeof(long) && sizeof(bool) == 1);
    /* The arithmetic is done in int and the cast brings it back: -129 becomes 127, and 256 becomes
       0. */
    CHECK(small == -128 && (int8_t)(small - 1) == 127 && byte == 255 && (uint8_t)(byte + 1) == 0);
    CHECK(word == INT_MIN && uword == UINT_MAX && (uint16_t)(uword + 1) == 0 && word < 0);
    CHECK(INT8_MAX == SCHAR_MAX && INT16_MAX == INT_MAX && INTMAX_MAX == LONG_MAX && SIZE_MAX == (size_t)-1);
    CHECK(PTRDIFF_MIN == INT_MIN && INTPTR_MAX == INT_MAX && UINT_FAST8_MAX == 255 && INT_LEAST16_MIN == INT_MIN);
    /* Shows the constants' signedness: unsigned 0 - 1 wraps to 65535, whose half is 32767, while
       signed -1 / 2 is cut to 0. */
    CHECK(-1 < INT16_C(0) && (UINT16_C(0) - 1) / 2 == 32767 && (INT16_C(0) - 1) / 2 == 0);
    CHECK(UINT16_C(65535) == UINT16_MAX && INTMAX_C(-5) == -5L);
    CHECK(sizeof INT8_C(1) == sizeof(int) && UINTMAX_C(65535) == UINTMAX_MAX);
    CHECK((uintptr_t)(intptr_t)&values[1] - (uintptr_t)&values[0] == 2);
    CHECK(flag == true && !(3 > 5) == true && (bool)0 == false);
    /* Were this evaluated, it would both fail and raise the counter. */
    assert(touch() == 12345);
    assert(0);
    CHECK(evaluated == 0);
    return CHECK_RESULT;
}
