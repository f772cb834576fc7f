// The 68HC11 back end's entry points.
//
// The back end proper (X code, flow improvement, 68HC11 translation) is not
// written yet. Until it is, the calls the front end already makes are
// accepted here: symbols get their source name as assembly name and nothing
// is written, so the front end runs from the command line end to end.
#include "c/backend.h"

#include "c/output.h"
#include "c/sym.h"

void begin_program(int, const char* const*) {}

void end_program() {}

void define_symbol(Symbol* p) { p->asm_name = p->name; }

void define_local(Symbol* p) { p->storage_class = KW_AUTO; }

void emit_asm(const char*, Symbol**) {}

// A global base names base+offset in the assembly text; a frame base gives
// the new symbol its frame offset.
void offset_address(Symbol* q, Symbol* base, std::int16_t offset) {
    bool global = base->scope == SCOPE_GLOBAL || base->storage_class == KW_STATIC || base->storage_class == KW_EXTERN;
    if (global) {
        const char* name = base->asm_name != nullptr ? base->asm_name : base->name;
        q->asm_name = format_string("%s%s%d", name, offset >= 0 ? "+" : "", offset);
    } else {
        q->frame_slot = static_cast<std::int16_t>(base->frame_slot + offset);
    }
}

void define_constant(int, const Value&) {}

void define_address(Symbol*) {}
