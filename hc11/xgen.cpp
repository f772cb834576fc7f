// X-code generation: each DAG forest of a function becomes X instructions
// appended to the function's X list, one block per label.
#include <cstring>

#include "c/backend.h"
#include "c/diagnostics.h"
#include "c/lex.h"
#include "c/sym.h"
#include "c/tree.h"
#include "hc11/gen.h"
#include "hc11/xcode.h"

XFunction xfunction;

namespace {

bool has_position() { return xfunction.append_point != nullptr; }

XInstruction* append(XInstruction* x) {
    *xfunction.append_point = x;
    xfunction.append_point = &x->next;
    xfunction.last_appended = x;
    return x;
}

std::int16_t round_up_even(int n) { return static_cast<std::int16_t>(n + (n & 1)); }

int digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// A negated floating comparison (marked by the front end in its second
// symbol slot) jumps when the comparison it negates fails, unordered
// operands included: "not less" for GE.
int failure_branch(Op op) {
    switch (generic(op)) {
    case GEN_GE: return OP_NLT_D;
    case GEN_GT: return OP_NLE_D;
    case GEN_LE: return OP_NGT_D;
    case GEN_LT: return OP_NGE_D;
    case GEN_EQ: return OP_EQ_D;
    default: return OP_NE_D;
    }
}

// The X operation of a comparison node: the floating, signed or unsigned
// branch of its condition.
int branch_of(Op op) {
    struct Branches {
        Op generic;
        XOp floating, signed_op, unsigned_op;
    };
    static constexpr Branches TABLE[] = {
        {GEN_EQ, OP_EQ_D, OP_EQ, OP_EQ},       {GEN_NE, OP_NE_D, OP_NE, OP_NE},
        {GEN_GE, OP_GE_D, OP_GE_I, OP_GE_U},   {GEN_GT, OP_GT_D, OP_GT_I, OP_GT_U},
        {GEN_LE, OP_LE_D, OP_LE_I, OP_LE_U},   {GEN_LT, OP_LT_D, OP_LT_I, OP_LT_U},
    };
    for (const Branches& b : TABLE) {
        if (b.generic != generic(op)) continue;
        switch (suffix(op)) {
        case SUFFIX_F:
        case SUFFIX_D: return b.floating;
        case SUFFIX_I:
        case SUFFIX_L: return b.signed_op;
        default: return b.unsigned_op;
        }
    }
    assertion_failure("xgen", 268);
}

// X operations of the nodes that translate into a single operation
// without operand, by operator code.
struct SimpleOp {
    Op code;
    XOp op;
};
constexpr SimpleOp SIMPLE_OPS[] = {
    {ASGN_B, OP_ASGN_B}, {ASGN_W, OP_ASGN_W}, {ASGN_I, OP_ASGN}, {ASGN_P, OP_ASGN},
    {FETCH_B, OP_FETCH_B}, {FETCH_W, OP_FETCH_W}, {FETCH_I, OP_FETCH}, {FETCH_P, OP_FETCH},
    {CVB_I, OP_CVB_I}, {CVB_U, OP_CVB_U},
    {CVI_B, OP_CVI_B}, {CVU_B, OP_CVI_B}, {CVI_W, OP_CVI_W}, {CVU_W, OP_CVI_W},
    {CVW_I, OP_CVW_I}, {CVW_U, OP_CVW_U},
    {NEG_I, OP_NEG},
    {ADD_I, OP_ADD}, {ADD_U, OP_ADD}, {ADD_P, OP_ADD},
    {SUB_I, OP_SUB}, {SUB_U, OP_SUB}, {SUB_P, OP_SUB},
    {LSH_I, OP_LSH}, {LSH_U, OP_LSH}, {MOD_I, OP_MOD_I}, {MOD_U, OP_MOD_U},
    {RSH_I, OP_RSH_I}, {RSH_U, OP_RSH_U},
    {BAND_U, OP_BAND}, {BCOM_U, OP_BCOM}, {BOR_U, OP_BOR}, {BXOR_U, OP_BXOR},
    {DIV_I, OP_DIV_I}, {DIV_U, OP_DIV_U},
    {MUL_I, OP_MUL_I}, {MUL_U, OP_MUL_U},
    // 4-byte values: long under --long32, float and double alike.
    {ASGN_F, OP_ASGN_D}, {ASGN_D, OP_ASGN_D}, {ASGN_L, OP_ASGN_D}, {ASGN_UL, OP_ASGN_D},
    {FETCH_F, OP_FETCH_D}, {FETCH_D, OP_FETCH_D}, {FETCH_L, OP_FETCH_D}, {FETCH_UL, OP_FETCH_D},
    {NEG_F, OP_NEG_D}, {NEG_D, OP_NEG_D},
    {CVI_L, OP_CVI_L}, {CVI_UL, OP_CVI_L}, {CVU_L, OP_CVU_L}, {CVU_UL, OP_CVU_L},
    {CVL_I, OP_CVL_I}, {CVL_U, OP_CVL_I}, {CVUL_I, OP_CVL_I}, {CVUL_U, OP_CVL_I},
};

// The operations of 4-byte values that a run-time routine does, and the
// words it takes off the stack: the second operand of a binary one (2), a
// shift's count (1), nothing for a unary one or a conversion (0).
struct RoutineOp {
    Op code;
    const char* routine;
    std::int16_t words;
};
constexpr RoutineOp ROUTINE_OPS[] = {
    {ADD_L, "__addl", 2},  {ADD_UL, "__addl", 2},  {SUB_L, "__subl", 2},   {SUB_UL, "__subl", 2},
    {MUL_L, "__mull", 2},  {MUL_UL, "__mull", 2},  {DIV_L, "__divl", 2},   {DIV_UL, "__divul", 2},
    {MOD_L, "__modl", 2},  {MOD_UL, "__modul", 2}, {BAND_L, "__andl", 2},  {BAND_UL, "__andl", 2},
    {BOR_L, "__orl", 2},   {BOR_UL, "__orl", 2},   {BXOR_L, "__xorl", 2},  {BXOR_UL, "__xorl", 2},
    {LSH_L, "__lshl", 1},  {LSH_UL, "__lshl", 1},  {RSH_L, "__rshl", 1},   {RSH_UL, "__rshul", 1},
    {NEG_L, "__negl", 0},  {NEG_UL, "__negl", 0},  {BCOM_L, "__coml", 0},  {BCOM_UL, "__coml", 0},
    {ADD_F, "__addf", 2},  {ADD_D, "__addf", 2},   {SUB_F, "__subf", 2},   {SUB_D, "__subf", 2},
    {MUL_F, "__mulf", 2},  {MUL_D, "__mulf", 2},   {DIV_F, "__divf", 2},   {DIV_D, "__divf", 2},
    {CVL_D, "__ltof", 0},  {CVUL_D, "__ultof", 0}, {CVD_L, "__ftol", 0},   {CVD_UL, "__ftoul", 0},
};

const RoutineOp* routine_op(Op op) {
    for (const RoutineOp& r : ROUTINE_OPS)
        if (r.code == op) return &r;
    return nullptr;
}

bool is_floating(Op op) { return suffix(op) == SUFFIX_F || suffix(op) == SUFFIX_D; }
bool is_wide(Op op) { return is_floating(op) || suffix(op) == SUFFIX_L || suffix(op) == SUFFIX_UL; }

// A 4-byte root that leaves its value on the X stack (an assignment's, a
// fetch's): its two words go before the statement ends.
bool leaves_wide_value(const Node* node) {
    Op g = generic(node->op);
    return is_wide(node->op) && g != GEN_CALL && g != GEN_ARG && g != GEN_RETURN && !is_comparison(node->op);
}

// Conversions that leave the 16-bit value as it is.
constexpr Op UNCHANGED[] = {FETCH_BLK, CVD_F, CVF_D, CVI_U, CVP_U, CVU_I, CVU_P, CVL_UL, CVUL_L};

bool is_unchanged(Op op) {
    for (Op u : UNCHANGED)
        if (u == op) return true;
    return false;
}

int simple_op(Op op) {
    for (const SimpleOp& s : SIMPLE_OPS)
        if (s.code == op) return s.op;
    return 0;
}

// Kids first: the value of an assignment before its address, so that the
// address is on top when the store comes.
void generate_kids(Node* node) {
    bool value_first = generic(node->op) == GEN_ASGN && node->op != ASGN_BLK;
    x_node(node->kids[value_first ? 1 : 0], false);
    x_node(node->kids[value_first ? 0 : 1], false);
}

void generate_argument(Node* node) {
    xfunction.arg_offset = static_cast<std::int16_t>(argument_offset(xfunction.arg_offset));
    if (node->op == ARG_BLK) x_emit_number(OP_FP_OFF, xfunction.arg_offset);
    generate_kids(node);
    if (node->op == ARG_BLK)
        x_emit_text(OP_ARG_BLK, node->syms[0]->asm_name);
    else
        x_emit_number(is_wide(node->op) ? OP_ARG_D : OP_ARG, xfunction.arg_offset);
    xfunction.arg_offset = static_cast<std::int16_t>(xfunction.arg_offset + constant_value(node->syms[0]));
    std::int16_t area = round_up_even(xfunction.arg_offset);
    if (area > generator.extra_frame) generator.extra_frame = area;
}

// A call, for the frame line: by name when the function's address is a
// constant, else through a pointer. Calls in code left out are not made.
void note_call(const Node* call) {
    if (!has_position()) return;
    const Node* target = call->kids[0];
    const char* name = target != nullptr && target->op == ADDR_P && target->syms[0] != nullptr
                           ? target->syms[0]->asm_name
                           : "*";
    for (const char* known : xfunction.calls)
        if (std::strcmp(known, name) == 0) return;
    xfunction.calls.push_back(name);
}

// A 4-byte constant: its low word, then its high word above it.
void generate_wide_constant(const Node* node) {
    std::uint32_t v = node->syms[0] != nullptr ? node->syms[0]->value.ul : 0;
    x_emit_number(OP_LIT, static_cast<std::int16_t>(v & 0xFFFF));
    x_emit_number(OP_LIT, static_cast<std::int16_t>(v >> 16));
}

// The operations of 4-byte values that are not one X operation; false for
// any other node.
bool generate_wide_operation(Node* node) {
    Op op = node->op;
    if (const RoutineOp* r = routine_op(op)) {
        if (XInstruction* x = x_emit_text(OP_ROUTINE, r->routine)) x->number = r->words;
        return true;
    }
    switch (op) {
    case LIT_L:
    case LIT_UL: generate_wide_constant(node); return true;
    // int to floating through its 4-byte extension, floating to int through
    // the 4-byte integer: each one correctly rounded step of the routine.
    case CVI_D:
        x_emit(OP_CVI_L);
        x_emit_text(OP_ROUTINE, "__ltof");
        return true;
    case CVU_D:
        x_emit(OP_CVU_L);
        x_emit_text(OP_ROUTINE, "__ltof");
        return true;
    case CVD_I:
    case CVD_U:
        x_emit_text(OP_ROUTINE, "__ftol");
        x_emit(OP_CVL_I);
        return true;
    case CALL_F:
    case CALL_D:
    case CALL_L:
    case CALL_UL:
        xfunction.arg_offset = 0;
        note_call(node);
        x_emit_number(node->count != 0 ? OP_CALL : OP_CALL_VOID, WIDE_RESULT);
        return true;
    case RETURN_F:
    case RETURN_D:
    case RETURN_L:
    case RETURN_UL:
        x_emit(OP_POP_Y);
        x_return();
        return true;
    default: break;
    }
    if (!is_comparison(op) || !is_wide(op)) return false;
    bool negated = is_floating(op) && node->syms[1] != nullptr;
    x_emit(is_floating(op) ? OP_CMP_F : OP_CMP_L);
    x_emit_branch(negated ? failure_branch(op) : branch_of(op), node->syms[0]->asm_name);
    return true;
}

// A long compared for equality with 0 needs no routine.
bool is_zero_test(const Node* node) {
    Op g = generic(node->op);
    Op s = suffix(node->op);
    const Node* right = node->kids[1];
    return (g == GEN_EQ || g == GEN_NE) && (s == SUFFIX_L || s == SUFFIX_UL) && right != nullptr &&
           (right->op == LIT_L || right->op == LIT_UL) && right->syms[0] != nullptr && right->syms[0]->value.ul == 0;
}

// A long read once from a variable's place (a global, a local, a
// parameter): the operand of an instruction.
bool is_fetch_of_place(const Node* node) {
    const Node* address = node->kids[0];
    return (node->op == FETCH_L || node->op == FETCH_UL) && node->count == 1 && node->state == NODE_STATE_NEW &&
           address != nullptr && is_address_op(address->op);
}

// At the improving levels a long compared for order with a constant or a
// variable: the 32-bit subtraction's N, V and C answer < and >= (Z is the
// high byte's alone); > and <= with a constant are >= and < with the next
// one.
bool generate_wide_order_compare(Node* node) {
    Op op = node->op;
    Op g = generic(op);
    Node* right = node->kids[1];
    bool is_signed = suffix(op) == SUFFIX_L;
    if (generator.improve == IMPROVE_NONE || (!is_signed && suffix(op) != SUFFIX_UL) || right == nullptr ||
        (g != GEN_LT && g != GEN_GE && g != GEN_GT && g != GEN_LE))
        return false;
    if (right->op == LIT_L || right->op == LIT_UL) {
        if (right->syms[0] == nullptr) return false;
        std::uint32_t k = right->syms[0]->value.ul;
        if (g == GEN_GT || g == GEN_LE) {
            if (k == (is_signed ? 0x7FFFFFFFu : 0xFFFFFFFFu)) return false;
            ++k;
            op = static_cast<Op>((g == GEN_GT ? GEN_GE : GEN_LT) + suffix(op));
        }
        x_node(node->kids[0], false);
        x_emit_number(OP_LIT, static_cast<std::int16_t>(k >> 16));
        if (XInstruction* x = x_emit_text(OP_WIDE_K, "__cmpl")) x->number = static_cast<std::int16_t>(k & 0xFFFF);
    } else if ((g == GEN_LT || g == GEN_GE) && is_fetch_of_place(right)) {
        x_node(node->kids[0], false);
        x_node(right->kids[0], false);
        x_emit_text(OP_WIDE_MEMORY, "__cmpl");
    } else {
        return false;
    }
    x_emit_branch(branch_of(op), node->syms[0]->asm_name);
    return true;
}

// At -O2 a long compared for equality with a constant or a variable: the
// two or-ed with xor inline, then tested for 0 (at -Os the call is
// shorter).
bool generate_wide_equality(Node* node) {
    Op g = generic(node->op);
    Op s = suffix(node->op);
    Node* right = node->kids[1];
    if (generator.improve != IMPROVE_SPEED || (g != GEN_EQ && g != GEN_NE) || (s != SUFFIX_L && s != SUFFIX_UL) ||
        right == nullptr)
        return false;
    if ((right->op == LIT_L || right->op == LIT_UL) && right->syms[0] != nullptr) {
        std::uint32_t k = right->syms[0]->value.ul;
        x_node(node->kids[0], false);
        x_emit_number(OP_LIT, static_cast<std::int16_t>(k >> 16));
        if (XInstruction* x = x_emit_text(OP_WIDE_K, "__xorl")) x->number = static_cast<std::int16_t>(k & 0xFFFF);
    } else if (is_fetch_of_place(right)) {
        x_node(node->kids[0], false);
        x_node(right->kids[0], false);
        x_emit_text(OP_WIDE_MEMORY, "__xorl");
    } else {
        return false;
    }
    x_emit(OP_TEST_L);
    x_emit_branch(branch_of(node->op), node->syms[0]->asm_name);
    return true;
}

void generate_zero_test(Node* node) {
    x_node(node->kids[0], false);
    x_emit(OP_TEST_L);
    x_emit_branch(branch_of(node->op), node->syms[0]->asm_name);
}

// The shift counts of a long that the improving levels write inline: bit
// by bit up to 4 (only 1 at -Os, where the call is shorter), and the moves
// of a byte or a word.
bool inline_shift_count(Op op, int n) {
    if (n == 16 || (n == 8 && generic(op) == GEN_RSH)) return true;
    return n >= 1 && n <= (generator.improve == IMPROVE_SIZE ? 1 : 4);
}


// At the improving levels a long's and, or, xor, + and - with a constant
// or a variable, and its shifts by the counts above, are written inline.
bool generate_wide_inline(Node* node) {
    Op op = node->op;
    Op g = generic(op);
    const Node* right = node->kids[1];
    const RoutineOp* r = routine_op(op);
    if (generator.improve == IMPROVE_NONE || r == nullptr || right == nullptr ||
        (suffix(op) != SUFFIX_L && suffix(op) != SUFFIX_UL))
        return false;
    if (g == GEN_LSH || g == GEN_RSH) {
        if ((right->op != LIT_I && right->op != LIT_U) || right->syms[0] == nullptr ||
            !inline_shift_count(op, constant_value(right->syms[0])))
            return false;
        x_node(node->kids[0], false);
        if (XInstruction* x = x_emit_text(OP_WIDE_SHIFT, r->routine)) x->number = constant_value(right->syms[0]);
        return true;
    }
    bool takes_constant = g == GEN_BAND || g == GEN_BOR || g == GEN_BXOR || g == GEN_ADD || g == GEN_SUB;
    if (takes_constant && is_fetch_of_place(right)) {
        x_node(node->kids[0], false);
        x_node(right->kids[0], false);
        x_emit_text(OP_WIDE_MEMORY, r->routine);
        return true;
    }
    if (!takes_constant || (right->op != LIT_L && right->op != LIT_UL) || right->syms[0] == nullptr) return false;
    std::uint32_t v = right->syms[0]->value.ul;
    x_node(node->kids[0], false);
    x_emit_number(OP_LIT, static_cast<std::int16_t>(v >> 16));
    if (XInstruction* x = x_emit_text(OP_WIDE_K, r->routine)) x->number = static_cast<std::int16_t>(v & 0xFFFF);
    return true;
}

// The node's own instructions, after its kids.
void generate_operation(Node* node) {
    Op op = node->op;
    if (int simple = simple_op(op)) {
        x_emit(simple);
        return;
    }
    if (is_unchanged(op) || generate_wide_operation(node)) return;
    switch (op) {
    case LIT_B:
    case LIT_W:
    case LIT_I:
    case LIT_U:
    case LIT_P: x_emit_number(OP_LIT, constant_value(node->syms[0])); break;
    case ASGN_BLK: x_emit_text(OP_ASGN_BLK, node->syms[0]->asm_name); break;
    case CALL_I:
    case CALL_V:
        xfunction.arg_offset = 0;
        note_call(node);
        x_emit(node->count != 0 ? OP_CALL : OP_CALL_VOID);
        break;
    case CALL_BLK:
        xfunction.arg_offset = 0;
        note_call(node);
        x_emit(OP_CALLB);
        break;
    case RETURN_I:
    case RETURN_V: x_return(); break;
    case ADDR_P: x_emit_text(OP_ADDR, node->syms[0]->asm_name); break;
    case PARAM_ADDR_P:
    case LOCAL_ADDR_P: x_emit_number(OP_FP_ADDR, node->syms[0]->frame_slot); break;
    case JUMP_V: x_jump(); break;
    case LABEL_V:
        x_label(node->syms[0]->asm_name);
        x_emit(OP_VOID);
        break;
    default:
        if (!is_comparison(op) || !code_generator_accepts(op)) assertion_failure("xgen", 268);
        x_emit(OP_CMP);
        x_emit_branch(branch_of(op), node->syms[0]->asm_name);
        break;
    }
}

bool is_recomputed(Op op) {
    Op g = generic(op);
    return g == GEN_LIT || g == GEN_ADDR || g == GEN_PARAM_ADDR || g == GEN_LOCAL_ADDR;
}

Op temporary_suffix(Op op) {
    switch (suffix(op)) {
    case SUFFIX_U: return SUFFIX_I;
    case SUFFIX_BLK: return SUFFIX_P;
    default: return suffix(op);
    }
}

// A value with later uses is kept: a root used once waits in a common
// subexpression slot, anything else goes to a frame temporary at once.
void keep_for_later_uses(Node* node, bool is_root) {
    if (is_recomputed(node->op)) return;
    bool shared = is_root ? node->count > 0 : node->count > 1;
    if (!shared) return;
    // In code left out after a jump nothing is written, and a slot never
    // made would still be used after the next label (that code is
    // unreachable too): such a value goes to a frame temporary, whose uses
    // read it with the right size whether it was stored or not.
    // A 4-byte value always goes to a temporary: a slot holds one word.
    bool wide = is_wide(node->op);
    if (is_root && node->count == 1 && has_position() && xfunction.cse_count < CSE_NUMBER_LIMIT && !wide) {
        node->state = NODE_STATE_CSE;
        node->index = static_cast<std::uint16_t>(xfunction.cse_count++);
        x_emit_number(OP_CSE_MAKE, node->index);
        return;
    }
    Symbol* t = new_temporary(KW_AUTO, temporary_suffix(node->op));
    node->state = NODE_STATE_TEMPORARY;
    node->index = static_cast<std::uint16_t>(t->frame_slot);
    x_emit_number(OP_FP_ADDR, t->frame_slot);
    x_emit(wide ? OP_ASGN_D : OP_ASGN);
    // A root's uses all load the value again: left on the X stack it would
    // only be pushed under the next roots' values and never taken off.
    if (is_root && wide) x_emit(OP_DROP_D);
    if (is_root) x_emit(OP_VOID);
}

}  // namespace

