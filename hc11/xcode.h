// The X code: the instruction list of a small stack machine with 16-bit
// values that lies between the DAG forests and the 68HC11 instructions,
// with its fixed tables, its generation, its improvement and its
// translation.
//
// A function's X list is divided into blocks, one per label, in the order
// the labels are first mentioned. Each X instruction carries the 68HC11
// instructions that translate it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct Coordinate;
struct Node;
struct Symbol;
struct XBlock;

// X operations. The numbers index the tables of xtab.cpp.
enum XOp : std::uint16_t {
    OP_ADD = 1, OP_ADDR, OP_ADD_D, OP_ARG, OP_ARG_BLK, OP_ASGN, OP_ASGN_B, OP_ASGN_BLK,
    OP_ASGN_D, OP_ASGN_W, OP_BAND, OP_BRANCH, OP_BCOM, OP_BOR, OP_BXOR, OP_CALL,
    OP_CALL_VOID, OP_CALLB, OP_CMP, OP_CVB_I, OP_CVB_U, OP_CVD_I, OP_CVI_B, OP_CVI_D,
    OP_CVI_W, OP_CVW_I, OP_CVW_U, OP_DIV_D, OP_DIV_I, OP_DIV_U, OP_DUP, OP_EQ,
    OP_EQ_D, OP_FETCH, OP_FETCH_B, OP_FETCH_D, OP_FETCH_W, OP_FP_ADDR, OP_FP_OFF, OP_GE_D,
    OP_GE_I, OP_GE_U, OP_GT_D, OP_GT_I, OP_GT_U, OP_JUMP, OP_LE_D, OP_LE_I,
    OP_LE_U, OP_LIT, OP_LSH, OP_LT_D, OP_LT_I, OP_LT_U, OP_MOD_I, OP_MOD_U,
    OP_MUL_D, OP_MUL_I, OP_MUL_U, OP_NE, OP_NE_D, OP_NEG, OP_NEG_D, OP_UNNAMED_64,
    OP_PUSHFP, OP_RSH_I, OP_RSH_U, OP_RTS, OP_SETFRAME, OP_STRUCT_SETUP, OP_SUB, OP_SUB_D,
    OP_VOID, OP_VOIDVOID, OP_ASM, OP_CSE_MAKE, OP_CSE_REF, OP_LINENO,
    // 4-byte values (long under --long32, float, double) are two entries of
    // the X stack, the low word deeper, the high word above it; OP_FETCH_D
    // and OP_ASGN_D move them, OP_LIT pushes each word. The argument slot
    // of one at offset n.
    OP_ARG_D,
    // Compares of two 4-byte values through their run-time routine: the
    // integer one sets the flags of a 32-bit subtraction for the usual
    // branches, the floating one leaves its answer in B for OP_EQ_D ...
    OP_CMP_L, OP_CMP_F,
    // A run-time routine (text) that takes `number` words off the stack and
    // leaves its 4-byte result on top.
    OP_ROUTINE,
    // Widening of the 16-bit top to 4 bytes (sign or zero), and its
    // narrowing back: the high word goes.
    OP_CVI_L, OP_CVU_L, OP_CVL_I,
    // The low word of a 4-byte value returned goes to Y (its high word
    // stays in D); a 4-byte value no one uses leaves the X stack.
    OP_POP_Y, OP_DROP_D,
    // The floating branches of a comparison that fails: "not less" and so
    // on, which also jump when the operands are unordered (a NaN).
    OP_NLT_D, OP_NLE_D, OP_NGT_D, OP_NGE_D,
    // A 4-byte integer compared for equality with 0: the flags of its two
    // words or-ed, for OP_EQ or OP_NE.
    OP_TEST_L,
    // At the improving levels: a routine's operation (text) on a long and
    // a constant, inline. OP_WIDE_K takes the constant's high word from the
    // OP_LIT before it and has its low word as number; OP_WIDE_SHIFT shifts
    // by its number.
    OP_WIDE_K, OP_WIDE_SHIFT,
    // The same with a long in memory whose address comes before it: its
    // words are the instructions' operands.
    OP_WIDE_MEMORY,
};
constexpr int X_OP_COUNT = OP_WIDE_MEMORY + 1;

