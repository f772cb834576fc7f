// The folder.
//
// Integer arithmetic wraps at 16 bits, or at 32 for the 4-byte longs of
// --long32; floating results are rounded to IEEE single, the only floating
// format of the target. Floating folds are guarded by
// range tests whose failure is only reported (and folded anyway) inside a
// constant expression. A zero divisor and an out-of-range shift count are
// never folded: the generated code computes them at run time.
#include "c/simp.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "c/dag.h"
#include "c/diagnostics.h"
#include "c/enode.h"
#include "c/expr.h"
#include "c/strings.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/types.h"
#include "c/backend.h"

namespace {

// Doubles use this limit too, because floating_lit rounds both floating types to single.
constexpr double FLOAT_FOLD_LIMIT = FLT_MAX;
// These bounds also guard the conversion to the 16-bit int, which goes through a 4-byte integer:
// 70000.0 passes them and becomes 4464, its low word.
constexpr double INT32_LOWER = -2147483648.0;
constexpr double INT32_UPPER = 2147483647.0;
constexpr double CHAR_LOWER = -128.0;
constexpr double CHAR_UPPER = 127.0;
constexpr double UINT32_UPPER = 4294967295.0;
constexpr double UINT16_UPPER = 65535.0;

// ---- constants ----

bool is_lit(const Tree* t) { return t != nullptr && generic(t->op) == GEN_LIT; }
bool is_lit(const Tree* t, Op op) { return t != nullptr && t->op == op; }
bool is_int_lit(const Tree* t) { return is_lit(t, LIT_I) || is_lit(t, LIT_U); }
bool is_long_suffix(Op op) { return suffix(op) == SUFFIX_L || suffix(op) == SUFFIX_UL; }
bool is_address(const Tree* t) { return t != nullptr && is_address_op(t->op); }

// These accessors read one member of the value without looking at the operator, so the caller must
// have tested the kind of constant first. The same 16 bits read as -1 through ival and as 65535
// through uval.
std::int16_t ival(const Tree* t) { return t->u.v.i; }
std::uint16_t uval(const Tree* t) { return t->u.v.u; }
std::int32_t lval(const Tree* t) { return t->u.v.l; }
std::uint32_t ulval(const Tree* t) { return t->u.v.ul; }
double dval(const Tree* t) { return t->op == LIT_F ? t->u.v.f : t->u.v.d; }

// The caller must have filled the member of v that belongs to the suffix of this type, since
// nothing is converted here.
Tree* constant_of(Type* type, const Value& v) {
    Tree* t = make_tree(static_cast<Op>(GEN_LIT + type_suffix(type)), type, nullptr, nullptr);
    t->u.v = v;
    return t;
}

// The cast does the 16-bit wrapping the folds rely on: 30000 + 30000 arrives as 60000 and becomes
// -5536.
Tree* int_lit(long n) { return const_tree(static_cast<std::int16_t>(n), type_system.int_type); }
Tree* unsigned_lit(unsigned long n) {
    return const_tree(static_cast<std::int16_t>(static_cast<std::uint16_t>(n)), type_system.unsigned_type);
}
Tree* truth(bool holds) { return int_lit(holds ? 1 : 0); }

// A 4-byte constant keeps all its bits in ul, whether signed or not.
Tree* long_lit(Type* type, std::uint64_t n) {
    // Callers may pass a 64-bit intermediate result; the cast keeps it modulo 2 to the 32.
    Value v{};
    v.ul = static_cast<std::uint32_t>(n);
    return constant_of(type, v);
}
Tree* signed_long_lit(std::int64_t n) { return long_lit(type_system.long_type, static_cast<std::uint64_t>(n)); }
Tree* unsigned_long_lit(std::uint64_t n) { return long_lit(type_system.unsigned_long_type, n); }

// The byte is stored sign-extended, so 200 is kept as -56.
Tree* char_lit(int low_byte) {
    Value v{};
    v.i = static_cast<std::int8_t>(low_byte & 0xFF);
    return constant_of(type_system.char_type, v);
}

// A double constant is rounded to single as well and then stored in d, so dval must still choose
// the member by the operator.
Tree* floating_lit(Type* type, double d) {
    Value v{};
    if (type == type_system.float_type)
        v.f = round_to_single(d);
    else
        v.d = round_to_single(d);
    return constant_of(type, v);
}

// ---- the range rule ----

bool may_fold(bool in_range) {
    // Because this may print a warning, callers test the operand's kind first and call it last. A
    // false result means the operation stays in the tree and is done at run time.
    if (in_range) return true;
    if (expression_parser.constant_required == 0) return false;
    report_warning("overflow in constant expression\n");
    return true;
}

// A NaN fails both comparisons and so counts as out of range.
bool within(double v, double lower, double upper) { return lower <= v && v <= upper; }

// The effects of `effects`, then `value`; only the value when nothing is
// left to evaluate, so that folded constant operands stay constants.
Tree* after_effects(Tree* effects, Tree* value) {
    Tree* kept = discard_value(effects);
    return kept == nullptr ? value : make_tree(SEQ, value->type, kept, value);
}

// The fold functions that take their operands by reference use this even when they return null;
// the new order then reaches the tree that simplify builds.
void exchange(Tree*& l, Tree*& r) {
    Tree* t = l;
    l = r;
    r = t;
}

// ---- rule groups; each returns null when the plain tree is to be built ----

// Truncated toward zero, saturating (and NaN giving 0) as the run-time
// conversion does; only values past the range, folded under the warning,
// saturate.
std::int64_t saturated_long(double d) {
    if (std::isnan(d)) return 0;
    // Clamping has to precede the cast, because converting a double that the integer type cannot
    // hold is undefined in C++. 3e9 becomes 2147483647, whose low word is -1 as an int.
    d = d < INT32_LOWER ? INT32_LOWER : d > INT32_UPPER ? INT32_UPPER : d;
    return static_cast<std::int64_t>(d);
}
std::uint64_t saturated_unsigned_long(double d) {
    if (std::isnan(d) || d <= 0) return 0;
    return static_cast<std::uint64_t>(d > UINT32_UPPER ? UINT32_UPPER : d);
}

// From a 4-byte long: the low word for int and unsigned, the same bits
// between the two longs.
Tree* fold_long_conversion(Op op, Tree* l) {
    // The operator names the kind of its source, and the constant must be of that same kind; a
    // mismatch leaves the conversion unfolded.
    Op lit = generic(op) == GEN_CVL ? LIT_L : LIT_UL;
    if ((generic(op) != GEN_CVL && generic(op) != GEN_CVUL) || !is_lit(l, lit)) return nullptr;
    std::uint32_t bits = ulval(l);
    switch (suffix(op)) {
    // Dropping the high word needs no range test: 0x00018000 becomes -32768.
    case SUFFIX_I: return int_lit(static_cast<std::int16_t>(static_cast<std::uint16_t>(bits)));
    case SUFFIX_U: return unsigned_lit(bits & 0xFFFFu);
    case SUFFIX_L: return signed_long_lit(static_cast<std::int32_t>(bits));
    case SUFFIX_UL: return unsigned_long_lit(bits);
    case SUFFIX_D:
        // The signedness of the source matters here, as the same bits 0xFFFFFFFF give -1.0 from a
        // long but 4294967295.0 from an unsigned long, which floating_lit then rounds to
        // 4294967296.0.
        return floating_lit(type_system.double_type, lit == LIT_L ? static_cast<double>(lval(l)) : static_cast<double>(bits));
    default: return nullptr;
    }
}

// The type asked of simplify is not passed in, so a folded constant gets the fixed type its case
// names; CVU_P, for one, yields a void pointer. Null means that l is no constant, is of another
// kind than the operator reads, or failed its range test.
Tree* fold_conversion(Op op, Tree* l) {
    if (!is_lit(l)) return nullptr;
    switch (op) {
    case CVB_I:
        // CVB_I extends the sign of the byte and CVB_U clears the high byte, so a stored 0xFF
        // gives -1 here and 255 there.
        if (is_lit(l, LIT_B)) return int_lit(static_cast<std::int8_t>(uval(l) & 0xFF));
        break;
    case CVB_U:
        if (is_lit(l, LIT_B)) return unsigned_lit(uval(l) & 0xFF);
        break;
    case CVD_F:
        // In a constant expression a value past the limit still folds, and round_to_single then
        // decides the result: 1e39 becomes infinity.
        if (is_lit(l, LIT_D) && may_fold(within(l->u.v.d, -FLOAT_FOLD_LIMIT, FLOAT_FOLD_LIMIT)))
            return floating_lit(type_system.float_type, l->u.v.d);
        break;
    case CVD_I:
        if (is_lit(l, LIT_D) && may_fold(within(l->u.v.d, INT32_LOWER, INT32_UPPER)))
            return int_lit(static_cast<std::int16_t>(static_cast<std::uint16_t>(saturated_long(l->u.v.d))));
        break;
    case CVD_U:
        // The range here is that of the 16-bit result, unlike CVD_I. Under the warning 70000.0
        // folds to 4464, its low word, and -1.0 folds to 0.
        if (is_lit(l, LIT_D) && may_fold(within(l->u.v.d, 0, UINT16_UPPER)))
            return unsigned_lit(static_cast<std::uint16_t>(saturated_unsigned_long(l->u.v.d)));
        break;
    case CVD_L:
        if (is_lit(l, LIT_D) && may_fold(within(l->u.v.d, INT32_LOWER, INT32_UPPER)))
            return signed_long_lit(saturated_long(l->u.v.d));
        break;
    case CVD_UL:
        if (is_lit(l, LIT_D) && may_fold(within(l->u.v.d, 0, UINT32_UPPER)))
            return unsigned_long_lit(saturated_unsigned_long(l->u.v.d));
        break;
    case CVF_D:
        if (is_lit(l, LIT_F)) return floating_lit(type_system.double_type, l->u.v.f);
        break;
    case CVI_D:
        if (is_lit(l, LIT_I)) return floating_lit(type_system.double_type, ival(l));
        break;
    case CVI_B:
        if (is_lit(l, LIT_I) && may_fold(within(ival(l), CHAR_LOWER, CHAR_UPPER))) return char_lit(uval(l));
        break;
    case CVI_W:
        if (is_lit(l, LIT_I)) return const_tree(ival(l), type_system.short_type);
        break;
    case CVI_U:
        if (is_lit(l, LIT_I)) return unsigned_lit(uval(l));
        break;
    case CVI_L:
        if (is_lit(l, LIT_I)) return signed_long_lit(ival(l));
        break;
    case CVI_UL:
        // Widening through a signed 64-bit value copies the sign into the high word, so -1 becomes
        // 0xFFFFFFFF. The conversions from unsigned start from uval and leave the high word 0.
        if (is_lit(l, LIT_I)) return unsigned_long_lit(static_cast<std::uint64_t>(std::int64_t{ival(l)}));
        break;
    case CVP_U:
        if (is_lit(l, LIT_P)) return unsigned_lit(uval(l));
        break;
    case CVW_I:
        if (is_lit(l, LIT_W)) return int_lit(ival(l));
        break;
    case CVW_U:
        if (is_lit(l, LIT_W)) return unsigned_lit(uval(l));
        break;
    case CVU_D:
        if (is_lit(l, LIT_U)) return floating_lit(type_system.double_type, uval(l));
        break;
    case CVU_L:
        if (is_lit(l, LIT_U)) return signed_long_lit(uval(l));
        break;
    case CVU_UL:
        if (is_lit(l, LIT_U)) return unsigned_long_lit(uval(l));
        break;
    case CVU_B:
        // There is no range test, as an unsigned value simply loses its high byte. The byte is
        // kept sign-extended even though the type is unsigned char, so readers must mask it: 200
        // is stored as -56, and CVB_U restores 200 with its 0xFF.
        if (is_lit(l, LIT_U)) {
            Value v{};
            v.i = static_cast<std::int8_t>(uval(l) & 0xFF);
            return constant_of(type_system.unsigned_char_type, v);
        }
        break;
    case CVU_W:
        if (is_lit(l, LIT_U)) return const_tree(ival(l), type_system.unsigned_short_type);
        break;
    case CVU_I:
        if (is_lit(l, LIT_U)) return int_lit(ival(l));
        break;
    case CVU_P:
        if (is_lit(l, LIT_U)) return const_tree(ival(l), type_system.void_pointer_type);
        break;
    default: return fold_long_conversion(op, l);
    }
    return nullptr;
}

// simplify dispatches on this test and is_known falls back on it, so a new group of conversions
// has to be added here to be accepted at all.
bool is_conversion(Op op) {
    Op g = generic(op);
    return g == GEN_CVB || g == GEN_CVD || g == GEN_CVF || g == GEN_CVI || g == GEN_CVP || g == GEN_CVW ||
           g == GEN_CVU || g == GEN_CVL || g == GEN_CVUL;
}

// Besides constants, a negation of a negation of the same kind cancels, and the inner operand is
// returned as it is.
Tree* fold_negation(Op op, Tree* l) {
    switch (op) {
    case NEG_F:
    case NEG_D:
        if (is_lit(l, op == NEG_F ? LIT_F : LIT_D))
            return floating_lit(op == NEG_F ? type_system.float_type : type_system.double_type, -dval(l));
        if (l->op == op) return l->kids[0];
        return nullptr;
    case NEG_I:
        // Widening first keeps the negation of -32768 from overflowing; 32768 then wraps back to
        // -32768.
        if (is_lit(l, LIT_I)) return int_lit(-static_cast<long>(ival(l)));
        if (l->op == NEG_I) return l->kids[0];
        return nullptr;
    case NEG_L:
    case NEG_UL:
        // Subtracting from an unsigned 0 is defined for every value: 1 gives 0xFFFFFFFF, and
        // 0x80000000 gives itself.
        if (is_lit(l, static_cast<Op>(GEN_LIT + suffix(op))))
            return long_lit(l->type, 0 - static_cast<std::uint64_t>(ulval(l)));
        if (l->op == op) return l->kids[0];
        return nullptr;
    default: return nullptr;
    }
}

// The operator is a reference because a signed complement that does not fold is turned into the
// unsigned one, and simplify builds its tree from the changed op. That is why a nested complement
// is looked for only as BCOM_U or BCOM_UL, even when the outer one is signed.
Tree* fold_complement(Op& op, Tree* l) {
    if (op == BCOM_L || op == BCOM_UL) {
        if (is_lit(l, static_cast<Op>(GEN_LIT + suffix(op)))) return long_lit(l->type, ~ulval(l));
        if (l->op == BCOM_UL) return l->kids[0];
        op = BCOM_UL;
        return nullptr;
    }
    if (op == BCOM_I) {
        if (is_lit(l, LIT_I)) return int_lit(~static_cast<long>(ival(l)));
        if (l->op == BCOM_U) return l->kids[0];
        op = BCOM_U;
        return nullptr;
    }
    if (is_lit(l, LIT_U)) return unsigned_lit(~static_cast<unsigned long>(uval(l)));
    if (l->op == BCOM_U) return l->kids[0];
    return nullptr;
}

using RangeTest = bool (*)(double, double, double, double);

// F and D arithmetic on two constants of the operator's kind.
Tree* fold_floating(Op op, Tree* l, Tree* r, RangeTest in_range) {
    Op lit = suffix(op) == SUFFIX_F ? LIT_F : LIT_D;
    if (!is_lit(l, lit) || !is_lit(r, lit)) return nullptr;
    double x = dval(l), y = dval(r);
    // This must come before may_fold: div_in_range rejects a zero divisor, but inside a constant
    // expression may_fold would warn and let the division through.
    if (generic(op) == GEN_DIV && y == 0) return nullptr;
    if (!may_fold(in_range(x, y, -FLOAT_FOLD_LIMIT, FLOAT_FOLD_LIMIT))) return nullptr;
    // The arithmetic is done in double, and floating_lit rounds the result to single.
    double result = 0;
    switch (generic(op)) {
    case GEN_ADD: result = x + y; break;
    case GEN_SUB: result = x - y; break;
    case GEN_MUL: result = x * y; break;
    default: result = x / y; break;
    }
    return floating_lit(lit == LIT_F ? type_system.float_type : type_system.double_type, result);
}

// The constant operator of op's integer kind: LIT_U, LIT_L, LIT_UL, else LIT_I.
Op integer_lit(Op op) {
    Op s = suffix(op);
    return static_cast<Op>(GEN_LIT + (s == SUFFIX_U || s == SUFFIX_L || s == SUFFIX_UL ? s : SUFFIX_I));
}

// Both constants of the integer kind of op (I, U, L or UL).
bool both_integer(Op op, const Tree* l, const Tree* r) {
    Op lit = integer_lit(op);
    return is_lit(l, lit) && is_lit(r, lit);
}

// n wrapped to the width of op's kind.
Tree* integer_result(Op op, std::int64_t n) {
    switch (suffix(op)) {
    case SUFFIX_U: return unsigned_lit(static_cast<unsigned long>(n));
    case SUFFIX_L: return signed_long_lit(n);
    case SUFFIX_UL: return unsigned_long_lit(static_cast<std::uint64_t>(n));
    default: return int_lit(static_cast<long>(n));
    }
}

// The integer value of a constant as its operator reads it.
std::int64_t value_as(Op op, const Tree* t) {
    switch (suffix(op)) {
    case SUFFIX_U: return uval(t);
    case SUFFIX_L: return lval(t);
    case SUFFIX_UL: return ulval(t);
    default: return ival(t);
    }
}

// k when n is 2 to the k with k >= 1, else 0.
int power_of_two_log32(std::uint32_t n) {
    if (n < 2 || (n & (n - 1)) != 0) return 0;
    int k = 0;
    for (; n > 1; n >>= 1) ++k;
    return k;
}

Tree* fold_add(Op op, Tree*& l, Tree*& r) {
    if (suffix(op) == SUFFIX_F || suffix(op) == SUFFIX_D) {
        if (Tree* folded = fold_floating(op, l, r, add_in_range)) return folded;
    } else if (both_integer(op, l, r)) {
        return integer_result(op, value_as(op, l) + value_as(op, r));
    }
    // A lone constant moves to the right, so 3 + x becomes x + 3. fold_pointer_add and fold_mul
    // look for the constant of a sum in kids[1] and would miss it on the left.
    if (is_lit(l) && !is_lit(r)) exchange(l, r);
    return nullptr;
}

// Addresses wrap at 16 bits: 65534 + 4 gives 2.
Tree* pointer_lit(Type* type, long address) {
    Value v{};
    v.u = static_cast<std::uint16_t>(address);
    Tree* t = make_tree(LIT_P, type, nullptr, nullptr);
    t->u.v = v;
    return t;
}

// Two constants of a pointer sum: the integers are byte offsets already
// scaled, so a pointer constant among them takes them unscaled.
Tree* constant_sum(Type* t, Tree* a, Tree* b) {
    if (is_lit(a, LIT_P)) return pointer_lit(t, long{uval(a)} + uval(b));
    if (is_lit(b, LIT_P)) return pointer_lit(t, long{uval(b)} + uval(a));
    return add_tree(GEN_ADD, a, b);
}

// Unlike the other groups this one never returns null; it builds the plain ADD_P itself. The rules
// gather constants and push them into a symbol's address, so that less is added at run time. They
// rely on constants standing on the right, and each recursive call works on parts of the operands.
Tree* fold_pointer_add(Type* t, Tree* l, Tree* r) {
    if (is_lit(l, LIT_P) && is_int_lit(r)) return pointer_lit(t, long{uval(l)} + uval(r));
    if (is_int_lit(l) && is_lit(r, LIT_P)) return pointer_lit(t, long{uval(r)} + uval(l));
    if (is_lit(l) && !is_lit(r)) exchange(l, r);
    if (is_int_lit(r) && uval(r) == 0) return retype(l, t);
    // The symbol and its offset become a single address symbol, and no addition remains.
    if (is_address(l) && is_int_lit(r)) return address_plus_constant(l->u.sym, ival(r), t);
    // The constant moves out of an index and into the address: (i - 2) + &a becomes i + (&a - 2),
    // where the second part folds to one address.
    if ((l->op == ADD_I || l->op == SUB_I) && is_lit(l->kids[1], LIT_I) && is_address(r))
        return simplify(ADD_P, t, l->kids[0], simplify(l->op == ADD_I ? ADD_P : SUB_P, t, r, l->kids[1]));
    if (l->op == ADD_P && is_address(l->kids[1]) && is_int_lit(r))
        return simplify(ADD_P, t, l->kids[0], address_plus_constant(l->kids[1]->u.sym, ival(r), t));
    // Constants of successive sums merge, so (p + 4) + 6 becomes p + 10.
    if (l->op == ADD_P && is_lit(l->kids[1]) && is_lit(r))
        return simplify(ADD_P, t, l->kids[0], constant_sum(t, l->kids[1], r));
    // Both sides carry a constant here: (i + 4) + (p + 6) becomes i + (p + 10).
    if (l->op == ADD_I && is_lit(l->kids[1]) && r->op == ADD_P && is_lit(r->kids[1]))
        return simplify(ADD_P, t, l->kids[0], simplify(ADD_P, t, r->kids[0], constant_sum(t, l->kids[1], r->kids[1])));
    // The sum moves inside the sequence, onto the operand that gives its value, where the rules
    // above can apply to it. The value is the right operand, or the left one when there is no
    // right one.
    if (l->op == SEQ) {
        if (l->kids[1] != nullptr) return make_tree(SEQ, t, l->kids[0], simplify(ADD_P, t, l->kids[1], r));
        return make_tree(SEQ, t, simplify(ADD_P, t, l->kids[0], r), nullptr);
    }
    return make_tree(ADD_P, t, l, r);
}

// Subtraction does not commute, so the operands stay in place and a constant on the left remains
// there.
Tree* fold_sub(Op op, Tree* l, Tree* r) {
    if (suffix(op) == SUFFIX_F || suffix(op) == SUFFIX_D) return fold_floating(op, l, r, sub_in_range);
    if (both_integer(op, l, r)) return integer_result(op, value_as(op, l) - value_as(op, r));
    return nullptr;
}

Tree* fold_pointer_sub(Type* t, Tree* l, Tree* r) {
    // The difference is in bytes and has type int, not t: 0x2010 - 0x2000 gives 16. Nothing is
    // divided by the size of the object pointed to.
    if (is_lit(l, LIT_P) && is_lit(r, LIT_P)) return int_lit(long{uval(l)} - uval(r));
    // Subtracting a constant becomes adding its negative, so p - 4 gets all the rules of
    // fold_pointer_add.
    if (is_int_lit(r)) return simplify(ADD_P, t, l, int_lit(-long{ival(r)}));
    // The constant is taken into the address first: &a - (i + 4) becomes (&a - 4) - i.
    if (is_address(l) && r->op == ADD_I && is_lit(r->kids[1], LIT_I))
        return simplify(SUB_P, t, simplify(SUB_P, t, l, r->kids[1]), r->kids[0]);
    return make_tree(SUB_P, t, l, r);
}

Tree* fold_mul(Op op, Tree*& l, Tree*& r) {
    if (suffix(op) == SUFFIX_F || suffix(op) == SUFFIX_D) {
        if (Tree* folded = fold_floating(op, l, r, mul_in_range)) return folded;
        if (is_lit(r) && !is_lit(l)) exchange(l, r);
        return nullptr;
    }
    // In a product the constant goes to the left, the opposite of a sum, and the tests below look
    // for it in l alone.
    if (is_lit(r) && !is_lit(l)) exchange(l, r);
    if (is_long_suffix(op)) {
        // The bound keeps out 0x80000000, a power of two by its bits but a negative number as a
        // long.
        if (is_lit(l, integer_lit(op)) && ulval(l) < 0x80000000u) {
            if (int k = power_of_two_log32(ulval(l)))
                return simplify(static_cast<Op>(GEN_LSH + suffix(op)), l->type, r, int_lit(k));
        }
        // The low 32 bits of a product are the same for signed and unsigned operands, so one
        // unsigned multiplication serves both: 0xFFFFFFFF * 3 ends in 0xFFFFFFFD, which is -3 as a
        // long.
        if (both_integer(op, l, r)) return integer_result(op, static_cast<std::int64_t>(std::uint64_t{ulval(l)} * ulval(r)));
        return nullptr;
    }
    if (op == MUL_I) {
        // The constant factor is distributed over the sum: 4 * (i + 3) becomes 4 * i + 12, and
        // then (i << 2) + 12. This leaves the constant as the right operand of an ADD_I or SUB_I,
        // the form fold_pointer_add can take into an address.
        if (is_lit(l, LIT_I) && (r->op == ADD_I || r->op == SUB_I) && is_lit(r->kids[1], LIT_I)) {
            Tree* constant_term = simplify(MUL_I, type_system.int_type, l, r->kids[1]);
            return simplify(r->op, type_system.int_type, simplify(MUL_I, type_system.int_type, l, r->kids[0]),
                            constant_term);
        }
        // The sign test keeps out -32768, whose bits 0x8000 would pass for a power of two.
        if (is_lit(l, LIT_I) && ival(l) > 0) {
            if (int k = power_of_two_log(uval(l))) return simplify(LSH_I, type_system.int_type, r, int_lit(k));
        }
        if (both_integer(op, l, r)) return int_lit(long{ival(l)} * ival(r));
        return nullptr;
    }
    if (is_lit(l, LIT_U)) {
        if (int k = power_of_two_log(uval(l))) return simplify(LSH_U, type_system.unsigned_type, r, int_lit(k));
    }
    // The cast matters: 65535 * 65535 does not fit the signed int that both factors would
    // otherwise be promoted to.
    if (both_integer(op, l, r)) return unsigned_lit(static_cast<unsigned long>(uval(l)) * uval(r));
    return nullptr;
}

// The 4-byte kinds: the same rules as for int and unsigned.
Tree* fold_long_div(Op op, Tree* l, Tree* r) {
    Op lit = integer_lit(op);
    bool divide = generic(op) == GEN_DIV;
    // This test protects both the power-of-two rules and the division of constants below.
    if (is_lit(r, lit) && ulval(r) == 0) return nullptr;
    if (suffix(op) == SUFFIX_L) {
        // A remainder by 1 is 0, but l may have side effects, which after_effects keeps.
        if (is_lit(r, lit) && lval(r) == 1) return divide ? l : after_effects(l, signed_long_lit(0));
        if (!both_integer(op, l, r)) return nullptr;
        std::int64_t x = lval(l), y = lval(r);
        // Computed in 64 bits, -2147483648 / -1 gives 2147483648 without overflow, and
        // signed_long_lit wraps it back to -2147483648.
        return signed_long_lit(divide ? x / y : x % y);
    }
    // For unsigned operands x / 8 becomes x >> 3 and x % 8 becomes x & 7. The signed kind has no
    // such rule, because an arithmetic shift rounds down: -1 / 8 is 0, but -1 >> 3 is -1.
    if (is_lit(r, lit) && power_of_two_log32(ulval(r)) != 0) {
        if (divide) return simplify(RSH_UL, l->type, l, int_lit(power_of_two_log32(ulval(r))));
        return bit_tree(GEN_BAND, l, unsigned_long_lit(ulval(r) - 1u));
    }
    if (!both_integer(op, l, r)) return nullptr;
    return unsigned_long_lit(divide ? ulval(l) / ulval(r) : ulval(l) % ulval(r));
}

// -32768 / -1 wraps to -32768 and leaves the remainder 0.
Tree* fold_div(Op op, Tree* l, Tree* r) {
    if (is_long_suffix(op)) return fold_long_div(op, l, r);
    switch (op) {
    case DIV_F:
    case DIV_D: return fold_floating(op, l, r, div_in_range);
    case DIV_I:
        if (is_lit(r, LIT_I) && ival(r) == 1) return l;
        if (both_integer(op, l, r) && ival(r) != 0) return int_lit(long{ival(l)} / ival(r));
        return nullptr;
    case DIV_U:
        // A zero divisor leaves here, so the division of constants below needs no test of its own;
        // the MOD_U case has no such exit and tests for zero itself.
        if (is_lit(r, LIT_U) && uval(r) == 0) return nullptr;
        if (is_lit(r, LIT_U)) {
            if (int k = power_of_two_log(uval(r))) return simplify(RSH_U, type_system.unsigned_type, l, int_lit(k));
        }
        if (both_integer(op, l, r)) return unsigned_lit(uval(l) / uval(r));
        return nullptr;
    case MOD_I:
        if (is_lit(r, LIT_I) && ival(r) == 1) return after_effects(l, int_lit(0));
        if (both_integer(op, l, r) && ival(r) != 0) return int_lit(long{ival(l)} % ival(r));
        return nullptr;
    default:  // MOD_U
        if (is_lit(r, LIT_U)) {
            if (power_of_two_log(uval(r)) != 0) return bit_tree(GEN_BAND, l, unsigned_lit(uval(r) - 1u));
        }
        if (both_integer(op, l, r) && uval(r) != 0) return unsigned_lit(uval(l) % uval(r));
        return nullptr;
    }
}

Tree* fold_shift(Op op, Tree* l, Tree* r) {
    // The count must be an int constant whatever the kind of the shifted operand.
    if (!is_lit(r, LIT_I)) return nullptr;
    if (ival(r) == 0) return l;
    Op lit = integer_lit(op);
    int count = ival(r);
    // The limit follows the size of the left operand, 16 for a 2-byte value and 32 for a 4-byte
    // long. The test also keeps the host's own shifts below within their defined range.
    if (!is_lit(l, lit) || count < 0 || count >= 8 * l->type->size) return nullptr;
    if (is_long_suffix(op)) {
        if (generic(op) == GEN_LSH) return integer_result(op, static_cast<std::int64_t>(std::uint64_t{ulval(l)} << count));
        if (op == RSH_L) return signed_long_lit(lval(l) >> count);
        return unsigned_long_lit(ulval(l) >> count);
    }
    // Shifting the unsigned value avoids shifting a negative one, and the result is wrapped
    // afterwards: -1 << 1 is computed as 131070 and becomes -2.
    if (generic(op) == GEN_LSH) return integer_result(op, static_cast<long>(uval(l)) << count);
    if (op == RSH_I) return int_lit(ival(l) >> count);  // arithmetic: the sign fills in
    return unsigned_lit(uval(l) >> count);
}

Tree* fold_long_bitwise(Op op, Tree*& l, Tree*& r) {
    if (both_integer(op, l, r)) {
        switch (generic(op)) {
        case GEN_BAND: return long_lit(l->type, ulval(l) & ulval(r));
        case GEN_BOR: return long_lit(l->type, ulval(l) | ulval(r));
        default: return long_lit(l->type, ulval(l) ^ ulval(r));
        }
    }
    if (is_lit(l) && !is_lit(r)) exchange(l, r);
    if (!is_lit(r, integer_lit(op))) return nullptr;
    if (generic(op) == GEN_BAND) {
        if (ulval(r) == 0xFFFFFFFFu) return l;
        // The operand's value no longer matters but its effects do, so f() & 0 still calls f.
        if (ulval(r) == 0) return after_effects(l, long_lit(r->type, 0));
        return nullptr;
    }
    return ulval(r) == 0 ? l : nullptr;
}

// is_known admits the bitwise operators with suffix U or UL alone, so past the long case both
// operands are read as 16-bit unsigned values.
Tree* fold_bitwise(Op op, Tree*& l, Tree*& r) {
    if (is_long_suffix(op)) return fold_long_bitwise(op, l, r);
    if (both_integer(op, l, r)) {
        switch (generic(op)) {
        case GEN_BAND: return unsigned_lit(uval(l) & uval(r));
        case GEN_BOR: return unsigned_lit(uval(l) | uval(r));
        default: return unsigned_lit(uval(l) ^ uval(r));
        }
    }
    if (is_lit(l) && !is_lit(r)) exchange(l, r);
    if (!is_lit(r, LIT_U)) return nullptr;
    if (generic(op) == GEN_BAND) {
        if (uval(r) == 0xFFFF) return l;
        if (uval(r) == 0) return after_effects(l, unsigned_lit(0));
        return nullptr;
    }
    return uval(r) == 0 ? l : nullptr;
}

bool relation_holds(Op op, int order) {
    switch (generic(op)) {
    case GEN_EQ: return order == 0;
    case GEN_NE: return order != 0;
    case GEN_GE: return order >= 0;
    case GEN_GT: return order > 0;
    case GEN_LE: return order <= 0;
    default: return order < 0;
    }
}

template <typename T>
int order_of(T a, T b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

// The two constants compared; null unless both are of the operator's kind.
Tree* fold_relation(Op op, const Tree* l, const Tree* r) {
    // The table is indexed by the operator's suffix, so its order must follow the numbering of the
    // suffixes. A 0 marks a suffix whose comparisons are not folded.
    static constexpr Op LIT_OF_SUFFIX[] = {0, LIT_F, LIT_D, 0, 0, LIT_I, LIT_U, 0, 0, 0, LIT_L, LIT_UL};
    Op lit = suffix(op) <= SUFFIX_UL ? LIT_OF_SUFFIX[suffix(op)] : 0;
    if (lit == 0 || !is_lit(l, lit) || !is_lit(r, lit)) return nullptr;
    int order = 0;
    switch (lit) {
    case LIT_F: order = order_of(l->u.v.f, r->u.v.f); break;
    case LIT_D: order = order_of(l->u.v.d, r->u.v.d); break;
    case LIT_I: order = order_of(ival(l), ival(r)); break;
    case LIT_L: order = order_of(lval(l), lval(r)); break;
    case LIT_UL: order = order_of(ulval(l), ulval(r)); break;
    default: order = order_of(uval(l), uval(r)); break;
    }
    // An unordered floating pair (NaN) satisfies only !=.
    bool unordered = (lit == LIT_F && (std::isnan(l->u.v.f) || std::isnan(r->u.v.f))) ||
                     (lit == LIT_D && (std::isnan(l->u.v.d) || std::isnan(r->u.v.d)));
    if (unordered) return truth(generic(op) == GEN_NE);
    return truth(relation_holds(op, order));
}

// The storage unit of a bit-field tested under the field's mask.
Tree* masked_field_test(Op op, Tree* field, Tree* zero) {
    const Field* f = field->u.field;
    int width = f->bit_width - f->bit_position;
    int shift = 8 * f->type->size - f->bit_width;
    auto mask = static_cast<std::uint16_t>(((1u << width) - 1u) << shift);
    Tree* unit = bit_tree(GEN_BAND, field->kids[0], unsigned_lit(mask));
    return equality_tree(generic(op), unit, zero);
}

bool is_zero(const Tree* t, Op lit) {
    // The longs need their own test, since 0x10000 has a zero low word.
    if (lit == LIT_L || lit == LIT_UL) return is_lit(t, lit) && ulval(t) == 0;
    return is_lit(t, lit) && uval(t) == 0;
}

Tree* fold_equality(Op op, Tree*& l, Tree*& r) {
    if (Tree* folded = fold_relation(op, l, r)) return folded;
    // With a lone constant on the right, the bit-field rule has one form to recognize, and 0 ==
    // s.f is handled like s.f == 0.
    if (is_lit(l) && !is_lit(r)) exchange(l, r);
    if ((suffix(op) == SUFFIX_I || suffix(op) == SUFFIX_U) && l->op == BITFIELD &&
        is_zero(r, suffix(op) == SUFFIX_U ? LIT_U : LIT_I))
        return masked_field_test(op, l, r);
    return nullptr;
}

Tree* constant_comparison(Tree* effects, int value) {
    // The operand is still evaluated for its effects: f() >= 0 on an unsigned result calls f and
    // then yields 1.
    report_warning("result of unsigned comparison is constant\n");
    return after_effects(effects, int_lit(value));
}

// GE, GT, LE and LT of U or UL against the constant 0: decided, or made an
// equality test that keeps the 0 where it stood.
Tree* fold_unsigned_order(Op op, Type* t, Tree* l, Tree* r) {
    // Two constants simply compare: no variable's range decides it (the
    // for loop's first test, folded with the start value, is one).
    if (is_lit(l) && is_lit(r))
        if (Tree* folded = fold_relation(op, l, r)) return folded;
    Op zero = integer_lit(op);
    // These four forms have the same answer for every unsigned x: x >= 0 and 0 <= x hold, 0 > x
    // and x < 0 do not.
    switch (generic(op)) {
    case GEN_GE:
        if (is_zero(r, zero)) return constant_comparison(l, 1);
        break;
    case GEN_GT:
        if (is_zero(l, zero)) return constant_comparison(r, 0);
        break;
    case GEN_LE:
        if (is_zero(l, zero)) return constant_comparison(r, 1);
        break;
    default:
        if (is_zero(r, zero)) return constant_comparison(l, 0);
        break;
    }
    if (Tree* folded = fold_relation(op, l, r)) return folded;
    Op equal = static_cast<Op>(GEN_EQ + suffix(op)), unequal = static_cast<Op>(GEN_NE + suffix(op));
    // With the decided forms gone, a 0 on the other side leaves a single boundary value: 0 >= x
    // and x <= 0 mean x is 0, while x > 0 and 0 < x mean it is not.
    switch (generic(op)) {
    case GEN_GE:
        if (is_zero(l, zero)) return make_tree(equal, t, l, r);
        break;
    case GEN_GT:
        if (is_zero(r, zero)) return make_tree(unequal, t, l, r);
        break;
    case GEN_LE:
        if (is_zero(r, zero)) return make_tree(equal, t, l, r);
        break;
    default:
        if (is_zero(l, zero)) return make_tree(unequal, t, l, r);
        break;
    }
    return nullptr;
}

Tree* fold_logical(Op generic_op, Tree* l, Tree* r) {
    // A constant on the left is what decides here; a constant on the right alone changes nothing,
    // as the left operand must still be evaluated.
    if (!is_lit(l, LIT_I)) return nullptr;
    bool nonzero = uval(l) != 0;
    switch (generic_op) {
    // When l is 0 it is itself the result, and r is dropped because it would never be evaluated.
    // Otherwise the result is the truth of r, not its value.
    case LAND: return nonzero ? test_tree(r) : l;
    case LOR: return nonzero ? int_lit(1) : test_tree(r);
    default: return truth(!nonzero);
    }
}

bool is_logical(Op op) { return generic(op) == LAND || generic(op) == LOR || generic(op) == LNOT; }

// Every complete operator the folder builds; any other is an internal error.
bool is_known(Op op) {
    Op s = suffix(op);
    bool integer = s == SUFFIX_I || s == SUFFIX_U || s == SUFFIX_L || s == SUFFIX_UL;
    bool floating = s == SUFFIX_F || s == SUFFIX_D;
    switch (generic(op)) {
    case GEN_NEG: return op == NEG_F || op == NEG_D || op == NEG_I || op == NEG_L || op == NEG_UL;
    case GEN_BCOM: return op == BCOM_I || op == BCOM_U || op == BCOM_L || op == BCOM_UL;
    case GEN_ADD:
    case GEN_SUB: return op == ADD_P || op == SUB_P || floating || integer;
    case GEN_MUL:
    case GEN_DIV:
    case GEN_EQ:
    case GEN_NE:
    case GEN_GE:
    case GEN_GT:
    case GEN_LE:
    case GEN_LT: return floating || integer;
    case GEN_MOD:
    case GEN_LSH:
    case GEN_RSH: return integer;
    case GEN_BAND:
    case GEN_BOR:
    // Signed forms are refused here, whereas GEN_BCOM accepts them because fold_complement turns
    // them into unsigned ones.
    case GEN_BXOR: return s == SUFFIX_U || s == SUFFIX_UL;
    default: return is_conversion(op);
    }
}

// l and r are references so that an exchange made by a group survives its null result and reaches
// simplify.
Tree* fold_binary(Op op, Type* t, Tree*& l, Tree*& r) {
    switch (generic(op)) {
    case GEN_ADD: return op == ADD_P ? fold_pointer_add(t, l, r) : fold_add(op, l, r);
    case GEN_SUB: return op == SUB_P ? fold_pointer_sub(t, l, r) : fold_sub(op, l, r);
    case GEN_MUL: return fold_mul(op, l, r);
    case GEN_DIV:
    case GEN_MOD: return fold_div(op, l, r);
    case GEN_LSH:
    case GEN_RSH: return fold_shift(op, l, r);
    case GEN_BAND:
    case GEN_BOR:
    case GEN_BXOR: return fold_bitwise(op, l, r);
    case GEN_EQ:
    case GEN_NE: return fold_equality(op, l, r);
    // is_known has already limited the operators, so this case is left with GE, GT, LE and LT.
    default:
        if (suffix(op) == SUFFIX_U || suffix(op) == SUFFIX_UL) return fold_unsigned_order(op, t, l, r);
        return fold_relation(op, l, r);
    }
}

}  // namespace

Tree* simplify(Op op, Type* type, Tree* l, Tree* r) {
    // The logical operators are built without a suffix, so they must be dealt with before one is
    // added and checked below.
    if (is_logical(op)) {
        Op g = generic(op);
        if (Tree* folded = fold_logical(g, l, r)) return folded;
        return make_tree(g, type, l, r);
    }
    // A caller may pass a bare operator; it takes its suffix from the result type, so GEN_ADD with
    // type int becomes ADD_I.
    if (suffix(op) == SUFFIX_NONE) op = static_cast<Op>(op + type_suffix(type));
    if (!is_known(op)) assertion_failure("simp");
    Tree* folded = nullptr;
    if (is_conversion(op))
        folded = fold_conversion(op, l);
    else if (generic(op) == GEN_NEG)
        folded = fold_negation(op, l);
    else if (generic(op) == GEN_BCOM)
        folded = fold_complement(op, l);
    else
        folded = fold_binary(op, type, l, r);
    // By now a fold function may have changed op or exchanged l and r, and the plain tree must be
    // built from these changed values.
    return folded != nullptr ? folded : make_tree(op, type, l, r);
}

// Makes a new symbol that stands for base plus n bytes and returns its address as a leaf. Being a
// leaf with a symbol of its own, the result can take a further constant through fold_pointer_add.
Tree* address_plus_constant(Symbol* base, std::int16_t n, Type* type) {
    constexpr std::uint8_t INHERITED = SYM_TEMPORARY | SYM_GENERATED | SYM_ADDRESSED | SYM_USED;
    // The symbol comes from the function arena and must not be kept beyond that arena's life.
    auto* p = allocate_record<Symbol>(memory.function_arena);
    p->name = intern_count(generate_label(1));
    p->scope = base->scope;
    p->storage_class = base->storage_class;
    p->type = type;
    p->flags = static_cast<std::uint8_t>(SYM_DEFINED | SYM_OFFSET | (base->flags & INHERITED));
    p->ref_count = 1;
    // A static declared inside a function counts as global here, since it has a fixed address and
    // no place in the frame.
    bool global = base->scope == SCOPE_GLOBAL || base->storage_class == KW_STATIC || base->storage_class == KW_EXTERN;
    Tree* t = nullptr;
    if (global) {
        p->storage_class = KW_STATIC;
        offset_address(p, base, n);
        t = make_tree(ADDR_P, type, nullptr, nullptr);
    } else {
        add_local(base);
        // For a parameter or local, the offset is not applied here: the code list entry ties the
        // new symbol to its base and offset for a later step to resolve.
        Code* entry = new_code(CODE_ADDRESS);
        entry->u.address.sym = p;
        entry->u.address.base = base;
        entry->u.address.offset = n;
        t = make_tree(base->scope == SCOPE_PARAM ? PARAM_ADDR_P : LOCAL_ADDR_P, type, nullptr, nullptr);
    }
    t->u.sym = p;
    return t;
}

float round_to_single(double d) {
    // Halfway from FLT_MAX to 2 to the 128: from here on the value rounds
    // to the infinity (FLT_MAX's last bit is odd, so a tie goes up).
    constexpr double OVERFLOW_EDGE = 0x1.ffffffp127;
    if (std::isnan(d)) return std::numeric_limits<float>::quiet_NaN();
    // The infinity and the band just below it are settled by hand, so the cast at the end gets no
    // value beyond the range of float. 3.4028236e38 lies past the edge and gives infinity;
    // 3.4028235e38 is above FLT_MAX but below the edge and gives FLT_MAX.
    if (std::fabs(d) >= OVERFLOW_EDGE) return std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(d > 0 ? 1 : -1));
    if (std::fabs(d) > FLT_MAX) return d > 0 ? FLT_MAX : -FLT_MAX;
    return static_cast<float>(d);
}