std::int16_t constant_value(const Symbol* p) {
    const char* s = p != nullptr ? p->name : nullptr;
    if (s == nullptr) return 0;
    bool negative = *s == '-';
    if (negative) ++s;
    unsigned base = 10;
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s += 2;
    } else if (s[0] == '0') {
        base = 8;
    }
    std::uint16_t value = 0;
    for (int d; (d = digit_value(*s)) < static_cast<int>(base); ++s)
        value = static_cast<std::uint16_t>(value * base + static_cast<unsigned>(d));
    return static_cast<std::int16_t>(negative ? -value : value);
}

XInstruction* x_new(int op) {
    auto* x = allocate_record<XInstruction>(memory.function_arena);
    x->op = static_cast<std::uint16_t>(op);
    return x;
}

XInstruction* x_emit(int op) {
    if (!has_position()) return nullptr;
    return append(x_new(op));
}

XInstruction* x_emit_number(int op, int n) {
    XInstruction* x = x_emit(op);
    if (x != nullptr) x->number = static_cast<std::int16_t>(n);
    return x;
}

XInstruction* x_emit_text(int op, const char* text) {
    XInstruction* x = x_emit(op);
    if (x != nullptr) x->text = text;
    return x;
}

XInstruction* x_emit_branch(int op, const char* label) {
    if (!has_position()) return nullptr;
    XInstruction* x = x_emit(op);
    x->block = find_block(label);
    ++x->block->refs;
    return x;
}

