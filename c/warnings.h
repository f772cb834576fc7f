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

// The -Wall checks; each does nothing without -Wall.
// A parenthesized expression was read: an assignment written so is meant
// as a condition.
void note_parenthesized(const Tree* p);
// Before a condition is read, and after: warns when it is an assignment
// not in parentheses.
void begin_condition();
void check_condition(const Tree* p);
// `value` about to be converted to `target` for an assignment or an
// initializer: warns when it is a constant the target cannot hold.
// Static data has a warning of its own for a signed target.
void check_constant_range(Type* target, const Tree* value, bool static_data = false);
// A comparison about to be typed (`op` the token): warns when one operand
// is a constant that the other's type decides it against.
void check_comparison_range(int op, const Tree* l, const Tree* r);
// Whether the messages of -Wall replace the shorter ones of -A.
bool naming_warnings();
