// Flow improvement around the translation: where common subexpressions
// live, block tidying before a block is translated, and the peephole rules
// over its 68HC11 instructions afterwards.
#include <cstring>
#include <vector>

#include "c/diagnostics.h"
#include "c/lex.h"
#include "c/ops.h"
#include "c/sym.h"
#include "hc11/xcode.h"

namespace {

// A position in the X list that can run on across block boundaries.
struct XPosition {
    XBlock* block;
    XInstruction* at;
};

XPosition next_position(XPosition p) {
    if (p.at != nullptr && p.at->next != nullptr) return {p.block, p.at->next};
    for (XBlock* b = p.block->next; b != nullptr; b = b->next)
        if (b->first != nullptr) return {b, b->first};
    return {nullptr, nullptr};
}

void insert_after(XInstruction* x, int op) {
    XInstruction* y = x_new(op);
    y->next = x->next;
    x->next = y;
}

XInstruction* first_not_void(XInstruction* x) {
    while (x != nullptr && x->op == OP_VOID) x = x->next;
    return x;
}

// The value of slot n goes to a frame temporary: stored where it is made,
// reloaded at its use.
void keep_in_temporary(XPosition make, int n) {
    Symbol* t = new_temporary(KW_AUTO, SUFFIX_P);
    make.at->op = OP_FP_ADDR;
    make.at->number = t->frame_slot;
    // Once stored, the value leaves the X stack: its use loads it again, and
    // left there it would be pushed under the next values for good.
    insert_after(make.at, OP_VOID);
    insert_after(make.at, OP_ASGN);
    XPosition p = next_position(next_position(next_position(make)));
    while (p.at != nullptr && !(p.at->op == OP_CSE_REF && p.at->number == n)) p = next_position(p);
    if (p.at == nullptr) assertion_failure("xflow", 202);
    p.at->op = OP_FP_ADDR;
    p.at->number = t->frame_slot;
    insert_after(p.at, OP_FETCH);
}

void resolve_make(XPosition make) {
    int n = make.at->number;
    XInstruction* use = first_not_void(make.at->next);
    if (use != nullptr && use->op == OP_CSE_REF && use->number == n) {
        // Used at once: the value simply stays on the X stack.
        for (XInstruction* x = make.at; x != use->next; x = x->next) x->op = OP_VOIDVOID;
        return;
    }
    keep_in_temporary(make, n);
}

// ---- peephole ----

bool is_immediate_zero(const MachineInstruction* m) {
    return m->has_operand && m->operand.mode == MODE_CONSTANT && m->operand.memory == 0 && m->operand.number == 0;
}

bool is_op_with_operand(const MachineInstruction* m, int op, const Operand& operand) {
    return m->op == op && m->has_operand && same_operand(m->operand, operand);
}

struct Scan {
    int stop;          // index of r, or -1
    bool skipped_y;    // an instruction that touches Y was passed over
};

// From r0 on, the first instruction that could see or change what q did.
Scan scan_from(const std::vector<MachineInstruction*>& code, int q, int r0) {
    const MachineInstruction* mq = code[static_cast<std::size_t>(q)];
    bool y_indexed = mq->has_operand && mq->operand.mode == MODE_Y;
    bool x_indexed = mq->has_operand && mq->operand.mode == MODE_X;
    Scan scan{-1, false};
    for (int i = r0; i < static_cast<int>(code.size()); ++i) {
        const MachineInstruction* r = code[static_cast<std::size_t>(i)];
        if (r->removed) continue;
        if (is_conditional_branch(r->op)) return {i, scan.skipped_y};
        const MachineOpInfo& info = machine_op_info(r->op);
        // Once X moves, an X-indexed operand names another place.
        if (info.d_set || (y_indexed && info.y_set) || (mq->op == M_PUSH_D && info.s_set) ||
            (x_indexed && info.changes_x))
            return {i, scan.skipped_y};
        if (info.y_set) scan.skipped_y = true;
    }
    return scan;
}

void remove(MachineInstruction* m) { m->removed = true; }

// One rule for q, given what the scan found; true when something changed.
bool apply_rule(MachineInstruction* q, MachineInstruction* r, const Scan& scan) {
    if ((q->op == M_ANDA || q->op == M_ANDB) && is_immediate_zero(q)) {
        q->op = q->op == M_ANDA ? M_CLRA : M_CLRB;
        q->has_operand = false;
        q->size -= 1;
        return true;
    }
    if ((q->op == M_ORAA || q->op == M_EORA) && is_immediate_zero(q)) {
        remove(q);
        return true;
    }
    if (r == nullptr) return false;
    if (q->op == M_CLRA && r->op == M_STAB) {
        remove(q);
        return true;
    }
    if (q->op == M_LDD && q->has_operand && q->operand.mode == MODE_CONSTANT && q->operand.memory == 0 &&
        r->op == M_STAB) {
        q->op = M_LDAB;
        q->operand.number = static_cast<std::int16_t>(q->operand.number & 0xFF);
        q->size -= 1;
        return true;
    }
    if (q->op == M_LDD && is_op_with_operand(r, M_STD, q->operand)) {
        remove(r);
        return true;
    }
    if (q->op == M_STD && is_op_with_operand(r, M_LDD, q->operand)) {
        remove(r);
        return true;
    }
    if (q->op == M_LDD && r->op == M_XGDY && !scan.skipped_y) {
        q->op = M_LDY;
        q->size = 2 + (q->operand.mode == MODE_X ? 1 : 2);
        remove(r);
        return true;
    }
    if (q->op == M_PUSH_D && r->op == M_PULL_D) {
        remove(q);
        remove(r);
        return true;
    }
    return false;
}

bool improvement_pass(const std::vector<MachineInstruction*>& code) {
    bool changed = false;
    int n = static_cast<int>(code.size());
    int q = 0;
    while (q < n) {
        if (code[static_cast<std::size_t>(q)]->removed) {
            ++q;
            continue;
        }
        int r0 = q + 1;
        while (r0 < n && code[static_cast<std::size_t>(r0)]->removed) ++r0;
        if (r0 >= n) break;
        Scan scan = scan_from(code, q, r0);
        MachineInstruction* r = scan.stop >= 0 ? code[static_cast<std::size_t>(scan.stop)] : nullptr;
        if (apply_rule(code[static_cast<std::size_t>(q)], r, scan)) changed = true;
        if (scan.stop < 0) break;
        q = scan.stop;
    }
    return changed;
}

}  // namespace