void x_jump() {
    x_emit(OP_JUMP);
    xfunction.append_point = nullptr;
}

void x_return() {
    x_emit(OP_RTS);
    xfunction.append_point = nullptr;
}

void x_label(const char* label) {
    XBlock* block = find_block(label);
    x_emit_branch(OP_BRANCH, label);
    // A block defined twice goes on where it ended.
    XInstruction** end = &block->first;
    while (*end != nullptr) end = &(*end)->next;
    xfunction.append_point = end;
}

XBlock* find_block(const char* name) {
    if (name == nullptr) assertion_failure("xflow", 240);
    auto found = xfunction.blocks_by_name.find(name);
    if (found != xfunction.blocks_by_name.end()) return found->second;
    auto* block = allocate_record<XBlock>(memory.function_arena);
    block->name = name;
    if (xfunction.last_block != nullptr)
        xfunction.last_block->next = block;
    else
        xfunction.first_block = block;
    xfunction.last_block = block;
    xfunction.blocks_by_name.emplace(name, block);
    return block;
}

void x_begin_function(const char* name, bool returns_struct) {
    xfunction.cse_count = 0;
    xfunction.arg_offset = 0;
    xfunction.first_block = xfunction.last_block = nullptr;
    xfunction.blocks_by_name.clear();
    xfunction.calls.clear();
    xfunction.append_point = nullptr;
    x_label(name);
    ++xfunction.first_block->refs;
    xfunction.setframe_link = xfunction.append_point;
    x_emit_number(OP_SETFRAME, 0);
    if (returns_struct) x_emit(OP_STRUCT_SETUP);
}

