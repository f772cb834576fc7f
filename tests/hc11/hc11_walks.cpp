// The two code-list walks in the form the code generator needs for its
// tests, until the front end's own are linked in (they then replace this
// file): the entries of a hand-built code list go to the code generator in
// order, and switch tables are written.
#include "c/backend.h"
#include "c/dag.h"
#include "c/main.h"
#include "c/sym.h"

void generation_walk(Symbol**, Symbol**) {
    Code* current = nullptr;
    for (Code* c = code_head.next; c != nullptr; c = c->next) {
        switch (c->kind) {
        case CODE_BLOCK_BEGIN:
            c->u.block.enclosing = current;
            current = c;
            begin_block(c);
            for (Symbol** p = c->u.block.locals; p != nullptr && *p != nullptr; ++p)
                if ((*p)->ref_count > 0 || ((*p)->flags & SYM_USED) || debug_level != 0) define_local(*p);
            break;
        case CODE_BLOCK_END:
            end_block(current);
            current = current->u.block.enclosing;
            break;
        case CODE_LOCAL: define_local(c->u.local); break;
        case CODE_ADDRESS: offset_address(c->u.address.sym, c->u.address.base, c->u.address.offset); break;
        case CODE_DEFPOINT:
            if (debug_level != 0) mark_line(c->u.point.source);
            break;
        case CODE_ASM: emit_asm(c->u.assembly.text, c->u.assembly.operands); break;
        case CODE_LABEL:
        case CODE_GEN:
        case CODE_JUMP:
            if (c->u.forest != nullptr) c->u.forest = generate_forest(c->u.forest);
            break;
        default: break;
        }
    }
}

void emission_walk() {
    for (Code* c = code_head.next; c != nullptr; c = c->next) {
        if (c->kind != CODE_SWITCH) continue;
        select_segment(SEGMENT_CODE);
        define_global(c->u.cases.table);
        int v = c->u.cases.values[0];
        for (int i = 0; i < c->u.cases.count; ++i) {
            for (; v < c->u.cases.values[i]; ++v) define_address(c->u.cases.default_label);
            define_address(c->u.cases.labels[i]);
            v = c->u.cases.values[i] + 1;
        }
    }
}
