// Fixed tables of the X operations and the 68HC11 instructions.
#include "c/diagnostics.h"
#include "hc11/xcode.h"

namespace {

// X_OPS is filled by position, so row k must describe the operation whose value is k; counting the
// rows puts "OP_DUP" at 31 and "OP_LINENO" at 78. These asserts pin values along the enumeration,
// so an operation added or removed there stops the build until the table is brought into step. The
// rows after OP_LINENO are not pinned here, so their order has to be checked by hand.
static_assert(OP_DUP == 31 && OP_EQ == 32 && OP_FP_ADDR == 38 && OP_JUMP == 46 && OP_LIT == 50 &&
              OP_NE == 60 && OP_UNNAMED_64 == 64 && OP_RTS == 68 && OP_VOID == 73 && OP_LINENO == 78);
// Machine operations are numbered on from the X operations, so a single int holds either kind and
// its value tells which. The offsets are row numbers of MACHINE_OPS: M_PUSH_D at 27 is the "pshb,
// psha" row and M_SIGN_EXTEND at 35 the row that starts with clra. The rows from "inx" on come
// after the last pinned one.
static_assert(M_ABX == X_OP_COUNT && M_NEGATE_D == M_ABX + 22 && M_PUSH_D == M_ABX + 27 && M_PULL_D == M_ABX + 31 &&
              M_SIGN_EXTEND == M_ABX + 35 && M_XGDY == M_ABX + 43 && M_INLINE == M_ABX + 44 && M_LINE_LABEL == M_ABX + 45);

// Short names keep each X_OPS row on one line. After the operand kind come the mnemonic for the
// condition, the one for its opposite, and the operation to use when the operands are exchanged.
// The last two differ: OP_LT_I has "bge" as its opposite, but OP_GT_I as its exchange, since a < b
// is the same test as b > a. Equality tests are their own exchange, and 0 marks a row that has
// none.
constexpr XOperand N = XOperand::NUMBER;
constexpr XOperand T = XOperand::TEXT;
constexpr XOperand B = XOperand::BLOCK;
constexpr XOperand _ = XOperand::NONE;

// The operand column says how "-dbg" comments show the operand: OP_ARG
// shows none. A floating branch tests B as the compare routine left it (LE,
// GT and GE after a cmpb that the compare writes), so its mnemonic is not
// that of the integer branch of the same name.
constexpr XOpInfo X_OPS[X_OP_COUNT] = {
    {nullptr, _, nullptr, nullptr, 0},
    {"OP_ADD", _, nullptr, nullptr, 0},
    {"OP_ADDR", T, nullptr, nullptr, 0},
    {"OP_ADD_D", _, nullptr, nullptr, 0},
    {"OP_ARG", _, nullptr, nullptr, 0},
    {"OP_ARG_BLK", T, nullptr, nullptr, 0},
    {"OP_ASGN", _, nullptr, nullptr, 0},
    {"OP_ASGN_B", _, nullptr, nullptr, 0},
    {"OP_ASGN_BLK", T, nullptr, nullptr, 0},
    {"OP_ASGN_D", _, nullptr, nullptr, 0},
    {"OP_ASGN_W", _, nullptr, nullptr, 0},
    {"OP_BAND", _, nullptr, nullptr, 0},
    {"OP_BRANCH", B, nullptr, nullptr, 0},
    {"OP_BCOM", _, nullptr, nullptr, 0},
    {"OP_BOR", _, nullptr, nullptr, 0},
    {"OP_BXOR", _, nullptr, nullptr, 0},
    {"OP_CALL", _, nullptr, nullptr, 0},
    {"OP_CALL_VOID", _, nullptr, nullptr, 0},
    {"OP_CALLB", _, nullptr, nullptr, 0},
    {"OP_CMP", _, nullptr, nullptr, 0},
    {"OP_CVB_I", _, nullptr, nullptr, 0},
    {"OP_CVB_U", _, nullptr, nullptr, 0},
    {"OP_CVD_I", _, nullptr, nullptr, 0},
    {"OP_CVI_B", _, nullptr, nullptr, 0},
    {"OP_CVI_D", _, nullptr, nullptr, 0},
    {"OP_CVI_W", _, nullptr, nullptr, 0},
    {"OP_CVW_I", _, nullptr, nullptr, 0},
    {"OP_CVW_U", _, nullptr, nullptr, 0},
    {"OP_DIV_D", _, nullptr, nullptr, 0},
    {"OP_DIV_I", _, nullptr, nullptr, 0},
    {"OP_DIV_U", _, nullptr, nullptr, 0},
    {"OP_DUP", _, nullptr, nullptr, 0},
    {"OP_EQ", B, "beq", "bne", OP_EQ},
    {"OP_EQ_D", B, "beq", "bne", OP_EQ_D},
    {"OP_FETCH", _, nullptr, nullptr, 0},
    {"OP_FETCH_B", _, nullptr, nullptr, 0},
    {"OP_FETCH_D", _, nullptr, nullptr, 0},
    {"OP_FETCH_W", _, nullptr, nullptr, 0},
    {"OP_FP_ADDR", N, nullptr, nullptr, 0},
    {"OP_FP_OFF", N, nullptr, nullptr, 0},
    {"OP_GE_D", B, "bls", "bhi", OP_LE_D},
    {"OP_GE_I", B, "bge", "blt", OP_LE_I},
    {"OP_GE_U", B, "bhs", "blo", OP_LE_U},
    {"OP_GT_D", B, "beq", "bne", OP_LT_D},
    {"OP_GT_I", B, "bgt", "ble", OP_LT_I},
    {"OP_GT_U", B, "bhi", "bls", OP_LT_U},
    {"OP_JUMP", _, nullptr, nullptr, 0},
    {"OP_LE_D", B, "ble", "bgt", OP_GE_D},
    {"OP_LE_I", B, "ble", "bgt", OP_GE_I},
    {"OP_LE_U", B, "bls", "bhi", OP_GE_U},
    {"OP_LIT", N, nullptr, nullptr, 0},
    {"OP_LSH", _, nullptr, nullptr, 0},
    {"OP_LT_D", B, "bmi", "bpl", OP_GT_D},
    {"OP_LT_I", B, "blt", "bge", OP_GT_I},
    {"OP_LT_U", B, "blo", "bhs", OP_GT_U},
    {"OP_MOD_I", _, nullptr, nullptr, 0},
    {"OP_MOD_U", _, nullptr, nullptr, 0},
    {"OP_MUL_D", _, nullptr, nullptr, 0},
    {"OP_MUL_I", _, nullptr, nullptr, 0},
    {"OP_MUL_U", _, nullptr, nullptr, 0},
    {"OP_NE", B, "bne", "beq", OP_NE},
    {"OP_NE_D", B, "bne", "beq", OP_NE_D},
    {"OP_NEG", _, nullptr, nullptr, 0},
    {"OP_NEG_D", _, nullptr, nullptr, 0},
    {nullptr, _, nullptr, nullptr, 0},
    {"OP_PUSHFP", _, nullptr, nullptr, 0},
    {"OP_RSH_I", _, nullptr, nullptr, 0},
    {"OP_RSH_U", _, nullptr, nullptr, 0},
    {"OP_RTS", _, nullptr, nullptr, 0},
    {"OP_SETFRAME", N, nullptr, nullptr, 0},
    {"OP_STRUCT_SETUP", _, nullptr, nullptr, 0},
    {"OP_SUB", _, nullptr, nullptr, 0},
    {"OP_SUB_D", _, nullptr, nullptr, 0},
    {"OP_VOID", _, nullptr, nullptr, 0},
    {"OP_VOIDVOID", _, nullptr, nullptr, 0},
    {"OP_ASM", T, nullptr, nullptr, 0},
    {"OP_CSE_MAKE", N, nullptr, nullptr, 0},
    {"OP_CSE_REF", N, nullptr, nullptr, 0},
    {"OP_LINENO", N, nullptr, nullptr, 0},
    {"OP_ARG_D", N, nullptr, nullptr, 0},
    {"OP_CMP_L", _, nullptr, nullptr, 0},
    {"OP_CMP_F", _, nullptr, nullptr, 0},
    {"OP_ROUTINE", T, nullptr, nullptr, 0},
    {"OP_CVI_L", _, nullptr, nullptr, 0},
    {"OP_CVU_L", _, nullptr, nullptr, 0},
    {"OP_CVL_I", _, nullptr, nullptr, 0},
    {"OP_POP_Y", _, nullptr, nullptr, 0},
    {"OP_DROP_D", _, nullptr, nullptr, 0},
    {"OP_NLT_D", B, "bpl", "bmi", OP_NGT_D},
    {"OP_NLE_D", B, "bgt", "ble", OP_NGE_D},
    {"OP_NGT_D", B, "bne", "beq", OP_NLT_D},
    {"OP_NGE_D", B, "bhi", "bls", OP_NLE_D},
    {"OP_TEST_L", _, nullptr, nullptr, 0},
    {"OP_WIDE_K", T, nullptr, nullptr, 0},
    {"OP_WIDE_SHIFT", T, nullptr, nullptr, 0},
    {"OP_WIDE_MEMORY", T, nullptr, nullptr, 0},
};

// The sets used by the peephole scan: D (A, B, D or control), Y (Y or
// control), S (the stack pointer or control), and whether X changes.
constexpr bool D = true, Y = true, S = true, X = true, o = false;

// The columns are the text, the base size in bytes, whether an operand is taken, the sets D, Y, S
// and X, and the bytes left on the stack: 1 for psha, 2 for pshx, -2 for puly. X marks a change
// only, so pshx, which just reads X, leaves it clear. A text with %s needs one label twice, as
// branch target and as definition. In the sign extension, B = 0xFE does not take the bpl, so coma
// turns A from 0 to 0xFF and D is 0xFFFE; B = 5 skips the coma and A stays 0.
constexpr MachineOpInfo MACHINE_OPS[MACHINE_OP_COUNT - M_ABX] = {
    {"abx", 1, false, o, o, o, X, 0},
    {"aby", 2, false, o, Y, o, o, 0},
    {"addd", 1, true, D, o, o, o, 0},
    {"anda", 1, true, D, o, o, o, 0},
    {"andb", 1, true, D, o, o, o, 0},
    {"clra", 1, false, D, o, o, o, 0},
    {"clrb", 1, false, D, o, o, o, 0},
    {"coma", 1, false, D, o, o, o, 0},
    {"comb", 1, false, D, o, o, o, 0},
    {"cpd", 2, true, D, o, o, o, 0},
    {"dex", 1, false, o, o, o, X, 0},
    {"eora", 1, true, D, o, o, o, 0},
    {"eorb", 1, true, D, o, o, o, 0},
    {"idiv", 1, false, D, o, o, X, 0},
    {"jmp", 1, true, D, Y, S, X, 0},
    {"jsr", 1, true, D, Y, S, X, 0},
    {"ldab", 1, true, D, o, o, o, 0},
    {"ldd", 1, true, D, o, o, o, 0},
    {"ldx", 1, true, o, o, o, X, 0},
    {"ldy", 2, true, o, Y, o, o, 0},
    {"lsld", 1, false, D, o, o, o, 0},
    {"lsrd", 1, false, D, o, o, o, 0},
    {"nega\n\tnegb\n\tsbca #0", 5, false, D, o, o, o, 0},
    {"oraa", 1, true, D, o, o, o, 0},
    {"orab", 1, true, D, o, o, o, 0},
    {"psha", 1, false, D, o, S, o, 1},
    {"pshb", 1, false, D, o, S, o, 1},
    {"pshb\n\tpsha", 2, false, D, o, S, o, 2},
    {"pshx", 1, false, o, o, S, o, 2},
    {"pula", 1, false, D, o, S, o, -1},
    {"pulb", 1, false, D, o, S, o, -1},
    {"pula\n\tpulb", 2, false, D, o, S, o, -2},
    {"pulx", 1, false, o, o, S, X, -2},
    {"puly", 2, false, o, Y, S, o, -2},
    {"rts", 1, false, D, Y, S, X, 0},
    {"clra\n\ttstb\n\tbpl %s\n\tcoma\n%s:", 5, false, D, o, o, o, 0},
    {"stab", 1, true, D, o, o, o, 0},
    {"std", 1, true, D, o, o, o, 0},
    {"subd", 1, true, D, o, o, o, 0},
    {"tsx", 1, false, o, o, o, X, 0},
    {"tsy", 2, false, o, Y, o, o, 0},
    {"txs", 1, false, o, o, S, o, 0},
    {"xgdx", 1, false, D, o, o, X, 0},
    {"xgdy", 2, false, D, Y, o, o, 0},
    {nullptr, 255, true, D, Y, S, X, 0},
    {nullptr, 0, true, o, o, o, o, 0},
    {"inx", 1, false, o, o, o, X, 0},
    {"rti", 1, false, D, Y, S, X, 0},
    {"bra", 1, true, D, Y, S, X, 0},
    {"tstb", 1, false, D, o, o, o, 0},
    {"tab", 1, false, D, o, o, o, 0},
    {"tba", 1, false, D, o, o, o, 0},
    {"lsla", 1, false, D, o, o, o, 0},
    {"lsrb", 1, false, D, o, o, o, 0},
    {"asra", 1, false, D, o, o, o, 0},
    {"asrb", 1, false, D, o, o, o, 0},
    {"rora", 1, false, D, o, o, o, 0},
    {"rorb", 1, false, D, o, o, o, 0},
    {"rola", 1, false, D, o, o, o, 0},
    {"rolb", 1, false, D, o, o, o, 0},
    {"ldaa", 1, true, D, o, o, o, 0},
    {"sbca", 1, true, D, o, o, o, 0},
    {"aba", 1, false, D, o, o, o, 0},
    {"tsta\n\tbpl %s\n\taddd #%d\n%s:", 4, true, D, o, o, o, 0},
    // Marked as using D: a peephole scan must not pass a store to memory.
    {"sty", 2, true, D, Y, o, o, 0},
    {"pshy", 2, false, o, Y, S, o, 2},
    {"cmpb", 1, true, D, o, o, o, 0},
    {"adca", 1, true, D, o, o, o, 0},
    {"adcb", 1, true, D, o, o, o, 0},
    {"sbcb", 1, true, D, o, o, o, 0},
    // Marked as using D, as sty is: a peephole scan must not pass them.
    {"ror", 1, true, D, Y, o, o, 0},
    {"rol", 1, true, D, Y, o, o, 0},
    {"lsl", 1, true, D, Y, o, o, 0},
    // Marked as using D, as sty is: stores to memory.
    {"inc", 1, true, D, o, o, o, 0},
    {"dec", 1, true, D, o, o, o, 0},
    {"tsta", 1, false, D, o, o, o, 0},
    {"iny", 2, false, o, Y, o, o, 0},
};

// A conditional branch reads only the condition codes, but it ends every
// peephole scan; it takes an operand of base size 1.
constexpr MachineOpInfo CONDITIONAL_BRANCH = {nullptr, 1, true, o, o, o, o, 0};

}  // namespace