bool same_operand(const Operand& a, const Operand& b) {
    if (a.mode != b.mode || a.number != b.number || a.memory != b.memory) return false;
    if (a.name == b.name) return true;
    return a.name != nullptr && b.name != nullptr && std::strcmp(a.name, b.name) == 0;
}

void resolve_common_subexpressions() {
    for (XBlock* b = xfunction.first_block; b != nullptr; b = b->next) {
        for (XInstruction* x = b->first; x != nullptr; x = x->next) {
            if (x->op == OP_CSE_MAKE) resolve_make({b, x});
            else if (x->op == OP_CSE_REF) assertion_failure("xflow", 213);
        }
    }
}

void tidy_block(XBlock* block) {
    XInstruction** last = &block->first;
    for (XInstruction* x = block->first; x != nullptr; x = x->next) {
        if (x->op == OP_ADDR && x->next != nullptr && x->next->op == OP_JUMP) {
            x->op = OP_BRANCH;
            x->block = find_block(x->text);
            ++x->block->refs;
            x->next = x->next->next;
        }
    }
    while (*last != nullptr && (*last)->next != nullptr) last = &(*last)->next;
    if (*last != nullptr && (*last)->op == OP_BRANCH && (*last)->block == block->next) *last = nullptr;
}

void improve_block(XBlock* block) {
    std::vector<MachineInstruction*> code;
    for (XInstruction* x = block->first; x != nullptr; x = x->next)
        for (MachineInstruction* m = x->code; m != nullptr; m = m->next)
            if (!m->removed) code.push_back(m);
    while (improvement_pass(code)) {
    }
}
