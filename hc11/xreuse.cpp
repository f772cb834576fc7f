// Copies of frame words, followed at the improving levels: a char
// parameter's narrowing store of a byte in its own place goes; where a block
// stores a word of the frame into another frame slot (a temporary that
// keeps a shared value, or a local), the block's later loads of the copy
// load the original instead, as long as neither changes; a copy that is
// then read nowhere is not made. A temporary that keeps a parameter costs
// a load and a store for nothing (a bubble sort's `v[j] > v[j + 1]` kept
// `v` that way).
#include <unordered_map>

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

// How many X instructions of the function name each frame offset.
using Mentions = std::unordered_map<int, int>;

// Inline assembly names locals in its text, and an OP_FP_OFF names a
// frame place by its final offset: where either occurs the counts do not
// show every reader, and no copy is ever left out (UNSEEN_READER).
constexpr int UNSEEN_READER = INT16_MAX + 1;

Mentions count_mentions() {
    Mentions m;
    for (XBlock* b = xfunction.first_block; b != nullptr; b = b->next)
        for (XInstruction* x = b->first; x != nullptr; x = x->next) {
            if (x->op == OP_FP_ADDR) ++m[x->number];
            if (x->op == OP_ASM || x->op == OP_FP_OFF) m[UNSEEN_READER] = 1;
        }
    return m;
}

// The X instructions that name a byte of the word at `slot`.
int mentions(Mentions& m, int slot) { return m[slot - 1] + m[slot] + m[slot + 1]; }

// The loads of `copy` after the store at `store` that its block makes while
// `copy` and `original` keep their words, made loads of `original`; the
// number of them.
int follow_copy(XInstruction* store, int original, int copy, Mentions& named) {
    int followed = 0;
    const XInstruction* before = store;
    for (XInstruction* x = store->next; x != nullptr; before = x, x = x->next) {
        if (changes_unknown_memory(before, x)) break;
        if (is_store(x->op) && (overlaps(before->number, WIDEST_STORE, original, WORD) ||
                                overlaps(before->number, WIDEST_STORE, copy, WORD)))
            break;
        if (is_word_load(x, copy)) {
            x->number = static_cast<std::int16_t>(original);
            --named[copy];
            ++named[original];
            ++followed;
        }
    }
    return followed;
}

// "FP_ADDR original; FETCH; FP_ADDR copy; ASGN" from x on.
bool is_frame_copy(const XInstruction* x) {
    const XInstruction* fetch = x->next;
    const XInstruction* to = fetch != nullptr ? fetch->next : nullptr;
    return x->op == OP_FP_ADDR && fetch != nullptr && fetch->op == OP_FETCH && to != nullptr && to->op == OP_FP_ADDR &&
           to->next != nullptr && to->next->op == OP_ASGN && !overlaps(x->number, WORD, to->number, WORD);
}

void follow_copies(XBlock* block, Mentions& named) {
    for (XInstruction* x = block->first; x != nullptr; x = x->next) {
        if (!is_frame_copy(x)) continue;
        XInstruction* to = x->next->next;
        XInstruction* store = to->next;
        if (follow_copy(store, x->number, to->number, named) == 0) continue;
        // The copy's own FP_ADDR is the one mention left: nothing reads it.
        // Unlinked rather than voided: the operand order rules look for
        // the value's X instructions next to the ones that take it.
        if (named[UNSEEN_READER] == 0 && mentions(named, to->number) == 1) {
            x->next->next = store->next;
            --named[to->number];
        }
    }
}

// "FP_ADDR k; FETCH; CVI_B; FP_ADDR k+1; ASGN_B; VOID": the low byte of a
// frame word stored where it is (a char parameter narrowed in place).
bool stores_byte_in_place(const XInstruction* x) {
    const XInstruction* p[6];
    for (int k = 0; k < 6; ++k, x = x != nullptr ? x->next : nullptr) p[k] = x;
    return p[5] != nullptr && p[0]->op == OP_FP_ADDR && p[1]->op == OP_FETCH && p[2]->op == OP_CVI_B &&
           p[3]->op == OP_FP_ADDR && p[3]->number == p[0]->number + 1 && p[4]->op == OP_ASGN_B && p[5]->op == OP_VOID;
}