// 68HC11 instructions; conditional branches use their X operation numbers.
enum MachineOp : std::uint16_t {
    M_ABX = X_OP_COUNT, M_ABY, M_ADDD, M_ANDA, M_ANDB, M_CLRA, M_CLRB, M_COMA,
    M_COMB, M_CPD, M_DEX, M_EORA, M_EORB, M_IDIV, M_JMP, M_JSR,
    M_LDAB, M_LDD, M_LDX, M_LDY, M_LSLD, M_LSRD, M_NEGATE_D, M_ORAA,
    M_ORAB, M_PSHA, M_PSHB, M_PUSH_D, M_PSHX, M_PULA, M_PULB, M_PULL_D,
    M_PULX, M_PULY, M_RTS, M_SIGN_EXTEND, M_STAB, M_STD, M_SUBD, M_TSX,
    M_TSY, M_TXS, M_XGDX, M_XGDY, M_INLINE, M_LINE_LABEL,
    // Not in the classic set: raises the frame pointer over saved values
    // without touching D or Y.
    M_INX,
    // The return of an interrupt handler.
    M_RTI,
    // The improving level's jump inside a function: bra where it reaches,
    // else jmp.
    M_BRA,
    M_TSTB,
    // Byte moves and single-byte shifts of the improving levels' constant
    // shifts and multiplications.
    M_TAB, M_TBA, M_LSLA, M_LSRB, M_ASRA, M_ASRB, M_RORA, M_RORB, M_ROLA, M_ROLB, M_LDAA, M_SBCA,
    M_ABA,
    // Adds its operand to D when D is negative: the rounding toward zero of
    // a signed division by a power of two, before its shifts.
    M_BIAS_NEGATIVE,
    // Stores a value that waits as an operand in a frame temporary,
    // leaving D as it is.
    M_STY,
    // The 4-byte values' calls and compares: a returned low word goes from
    // Y to the stack; the floating compare's answer in B is tested (as the
    // improving levels compare two extended bytes).
    M_PSHY, M_CMPB,
    // The improving levels' 4-byte operations with a constant: the carry
    // into the high word, and shifts of the low word on the stack (n,y).
    M_ADCA, M_ADCB, M_SBCB, M_ROR_MEMORY, M_ROL_MEMORY, M_LSL_MEMORY,
    // A byte in memory stepped in place: the improving levels' ++ and --
    // of a char.
    M_INC, M_DEC,
    // The sign of D for a branch, where the store that set it went.
    M_TSTA,
    // The improving levels' pointer stepped in Y after the access through it.
    M_INY,
};
constexpr int MACHINE_OP_COUNT = M_INY + 1;

// Addressing modes of an operand descriptor.
constexpr std::uint16_t MODE_CONSTANT = 0;  // #n, or the absolute address n
constexpr std::uint16_t MODE_X = 1;         // n,x
constexpr std::uint16_t MODE_NAME = 2;      // #name+n, or the memory at name+n
constexpr std::uint16_t MODE_Y = 3;         // n,y

struct Operand {
    std::uint16_t mode;
    const char* name;
    std::int16_t number;
    std::uint8_t memory;  // 1: the contents at the place, 0: the value itself
};

struct MachineInstruction {
    MachineInstruction* next;  // next one translating the same X instruction
    std::uint16_t op;
    bool has_operand;
    bool removed;              // dropped by the peephole improvement
    Operand operand;           // for M_INLINE the text is in name
    std::int32_t size;
    // Bytes it puts on the stack (negative: takes off); a txs gets the
    // frame size it sets or releases from the code that emits it.
    std::int16_t stack_bytes;
};

struct XInstruction {
    XInstruction* next;     // next of the same block; null at its end
    std::uint16_t op;
    std::int16_t number;    // number operand
    const char* text;       // text operand
    XBlock* block;          // branch target
    std::int32_t offset;    // byte offset inside the function
    MachineInstruction* code;
    std::int32_t size;
    bool long_branch;
};

struct XBlock {
    XBlock* next;
    XInstruction* first;
    const char* name;
    std::uint16_t refs;     // branches that name it
    std::int32_t offset;
};

// ---- fixed tables (xtab.cpp) ----

enum class XOperand : std::uint8_t { NONE, NUMBER, TEXT, BLOCK };

struct XOpInfo {
    const char* name;      // for "-dbg" comments; null for 64
    XOperand operand;
    const char* branch;    // conditional branches: mnemonic
    const char* opposite;  // and that of the opposite condition
    std::uint16_t swapped; // the branch with its operands exchanged
};

struct MachineOpInfo {
    const char* text;
    std::uint8_t base;     // size in bytes without the operand
    bool takes_operand;
    bool d_set;            // reads or writes A, B or D, or transfers control
    bool y_set;            // reads or writes Y, or transfers control
    bool s_set;            // changes SP, or transfers control
    bool changes_x;        // changes X
    std::int8_t pushes;    // bytes pushed, negative for pulled
};

const XOpInfo& x_op_info(int op);
// Instructions 79 and up; conditional branches are described through
// is_conditional_branch and their X operation.
const MachineOpInfo& machine_op_info(int op);
bool is_conditional_branch(int op);
bool is_branch(int op);  // OP_BRANCH or a conditional branch

// ---- generation (xgen.cpp) ----

struct XFunction {
    XBlock* first_block;
    XBlock* last_block;
    XInstruction** append_point;  // null: the position is unreachable
    XInstruction* last_appended;
    XInstruction** setframe_link; // the link that holds the OP_SETFRAME
    std::int16_t arg_offset;
    // Numbers pair each OP_CSE_MAKE with its one OP_CSE_REF, which is found
    // by looking ahead in block order; that order is not the order of
    // writing, so a number is never used twice in a function.
    std::int16_t cse_count;
    std::unordered_map<std::string_view, XBlock*> blocks_by_name;
    // The C functions the body calls, in order, each once: assembly names,
    // "*" for calls through a pointer.
    std::vector<const char*> calls;
};
// The values past this many in one function go to frame temporaries.
constexpr int CSE_NUMBER_LIMIT = INT16_MAX;