// The result refers to a row of the constant table, so it stays valid for the whole run and the
// caller frees nothing. The name in it can be null, as in row 64.
const XOpInfo& x_op_info(int op) {
    // Row 0 exists only to keep the numbering, so 0 is refused along with machine operations,
    // which start at X_OP_COUNT.
    if (op <= 0 || op >= X_OP_COUNT) assertion_failure("xtab");
    return X_OPS[op];
}

// Having a branch mnemonic in X_OPS is what makes an operation a conditional branch, so filling
// that column changes the answer for all callers. The range is tested before the table is read, so
// 0 and machine operations give false here, where x_op_info would report a failure.
bool is_conditional_branch(int op) { return op > 0 && op < X_OP_COUNT && X_OPS[op].branch != nullptr; }

// OP_BRANCH has no mnemonic in the table and must be named here. Together the two tests cover the
// rows with a BLOCK operand; OP_JUMP has no such operand and is not counted.
bool is_branch(int op) { return op == OP_BRANCH || is_conditional_branch(op); }

// Accepts a machine operation or a conditional branch, which keeps its X operation number among
// the machine instructions.
const MachineOpInfo& machine_op_info(int op) {
    // This has to come before the range check: branch numbers lie below M_ABX and would fail it.
    // The shared row has a null text, so the mnemonic must be taken from x_op_info.
    if (is_conditional_branch(op)) return CONDITIONAL_BRANCH;
    if (op < M_ABX || op >= MACHINE_OP_COUNT) assertion_failure("xtab");
    // The table starts at abx, so M_ABX is taken off first: M_XGDY, which is M_ABX + 43, reads row
    // 43.
    return MACHINE_OPS[op - M_ABX];
}
