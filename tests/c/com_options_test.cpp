// The option reader: each argument by itself, the first matching test
// deciding, everything else passed on to the code generator.
#include <string>
#include <vector>

#include "c/main.h"
#include "com_support.h"

namespace {

// The fixture's read puts an invocation name ahead of the arguments, runs read_options and checks
// the shape of the list that comes back: the program name comes first and a null pointer follows
// the last counted entry. The settings themselves land in the shared options, where a test looks
// after the call.
class ComOptions : public ComTest {
protected:
    // The passed-on list as one text, after the invocation name.
    std::string read(std::vector<const char*> args) {
        args.insert(args.begin(), "nobucom");
        GeneratorArguments passed = read_options(static_cast<int>(args.size()), const_cast<char**>(args.data()));
        std::string text;
        EXPECT_STREQ(passed.list[0], options.program_name);
        for (int i = 1; i < passed.count; ++i) text += std::string(passed.list[i]) + " ";
        EXPECT_EQ(passed.list[passed.count], nullptr);
        return text;
    }
};

TEST_F(ComOptions, SettingsFromTheirOptions) {
    // A repeated -x or -A raises its level by one, while a single -g gives 2.
    EXPECT_EQ(read({"-g", "-x", "-x", "-A", "-A", "-P", "-w", "-s0.25", "-e0x10"}), "");
    EXPECT_EQ(options.debug_level, 2);
    EXPECT_EQ(options.xref_level, 2);
    EXPECT_EQ(options.ansi_level, 2);
    EXPECT_EQ(options.print_declarations, 1);
    EXPECT_EQ(options.no_warnings, 1);
    EXPECT_FLOAT_EQ(options.switch_density, 0.25f);
    EXPECT_EQ(options.error_limit, 16);
    // The number after -g ends at the first non-digit, so 7x gives 7, and -e follows the C
    // prefixes: 0x10 is 16 and 010 is 8.
    EXPECT_EQ(read({"-g7x", "-e010"}), "");
    EXPECT_EQ(options.debug_level, 7);
    EXPECT_EQ(options.error_limit, 8);
}

TEST_F(ComOptions, NonPositiveErrorLimitsChangeNothing) {
    EXPECT_EQ(read({"-e0", "-e-3", "-e", "-e70000"}), "");
    EXPECT_EQ(options.error_limit, 4464);  // 70000 taken as 16 bits
    options.error_limit = 20;
    // 65536 cut to 16 bits is 0, which is not positive, so the 20 set before stays.
    read({"-e65536"});
    EXPECT_EQ(options.error_limit, 20);
}

TEST_F(ComOptions, FileNamesAndWhatIsPassedOn) {
    // The first free name becomes the input and the second the output, even a lone dash; a third
    // is passed on.
    EXPECT_EQ(read({"-q", "in.i", "-Xfoo", "-XP", "-gx", "-", "third.i", "-O0", "-dbg"}),
              "-q -foo -p -gx third.i -O0 -dbg ");
    EXPECT_STREQ(options.input_name, "in.i");
    EXPECT_STREQ(options.output_name, "-");
    EXPECT_EQ(options.debug_level, 0);
}

TEST_F(ComOptions, VersionLinesGoToTheErrorStream) {
    std::string out = stderr_of([&] { EXPECT_EQ(read({"-v"}), ""); });
    EXPECT_EQ(out, "nobucom version 1.8\nHC11 code generator version 0.48\n");
}

}  // namespace
