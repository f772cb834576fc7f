// The options a gcc user types (-Wall, -Wextra, -Werror, -std=, -ansi,
// -pedantic), the C99 habits they allow or refuse, and the checks -Wall
// adds: assignments used as conditions, constants out of their object's
// range, comparisons the operand's type decides, calls of undeclared
// functions, declarations without prototypes.
#pragma once

struct Tree;
struct Type;

struct LanguageOptions {
    bool all_warnings = false;         // -Wall
    bool warnings_are_errors = false;  // -Werror
    bool c89 = false;                  // -std=c89 and the like, -ansi
    bool pedantic = false;             // -pedantic
};
extern LanguageOptions language;
void reset_language_options();

// A gcc-style option; false when the argument is none of them.
bool read_language_option(const char* arg);
// -std=c89 (or -ansi) with -pedantic: the C99 habits are errors.
bool strict_c89();
// Reports `habit` (a short phrase) as an error when the C89 rules are
// asked for strictly.
void refuse_in_c89(const char* habit);