extern XFunction xfunction;

XInstruction* x_emit(int op);
XInstruction* x_emit_number(int op, int n);
XInstruction* x_emit_text(int op, const char* text);
XInstruction* x_emit_branch(int op, const char* label);
void x_jump();
void x_return();
void x_label(const char* label);
XBlock* find_block(const char* name);
// Empties the X list and opens the function's own block.
void x_begin_function(const char* name, bool returns_struct);
void x_node(Node* node, bool is_root);
// A new X instruction to be linked in by the caller.
XInstruction* x_new(int op);
// The 16-bit value of an integer constant symbol, from its text.
std::int16_t constant_value(const Symbol* p);

// ---- improvement (xflow.cpp) ----

void resolve_common_subexpressions();
// The same addressing mode, number and name: the same place or value.
bool same_operand(const Operand& a, const Operand& b);
void tidy_block(XBlock* block);
// Runs the peephole rules over the block's 68HC11 instructions until they
// change nothing.
void improve_block(XBlock* block);

// ---- the improving level (improve.cpp) ----

// Before a block is translated: a conditional branch over an unconditional
// one to the code right after becomes the opposite branch to the far target.
void invert_branch_over_jump(XBlock* block);
// Once every block is translated: loads of what D already holds and
// compares with 0 that the flags already answer go.
void improve_function_code();

// ---- copies of frame words (xreuse.cpp) ----

// At the improving levels, once common subexpressions are resolved: a
// block's loads of a frame slot that holds a copy of another frame word
// load the original while both stay as they are, and a copy read nowhere
// else is not made.
void follow_frame_copies();

// A compare of an extended byte (after its extension at the improving
// levels) with a byte of the same extension or a constant in its range,
// which a cmpb makes on the bytes: the right operand, the compare its X
// instructions end in, and the branch on the bytes.
enum class ByteOperandKind : std::uint8_t { NONE, CONSTANT, FRAME, NAME };
struct ByteCompare {
    ByteOperandKind kind;
    int number;              // the constant or the n of n,x
    const char* name;        // the byte at name
    const XInstruction* compare;
    int length;              // X instructions of the right operand
    std::uint16_t branch;
};
// `extension` is an OP_CVB_I or OP_CVB_U of `block`; the frame offsets of
// its X code count from the frame's bottom, `frame_size` below n,x.
ByteCompare find_byte_compare(const XBlock* block, const XInstruction* extension, int frame_size);

// ---- X rewrites of the improving levels (xorder.cpp) ----

// A simple left operand of a binary operation or compare goes after a
// computed right one, to be used in place; a store's simple value after
// its computed address; a constant added to an address goes last; a
// switch's two range compares become one.
void reorder_operands(XBlock* block);
// The number of X instructions of the simple operand at x (a constant, an
// address, a variable's word), which an instruction takes in place; 0 when
// x starts none.
int simple_operand_length(const XInstruction* x);
// The same for the value of a store whose address comes first: also a
// byte in a frame slot or at a name, which a byte store takes.
int store_value_length(const XInstruction* x);
// The number of a store whose address the X code computes before its
// value: its value is on top.
constexpr std::int16_t ADDRESS_FIRST = 1;
// The number of a right shift whose operand was just widened from an
// unsigned char: its high byte is clear.
constexpr std::int16_t OF_BYTE_VALUE = 1;
// The number of a call whose result has 4 bytes.
constexpr std::int16_t WIDE_RESULT = 4;

// ---- translation (xlat11.cpp) ----

void translate_function();
// The local labels of the translation are counted over the whole run.
void reset_translation();
// Prints an inline assembly line: "%?" becomes the frame size, any other
// "%" is dropped.
void print_inline_text(const char* text, int frame_size);

// ---- source line marks for the assembler's messages (gen.cpp) ----

// The comment that begins and ends a span of output lines whose messages
// the assembler points to a C source line.
inline constexpr std::string_view SOURCE_LINE_MARK = "*@line";

// With --messages=file-line: the comment line "*@line LINE FILE" for the C
// source line of a position, else "".
std::string source_line_mark(const Coordinate& position);
// Lines of output between `mark` (if not null or empty) and the
// SOURCE_LINE_MARK that ends it: the assembler then names the C line of a
// function, a variable or a vector binding in its messages about the
// label (defined twice).
void put_source_marked(const std::string& lines, const char* mark);

// ---- frame information (xframe.cpp) ----

// The callee an inline assembly line calls with jsr or bsr: its operand
// when that is a name, "*" when it is indexed; null for any other line. A
// SOURCE_LINE_MARK line before it is passed over.
const char* inline_callee(const char* text);
// After a function's code: the line "*@frame NAME BYTES [interrupt] calls
// CALLEE ...", with the most bytes its code puts on the stack below its
// return address (or below the registers an interrupt stacks) and the
// functions and run-time routines it calls.
void print_frame_line(const char* name);
