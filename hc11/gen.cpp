// The 68HC11 back end's entry points.
//
// The back end proper (X code, flow improvement, 68HC11 translation) is not
// written yet. Until it is, the calls the front end already makes are
// accepted here: symbols get their source name as assembly name and nothing
// is written, so the front end runs from the command line end to end.
#include "hc11/gen.h"

#include "c/sym.h"

void begin_program(int, const char* const*) {}

void end_program() {}

void define_symbol(Symbol* p) { p->asm_name = p->name; }

void define_local(Symbol* p) { p->storage_class = KW_AUTO; }

void emit_asm(const char*, Symbol**) {}