void x_node(Node* node, bool is_root) {
    if (node == nullptr) return;
    if (node->state == NODE_STATE_TEMPORARY) {
        x_emit_number(OP_FP_ADDR, static_cast<std::int16_t>(node->index));
        x_emit(is_wide(node->op) ? OP_FETCH_D : OP_FETCH);
        return;
    }
    if (node->state == NODE_STATE_CSE) {
        x_emit_number(OP_CSE_REF, node->index);
        return;
    }
    if (generic(node->op) == GEN_ARG) {
        generate_argument(node);
    } else if (is_zero_test(node)) {
        generate_zero_test(node);
    } else if (!generate_wide_order_compare(node) && !generate_wide_equality(node) && !generate_wide_inline(node)) {
        generate_kids(node);
        generate_operation(node);
    }
    keep_for_later_uses(node, is_root);
}

Node* generate_forest(Node* forest) {
    if (generator.pending_line != 0) {
        x_emit_number(OP_LINENO, generator.pending_line);
        generator.pending_line = 0;
    }
    for (Node* root = forest; root != nullptr; root = root->link) {
        bool unused = root->count == 0;
        if (unused) x_emit(OP_VOID);
        x_node(root, true);
        if (unused && leaves_wide_value(root)) x_emit(OP_DROP_D);
        if (unused) x_emit(OP_VOID);
    }
    return forest;
}
