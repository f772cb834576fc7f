// Which printf a unit needs (c/formats.h).
#include "c/formats.h"

#include <cstring>

#include "c/output.h"
#include "c/sym.h"
#include "c/tokens.h"

FormatUses format_uses;

void reset_format_uses() { format_uses = FormatUses{}; }

int format_argument_position(const Symbol* s) {
    if (s == nullptr || s->name == nullptr || s->storage_class == KW_STATIC) return -1;
    if (s->scope != SCOPE_GLOBAL && s->storage_class != KW_EXTERN) return -1;
    if (std::strcmp(s->name, "printf") == 0) return 0;
    if (std::strcmp(s->name, "sprintf") == 0) return 1;
    return -1;
}

bool small_format(const char* text, int length) {
    const char* end = text + length;
    for (const char* s = text; s < end && *s != 0; ++s) {
        if (*s != '%') continue;
        ++s;
        while (s < end && (*s == '-' || *s == '0')) ++s;
        while (s < end && *s >= '0' && *s <= '9') ++s;
        while (s < end && (*s == 'h' || *s == 'l')) ++s;
        if (s == end || *s == 0 || std::strchr("diuxXcs%", *s) == nullptr) return false;
    }
    return true;
}

void write_format_mark() {
    if (format_uses.references == 0) return;
    format_to_output(format_uses.small_calls == format_uses.references ? "*@printf small\n" : "*@printf full\n");
}
