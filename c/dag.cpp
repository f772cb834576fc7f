// The code list of the current function.
#include "c/dag.h"

#include "c/sym.h"
#include "c/tree.h"

Code code_head = {};
Code* code_tail = &code_head;

Code* new_code(std::uint16_t kind) {
    auto* entry = allocate_record<Code>(function_arena);
    entry->kind = kind;
    entry->prev = code_tail;
    code_tail->next = entry;
    code_tail = entry;
    return entry;
}

void add_local(Symbol* p) {
    if (p->flags & SYM_DEFINED) return;
    new_code(CODE_LOCAL)->u.local = p;
    p->flags |= SYM_DEFINED;
}

void reset_code_list() {
    code_head.next = nullptr;
    code_tail = &code_head;
}
