// Translation of a function's X list into 68HC11 instructions, the choice
// between short and long branches, and the assembly text.
//
// The X stack lives in the machine like this: its top value is either
// pending (described by an operand, not yet loaded) or in D; when a value
// is pending, D may hold the one below it. Deeper values are saved on the
// hardware stack, B pushed first. X is the frame pointer throughout: the
// frame object at offset k lies at X + F + k, outgoing argument slot n at
// X + n.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "c/diagnostics.h"
#include "c/output.h"
#include "c/tree.h"
#include "hc11/gen.h"
#include "hc11/xcode.h"

namespace {

constexpr int SHORT_BRANCH_MIN = -128;
constexpr int SHORT_BRANCH_MAX = 127;
constexpr int LONG_BRANCH_GROWTH = 3;
constexpr int LONG_BRA_GROWTH = 1;       // bra becomes jmp
constexpr int FRAME_OPERAND_MAX = 255;   // largest offset of an n,x operand
constexpr int SHORT_FRAME_SETUP = 10;    // up to this, pushes and pulls
constexpr int SHIFT_COUNT_LIMIT = 16;    // more shifts than bits give the same 0
constexpr int INX_RAISE_LIMIT = 6;

// Translation errors: the X code asks for something the machine model
// cannot give.
constexpr int ERROR_NO_OPERAND = 284;
constexpr int ERROR_NOTHING_SAVED = 351;
constexpr int ERROR_NO_FUNCTION = 556;
constexpr int ERROR_NO_BRANCH = 583;
constexpr int ERROR_RETURN_SAVED = 721;
constexpr int ERROR_VOID_SAVED = 780;
constexpr int ERROR_UNTRANSLATED = 806;

struct TranslationError {
    int number;
};

struct Translator {
    bool pending;
    Operand pending_operand;
    bool d_live;
    int saved;
    int frame_size;
    XInstruction* current;
    MachineInstruction** code_tail;
    int local_labels;  // for the whole run
    // An offset added to the address in D by the fetch or store that takes
    // it, as its n,y operand (the improving levels).
    int index_offset;
    // The pending operand is a byte in memory, for an address-first store.
    bool pending_byte;
    // The store that follows is done already (through Y).
    bool store_done;
    // A 4-byte store has taken its value off the X stack for the OP_DROP_D
    // after it.
    bool wide_dropped;
    XBlock* block;  // the one being translated
};

Translator t;

[[noreturn]] void fail(int number) { throw TranslationError{number}; }

// ---- operands ----

Operand constant(int n) { return {MODE_CONSTANT, nullptr, static_cast<std::int16_t>(n), 0}; }
Operand frame(int n) { return {MODE_X, nullptr, static_cast<std::int16_t>(n), 1}; }
Operand y_indexed(int n) { return {MODE_Y, nullptr, static_cast<std::int16_t>(n), 1}; }
Operand named(const char* name, int memory) { return {MODE_NAME, name, 0, static_cast<std::uint8_t>(memory)}; }
Operand as_memory(Operand o) {
    o.memory = 1;
    return o;
}

bool is_frame_address(const Operand& o) { return o.mode == MODE_X && o.memory == 0; }
bool is_constant(const Operand& o) { return o.mode == MODE_CONSTANT && o.memory == 0; }

int operand_size(int op, const MachineOpInfo& info, const Operand& o) {
    if (o.mode == MODE_X) return 1;
    if (o.mode == MODE_Y && info.base == 2) return 1;
    if ((is_conditional_branch(op) || op == M_BRA) && o.mode == MODE_NAME) return 1;
    return 2;
}

// ---- instructions ----

MachineInstruction* emit(int op) {
    auto* m = allocate_record<MachineInstruction>(memory.function_arena);
    m->op = static_cast<std::uint16_t>(op);
    m->size = machine_op_info(op).base;
    m->stack_bytes = machine_op_info(op).pushes;
    *t.code_tail = m;
    t.code_tail = &m->next;
    return m;
}

MachineInstruction* emit(int op, const Operand& operand) {
    MachineInstruction* m = emit(op);
    m->has_operand = true;
    m->operand = operand;
    if (op != M_LINE_LABEL) m->size += operand_size(op, machine_op_info(op), operand);
    return m;
}

void emit_times(int op, int n) {
    for (int i = 0; i < n; ++i) emit(op);
}

// ---- translation steps ----

// A value saved while an index offset waits is the whole address: a
// store's value that comes after its address may need D on the way.
void save_d() {
    if (t.index_offset != 0) {
        emit(M_ADDD, constant(t.index_offset));
        t.index_offset = 0;
    }
    emit(M_PUSH_D);
    ++t.saved;
    t.d_live = false;
}

// X back to the frame pointer after tsx: above the values saved since.
void reload_frame() {
    emit(M_TSX);
    int raise = 2 * t.saved;
    if (raise <= INX_RAISE_LIMIT) {
        emit_times(M_INX, raise);
        return;
    }
    emit(M_PSHB);
    for (; raise > 0; raise -= FRAME_OPERAND_MAX) {
        emit(M_LDAB, constant(std::min(raise, FRAME_OPERAND_MAX)));
        emit(M_ABX);
    }
    emit(M_PULB);
}

void frame_to_d() {
    if (t.saved > 0) {
        emit(M_PSHX);
        emit(M_PULL_D);
    } else {
        emit(M_XGDX);
        reload_frame();
    }
}

void load_d() {
    if (!t.pending) return;
    if (t.d_live) save_d();
    const Operand& o = t.pending_operand;
    if (is_frame_address(o)) {
        frame_to_d();
        if (o.number != 0) emit(M_ADDD, constant(o.number));
    } else {
        emit(M_LDD, o);
    }
    t.pending = false;
    t.d_live = true;
}

void pop_d() {
    if (t.saved <= 0) fail(ERROR_NOTHING_SAVED);
    emit(M_PULL_D);
    t.d_live = true;
    --t.saved;
}

void pop_y() {
    if (t.saved <= 0) fail(ERROR_NOTHING_SAVED);
    emit(M_PULY);
    --t.saved;
}

void need_d(int kind) {
    if (kind == 1) load_d();
    if (!t.d_live) pop_d();
    if (kind == 2 && !t.pending && t.saved <= 0) fail(ERROR_NO_OPERAND);
}

// A frame operand at the top offset has no room for its second byte in an
// n,x operand: byte-wise operations take it through the stack instead.
void prepare_operand(bool byte_wise) {
    const Operand& o = t.pending_operand;
    bool unusable = is_frame_address(o) || (byte_wise && o.mode == MODE_NAME && o.memory == 0) ||
                    (byte_wise && o.mode == MODE_X && o.number >= FRAME_OPERAND_MAX);
    if (t.pending && unusable) load_d();
    need_d(2);
}

void prepare_store() {
    if (t.pending && t.pending_operand.memory == 1) load_d();
    need_d(2);
}

// Y = X + n without losing D. tsy names the frame only while nothing is
// saved; with saved values X is copied through the stack.
void frame_address_to_y(int n) {
    if (t.saved == 0) {
        emit(M_TSY);
    } else {
        emit(M_PSHX);
        emit(M_PULY);
    }
    if (n == 0) return;
    if (t.d_live) emit(M_PSHB);
    emit(M_LDAB, constant(n));
    emit(M_ABY);
    if (t.d_live) emit(M_PULB);
}

void load_y() {
    if (!t.pending) return;
    const Operand& o = t.pending_operand;
    if (is_frame_address(o))
        frame_address_to_y(o.number);
    else
        emit(M_LDY, o);
    t.pending = false;
}

// The second operand of a word operation used in place when it is an
// operand the instruction can take; false when it must come from the stack.
bool use_pending_operand(int op) {
    prepare_operand(false);
    if (!t.pending) return false;
    emit(op, t.pending_operand);
    t.pending = false;
    return true;
}

void combine_d(int op) {
    if (use_pending_operand(op)) return;
    emit(M_TSY);
    emit(op, y_indexed(0));
    pop_y();
}

void combine_bytes(int op_b, int op_a) {
    prepare_operand(true);
    if (!t.pending) {
        emit(M_TSY);
        emit(op_a, y_indexed(0));
        emit(op_b, y_indexed(1));
        pop_y();
        return;
    }
    Operand o = t.pending_operand;
    if (is_constant(o)) {
        auto c = static_cast<std::uint16_t>(o.number);
        emit(op_b, constant(c & 0xFF));
        emit(op_a, constant(c >> 8));
    } else {
        Operand low = o;
        low.number = static_cast<std::int16_t>(o.number + 1);
        emit(op_a, o);
        emit(op_b, low);
    }
    t.pending = false;
}

// The offset of the address in D, which the next indexed access takes.
int take_index_offset() {
    int n = t.index_offset;
    t.index_offset = 0;
    return n;
}

bool is_address_first_store(const XInstruction* x);

void fetch(bool word) {
    int op = word ? M_LDD : M_LDAB;
    // The byte an address-first store takes stays pending: D holds the address.
    const Operand& o = t.pending_operand;
    if (!word && t.pending && o.memory == 0 && (o.mode == MODE_X || o.mode == MODE_NAME) &&
        is_address_first_store(t.current->next)) {
        t.pending_operand.memory = 1;
        t.pending_byte = true;
        return;
    }
    if (!t.pending) {
        if (t.d_live)
            emit(M_XGDY);
        else
            pop_y();
        emit(op, y_indexed(take_index_offset()));
    } else if (t.pending_operand.memory == 1) {
        if (t.d_live) save_d();
        load_y();
        emit(op, y_indexed(0));
    } else if (word) {
        t.pending_operand.memory = 1;
        return;
    } else {
        if (t.d_live) save_d();
        emit(M_LDAB, as_memory(t.pending_operand));
        t.pending = false;
    }
    t.d_live = true;
}

void store(bool word) {
    int op = word ? M_STD : M_STAB;
    prepare_store();
    if (t.pending) {
        emit(op, as_memory(t.pending_operand));
        t.pending = false;
    } else {
        emit(M_XGDY);
        emit(M_PULL_D);
        emit(op, y_indexed(take_index_offset()));
        --t.saved;
    }
}

// A store whose address was computed before its value (ADDRESS_FIRST):
// the value is on top, pending, and the address below it in D.
void store_address_first(bool word) {
    int op = word ? M_STD : M_STAB;
    if (!t.pending) {
        need_d(2);
        pop_y();
    } else {
        if (!t.d_live) pop_d();
        emit(M_XGDY);
        t.d_live = false;
        if (t.pending_byte) {
            emit(M_LDAB, t.pending_operand);
            t.pending = t.pending_byte = false;
        } else {
            load_d();
        }
    }
    emit(op, y_indexed(take_index_offset()));
    t.d_live = true;
}

void store_instruction(const XInstruction* x, bool word) {
    if (t.store_done) {
        t.store_done = false;
        return;
    }
    if (x->number == ADDRESS_FIRST)
        store_address_first(word);
    else
        store(word);
}

void call_through(int op) {
    if (!t.pending) {
        if (t.d_live)
            emit(M_XGDY);
        else
            pop_y();
        emit(op, y_indexed(0));
    } else if (t.pending_operand.memory == 0) {
        emit(op, as_memory(t.pending_operand));
        t.pending = false;
    } else {
        load_y();
        emit(op, y_indexed(0));
    }
}

// Left operand in D, right in Y.
void operands_to_d_and_y() {
    if (t.pending) {
        if (!t.d_live) pop_d();
        load_y();
    } else {
        emit(M_XGDY);
        pop_d();
    }
}

void call_routine(const char* name) {
    operands_to_d_and_y();
    emit(M_JSR, named(name, 1));
    t.d_live = true;
}

void block_copy(const char* size) {
    operands_to_d_and_y();
    emit(M_XGDX);
    emit(M_LDD, named(size, 0));
    emit(M_JSR, named("__asgnblk", 1));
    reload_frame();
    t.d_live = false;
}

// ---- constant shifts and multiplications (the improving levels) ----

bool improving() { return generator.improve != IMPROVE_NONE; }

// The call a constant shift or multiplication makes otherwise: ldy #n and
// jsr, in bytes.
constexpr int ROUTINE_CALL_BYTES = 7;
constexpr int BITS = 16;
constexpr int BYTE_BITS = 8;

// RIGHT_OF_BYTE: a right shift of a value whose high byte is clear.
enum class ShiftKind { LEFT, RIGHT_UNSIGNED, RIGHT_SIGNED, RIGHT_OF_BYTE };

// An 8-bit immediate operand takes one byte, not the two of a word's.
void emit_byte_immediate(int op, int n) { emit(op, constant(n))->size -= 1; }

// A = 0 or $FF by the carry, which ldaa leaves alone.
void sign_from_carry() {
    emit_byte_immediate(M_LDAA, 0);
    emit_byte_immediate(M_SBCA, 0);
}

// D <<= n. A shift by 7 goes right by one and moves a byte: the carry
// brings bit 0 back as the top of the low byte.
void shift_left(int n) {
    if (n <= 6) {
        emit_times(M_LSLD, n);
    } else if (n == 7) {
        emit(M_LSRD);
        emit(M_TBA);
        emit_byte_immediate(M_LDAB, 0);
        emit(M_RORB);
    } else if (n < 15) {
        emit(M_TBA);
        emit(M_CLRB);
        emit_times(M_LSLA, n - BYTE_BITS);
    } else if (n == 15) {
        emit(M_LSRD);
        emit(M_LDD, constant(0));
        emit(M_RORA);
    } else {
        emit(M_CLRA);
        emit(M_CLRB);
    }
}

// D >>= n, filling with zero bits; the mirror of shift_left.
void shift_right_unsigned(int n) {
    if (n <= 6) {
        emit_times(M_LSRD, n);
    } else if (n == 7) {
        emit(M_LSLD);
        emit(M_TAB);
        emit_byte_immediate(M_LDAA, 0);
        emit(M_ROLA);
    } else if (n < 15) {
        emit(M_TAB);
        emit(M_CLRA);
        emit_times(M_LSRB, n - BYTE_BITS);
    } else if (n == 15) {
        emit(M_LSLD);
        emit(M_LDD, constant(0));
        emit(M_ROLB);
    } else {
        emit(M_CLRA);
        emit(M_CLRB);
    }
}

// D >>= n, copying the sign bit. From 8 on the high byte is still the
// operand's own when its sign is taken.
void shift_right_signed(int n) {
    if (n <= 6) {
        for (int i = 0; i < n; ++i) {
            emit(M_ASRA);
            emit(M_RORB);
        }
    } else if (n == 7) {
        emit(M_LSLD);
        emit(M_TAB);
        sign_from_carry();
    } else if (n < 15) {
        emit(M_TAB);
        for (int i = BYTE_BITS; i < n; ++i) emit(M_ASRB);
        emit(M_LSLA);
        sign_from_carry();
    } else {
        emit(M_LSLA);
        sign_from_carry();
        emit(M_TAB);
    }
}

// A count is read as unsigned, as the run-time routines read it: past 15
// every bit is gone.
void emit_constant_shift(ShiftKind kind, int count) {
    int n = std::min<int>(static_cast<std::uint16_t>(count), BITS);
    switch (kind) {
    case ShiftKind::LEFT: shift_left(n); break;
    case ShiftKind::RIGHT_UNSIGNED: shift_right_unsigned(n); break;
    case ShiftKind::RIGHT_SIGNED: shift_right_signed(n); break;
    case ShiftKind::RIGHT_OF_BYTE:
        if (n < BYTE_BITS)
            emit_times(M_LSRB, n);
        else
            emit(M_CLRB);
        break;
    }
}

// The instructions emitted since `mark`, in bytes.
int bytes_since(MachineInstruction** mark) {
    int bytes = 0;
    for (MachineInstruction* m = *mark; m != nullptr; m = m->next) bytes += m->size;
    return bytes;
}

// Takes back the instructions emitted since `mark`.
void drop_since(MachineInstruction** mark) {
    *mark = nullptr;
    t.code_tail = mark;
}

// A constant shift inline: always at -O2, at -Os when it is no longer than
// the call.
bool inline_shift(ShiftKind kind) {
    if (!improving() || !t.pending || !is_constant(t.pending_operand)) return false;
    if (!t.d_live) pop_d();
    t.pending = false;
    MachineInstruction** mark = t.code_tail;
    emit_constant_shift(kind, t.pending_operand.number);
    if (generator.improve == IMPROVE_SIZE && kind == ShiftKind::RIGHT_SIGNED &&
        bytes_since(mark) > ROUTINE_CALL_BYTES) {
        drop_since(mark);
        t.pending = true;
        return false;
    }
    return true;
}

void shift(int op, const char* routine, ShiftKind kind) {
    if (inline_shift(kind)) return;
    if (t.pending && is_constant(t.pending_operand)) {
        if (!t.d_live) pop_d();
        emit_times(op, std::min<int>(t.pending_operand.number, SHIFT_COUNT_LIMIT));
        t.pending = false;
    } else {
        call_routine(routine);
    }
}

// A product by a constant as shifts and adds: the factor's odd part split
// into factors 2^a + 1 and 2^a - 1, each one step D = (D << a) +- D with
// the operand waiting on the stack, then a shift by the factor's zeros.
constexpr int PRODUCT_STEP_LIMIT = 3;

struct ProductStep {
    int shift;
    bool subtract;
};

struct ProductPlan {
    int steps;  // -1: no plan
    ProductStep step[PRODUCT_STEP_LIMIT];
    int final_shift;
};

ProductPlan plan_product(std::uint16_t factor) {
    ProductPlan plan{0, {}, 0};
    unsigned m = factor;
    if (m == 0) return plan;
    while ((m & 1) == 0) {
        m >>= 1;
        ++plan.final_shift;
    }
    while (m != 1) {
        if (plan.steps == PRODUCT_STEP_LIMIT) return {-1, {}, 0};
        bool found = false;
        for (int a = BITS - 1; a >= 1 && !found; --a) {
            for (bool subtract : {false, true}) {
                unsigned f = subtract ? (1u << a) - 1 : (1u << a) + 1;
                if (f < 3 || m % f != 0) continue;
                plan.step[plan.steps++] = {a, subtract};
                m /= f;
                found = true;
                break;
            }
        }
        if (!found) return {-1, {}, 0};
    }
    return plan;
}

void emit_product_step(const ProductStep& step) {
    // x * 257 adds the low byte to the high one.
    if (step.shift == BYTE_BITS && !step.subtract) {
        emit(M_ABA);
        return;
    }
    emit(M_PUSH_D);
    shift_left(step.shift);
    emit(M_TSY);
    emit(step.subtract ? M_SUBD : M_ADDD, y_indexed(0));
    emit(M_PULY);
}

void emit_product(std::uint16_t factor, const ProductPlan& plan) {
    if (factor == 0) {
        emit(M_CLRA);
        emit(M_CLRB);
        return;
    }
    for (int i = 0; i < plan.steps; ++i) emit_product_step(plan.step[i]);
    shift_left(plan.final_shift);
}

// A product by a constant inline, by the plan with fewer steps for the
// factor or for its negation (then the product is negated); at -Os only
// when it is no longer than the call.
bool inline_product() {
    if (!improving() || !t.pending || !is_constant(t.pending_operand)) return false;
    auto factor = static_cast<std::uint16_t>(t.pending_operand.number);
    auto negated = static_cast<std::uint16_t>(-factor);
    ProductPlan direct = plan_product(factor), reverse = plan_product(negated);
    bool negate = direct.steps < 0 || (reverse.steps >= 0 && reverse.steps < direct.steps);
    if (negate && reverse.steps < 0) return false;
    if (!t.d_live) pop_d();
    t.pending = false;
    MachineInstruction** mark = t.code_tail;
    emit_product(negate ? negated : factor, negate ? reverse : direct);
    if (negate) emit(M_NEGATE_D);
    if (generator.improve == IMPROVE_SIZE && bytes_since(mark) > ROUTINE_CALL_BYTES) {
        drop_since(mark);
        t.pending = true;
        return false;
    }
    return true;
}

// ---- constant offsets (the improving levels) ----

bool is_store(const XInstruction* x) {
    return x != nullptr && (x->op == OP_ASGN || x->op == OP_ASGN_W || x->op == OP_ASGN_B);
}

bool is_address_first_store(const XInstruction* x) { return is_store(x) && x->number == ADDRESS_FIRST; }

bool is_fetch(const XInstruction* x) {
    return x != nullptr && (x->op == OP_FETCH || x->op == OP_FETCH_W || x->op == OP_FETCH_B);
}

// Whether the address the current instruction leaves goes to the next
// fetch or store as its Y, also when a store's simple value comes between
// (an address-first store right after takes the value, not the address).
bool address_goes_to_access() {
    XInstruction* next = t.current->next;
    if (is_fetch(next) || (is_store(next) && !is_address_first_store(next))) return true;
    if (next == nullptr) return false;
    int k = store_value_length(next);
    if (k == 0) return false;
    for (; k > 0 && next != nullptr; --k) next = next->next;
    return is_address_first_store(next);
}

// An address plus a constant of 0 to 255 that a fetch or store takes: the
// constant becomes the n of its n,y operand instead of an addd.
bool fold_index_offset() {
    if (!improving() || !t.pending || !is_constant(t.pending_operand)) return false;
    int n = t.pending_operand.number;
    if (n < 0 || n > FRAME_OPERAND_MAX || !address_goes_to_access()) return false;
    if (!t.d_live) pop_d();
    t.pending = false;
    t.index_offset = n;
    return true;
}

// ---- divisions by powers of two (the improving levels) ----

// log2 of a constant that is a power of two from 1 to 2^14, else -1.
int power_of_two(int n) {
    for (int k = 0; k < BITS - 1; ++k)
        if (n == 1 << k) return k;
    return -1;
}

// An unsigned quotient or remainder by a power of two is a shift or a
// mask; a signed quotient rounds toward zero first: a negative dividend
// gets 2^k - 1 added. -Os keeps the signed one's call, which is shorter.
bool inline_division(int op) {
    if (!improving() || !t.pending || !is_constant(t.pending_operand)) return false;
    int k = power_of_two(t.pending_operand.number);
    if (k < 0 || (op == OP_DIV_I && (k == 0 || generator.improve == IMPROVE_SIZE))) return false;
    if (!t.d_live) pop_d();
    t.pending = false;
    int mask = (1 << k) - 1;
    switch (op) {
    case OP_DIV_U: shift_right_unsigned(k); break;
    case OP_MOD_U:
        emit_byte_immediate(M_ANDB, mask & 0xFF);
        if (mask >> BYTE_BITS == 0)
            emit(M_CLRA);
        else
            emit_byte_immediate(M_ANDA, mask >> BYTE_BITS);
        break;
    default:
        emit(M_BIAS_NEGATIVE, constant(mask));
        shift_right_signed(k);
        break;
    }
    return true;
}

// A signed remainder by 2^k at -O2: x - ((x + bias) & -2^k), the bias
// 2^k - 1 for a negative x, so that the remainder takes the dividend's
// sign. -Os keeps the call, which is shorter.
bool inline_signed_remainder() {
    if (generator.improve != IMPROVE_SPEED || !t.pending || !is_constant(t.pending_operand)) return false;
    int k = power_of_two(t.pending_operand.number);
    if (k < 1) return false;
    if (!t.d_live) pop_d();
    t.pending = false;
    int mask = (1 << k) - 1;
    int multiple = ~mask & 0xFFFF;
    emit(M_PUSH_D);
    emit(M_BIAS_NEGATIVE, constant(mask));
    emit_byte_immediate(M_ANDB, multiple & 0xFF);
    if (multiple >> BYTE_BITS != 0xFF) emit_byte_immediate(M_ANDA, multiple >> BYTE_BITS);
    emit(M_NEGATE_D);
    emit(M_TSY);
    emit(M_ADDD, y_indexed(0));
    emit(M_PULY);
    return true;
}

void divide(bool quotient) {
    if (!use_pending_operand(M_LDX)) {
        emit(M_PULX);
        emit(M_XGDX);
        --t.saved;
    }
    emit(M_IDIV);
    if (quotient) emit(M_XGDX);
    reload_frame();
}

// The default level jumps with jmp; the improving level with bra, which
// the branch lengths turn into jmp where it does not reach.
void branch(XInstruction* x) {
    int jump = generator.improve != IMPROVE_NONE ? M_BRA : M_JMP;
    emit(x->op == OP_BRANCH ? jump : x->op, named(x->block->name, 1));
}

// D to the frame slot n, also beyond the reach of an n,x operand.
void store_d_in_frame(int n) {
    if (n >= 0 && n <= FRAME_OPERAND_MAX) {
        emit(M_STD, frame(n));
        return;
    }
    emit(M_XGDY);
    frame_to_d();
    emit(M_ADDD, constant(n));
    emit(M_XGDY);
    emit(M_STD, y_indexed(0));
}

// An operation that takes a waiting word as its instruction's operand.
bool takes_operand_in_place(const XInstruction* x) {
    if (x == nullptr) return false;
    switch (x->op) {
    case OP_ADD:
    case OP_SUB:
    case OP_CMP:
    case OP_BAND:
    case OP_BOR:
    case OP_BXOR: return true;
    default: return false;
    }
}

// A word that waits as an operand while D holds the value below it, and
// goes to a frame temporary for its later uses: Y takes it there, and the
// temporary is the operand that waits, so the word is read once. Without
// this D would be pushed to load it.
bool store_pending_through_y(int n) {
    const Operand& o = t.pending_operand;
    const XInstruction* next = t.current->next;
    if (!improving() || !t.pending || !t.d_live || t.pending_byte || o.memory != 1 || o.mode == MODE_Y) return false;
    if (next == nullptr || (next->op != OP_ASGN && next->op != OP_ASGN_W) || next->number == ADDRESS_FIRST) return false;
    if (!takes_operand_in_place(next->next)) return false;
    if (n < 0 || n > FRAME_OPERAND_MAX - 1) return false;
    emit(M_LDY, o);
    emit(M_STY, frame(n));
    t.pending_operand = frame(n);
    t.store_done = true;
    return true;
}

void frame_offset_address(int n) {
    if (store_pending_through_y(n)) return;
    load_d();
    if (n >= 0 && n <= FRAME_OPERAND_MAX) {
        t.pending = true;
        t.pending_operand = Operand{MODE_X, nullptr, static_cast<std::int16_t>(n), 0};
        return;
    }
    if (t.d_live) save_d();
    frame_to_d();
    emit(M_ADDD, constant(n));
    t.d_live = true;
}

void compare() {
    if (!use_pending_operand(M_CPD)) {
        XInstruction* next = t.current->next;
        if (next == nullptr || x_op_info(next->op).operand != XOperand::BLOCK) {
            // A floating branch shows no operand but is a branch all the same.
            bool floating = next != nullptr && (next->op == OP_EQ_D || next->op == OP_NE_D || next->op == OP_GE_D ||
                                                next->op == OP_GT_D || next->op == OP_LE_D || next->op == OP_LT_D);
            if (!floating) fail(ERROR_NO_BRANCH);
        }
        if (std::uint16_t swapped = x_op_info(next->op).swapped) next->op = swapped;
        emit(M_TSY);
        emit(M_CPD, y_indexed(0));
        pop_y();
    }
    t.d_live = false;
}

// An extended byte compared with a byte or constant of its range (the
// improving levels): cmpb on B, its right operand's X instructions and the
// compare translating to nothing, the branch made on the bytes.
bool compare_bytes(XInstruction* x) {
    ByteCompare c = find_byte_compare(t.block, x, t.frame_size);
    if (c.kind == ByteOperandKind::NONE) return false;
    need_d(1);
    if (c.kind == ByteOperandKind::CONSTANT)
        emit_byte_immediate(M_CMPB, c.number);
    else if (c.kind == ByteOperandKind::FRAME)
        emit(M_CMPB, frame(c.number));
    else
        emit(M_CMPB, named(c.name, 1));
    XInstruction* right = x->next;
    for (int k = 0; k < c.length; ++k, right = right->next) right->op = OP_VOIDVOID;
    right->op = OP_VOIDVOID;  // the compare
    right->next->op = c.branch;
    t.d_live = false;
    return true;
}

bool has_frame() { return generator.param_bytes != 0 || t.frame_size != 0; }

void translate_call(bool with_value) {
    call_through(M_JSR);
    if (has_frame()) reload_frame();
    if (with_value) t.d_live = true;
}

void translate_struct_call() {
    if (t.pending) {
        if (!t.d_live) fail(ERROR_NO_FUNCTION);
        emit(M_XGDY);
        t.d_live = false;
        load_d();
    } else {
        need_d(2);
        pop_y();
    }
    emit(M_JSR, y_indexed(0));
    if (has_frame()) reload_frame();
    t.d_live = false;
}

void translate_return() {
    if (t.pending) load_d();
    if (t.saved != 0) fail(ERROR_RETURN_SAVED);
    int f = t.frame_size;
    if (f > SHORT_FRAME_SETUP) {
        emit(M_XGDX);
        emit(M_ADDD, constant(f));
        emit(M_XGDX);
        emit(M_TXS)->stack_bytes = static_cast<std::int16_t>(-f);
    } else if (f > 0) {
        emit_times(M_PULX, f / 2);
    }
    // A handler's rti takes back the registers the interrupt stacked, the
    // frame pointer among them.
    emit(generator.interrupt_handler ? M_RTI : M_RTS);
}

void translate_setframe(int n) {
    if (n > SHORT_FRAME_SETUP) {
        emit(M_TSX);
        emit(M_XGDX);
        emit(M_SUBD, constant(n));
        emit(M_XGDX);
        emit(M_TXS)->stack_bytes = static_cast<std::int16_t>(n);
    } else {
        emit_times(M_PSHX, n / 2);
        emit(M_TSX);
    }
}

// ---- 4-byte values ----
//
// A long or float is two entries of the X stack, its low word deeper and
// its high word above it: fully pushed it lies big-endian in memory, as the
// run-time routines take their operands and leave their results.

// The top entry leaves the X stack unused.
void drop_entry() {
    if (t.pending) {
        t.pending = false;
        return;
    }
    if (t.d_live) {
        t.d_live = false;
        return;
    }
    pop_y();
}

// A 4-byte value that no one uses: an assignment that knew it (its value
// then never came back) has taken it off already.
void drop_wide() {
    if (t.wide_dropped) {
        t.wide_dropped = false;
        return;
    }
    drop_entry();
    drop_entry();
}

// The address on top into Y; the entry below it stays where it is.
void address_to_y() {
    if (t.pending) {
        load_y();
        return;
    }
    if (t.d_live) {
        if (t.index_offset != 0) emit(M_ADDD, constant(take_index_offset()));
        emit(M_XGDY);
        t.d_live = false;
    } else {
        pop_y();
    }
}

// The object at the address that waits as an operand, when an n,x or
// extended operand reaches both its words: the operand of its high word,
// and the address leaves the X stack.
bool wide_place(Operand& place) {
    const Operand& o = t.pending_operand;
    if (!t.pending || o.memory != 0 || t.pending_byte) return false;
    bool frame_reach = o.mode == MODE_X && o.number >= 0 && o.number + 2 <= FRAME_OPERAND_MAX;
    if (!frame_reach && o.mode != MODE_NAME && o.mode != MODE_CONSTANT) return false;
    place = as_memory(o);
    t.pending = false;
    return true;
}

Operand low_word(Operand high) {
    high.number = static_cast<std::int16_t>(high.number + 2);
    return high;
}

// The address on top gives way to the 4 bytes there.
void fetch_wide() {
    Operand high{};
    if (!wide_place(high)) {
        address_to_y();
        high = y_indexed(0);
    }
    if (t.d_live) save_d();
    emit(M_LDD, low_word(high));
    emit(M_PUSH_D);
    ++t.saved;
    emit(M_LDD, high);
    t.d_live = true;
}

// The value below the address on top goes there and stays on the X stack,
// unless the X code drops it at once.
void store_wide() {
    bool dropped = t.current->next != nullptr && t.current->next->op == OP_DROP_D;
    Operand high{};
    if (!wide_place(high)) {
        address_to_y();
        high = y_indexed(0);
    }
    need_d(1);
    emit(M_STD, high);
    pop_d();
    emit(M_STD, low_word(high));
    if (dropped) {
        t.wide_dropped = true;
        t.d_live = false;
        return;
    }
    emit(M_PUSH_D);
    ++t.saved;
    emit(M_LDD, high);
    t.d_live = true;
}

void argument_wide(int n) {
    need_d(1);
    store_d_in_frame(n);
    pop_d();
    store_d_in_frame(n + 2);
    t.d_live = false;
}

// A run-time routine on the 4-byte operands at the top: the top word joins
// the others on the stack, the routine takes `words` of them off and leaves
// its result where the first operand was.
void call_wide_routine(const char* name, int words) {
    need_d(1);
    save_d();
    emit(M_JSR, named(name, 1))->stack_bytes = static_cast<std::int16_t>(-2 * words);
    t.saved -= words;
    t.d_live = false;
}

// The floating compare leaves -1, 0, 1 or 2 (unordered) in B with the
// flags of tstb; the branches of "<=", ">", ">=" and of their failures test
// it against 0 or 1 first.
void compare_floating() {
    call_wide_routine("__cmpf", 4);
    const XInstruction* next = t.current->next;
    int op = next != nullptr ? next->op : 0;
    if (op == OP_LE_D || op == OP_NLE_D) emit_byte_immediate(M_CMPB, 0);
    if (op == OP_GT_D || op == OP_GE_D || op == OP_NGT_D || op == OP_NGE_D) emit_byte_immediate(M_CMPB, 1);
}

// The 16-bit top becomes the low word of a 4-byte value whose high word
// is its sign (A's top bit through the carry) or zero.
void extend_wide(bool sign) {
    need_d(1);
    save_d();
    if (sign) {
        emit(M_LSLA);
        sign_from_carry();
        emit(M_TAB);
    } else {
        emit(M_CLRA);
        emit(M_CLRB);
    }
    t.d_live = true;
}

// A returned 4-byte value: the callee leaves its high word in D and its low
// word in Y.
void push_returned_low_word() {
    emit(M_PSHY);
    ++t.saved;
}

// Z set when both words are 0: B and A or-ed with the low word's bytes,
// and std (which sets Z for the whole of D) puts the result where the low
// word was, which then goes.
void test_wide_zero() {
    need_d(1);
    emit(M_TSY);
    emit(M_ORAB, y_indexed(1));
    emit(M_ORAA, y_indexed(0));
    emit(M_STD, y_indexed(0));
    pop_y();
    t.d_live = false;
}

// The high word goes; the low word that stays is a 16-bit value, which
// the 16-bit operations (a return, the end of a statement) expect in D or
// pending, not saved.
void narrow_wide() {
    drop_entry();
    if (!t.pending && !t.d_live) pop_d();
}

// ---- 4-byte operations inline (the improving levels) ----

bool is_routine(const char* text, const char* name) { return std::string_view(text) == name; }

// One byte of D with a constant: an identity goes, and what gives 0, all
// ones or the complement needs no operand.
void logic_byte(const char* routine, bool high_byte, int value) {
    bool a = high_byte;
    if (is_routine(routine, "__andl")) {
        if (value == 0xFF) return;
        if (value == 0)
            emit(a ? M_CLRA : M_CLRB);
        else
            emit_byte_immediate(a ? M_ANDA : M_ANDB, value);
    } else if (is_routine(routine, "__orl")) {
        if (value != 0) emit_byte_immediate(a ? M_ORAA : M_ORAB, value);
    } else if (value == 0xFF) {
        emit(a ? M_COMA : M_COMB);
    } else if (value != 0) {
        emit_byte_immediate(a ? M_EORA : M_EORB, value);
    }
}

void logic_word(const char* routine, int value) {
    logic_byte(routine, true, (value >> BYTE_BITS) & 0xFF);
    logic_byte(routine, false, value & 0xFF);
}

bool is_identity(const char* routine, int value) {
    auto v = static_cast<std::uint16_t>(value);
    return is_routine(routine, "__andl") ? v == 0xFFFF : v == 0;
}

// The low word, saved under the high one in D, through D: Y keeps the high
// word meanwhile (pulls, pushes and xgdy leave the carry as it is).
void low_word_to_d() {
    emit(M_XGDY);
    pop_d();
}

void low_word_back() {
    emit(M_PUSH_D);
    ++t.saved;
    emit(M_XGDY);
}

// The flags of the 32-bit subtraction of the long (high word in D, low
// word saved) less the operand whose low word, high word's low byte and
// high byte are given: the long leaves the X stack.
void compare_wide_order(const Operand& low, const Operand& high_low_byte, const Operand& high_byte) {
    low_word_to_d();
    emit(M_SUBD, low);
    emit(M_XGDY);
    if (high_low_byte.memory == 0) {
        emit_byte_immediate(M_SBCB, high_low_byte.number);
        emit_byte_immediate(M_SBCA, high_byte.number);
    } else {
        emit(M_SBCB, high_low_byte);
        emit(M_SBCA, high_byte);
    }
    t.d_live = false;
}

// A long (its high word in D, the low one saved) with the constant whose
// high word waits as an operand and whose low word is `low`.
void wide_with_constant(const char* routine, int low) {
    if (!t.pending || !is_constant(t.pending_operand)) fail(ERROR_UNTRANSLATED);
    int high = t.pending_operand.number;
    t.pending = false;
    if (!t.d_live) pop_d();
    if (is_routine(routine, "__cmpl")) {
        compare_wide_order(constant(low), constant(high & 0xFF), constant((high >> BYTE_BITS) & 0xFF));
        return;
    }
    bool add = is_routine(routine, "__addl");
    if (add || is_routine(routine, "__subl")) {
        if (low != 0) {
            low_word_to_d();
            emit(add ? M_ADDD : M_SUBD, constant(low));
            low_word_back();
            emit_byte_immediate(add ? M_ADCB : M_SBCB, high & 0xFF);
            emit_byte_immediate(add ? M_ADCA : M_SBCA, (high >> BYTE_BITS) & 0xFF);
        } else if (high != 0) {
            emit(add ? M_ADDD : M_SUBD, constant(high));
        }
    } else {
        logic_word(routine, high);
        if (!is_identity(routine, low)) {
            low_word_to_d();
            logic_word(routine, low);
            low_word_back();
        }
    }
    t.d_live = true;
}

// A long (its high word in D, the low one saved) with the long whose
// address waits as an operand: its bytes are the operands where n,x or
// an extended operand reaches them, else it is fetched for the routine.
void wide_with_memory(const char* routine) {
    const Operand& o = t.pending_operand;
    bool reach = t.pending && o.memory == 0 && !t.pending_byte &&
                 (o.mode == MODE_NAME || (o.mode == MODE_X && o.number >= 0 && o.number + 3 <= FRAME_OPERAND_MAX));
    if (!reach) {
        fetch_wide();
        call_wide_routine(routine, is_routine(routine, "__cmpl") ? 4 : 2);
        return;
    }
    Operand high = as_memory(o);
    t.pending = false;
    Operand low = low_word(high);
    auto second_byte = [](Operand w) {
        w.number = static_cast<std::int16_t>(w.number + 1);
        return w;
    };
    if (!t.d_live) pop_d();
    if (is_routine(routine, "__cmpl")) {
        compare_wide_order(low, second_byte(high), high);
        return;
    }
    bool add = is_routine(routine, "__addl");
    if (add || is_routine(routine, "__subl")) {
        low_word_to_d();
        emit(add ? M_ADDD : M_SUBD, low);
        low_word_back();
        emit(add ? M_ADCB : M_SBCB, second_byte(high));
        emit(add ? M_ADCA : M_SBCA, high);
    } else {
        bool both = is_routine(routine, "__andl");
        bool either = is_routine(routine, "__orl");
        int op_a = both ? M_ANDA : either ? M_ORAA : M_EORA;
        int op_b = both ? M_ANDB : either ? M_ORAB : M_EORB;
        emit(op_a, high);
        emit(op_b, second_byte(high));
        low_word_to_d();
        emit(op_a, low);
        emit(op_b, second_byte(low));
        low_word_back();
    }
    t.d_live = true;
}

// A byte or a word of a long shifted right: its high word in D, its low
// word at 0,y. The bytes h1 h0 l1 l0 become s h1 h0 l1 (s: 0 or the sign).
void shift_right_byte(bool sign) {
    emit(M_PSHA);
    emit(M_TBA);
    emit(M_LDAB, y_indexed(0));
    emit(M_STD, y_indexed(0));
    emit(M_PULA);
    emit(M_TAB);
    if (sign)
        emit(M_SIGN_EXTEND);
    else
        emit(M_CLRA);
}

void shift_word(bool left, bool sign) {
    if (left) {
        pop_d();
        emit(M_LDY, constant(0));
        emit(M_PSHY);
        ++t.saved;
        return;
    }
    emit(M_STD, y_indexed(0));
    if (sign) {
        emit(M_LSLA);
        sign_from_carry();
        emit(M_TAB);
    } else {
        emit(M_CLRA);
        emit(M_CLRB);
    }
}

// A long shifted by a constant count: bit by bit, the low word's bytes
// shifted in place on the stack.
void wide_shift(const char* routine, int count) {
    bool left = is_routine(routine, "__lshl");
    bool sign = is_routine(routine, "__rshl");
    need_d(1);
    if (count == 16 && left) {
        shift_word(left, sign);
        t.d_live = true;
        return;
    }
    emit(M_TSY);
    if (count == 16) {
        shift_word(left, sign);
    } else if (count == BYTE_BITS && !left) {
        shift_right_byte(sign);
    } else {
        for (int i = 0; i < count; ++i) {
            if (left) {
                emit(M_LSL_MEMORY, y_indexed(1));
                emit(M_ROL_MEMORY, y_indexed(0));
                emit(M_ROLB);
                emit(M_ROLA);
            } else {
                if (sign) {
                    emit(M_ASRA);
                    emit(M_RORB);
                } else {
                    emit(M_LSRD);
                }
                emit(M_ROR_MEMORY, y_indexed(0));
                emit(M_ROR_MEMORY, y_indexed(1));
            }
        }
    }
    t.d_live = true;
}

void translate_wide(XInstruction* x) {
    switch (x->op) {
    case OP_FETCH_D: fetch_wide(); break;
    case OP_ASGN_D: store_wide(); break;
    case OP_ARG_D: argument_wide(x->number); break;
    case OP_ROUTINE: call_wide_routine(x->text, x->number); break;
    case OP_CMP_L: call_wide_routine("__cmpl", 4); break;
    case OP_CMP_F: compare_floating(); break;
    case OP_CVI_L: extend_wide(true); break;
    case OP_CVU_L: extend_wide(false); break;
    case OP_CVL_I: narrow_wide(); break;
    case OP_NEG_D:
        // The sign bit alone changes, in NaNs as well.
        need_d(1);
        emit_byte_immediate(M_EORA, 0x80);
        break;
    case OP_POP_Y:
        need_d(1);
        pop_y();
        break;
    case OP_DROP_D: drop_wide(); break;
    case OP_TEST_L: test_wide_zero(); break;
    case OP_WIDE_K: wide_with_constant(x->text, x->number); break;
    case OP_WIDE_SHIFT: wide_shift(x->text, x->number); break;
    case OP_WIDE_MEMORY: wide_with_memory(x->text); break;
    default: fail(ERROR_UNTRANSLATED);
    }
}

void translate(XInstruction* x) {
    x->code = nullptr;
    t.current = x;
    t.code_tail = &x->code;
    switch (x->op) {
    case OP_LIT:
        load_d();
        t.pending = true;
        t.pending_operand = constant(x->number);
        break;
    case OP_ADDR:
        load_d();
        t.pending = true;
        t.pending_operand = named(x->text, 0);
        break;
    case OP_FP_ADDR: frame_offset_address(t.frame_size + x->number); break;
    case OP_FP_OFF: frame_offset_address(x->number); break;
    case OP_FETCH:
    case OP_FETCH_W: fetch(true); break;
    case OP_FETCH_B: fetch(false); break;
    case OP_ASGN:
    case OP_ASGN_W: store_instruction(x, true); break;
    case OP_ASGN_B: store_instruction(x, false); break;
    case OP_ASGN_BLK:
    case OP_ARG_BLK: block_copy(x->text); break;
    case OP_ARG:
        need_d(1);
        store_d_in_frame(x->number);
        t.d_live = false;
        break;
    case OP_ADD:
        if (!fold_index_offset()) combine_d(M_ADDD);
        break;
    case OP_SUB:
        if (!use_pending_operand(M_SUBD)) {
            emit(M_NEGATE_D);
            emit(M_TSY);
            emit(M_ADDD, y_indexed(0));
            pop_y();
        }
        break;
    case OP_BAND: combine_bytes(M_ANDB, M_ANDA); break;
    case OP_BOR: combine_bytes(M_ORAB, M_ORAA); break;
    case OP_BXOR: combine_bytes(M_EORB, M_EORA); break;
    case OP_BCOM:
        need_d(1);
        emit(M_COMA);
        emit(M_COMB);
        break;
    case OP_NEG:
        need_d(1);
        emit(M_NEGATE_D);
        break;
    case OP_CVB_I:
        if (compare_bytes(x)) break;
        need_d(1);
        emit(M_SIGN_EXTEND);
        break;
    case OP_CVB_U:
        if (compare_bytes(x)) break;
        [[fallthrough]];
    case OP_CVI_B:
        need_d(1);
        emit(M_CLRA);
        break;
    case OP_CVI_W:
    case OP_CVW_I:
    case OP_CVW_U:
    case OP_VOIDVOID: break;
    case OP_MUL_I:
        if (!inline_product()) call_routine("__muli");
        break;
    case OP_MUL_U:
        if (!inline_product()) call_routine("__mulu");
        break;
    case OP_DIV_I:
        if (!inline_division(OP_DIV_I)) call_routine("__divi");
        break;
    case OP_MOD_I:
        if (!inline_signed_remainder()) call_routine("__modi");
        break;
    case OP_RSH_I:
        if (x->number == OF_BYTE_VALUE && inline_shift(ShiftKind::RIGHT_OF_BYTE)) break;
        if (!inline_shift(ShiftKind::RIGHT_SIGNED)) call_routine("__asrd");
        break;
    case OP_DIV_U:
        if (!inline_division(OP_DIV_U)) divide(true);
        break;
    case OP_MOD_U:
        if (!inline_division(OP_MOD_U)) divide(false);
        break;
    case OP_LSH: shift(M_LSLD, "__lsld", ShiftKind::LEFT); break;
    case OP_RSH_U:
        if (x->number == OF_BYTE_VALUE && inline_shift(ShiftKind::RIGHT_OF_BYTE)) break;
        shift(M_LSRD, "__lsrd", ShiftKind::RIGHT_UNSIGNED);
        break;
    case OP_CMP: compare(); break;
    case OP_BRANCH:
    case OP_EQ:
    case OP_NE:
    case OP_GE_I:
    case OP_GE_U:
    case OP_GT_I:
    case OP_GT_U:
    case OP_LE_I:
    case OP_LE_U:
    case OP_LT_I:
    case OP_LT_U: branch(x); break;
    case OP_JUMP: call_through(M_JMP); break;
    case OP_CALL:
        translate_call(true);
        if (x->number == WIDE_RESULT) push_returned_low_word();
        break;
    case OP_CALL_VOID: translate_call(false); break;
    case OP_CALLB: translate_struct_call(); break;
    case OP_RTS: translate_return(); break;
    case OP_SETFRAME: translate_setframe(x->number); break;
    case OP_PUSHFP: emit(M_TSX); break;
    case OP_STRUCT_SETUP: store_d_in_frame(t.frame_size - 2); break;
    case OP_VOID:
        if (t.saved != 0) fail(ERROR_VOID_SAVED);
        t.d_live = false;
        t.pending = false;
        break;
    case OP_ASM: emit(M_INLINE, named(x->text, 0)); break;
    case OP_LINENO: emit(M_LINE_LABEL, constant(x->number)); break;
    case OP_EQ_D:
    case OP_NE_D:
    case OP_GE_D:
    case OP_GT_D:
    case OP_LE_D:
    case OP_LT_D:
    case OP_NLT_D:
    case OP_NLE_D:
    case OP_NGT_D:
    case OP_NGE_D: branch(x); break;
    default: translate_wide(x);
    }
}

// ---- "-dbg" comments ----

void comment_block(const XBlock* b) { format_to_output("; %s:\n", b->name); }

// The fixed tables decide which operands a comment shows.
void comment_instruction(const XInstruction* x) {
    const XOpInfo& info = x_op_info(x->op);
    format_to_output(";\t%s", info.name != nullptr ? info.name : "");
    switch (info.operand) {
    case XOperand::NUMBER:
        format_to_output(" %d\n", x->op == OP_FP_ADDR ? x->number + t.frame_size : x->number);
        break;
    case XOperand::TEXT: format_to_output(" %s\n", x->text); break;
    case XOperand::BLOCK: format_to_output(" %s\n", x->block != nullptr ? x->block->name : ""); break;
    case XOperand::NONE: put_string("\n"); break;
    }
}

// ---- branch lengths ----

// Sums of instruction sizes over the function's layout, changed one
// instruction at a time.
struct SizeTree {
    std::vector<std::int32_t> tree;
    explicit SizeTree(std::size_t n) : tree(n + 1, 0) {}
    void add(std::size_t i, std::int32_t v) {
        for (++i; i < tree.size(); i += i & (~i + 1)) tree[i] += v;
    }
    // The sum over the instructions before i.
    std::int32_t before(std::size_t i) const {
        std::int32_t sum = 0;
        for (; i > 0; i -= i & (~i + 1)) sum += tree[i];
        return sum;
    }
};

MachineInstruction* first_live(MachineInstruction* m) {
    while (m != nullptr && m->removed) m = m->next;
    return m;
}

struct Layout {
    std::vector<XInstruction*> instructions;
    std::vector<std::size_t> block_start;  // per block, in list order
    std::vector<std::size_t> branches;     // indices of the branch instructions
    std::vector<std::size_t> target;       // per branch: index where its target block starts
};

Layout lay_out() {
    Layout layout;
    std::vector<XBlock*> blocks;
    for (XBlock* b = xfunction.first_block; b != nullptr; b = b->next) {
        blocks.push_back(b);
        layout.block_start.push_back(layout.instructions.size());
        for (XInstruction* x = b->first; x != nullptr; x = x->next) {
            x->size = 0;
            for (MachineInstruction* m = first_live(x->code); m != nullptr; m = first_live(m->next))
                x->size += m->size;
            if (is_branch(x->op) && !x->long_branch) layout.branches.push_back(layout.instructions.size());
            layout.instructions.push_back(x);
        }
    }
    // Each block's index in list order, to find a branch's target start.
    for (std::size_t i = 0; i < blocks.size(); ++i) blocks[i]->offset = static_cast<std::int32_t>(i);
    for (std::size_t b : layout.branches) {
        XBlock* target = layout.instructions[b]->block;
        layout.target.push_back(layout.block_start[static_cast<std::size_t>(target->offset)]);
    }
    return layout;
}

// The displacement counts from the end of the branch instruction, not
// from its start: a backward branch reaches 2 bytes less far.
bool out_of_range(const SizeTree& sizes, std::size_t from, std::size_t to) {
    std::int32_t d = sizes.before(to) - sizes.before(from + 1);
    return d < SHORT_BRANCH_MIN || d > SHORT_BRANCH_MAX;
}

void make_long(XInstruction* x, SizeTree& sizes, std::size_t index) {
    MachineInstruction* m = first_live(x->code);
    int growth = m != nullptr && m->op == M_BRA ? LONG_BRA_GROWTH : LONG_BRANCH_GROWTH;
    x->long_branch = true;
    x->size += growth;
    if (m != nullptr) m->size += growth;
    sizes.add(index, growth);
}

// Branches only ever grow, so making every branch long that is out of
// range, and testing again only the branches whose distance a growth
// changed, reaches the same fixed point as testing all of them in passes.
// A short branch spans at most 128 bytes, so after a growth only branches
// within that distance of it need a new test.
void resolve_branch_lengths() {
    Layout layout = lay_out();
    std::size_t n = layout.instructions.size();
    SizeTree sizes(n);
    for (std::size_t i = 0; i < n; ++i) sizes.add(i, layout.instructions[i]->size);
    std::vector<std::size_t> work;
    for (std::size_t k = 0; k < layout.branches.size(); ++k)
        if (out_of_range(sizes, layout.branches[k], layout.target[k])) work.push_back(k);
    constexpr std::int32_t REACH = -SHORT_BRANCH_MIN + LONG_BRANCH_GROWTH + 1;
    while (!work.empty()) {
        std::size_t k = work.back();
        work.pop_back();
        std::size_t at = layout.branches[k];
        XInstruction* x = layout.instructions[at];
        if (x->long_branch) continue;
        make_long(x, sizes, at);
        std::int32_t grown_at = sizes.before(at);
        auto low = std::lower_bound(layout.branches.begin(), layout.branches.end(), grown_at - REACH,
                                    [&](std::size_t b, std::int32_t v) { return sizes.before(b) < v; });
        for (auto it = low; it != layout.branches.end() && sizes.before(*it) <= grown_at + REACH; ++it) {
            auto j = static_cast<std::size_t>(it - layout.branches.begin());
            if (!layout.instructions[*it]->long_branch && out_of_range(sizes, *it, layout.target[j]))
                work.push_back(j);
        }
    }
    std::int32_t offset = 0;
    std::size_t i = 0;
    for (XBlock* b = xfunction.first_block; b != nullptr; b = b->next) {
        b->offset = offset;
        for (XInstruction* x = b->first; x != nullptr; x = x->next, ++i) {
            x->offset = offset;
            offset += x->size;
        }
    }
}

// ---- printing ----

// The formatter's %d is 16 bits; a unit may need more of these labels.
const char* new_local_label() {
    std::string number = std::to_string(t.local_labels++);
    return format_string("X%s.%s", number.c_str(), generator.module_name);
}

void print_operand(const Operand& o) {
    char prefix = o.memory ? ' ' : '#';
    switch (o.mode) {
    case MODE_CONSTANT: format_to_output("%c%d", prefix, o.number); break;
    case MODE_X: format_to_output("%d,x", o.number); break;
    case MODE_NAME:
        if (o.number != 0)
            format_to_output("%c%s+%d", prefix, o.name, o.number);
        else
            format_to_output("%c%s", prefix, o.name);
        break;
    default: format_to_output("%d,y", o.number); break;
    }
}

void print_branch(const XInstruction* x, const MachineInstruction* m) {
    const XOpInfo& info = x_op_info(m->op);
    if (!x->long_branch) {
        format_to_output("\t%s ", info.branch);
        print_operand(m->operand);
        return;
    }
    const char* label = new_local_label();
    format_to_output("\t%s %s\n\tjmp ", info.opposite, label);
    print_operand(m->operand);
    format_to_output("\n%s:", label);
}

void print_machine(const XInstruction* x, const MachineInstruction* m) {
    if (is_conditional_branch(m->op)) {
        print_branch(x, m);
        return;
    }
    switch (m->op) {
    case M_INLINE: print_inline_text(m->operand.name, t.frame_size); return;
    case M_LINE_LABEL: format_to_output("%s.%d:%c", generator.module_name, m->operand.number, ' '); return;
    case M_BRA:
        format_to_output("\t%s ", x->long_branch ? "jmp" : "bra");
        print_operand(m->operand);
        return;
    case M_SIGN_EXTEND: {
        const char* label = new_local_label();
        put_string("\t");
        format_to_output(machine_op_info(m->op).text, label, label);
        return;
    }
    case M_BIAS_NEGATIVE: {
        const char* label = new_local_label();
        put_string("\t");
        format_to_output(machine_op_info(m->op).text, label, m->operand.number, label);
        return;
    }
    default: break;
    }
    format_to_output("\t%s", machine_op_info(m->op).text);
    if (m->has_operand) {
        put_string(" ");
        print_operand(m->operand);
    }
}

void print_frame_variables() {
    for (const FrameVariable* v = generator.frame_variables; v != nullptr; v = v->next) {
        std::string name = v->name != nullptr ? v->name : "";
        if (name.size() < 8) name.insert(0, 8 - name.size(), ' ');
        format_to_output(";%s -> %d,x\n", name.c_str(), v->offset + t.frame_size);
    }
}

// The assembler reads a line that starts with a label or a blank as a
// statement, whose mnemonic a ";" cannot be: after text that ends in a
// label or a line end, the offset goes on a comment line of its own.
void print_offset_comment(const XInstruction* x, const MachineInstruction* m, std::int32_t offset) {
    bool ends_in_label = m->op == M_LINE_LABEL || m->op == M_SIGN_EXTEND || m->op == M_BIAS_NEGATIVE ||
                         (is_conditional_branch(m->op) && x->long_branch);
    if (ends_in_label) put_string("\n");
    if (ends_in_label || m->op == M_INLINE) put_string(";");
    format_to_output("\t\t; %x", offset);
}

void print_blocks(const XBlock* last) {
    for (XBlock* b = xfunction.first_block; b != nullptr; b = b->next) {
        if (b == xfunction.first_block) {
            put_source_marked(std::string(b->name) + ":\n", generator.function_mark);
            print_frame_variables();
        } else {
            format_to_output("%s:\n", b->name);
        }
        for (XInstruction* x = b->first; x != nullptr; x = x->next) {
            std::int32_t offset = x->offset;
            for (MachineInstruction* m = first_live(x->code); m != nullptr; m = first_live(m->next)) {
                print_machine(x, m);
                if (generator.dbg_flag) print_offset_comment(x, m, offset);
                put_string("\n");
                offset += m->size;
            }
        }
        if (b == last) return;
    }
}

void translate_block(XBlock* b) {
    if (generator.dbg_flag) comment_block(b);
    tidy_block(b);
    if (generator.improve != IMPROVE_NONE) invert_branch_over_jump(b);
    if (improving()) reorder_operands(b);
    t.block = b;
    for (XInstruction* x = b->first; x != nullptr; x = x->next) {
        if (generator.dbg_flag) comment_instruction(x);
        translate(x);
    }
    if (!generator.no_flow_flag) improve_block(b);
}

}  // namespace

void print_inline_text(const char* text, int frame_size) {
    std::string out;
    for (const char* s = text; *s != 0; ++s) {
        if (*s != '%') {
            out += *s;
        } else if (s[1] == '?') {
            out += std::to_string(frame_size);
            ++s;
        } else if (s[1] != 0) {
            out += *++s;
        }
    }
    put_string(out.c_str());
}

void reset_translation() { t = Translator{}; }

void translate_function() {
    int labels = t.local_labels;
    t = Translator{};
    t.local_labels = labels;
    t.frame_size = generator.frame_max;
    XBlock* b = xfunction.first_block;
    try {
        for (; b != nullptr; b = b->next) translate_block(b);
        if (generator.improve != IMPROVE_NONE) improve_function_code();
    } catch (const TranslationError& e) {
        resolve_branch_lengths();
        print_blocks(b);
        report_internal_error("xlat11 ", " error at %d\n", e.number);
    }
    resolve_branch_lengths();
    print_blocks(nullptr);
}
