// X rewrites at the improving levels: operand order, constant offsets,
// shifts of bytes and range checks.
//
// Operand order. The X code computes a binary operation's left operand
// first, and the translation keeps it on the stack while the right one is
// computed (pshb/psha ... tsy/addd 0,y/puly).
// When the left operand is a simple one (a constant, an address, a
// variable's value) and the right one is computed, the computed one goes
// first and the simple one is used in place (addd 2,x). Only operands
// without side effects move, so the order of stores and calls stays.
#include "hc11/xcode.h"

namespace {

constexpr int NOT_PURE = 99;

// The change to the X stack's depth of each operation that may move.
int stack_effect(int op) {
    switch (op) {
    case OP_LIT:
    case OP_ADDR:
    case OP_FP_ADDR: return 1;
    case OP_FETCH:
    case OP_FETCH_W:
    case OP_FETCH_B:
    case OP_CVB_I:
    case OP_CVB_U:
    case OP_CVI_B:
    case OP_CVI_W:
    case OP_CVW_I:
    case OP_CVW_U:
    case OP_BCOM:
    case OP_NEG: return 0;
    case OP_ADD:
    case OP_SUB:
    case OP_BAND:
    case OP_BOR:
    case OP_BXOR:
    case OP_LSH:
    case OP_RSH_I:
    case OP_RSH_U:
    case OP_MUL_I:
    case OP_MUL_U:
    case OP_DIV_I:
    case OP_DIV_U:
    case OP_MOD_I:
    case OP_MOD_U: return -1;
    default: return NOT_PURE;
    }
}

bool is_instruction(const XInstruction* x, int op) { return x != nullptr && x->op == op; }

bool is_word_fetch(const XInstruction* x) { return x != nullptr && (x->op == OP_FETCH || x->op == OP_FETCH_W); }

bool is_commutative(int op) {
    return op == OP_ADD || op == OP_BAND || op == OP_BOR || op == OP_BXOR || op == OP_MUL_I || op == OP_MUL_U;
}

// A compare whose branch can take its operands the other way round.
bool is_swappable_compare(const XInstruction* x) {
    return x->op == OP_CMP && x->next != nullptr && is_conditional_branch(x->next->op) &&
           x_op_info(x->next->op).swapped != 0;
}

bool can_reorder(const XInstruction* x) { return is_commutative(x->op) || x->op == OP_SUB || is_swappable_compare(x); }

bool is_store(const XInstruction* x) {
    return x != nullptr && (x->op == OP_ASGN || x->op == OP_ASGN_W || x->op == OP_ASGN_B);
}

// No frame slot: the simple operand is not a frame variable.
constexpr int NO_SLOT = INT16_MAX + 1;

// The frame slot the simple operand at x reads, or NO_SLOT.
int slot_read(const XInstruction* x) { return x->op == OP_FP_ADDR ? x->number : NO_SLOT; }

// What x does to the X stack's depth when it moves over a simple operand
// that reads the word at `slot`: a store to a frame slot apart from it (a
// temporary that keeps a value for later uses) may move too.
int moving_effect(const XInstruction* x, const XInstruction* before, int slot) {
    if (!is_store(x)) return stack_effect(x->op);
    if (before == nullptr || before->op != OP_FP_ADDR) return NOT_PURE;
    int written = before->number;
    return written + 2 <= slot || slot + 2 <= written ? -1 : NOT_PURE;
}

// The last instruction of the operand that starts at `first` when the
// instruction after it is the operation that takes it and the operand
// before it, which reads `slot`; null when the operand has other side
// effects or is not one value.
XInstruction* operand_end(XInstruction* first, int slot) {
    int depth = 0;
    for (XInstruction *x = first, *before = nullptr; x != nullptr; before = x, x = x->next) {
        int effect = moving_effect(x, before, slot);
        if (effect == NOT_PURE) return nullptr;
        depth += effect;
        if (depth < 1) return nullptr;
        if (depth == 1 && x->next != nullptr && stack_effect(x->next->op) == -1) return x;
        if (depth == 1 && x->next != nullptr && x->next->op == OP_CMP) return x;
    }
    return nullptr;
}

// L R op becomes R L op; L - R becomes -R + L, and a compare's branch
// takes its operands exchanged.
void exchange(XInstruction** link, XInstruction* left_last, XInstruction* right_last) {
    XInstruction* left = *link;
    XInstruction* right = left_last->next;
    XInstruction* op = right_last->next;
    *link = right;
    right_last->next = left;
    left_last->next = op;
    if (op->op == OP_SUB) {
        XInstruction* negate = x_new(OP_NEG);
        negate->next = left;
        right_last->next = negate;
        op->op = OP_ADD;
    } else if (op->op == OP_CMP) {
        op->next->op = x_op_info(op->next->op).swapped;
    }
}

void try_reorder(XInstruction** link) {
    XInstruction* left = *link;
    int length = simple_operand_length(left);
    if (length == 0) return;
    XInstruction* left_last = length == 1 ? left : left->next;
    XInstruction* right = left_last->next;
    if (right == nullptr) return;
    XInstruction* right_last = operand_end(right, slot_read(left));
    if (right_last == nullptr || !can_reorder(right_last->next)) return;
    // Two simple operands stay, except that a constant goes to the right,
    // where a product by it is written as shifts and adds.
    int right_length = simple_operand_length(right);
    bool right_simple = right_length != 0 && (right_length == 1 ? right : right->next) == right_last;
    if (right_simple && (left->op != OP_LIT || right->op == OP_LIT)) return;
    exchange(link, left_last, right_last);
}

// The end of a store's computed address that starts at `first`, when the
// store comes right after it; null for any other.
XInstruction* address_end(XInstruction* first, int slot) {
    // An address that is a frame slot or a name alone is an operand of the
    // store already.
    if ((first->op == OP_FP_ADDR || first->op == OP_ADDR) && is_store(first->next)) return nullptr;
    int depth = 0;
    for (XInstruction *x = first, *before = nullptr; x != nullptr; before = x, x = x->next) {
        if (depth == 1 && is_store(x)) return before;
        int effect = moving_effect(x, before, slot);
        if (effect == NOT_PURE) return nullptr;
        depth += effect;
        if (depth < 1) return nullptr;
    }
    return nullptr;
}

// V A store becomes A V store, marked ADDRESS_FIRST: the value no longer
// waits on the stack while the address is computed.
void try_address_first(XInstruction** link) {
    XInstruction* value = *link;
    int length = store_value_length(value);
    if (length == 0) return;
    XInstruction* value_last = length == 1 ? value : value->next;
    XInstruction* address = value_last->next;
    if (address == nullptr) return;
    XInstruction* address_last = address_end(address, slot_read(value));
    if (address_last == nullptr) return;
    XInstruction* store = address_last->next;
    // A byte the value fetches is stored as a byte only.
    if (value_last->op == OP_FETCH_B && store->op != OP_ASGN_B) return;
    *link = address;
    address_last->next = value;
    value_last->next = store;
    store->number = ADDRESS_FIRST;
}

// Constant offsets. An address computed as (x + c) + s, s simple, becomes
// (x + s) + c, so that c meets the fetch or store that follows and becomes
// its offset (a[i + 1]: i * 2 + 2 + a).
void try_constant_last(XInstruction** link) {
    XInstruction* constant = *link;
    XInstruction* first_add = constant->next;
    if (constant->op != OP_LIT || !is_instruction(first_add, OP_ADD) || first_add->next == nullptr) return;
    XInstruction* simple = first_add->next;
    int length = simple_operand_length(simple);
    if (length == 0) return;
    XInstruction* simple_last = length == 1 ? simple : simple->next;
    XInstruction* second_add = simple_last->next;
    if (!is_instruction(second_add, OP_ADD) || simple->op == OP_LIT) return;
    *link = simple;
    simple_last->next = first_add;
    first_add->next = constant;
    constant->next = second_add;
}

// Shifts of bytes. A right shift of an unsigned char just widened by a
// constant shifts only B (lsrb), signed or not: the value is not negative.
void try_byte_shift(XInstruction* widen) {
    XInstruction* count = widen->next;
    if (widen->op != OP_CVB_U || !is_instruction(count, OP_LIT) || count->next == nullptr) return;
    XInstruction* shift = count->next;
    if (shift->op == OP_RSH_I || shift->op == OP_RSH_U) shift->number = OF_BYTE_VALUE;
}

// Range checks. A switch stores its selector in a temporary and tests it
// against its lowest and highest case with two signed compares:
//     FP_ADDR t ASGN LIT lo CMP LT L  VOID... FP_ADDR t FETCH LIT hi CMP GT L
// The selector is still in D after the store; one unsigned compare of
// selector - lo against hi - lo does both tests:
//     FP_ADDR t ASGN LIT lo SUB LIT hi-lo CMP GT_U L
// Any pair of tests written that way is the same test, whatever wrote it.

const XInstruction* skip_voids(const XInstruction* x) {
    while (x != nullptr && x->op == OP_VOID) x = x->next;
    return x;
}

// The compare "LIT n CMP branch" at x; null when x starts none.
XInstruction* constant_compare(XInstruction* x) {
    if (!is_instruction(x, OP_LIT) || !is_instruction(x->next, OP_CMP) || x->next->next == nullptr) return nullptr;
    return x->next->next;
}

void try_range_check(XInstruction* store_address) {
    XInstruction* store = store_address->next;
    if (store_address->op != OP_FP_ADDR || !is_instruction(store, OP_ASGN)) return;
    XInstruction* low = store->next;
    XInstruction* below = constant_compare(low);
    if (below == nullptr || (below->op != OP_LT_I && below->op != OP_LT_U)) return;
    auto* reload = const_cast<XInstruction*>(skip_voids(below->next));
    if (!is_instruction(reload, OP_FP_ADDR) || reload->number != store_address->number ||
        !is_instruction(reload->next, OP_FETCH))
        return;
    XInstruction* high = reload->next->next;
    XInstruction* above = constant_compare(high);
    int above_op = below->op == OP_LT_I ? OP_GT_I : OP_GT_U;
    if (above == nullptr || above->op != above_op || above->block != below->block) return;
    auto lowest = static_cast<std::uint16_t>(low->number);
    auto span = static_cast<std::uint16_t>(high->number - low->number);
    if (below->op == OP_LT_I ? high->number < low->number : static_cast<std::uint16_t>(high->number) < lowest) return;
    --below->block->refs;
    high->number = static_cast<std::int16_t>(span);
    above->op = OP_GT_U;
    if (lowest == 0) {
        store->next = high;
        return;
    }
    XInstruction* subtract = low->next;
    subtract->op = OP_SUB;
    subtract->next = high;
}

}  // namespace

int simple_operand_length(const XInstruction* x) {
    if (x->op == OP_LIT) return 1;
    if (x->op == OP_ADDR) return is_word_fetch(x->next) ? 2 : 1;
    if (x->op == OP_FP_ADDR && is_word_fetch(x->next)) return 2;
    return 0;
}

int store_value_length(const XInstruction* x) {
    if ((x->op == OP_FP_ADDR || x->op == OP_ADDR) && is_instruction(x->next, OP_FETCH_B)) return 2;
    return simple_operand_length(x);
}

void reorder_operands(XBlock* block) {
    for (XInstruction** link = &block->first; *link != nullptr; link = &(*link)->next) {
        // The right operand that comes first now may start an operation of
        // its own whose operands move (a constant factor of a sum's term).
        for (XInstruction* first = nullptr; first != *link;) {
            first = *link;
            try_reorder(link);
        }
        try_address_first(link);
        try_range_check(*link);
        try_constant_last(link);
        try_byte_shift(*link);
    }
}
