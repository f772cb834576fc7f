// Which printf a unit needs. The library has two: the full one and a small
// one that knows only the commonest conversions. A unit whose every use of
// printf and sprintf is a call with a literal format that the small one
// handles writes "*@printf small" at its end; a unit that uses them any
// other way (a format that is not a literal, a conversion beyond the small
// set, the function's address) writes "*@printf full". nobu takes the
// small printf when no file of the program needs the full one.
//
// The full formatter has a variant that prints floating values (%e %f %g
// %E %G), which a program pays for only when it may print one: a unit
// writes "*@printf float" as well when a literal format of printf or
// sprintf has such a conversion, or a literal passed to another variadic
// function has (the program's own wrapper of vprintf, maybe: a false
// alarm costs nothing unless the program formats at all), or when the
// unit uses floating types and a format of printf or sprintf that is not
// a literal, or vprintf or vsprintf, whose formats come from elsewhere.
#pragma once

struct Symbol;
struct Type;

struct FormatUses {
    int references = 0;       // the names printf and sprintf in expressions
    int small_calls = 0;      // calls the small printf serves
    int literal_calls = 0;    // calls whose format is a literal
    int floating_calls = 0;   // literal formats that print floating values (also a wrapper's)
    int list_references = 0;  // the names vprintf and vsprintf
    bool floating = false;    // the unit uses floating types
};
extern FormatUses format_uses;
void reset_format_uses();

// The position of the format among the arguments of printf (0) or sprintf
// (1), the library's functions; -1 for any other symbol.
int format_argument_position(const Symbol* s);

// What a literal format needs.
constexpr int FORMAT_SMALL = 1;     // the small printf handles it
constexpr int FORMAT_FLOATING = 2;  // it prints floating values
int classify_format(const char* text, int length);

// A format that the small printf handles: conversions d i u x X c s and
// %, each with at most the flags - and 0, a width, and h or l (but l
// under --long32, where it takes a long).
bool small_format(const char* text, int length);

// What the expressions show: a name used, a constant's or an argument's
// type, a call of printf or sprintf whose format is a literal (`literal`,
// with classify_format's answer).
void note_format_identifier(const Symbol* s);
void note_format_type(const Type* type);
void note_format_call(bool literal, int format);
// A literal passed to a variadic function other than printf and sprintf.
void note_format_passed(const char* text, int length);

// The unit's marks, if it used printf, sprintf, vprintf or vsprintf.
void write_format_mark();
