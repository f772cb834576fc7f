// The passes of the improving level (-O2, -Os). They start from the code
// the default level writes and keep its meaning: each one changes only
// what the default translation leaves redundant.
//
// Before a block is translated its X list loses jumps over jumps; once
// every block is translated (and its own peephole has run), the 68HC11
// instructions of the whole function lose loads of values D already holds
// and compares with 0 whose flags the instruction before them has set.
#include "hc11/gen.h"
#include "hc11/xcode.h"

namespace {

// ---- jumps over jumps ----

struct BranchPair {
    std::uint16_t op;
    std::uint16_t opposite;
};
constexpr BranchPair OPPOSITE_BRANCHES[] = {
    {OP_EQ, OP_NE},     {OP_NE, OP_EQ},     {OP_GE_I, OP_LT_I}, {OP_LT_I, OP_GE_I}, {OP_GT_I, OP_LE_I},
    {OP_LE_I, OP_GT_I}, {OP_GE_U, OP_LT_U}, {OP_LT_U, OP_GE_U}, {OP_GT_U, OP_LE_U}, {OP_LE_U, OP_GT_U},
};

int opposite_branch(int op) {
    for (const BranchPair& pair : OPPOSITE_BRANCHES)
        if (pair.op == op) return pair.opposite;
    return 0;
}

// A block that translates into nothing but, perhaps, a jump to the block
// after it (which its own tidying removes).
bool translates_to_nothing(const XBlock* b) {
    for (const XInstruction* x = b->first; x != nullptr; x = x->next) {
        bool falls_on = x->next == nullptr && x->op == OP_BRANCH && x->block == b->next;
        if (x->op != OP_VOID && !falls_on) return false;
    }
    return true;
}

// Whether the code at the end of `from` runs on into `target`.
bool runs_into(const XBlock* from, const XBlock* target) {
    const XBlock* b = from->next;
    while (b != nullptr && b != target && translates_to_nothing(b)) b = b->next;
    return b == target;
}

}  // namespace

// The X stack is empty at a branch, so the OP_VOIDs between the two
// branches (the ends of their statements) go with the jump.
void invert_branch_over_jump(XBlock* block) {
    XInstruction* conditional = nullptr;
    XInstruction* jump = block->first;
    for (; jump != nullptr && jump->next != nullptr; jump = jump->next)
        if (jump->op != OP_VOID) conditional = jump;
    if (conditional == nullptr || jump == nullptr || jump->op != OP_BRANCH) return;
    int opposite = opposite_branch(conditional->op);
    if (opposite == 0 || !runs_into(block, conditional->block)) return;
    conditional->op = static_cast<std::uint16_t>(opposite);
    conditional->block = jump->block;
    conditional->next = nullptr;
}
