// Copies of frame words, followed at the improving levels: where a block
// stores a word of the frame into another frame slot (a temporary that
// keeps a shared value, or a local), the block's later loads of the copy
// load the original instead, as long as neither changes; a copy that is
// then read nowhere is not made. A temporary that keeps a parameter costs
// a load and a store for nothing (a bubble sort's `v[j] > v[j + 1]` kept
// `v` that way).
#include <vector>

#include "hc11/gen.h"
#include "hc11/xcode.h"

namespace {

// The widest store an X store operation makes, in bytes.
constexpr int WIDEST_STORE = 4;
constexpr int WORD = 2;

bool is_store(int op) { return op == OP_ASGN || op == OP_ASGN_B || op == OP_ASGN_W || op == OP_ASGN_D; }

bool overlaps(int a, int a_bytes, int b, int b_bytes) { return a < b + b_bytes && b < a + a_bytes; }

bool is_word_load(const XInstruction* x, int slot) {
    return x->op == OP_FP_ADDR && x->number == slot && x->next != nullptr && x->next->op == OP_FETCH;
}

// Whether x may change memory otherwise than by a store straight to a frame
// slot (`before` is the instruction ahead of it): then no frame word is
// known to stay.
bool changes_unknown_memory(const XInstruction* before, const XInstruction* x) {
    switch (x->op) {
    case OP_CALL:
    case OP_CALL_VOID:
    case OP_CALLB:
    case OP_ASM:
    case OP_ASGN_BLK:
    case OP_ARG_BLK:
    case OP_STRUCT_SETUP: return true;
    default: return is_store(x->op) && (before == nullptr || before->op != OP_FP_ADDR);
    }
}

// The loads of `copy` after the store at `store` that its block makes while
// `copy` and `original` keep their words, made loads of `original`; the
// number of them.
int follow_copy(XInstruction* store, int original, int copy) {
    int followed = 0;
    const XInstruction* before = store;
    for (XInstruction* x = store->next; x != nullptr; before = x, x = x->next) {
        if (changes_unknown_memory(before, x)) break;
        if (is_store(x->op) && (overlaps(before->number, WIDEST_STORE, original, WORD) ||
                                overlaps(before->number, WIDEST_STORE, copy, WORD)))
            break;
        if (is_word_load(x, copy)) {
            x->number = static_cast<std::int16_t>(original);
            ++followed;
        }
    }
    return followed;
}

// The X instructions that name frame slot `slot`, over the function.
int mentions(int slot) {
    int n = 0;
    for (XBlock* b = xfunction.first_block; b != nullptr; b = b->next)
        for (XInstruction* x = b->first; x != nullptr; x = x->next)
            if (x->op == OP_FP_ADDR && overlaps(x->number, WORD, slot, WORD)) ++n;
    return n;
}

// "FP_ADDR original; FETCH; FP_ADDR copy; ASGN" from x on.
bool is_frame_copy(const XInstruction* x) {
    const XInstruction* fetch = x->next;
    const XInstruction* to = fetch != nullptr ? fetch->next : nullptr;
    return x->op == OP_FP_ADDR && fetch != nullptr && fetch->op == OP_FETCH && to != nullptr && to->op == OP_FP_ADDR &&
           to->next != nullptr && to->next->op == OP_ASGN && !overlaps(x->number, WORD, to->number, WORD);
}

void follow_copies(XBlock* block) {
    for (XInstruction* x = block->first; x != nullptr; x = x->next) {
        if (!is_frame_copy(x)) continue;
        XInstruction* to = x->next->next;
        XInstruction* store = to->next;
        if (follow_copy(store, x->number, to->number) == 0) continue;
        // The copy's own FP_ADDR is the one mention left: nothing reads it.
        // Unlinked rather than voided: the operand order rules look for
        // the value's X instructions next to the ones that take it.
        if (mentions(to->number) == 1) x->next->next = store->next;
    }
}

}  // namespace

void follow_frame_copies() {
    if (generator.improve == IMPROVE_NONE || generator.volatile_frame) return;
    for (XBlock* b = xfunction.first_block; b != nullptr; b = b->next) follow_copies(b);
}
