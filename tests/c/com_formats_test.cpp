// Which formats the small printf serves (c/formats.cpp): exactly the
// conversions d i u x X c s %, with the flags - and 0, a width, h and l.
#include <gtest/gtest.h>

#include <cstring>

#include "c/formats.h"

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

}  // namespace
