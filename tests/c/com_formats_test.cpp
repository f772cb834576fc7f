// Which formats the small printf serves (c/formats.cpp): exactly the
// conversions d i u x X c s %, with the flags - and 0, a width, h and l
// (but l under --long32); and which print floating values.
#include <gtest/gtest.h>

#include <cstring>

#include "c/formats.h"
#include "c/main.h"

namespace {

struct FormatCase {
    const char* format;
    bool small;
};

constexpr FormatCase FORMAT_CASES[] = {
    {"", true},
    {"no conversion", true},
    {"%d %i %u %x %X %c %s %%", true},
    {"%-5d|%05x|%-08X|%12s", true},
    {"%hd %ld %lu %hx", true},
    {"%5%", true},
    {"%.2s", false},   // a precision
    {"%*d", false},    // a width argument
    {"%+d", false},    // flags beyond - and 0
    {"% d", false},
    {"%#x", false},
    {"%o", false},
    {"%p", false},
    {"%n", false},
    {"%f", false},
    {"%Ld", false},
    {"100%", false},   // a lone % at the end
    {"%d%", false},
};

TEST(SmallFormat, ServesOnlyItsConversions) {
    for (const FormatCase& c : FORMAT_CASES)
        EXPECT_EQ(small_format(c.format, static_cast<int>(std::strlen(c.format))), c.small) << c.format;
}

// The formatter stops at a zero byte, and so does the check; the length
// bounds it as well.
TEST(SmallFormat, ReadsUpToTheZeroByteOrTheLength) {
    EXPECT_TRUE(small_format("%d\0%f", 5));
    EXPECT_TRUE(small_format("%d%f", 2));
    EXPECT_FALSE(small_format("%d%f", 4));
    EXPECT_FALSE(small_format("%-0", 3));  // ends inside a conversion
}

// Under --long32 an l takes a long, which the small printf does not read.
TEST(SmallFormat, LongArgumentsUnderLong32AreNotSmall) {
    options.long32 = true;
    EXPECT_FALSE(small_format("%ld", 3));
    EXPECT_FALSE(small_format("%lx", 3));
    EXPECT_TRUE(small_format("%hd %d", 6));
    options.long32 = false;
    EXPECT_TRUE(small_format("%ld", 3));
}

struct ClassCase {
    const char* format;
    int format_class;
};

constexpr ClassCase CLASS_CASES[] = {
    {"%d %s", FORMAT_SMALL},
    {"%o %p %.3d", 0},
    {"%f", FORMAT_FLOATING},
    {"x=%-+#012.4e!", FORMAT_FLOATING},
    {"%*.*g", FORMAT_FLOATING},
    {"%LE %lG", FORMAT_FLOATING},
    {"%%f %%e", FORMAT_SMALL},  // no conversion there
    {"%5%g", FORMAT_SMALL},     // %5% prints a "%"; the g is text
    {"%d%", 0},
};

TEST(ClassifyFormat, FloatingConversionsAnyCase) {
    for (const ClassCase& c : CLASS_CASES)
        EXPECT_EQ(classify_format(c.format, static_cast<int>(std::strlen(c.format))), c.format_class) << c.format;
    EXPECT_EQ(classify_format("%d\0%f", 5), FORMAT_SMALL);  // the formatter stops at the zero byte
}

}  // namespace