bool add_in_range(double x, double y, double lower, double upper) {
    // A zero operand or opposite signs cannot push the sum past either limit.
    if (x == 0 || y == 0 || (x < 0) != (y < 0)) return true;
    if (x < 0) return x >= lower - y;
    // The limit is reduced by y rather than adding x and y, so the test itself cannot overflow.
    // With a limit of 100, 60 + 50 asks whether 60 <= 50 and fails.
    return x <= upper - y;
}

bool sub_in_range(double x, double y, double lower, double upper) { return add_in_range(x, -y, lower, upper); }

bool mul_in_range(double x, double y, double lower, double upper) {
    // A factor of magnitude at most 1 cannot enlarge the product. Past this line both magnitudes
    // are at least 1, so the divisions below cannot overflow.
    if ((-1 < x && x <= 1) || (-1 < y && y <= 1)) return true;
    // Dividing by a negative y turns the comparison round. With an upper limit of 100, -20 * -6
    // asks whether -20 >= -16.7 and fails, as the product is 120.
    if (x < 0 && y < 0) return x >= upper / y;
    if (x < 0) return x >= lower / y;
    if (y < 0) return y >= lower / x;
    return x <= upper / y;
}

// Only the upper limit is used, on magnitudes, so the limits must be symmetric, as the ones
// fold_floating passes are.
bool div_in_range(double x, double y, double, double upper) {
    if (y == 0) return false;
    // A divisor above 1 in magnitude shrinks the quotient. For the rest the limit is multiplied by
    // y, which cannot overflow: with a limit of 100, 60 / 0.5 asks whether 60 <= 50 and fails.
    return std::fabs(y) > 1 || std::fabs(x) <= upper * std::fabs(y);
}

int power_of_two_log(std::uint16_t n) {
    // n & (n - 1) clears the lowest set bit, so it is 0 just for a single bit. As in the 32-bit
    // version, 0 stands for "no power of two from 2 up", and 32768 gives 15.
    if (n < 2 || (n & (n - 1)) != 0) return 0;
    int k = 0;
    while (n > 1) {
        n = static_cast<std::uint16_t>(n >> 1);
        ++k;
    }
    return k;
}
