// Which printf a unit needs. The library has two: the full one and a small
// one that knows only the commonest conversions. A unit whose every use of
// printf and sprintf is a call with a literal format that the small one
// handles writes "*@printf small" at its end; a unit that uses them any
// other way (a format that is not a literal, a conversion beyond the small
// set, the function's address) writes "*@printf full". nobu takes the
// small printf when no file of the program needs the full one.
#pragma once

struct Symbol;

struct FormatUses {
    int references = 0;   // the names printf and sprintf in expressions
    int small_calls = 0;  // calls the small printf serves
};
extern FormatUses format_uses;
void reset_format_uses();

// The position of the format among the arguments of printf (0) or sprintf
// (1), the library's functions; -1 for any other symbol.
int format_argument_position(const Symbol* s);

// A format that the small printf handles: conversions d i u x X c s and
// %, each with at most the flags - and 0, a width, and h or l.
bool small_format(const char* text, int length);

// The unit's mark, if it used printf or sprintf at all.
void write_format_mark();