void drop_bytes_stored_in_place(XBlock* block) {
    for (XInstruction** link = &block->first; *link != nullptr;) {
        if (!stores_byte_in_place(*link)) {
            link = &(*link)->next;
            continue;
        }
        XInstruction* x = *link;
        for (int k = 0; k < 5; ++k) x = x->next;
        *link = x;  // the VOID stays: the statement's end
    }
}

}  // namespace

void follow_frame_copies() {
    if (generator.improve == IMPROVE_NONE || generator.volatile_frame) return;
    for (XBlock* b = xfunction.first_block; b != nullptr; b = b->next) drop_bytes_stored_in_place(b);
    Mentions named = count_mentions();
    for (XBlock* b = xfunction.first_block; b != nullptr; b = b->next) follow_copies(b, named);
}

// ---- byte compares ----

namespace {

bool is_extension(int op) { return op == OP_CVB_I || op == OP_CVB_U; }

bool is_compare_branch(const XInstruction* x) { return x != nullptr && is_conditional_branch(x->op); }

// The branch of a compare of two extended bytes made on the bytes: on
// zero extensions a signed order is the unsigned one.
std::uint16_t byte_branch(int branch, int extension) {
    if (extension == OP_CVB_I) return static_cast<std::uint16_t>(branch);
    switch (branch) {
    case OP_GE_I: return OP_GE_U;
    case OP_GT_I: return OP_GT_U;
    case OP_LE_I: return OP_LE_U;
    case OP_LT_I: return OP_LT_U;
    default: return static_cast<std::uint16_t>(branch);
    }
}

// Whether the word at frame slot `slot`, loaded at `use`, is the last value
// stored there by "extension; FP_ADDR slot; ASGN" in `block`, with nothing
// after that store that may change it.
bool holds_extended_byte(const XBlock* block, const XInstruction* use, int slot, int extension) {
    const XInstruction* known = nullptr;
    const XInstruction* before2 = nullptr;
    const XInstruction* before = nullptr;
    for (const XInstruction* x = block->first; x != nullptr && x != use; before2 = before, before = x, x = x->next) {
        if (changes_unknown_memory(before, x)) known = nullptr;
        if (!is_store(x->op) || before == nullptr || !overlaps(before->number, WIDEST_STORE, slot, WORD)) continue;
        bool made_here = x->op == OP_ASGN && before->number == slot && before2 != nullptr && before2->op == extension;
        known = made_here ? x : nullptr;
    }
    return known != nullptr;
}

}  // namespace

ByteCompare find_byte_compare(const XBlock* block, const XInstruction* extension, int frame_size) {
    ByteCompare none{};
    if (generator.improve == IMPROVE_NONE || generator.volatile_frame || !is_extension(extension->op)) return none;
    const XInstruction* right = extension->next;
    if (right == nullptr) return none;
    const XInstruction* second = right->next;
    const XInstruction* third = second != nullptr ? second->next : nullptr;
    const XInstruction* compare = nullptr;
    ByteCompare found{};
    if (right->op == OP_LIT) {
        int n = right->number;
        bool fits = extension->op == OP_CVB_U ? n > 0 && n <= 0xFF : n >= -0x80 && n < 0x80 && n != 0;
        if (!fits) return none;
        found = {ByteOperandKind::CONSTANT, n & 0xFF, nullptr, nullptr, 1, 0};
        compare = second;
    } else if (second != nullptr && second->op == OP_FETCH_B && third != nullptr && third->op == extension->op &&
               (right->op == OP_FP_ADDR || right->op == OP_ADDR)) {
        if (right->op == OP_FP_ADDR)
            found = {ByteOperandKind::FRAME, frame_size + right->number, nullptr, nullptr, 3, 0};
        else
            found = {ByteOperandKind::NAME, 0, right->text, nullptr, 3, 0};
        compare = third->next;
    } else if (right->op == OP_FP_ADDR && second != nullptr && second->op == OP_FETCH &&
               holds_extended_byte(block, right, right->number, extension->op)) {
        found = {ByteOperandKind::FRAME, frame_size + right->number + 1, nullptr, nullptr, 2, 0};
        compare = third;
    }
    if (compare == nullptr || compare->op != OP_CMP || !is_compare_branch(compare->next)) return none;
    if (found.kind == ByteOperandKind::FRAME && (found.number < 0 || found.number > 0xFF)) return none;
    found.compare = compare;
    found.branch = byte_branch(compare->next->op, extension->op);
    return found;
}
