// Which printf a unit needs (c/formats.h).
#include "c/formats.h"

#include <cstring>

#include "c/main.h"
#include "c/output.h"
#include "c/sym.h"
#include "c/tokens.h"
#include "c/types.h"

// Counts how a unit uses the printf family and turns the counts into the marks at the end of its
// output. The note functions add to one shared record, and the order among them does not matter.
// write_format_mark only compares the totals, so it has to run after the last note and before
// reset_format_uses clears them.
FormatUses format_uses;

void reset_format_uses() { format_uses = FormatUses{}; }

namespace {

// The library's own function of this name: not a static of the unit, nor
// a local.
bool library_function(const Symbol* s, const char* name) {
    if (s == nullptr || s->name == nullptr || s->storage_class == KW_STATIC) return false;
    if (s->scope != SCOPE_GLOBAL && s->storage_class != KW_EXTERN) return false;
    return std::strcmp(s->name, name) == 0;
}

// The conversion character of the directive at s (after its "%"),
// and where it is in `end`; 0 at the text's end.
char conversion_of(const char* s, const char* limit, const char*& end) {
    while (s < limit && std::strchr("-+ #0", *s) != nullptr && *s != 0) ++s;
    while (s < limit && ((*s >= '0' && *s <= '9') || *s == '*' || *s == '.')) ++s;
    while (s < limit && (*s == 'h' || *s == 'l' || *s == 'L')) ++s;
    end = s;
    return s < limit ? *s : 0;
}

}  // namespace

int format_argument_position(const Symbol* s) {
    if (library_function(s, "printf")) return 0;
    if (library_function(s, "sprintf")) return 1;
    return -1;
}

bool small_format(const char* text, int length) {
    const char* end = text + length;
    for (const char* s = text; s < end && *s != 0; ++s) {
        if (*s != '%') continue;
        ++s;
        while (s < end && (*s == '-' || *s == '0')) ++s;
        while (s < end && *s >= '0' && *s <= '9') ++s;
        while (s < end && (*s == 'h' || (*s == 'l' && !options.long32))) ++s;
        // The end tests come first because strchr would also find the terminating zero. A
        // precision is not skipped above, so "%.2d" stops at the point and needs the full printf.
        if (s == end || *s == 0 || std::strchr("diuxXcs%", *s) == nullptr) return false;
    }
    return true;
}

int classify_format(const char* text, int length) {
    int format = small_format(text, length) ? FORMAT_SMALL : 0;
    const char* limit = text + length;
    for (const char* s = text; s < limit && *s != 0; ++s) {
        if (*s != '%') continue;
        // conversion_of leaves s on the conversion character, so the loop's own step passes it. In
        // "%%f" the second % is consumed here and the f is plain text.
        char conversion = conversion_of(s + 1, limit, s);
        if (conversion == 0) break;
        if (std::strchr("efgEG", conversion) != nullptr) format |= FORMAT_FLOATING;
    }
    return format;
}

void note_format_identifier(const Symbol* s) {
    if (format_argument_position(s) >= 0) ++format_uses.references;
    if (library_function(s, "vprintf") || library_function(s, "vsprintf")) ++format_uses.list_references;
    if (s != nullptr && s->storage_class != KW_TYPEDEF) note_format_type(s->type);
}

// float, double or long double, or something made of them: a pointer to
// one, an array of them, a function returning one.
void note_format_type(const Type* type) {
    for (const Type* t = type; t != nullptr; t = t->operand) {
        if (t->op == TY_FLOAT || t->op == TY_DOUBLE) format_uses.floating = true;
        // The members of a struct are not searched, so a struct holding a double does not set the
        // flag here.
        if (t->op == TY_STRUCT || t->op == TY_UNION || t->op == TY_ENUM) break;
    }
}

void note_format_call(bool literal, int format) {
    // A call without a literal format leaves references ahead of literal_calls, which
    // write_format_mark takes as a format from elsewhere.
    if (!literal) return;
    ++format_uses.literal_calls;
    if (format & FORMAT_SMALL) ++format_uses.small_calls;
    if (format & FORMAT_FLOATING) ++format_uses.floating_calls;
}

void note_format_passed(const char* text, int length) {
    if (classify_format(text, length) & FORMAT_FLOATING) ++format_uses.floating_calls;
}

void write_format_mark() {
    const FormatUses& uses = format_uses;
    // Every counted name needs its own small call: 3 references with 2 small calls give "full".
    if (uses.references > 0) format_to_output(uses.small_calls == uses.references ? "*@printf small\n" : "*@printf full\n");
    bool formats_elsewhere = uses.references > uses.literal_calls || uses.list_references > 0;
    if (uses.floating_calls > 0 || (uses.floating && formats_elsewhere)) format_to_output("*@printf float\n");
}
