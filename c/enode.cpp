// The tree builders of the C operators.
//
// int, short, unsigned and pointers are all 16 bits and char 8; long is
// 16 bits too, or 32 under --long32. The usual arithmetic conversions
// reduce to int, unsigned, long, unsigned long, float and double. Every builder returns a usable tree, also after a type error.
#include "c/enode.h"

#include <cstdint>

#include "c/diagnostics.h"
#include "c/expr.h"
#include "c/simp.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/types.h"
#include "c/warnings.h"

namespace {

struct OperatorName {
    Op op;
    const char* spelling;
};

// Searched in order: the first row whose operator matches wins, so SUB's
// "-" also names unary minus.
constexpr OperatorName OPERATOR_NAMES[] = {
    {GEN_ASGN, "="}, {GEN_FETCH, "*"}, {GEN_NEG, "-"},  {GEN_ADD, "+"}, {GEN_SUB, "-"}, {GEN_LSH, "<<"},
    {GEN_MOD, "%"},  {GEN_RSH, ">>"},  {GEN_BAND, "&"}, {GEN_BCOM, "~"}, {GEN_BOR, "|"}, {GEN_BXOR, "^"},
    {GEN_DIV, "/"},  {GEN_MUL, "*"},   {GEN_EQ, "=="},  {GEN_GE, ">="}, {GEN_GT, ">"},  {GEN_LE, "<="},
    {GEN_LT, "<"},   {GEN_NE, "!="},   {LAND, "&&"},    {LNOT, "!"},    {LOR, "||"},    {COND, "?:"},
    {0, nullptr}};

constexpr int TYPE_ERROR_LINE = 358;

Type* pointee(Type* pointer) { return unqualified(pointer)->operand; }

bool is_struct_like(Type* t) { return is_struct_or_union(t); }

bool is_void(Type* t) { return unqualified(t) == type_system.void_type; }

Tree* both_cast_to(Type* t, Tree*& l, Tree*& r) {
    l = cast(l, t);
    r = cast(r, t);
    return nullptr;
}

Tree* arithmetic_tree(Op op, Tree* l, Tree* r) {
    Type* t = binary_type(l->type, r->type);
    both_cast_to(t, l, r);
    return simplify(op, t, l, r);
}

// The size of what a pointer points to, reported when unknown.
int pointee_size(Type* pointer) {
    Type* target = pointee(pointer);
    if (target->size == 0) report_error("unknown size of type `%t'\n", target);
    return target->size;
}

// Sizes are 16-bit: one of 32768 bytes or more is negative as an int16
// and still scales.
Tree* scaled(Tree* n, int size) {
    n = cast(n, promote(n->type));
    // Addresses are 16 bits: a 4-byte index keeps its low word.
    if (is_long32(n->type)) n = cast(n, n->type->op == TY_UNSIGNED ? type_system.unsigned_type : type_system.int_type);
    if (static_cast<std::uint16_t>(size) > 1)
        n = mul_tree(GEN_MUL, const_tree(static_cast<std::int16_t>(size), type_system.int_type), n);
    return n;
}

Tree* bitwise_result(Op op, Type* t, Tree* l, Tree* r) {
    if (op == GEN_MOD) return simplify(GEN_MOD, t, l, r);
    Type* u = is_long32(t) ? type_system.unsigned_long_type : type_system.unsigned_type;
    return cast(simplify(op, u, cast(l, u), cast(r, u)), t);
}

bool points_to_void(Type* pointer) { return unqualified(pointee(pointer)) == type_system.void_type; }

bool is_address(const Tree* t) { return is_address_op(t->op); }

// The type an assignment stores into: what l's pointer type points to, or
// the field's own type for a bit-field.
Type* target_type(Tree* l) {
    if (l->op == BITFIELD) return l->type;
    if (is_pointer(l->type)) return pointee(l->type);
    return l->type;
}

bool has_const_members(Type* t) {
    Type* u = unqualified(t);
    return is_struct_like(u) && u->symbol != nullptr && (u->symbol->qualified_members & MEMBERS_CONST);
}

// Where a store goes: l itself, or for a bit-field the address of its
// storage unit, whose type carries the qualifiers of the selected struct
// (the field keeps its declared type).
Tree* store_address(Tree* l) {
    if (l->op != BITFIELD) return l;
    Tree* unit = l->kids[0];
    return unit != nullptr && generic(unit->op) == GEN_FETCH ? unit->kids[0] : l;
}

// Only a symbol of the source is named: generated ones and the offset
// symbols of a member or element have numbers for names.
void check_const_target(Tree* l) {
    Tree* place = store_address(l);
    Type* a = target_type(place);
    if (!is_const(a) && !has_const_members(a)) return;
    if (is_address(place) && !(place->u.sym->flags & (SYM_GENERATED | SYM_OFFSET)))
        report_error("assignment to const identifier `%s'\n", place->u.sym->name);
    else
        report_error("assignment to const location\n");
}

// The stored value narrowed to the bit-field: masked when unsigned,
// sign-extended from the field's top bit otherwise.
Tree* narrowed_to_field(Tree* field, Tree* r) {
    const Field* m = field->u.field;
    int width = m->bit_width - m->bit_position;
    int bits = 8 * m->type->size;
    if (width >= bits) return r;
    if (unqualified(m->type) == type_system.unsigned_type) {
        auto mask = static_cast<std::uint16_t>(~(0xFFFFu << width));
        return bit_tree(GEN_BAND, r, const_tree(static_cast<std::int16_t>(mask), type_system.unsigned_type));
    }
    auto n = static_cast<std::int16_t>(bits - width);
    if (r->op == LIT_I)
        r = const_tree(static_cast<std::int16_t>(static_cast<std::uint16_t>(r->u.v.u << n)), type_system.int_type);
    else
        r = shift_tree(GEN_LSH, r, const_tree(n, type_system.int_type));
    return shift_tree(GEN_RSH, r, const_tree(n, type_system.int_type));
}

// s = f() for a struct s: the call writes straight into s.
Tree* direct_struct_return(Tree* l, Tree* r) {
    Tree* call = r->kids[0];
    Symbol* destination = l->u.sym;
    if (call->kids[1] != nullptr && is_address(call->kids[1])) release_temporary(call->kids[1]->u.sym);
    Tree* d = is_array(destination->type) ? identifier_tree(destination) : address_of(identifier_tree(destination));
    d = retype(d, l->type);
    Tree* c = call->kids[0];
    return rvalue(make_tree(SEQ, l->type, make_tree(CALL_BLK, c->type, c, l), d));
}

bool is_test_or_sequence(Op op) {
    Op g = generic(op);
    return (g >= GEN_EQ && g <= GEN_NE) || g == LAND || g == LOR || g == LNOT || g == SEQ;
}

bool is_null_lit(const Tree* t) { return t->op == LIT_P && t->u.v.u == 0; }

// The pointer type both arms of ?: convert to, or null.
Type* common_pointer_type(Tree* l, Tree* r) {
    Type* pl = unqualified(pointee(l->type));
    Type* pr = unqualified(pointee(r->type));
    Type* t = nullptr;
    if (is_null_lit(l) && pl == type_system.void_type)
        t = pr;
    else if (is_null_lit(r) && pr == type_system.void_type)
        t = pl;
    else if (pl == type_system.void_type || pr == type_system.void_type)
        t = type_system.void_type;
    else if (pointers_compatible(l->type, r->type) || types_equal(pl, pr))
        t = pl;  // the qualifiers of both sides are merged below
    else
        return nullptr;
    Type* ql = pointee(l->type);
    Type* qr = pointee(r->type);
    if ((is_const(ql) || is_const(qr)) && !is_const(t)) t = qualify(TY_CONST, t);
    if ((is_volatile(ql) || is_volatile(qr)) && !is_volatile(t)) t = qualify(TY_VOLATILE, t);
    return pointer_to(t);
}

Type* conditional_type(Tree*& l, Tree*& r) {
    if (is_arithmetic_operand(l->type) && is_arithmetic_operand(r->type)) {
        Type* t = binary_type(l->type, r->type);
        both_cast_to(t, l, r);
        return t;
    }
    if (types_equal(l->type, r->type)) return unqualified(l->type);
    if (is_pointer(l->type) && is_integral_operand(r->type) && assign_type(l->type, r) != nullptr)
        return unqualified(l->type);
    if (is_pointer(r->type) && is_integral_operand(l->type) && assign_type(r->type, l) != nullptr)
        return unqualified(r->type);
    if (is_pointer(l->type) && is_pointer(r->type)) return common_pointer_type(l, r);
    return nullptr;
}

// The store of an arm into the result temporary v, for its effect only. A
// struct call writes straight into v; the value of that store is v itself,
// which the conditional still yields, so only the call is kept: discarding
// the whole store would give v back for reuse while it is still wanted.
Tree* stored_arm(Symbol* v, Tree* arm) {
    Tree* store = assign_to_symbol(v, arm);
    Tree* body = generic(store->op) == GEN_FETCH ? store->kids[0] : nullptr;
    if (body != nullptr && body->op == SEQ && body->kids[0] != nullptr && body->kids[0]->op == CALL_BLK)
        return body->kids[0];
    return discard_value(store);
}

// c ? a : 0 with a condition that is not a test stores the condition's own
// value, converted, in the temporary. A floating condition is left out: its
// conversion can turn a nonzero value such as 0.5 into 0; so is a 4-byte
// long narrowed to a 16-bit result (0x10000 would become 0).
bool stores_its_own_test(Tree* e, Tree* r) {
    int condition = unqualified(e->type)->op;
    if (condition == TY_FLOAT || condition == TY_DOUBLE) return false;
    if (is_long32(e->type) && !is_long32(r->type)) return false;
    return !is_test_or_sequence(e->op) && r->op == LIT_I && r->u.v.i == 0 && assign_type(e->type, r) != nullptr;
}

Tree* constant_arm(Tree* e, Type* t, Tree* l, Tree* r) {
    bool nonzero = false;
    if (e->op == LIT_D || e->op == LIT_F)
        nonzero = cast(e, type_system.double_type)->u.v.d != 0.0;
    else if (e->op == LIT_L || e->op == LIT_UL)
        nonzero = e->u.v.ul != 0;
    else
        nonzero = cast(e, type_system.unsigned_type)->u.v.u != 0;
    Tree* arm = nonzero ? l : r;
    // A null pointer constant arm becomes a pointer constant, not an int
    // constant with a pointer type.
    if (is_pointer(t) && is_integral_operand(arm->type)) arm = cast(arm, t);
    return retype(arm, t);
}

Tree* call_result(Tree* f, Type* t) {
    Type* u = unqualified(t);
    Type* c = u;
    if (is_enum(u))
        c = enum_integer_type(u);
    else if (is_pointer(u))
        c = type_system.unsigned_type;
    int s = is_long32(c) ? SUFFIX_L : is_integral_operand(c) || is_enum(c) ? SUFFIX_I : type_suffix(c);
    Tree* call = make_tree(static_cast<Op>(GEN_CALL + s), c, f, nullptr);
    return is_pointer(u) ? cast(call, t) : call;
}

constexpr std::array<OperatorBuilder, TOKEN_CODES> make_operator_builders() {
    std::array<OperatorBuilder, TOKEN_CODES> b{};
    b['%'] = b['&'] = b['^'] = b['|'] = bit_tree;
    b[TK_INC] = b['+'] = add_tree;
    b[TK_DEC] = b['-'] = sub_tree;
    b['*'] = b['/'] = mul_tree;
    b[TK_ANDAND] = b[TK_OROR] = logical_tree;
    b[TK_LE] = b[TK_GE] = b['<'] = b['>'] = compare_tree;
    b[TK_EQ] = b[TK_NE] = equality_tree;
    b[TK_SHL] = b[TK_SHR] = shift_tree;
    b['='] = assign_tree;
    return b;
}

}  // namespace

const std::array<OperatorBuilder, TOKEN_CODES> operator_builders = make_operator_builders();

bool is_arithmetic_operand(Type* t) {
    int op = unqualified(t)->op;
    return op >= TY_FLOAT && op <= TY_UNSIGNED;
}

bool is_integral_operand(Type* t) {
    int op = unqualified(t)->op;
    return op >= TY_CHAR && op <= TY_UNSIGNED;
}

bool is_enum(Type* t) { return unqualified(t)->op == TY_ENUM; }

// Inside its own list an enum has no integer type yet: a value of it is
// refused there and taken as an int.
Type* enum_integer_type(Type* t) {
    Type* integer = unqualified(t)->operand;
    if (integer != nullptr) return integer;
    report_error("illegal use of incomplete type `%t'\n", t);
    return type_system.int_type;
}

bool is_scalar_operand(Type* t) { return is_arithmetic_operand(t) || is_pointer(t) || is_enum(t); }

Tree* add_tree(Op op, Tree* l, Tree* r) {
    if (is_arithmetic_operand(l->type) && is_arithmetic_operand(r->type)) return arithmetic_tree(op, l, r);
    if (is_pointer(l->type) && is_integral_operand(r->type)) return add_tree(GEN_ADD, r, l);
    if (is_pointer(r->type) && is_integral_operand(l->type)) {
        Type* t = unqualified(r->type);
        l = scaled(l, pointee_size(t));
        return simplify(ADD_P, t, l, r);
    }
    type_error(op, l, r);
    return simplify(op, type_system.int_type, l, r);
}

Tree* sub_tree(Op op, Tree* l, Tree* r) {
    if (is_arithmetic_operand(l->type) && is_arithmetic_operand(r->type)) return arithmetic_tree(op, l, r);
    if (is_pointer(l->type) && is_integral_operand(r->type)) {
        Type* t = unqualified(l->type);
        r = scaled(r, pointee_size(t));
        return simplify(SUB_P, t, l, r);
    }
    if (pointers_compatible(l->type, r->type)) {
        int n = pointee_size(l->type);
        Tree* d = simplify(SUB_U, type_system.unsigned_type, cast(l, type_system.unsigned_type),
                           cast(r, type_system.unsigned_type));
        return simplify(DIV_I, type_system.int_type, cast(d, type_system.int_type),
                        const_tree(static_cast<std::int16_t>(n), type_system.int_type));
    }
    type_error(op, l, r);
    return simplify(op, type_system.int_type, l, r);
}

Tree* mul_tree(Op op, Tree* l, Tree* r) {
    if (is_arithmetic_operand(l->type) && is_arithmetic_operand(r->type)) return arithmetic_tree(op, l, r);
    type_error(op, l, r);
    return simplify(op, type_system.int_type, l, r);
}

Tree* bit_tree(Op op, Tree* l, Tree* r) {
    if (is_integral_operand(l->type) && is_integral_operand(r->type)) {
        Type* t = binary_type(l->type, r->type);
        both_cast_to(t, l, r);
        return bitwise_result(op, t, l, r);
    }
    // The operands keep their types: a struct or a pointer has no
    // conversion to unsigned worth building after the error.
    type_error(op, l, r);
    if (op == GEN_MOD) return simplify(GEN_MOD, type_system.int_type, l, r);
    // An identity such as x | 0u hands back an operand of any type, which
    // only a scalar can be converted from.
    Tree* p = simplify(op, type_system.unsigned_type, l, r);
    return is_scalar_operand(p->type) ? cast(p, type_system.int_type) : retype(p, type_system.int_type);
}

Tree* shift_tree(Op op, Tree* l, Tree* r) {
    Type* t = type_system.int_type;
    if (is_integral_operand(l->type) && is_integral_operand(r->type)) {
        t = promote(l->type);
        l = cast(l, t);
        r = cast(r, type_system.int_type);
    } else {
        type_error(op, l, r);
    }
    return simplify(op, t, l, r);
}

Tree* compare_tree(Op op, Tree* l, Tree* r) {
    if (is_arithmetic_operand(l->type) && is_arithmetic_operand(r->type)) {
        Type* t = binary_type(l->type, r->type);
        both_cast_to(t, l, r);
        return simplify(static_cast<Op>(generic(op) + type_suffix(t)), type_system.int_type, l, r);
    }
    if (pointers_compatible(l->type, r->type))
        both_cast_to(type_system.unsigned_type, l, r);
    else
        type_error(op, l, r);
    return simplify(static_cast<Op>(generic(op) + SUFFIX_U), type_system.int_type, l, r);
}

Tree* equality_tree(Op op, Tree* l, Tree* r) {
    if (is_integral_operand(l->type) && is_pointer(r->type)) return equality_tree(op, r, l);
    if (is_pointer(l->type) && is_integral_operand(r->type)) {
        both_cast_to(type_system.unsigned_type, l, r);
        if (!(r->op == LIT_U && r->u.v.u == 0))
            report_error("operands of %s have incompatible types\n", generic(op) == GEN_EQ ? "==" : "!=");
        return simplify(static_cast<Op>(generic(op) + SUFFIX_U), type_system.int_type, l, r);
    }
    if (is_pointer(l->type) && is_pointer(r->type) &&
        (unqualified(r->type) == type_system.void_pointer_type || points_to_void(r->type) ||
         unqualified(l->type) == type_system.void_pointer_type || points_to_void(l->type))) {
        both_cast_to(type_system.unsigned_type, l, r);
        return simplify(static_cast<Op>(generic(op) + SUFFIX_U), type_system.int_type, l, r);
    }
    return compare_tree(op, l, r);
}

Tree* logical_tree(Op op, Tree* l, Tree* r) {
    if (!is_scalar_operand(l->type) || !is_scalar_operand(r->type)) type_error(op, l, r);
    return simplify(op, type_system.int_type, test_tree(l), test_tree(r));
}

Tree* assign_tree(Op op, Tree* l, Tree* r) {
    r = decay(r);
    check_constant_range(l->type, r);
    Type* t = assign_type(l->type, r);
    if (t == nullptr) {
        type_error(GEN_ASGN, l, r);
        if (is_void(r->type)) r = retype(r, type_system.int_type);
        t = r->type;
    }
    if (l->op != BITFIELD) l = lvalue(l);
    check_const_target(l);
    r = cast(r, t);
    if (l->op == BITFIELD) r = narrowed_to_field(l, r);
    if (is_struct_like(t)) {
        if (r->op == SEQ && r->kids[0] != nullptr && r->kids[0]->op == CALL_BLK && is_address(l))
            return direct_struct_return(l, r);
        return make_tree(ASGN_BLK, t, l, r);
    }
    int s = is_long32(t) ? SUFFIX_L : unqualified(t)->op == TY_UNSIGNED ? SUFFIX_I : type_suffix(t);
    return make_tree(static_cast<Op>(generic(op) + s), t, l, r);
}

Tree* cond_tree(Tree* e, Tree* l, Tree* r) {
    Type* t = conditional_type(l, r);
    if (t == nullptr) {
        type_error(COND, l, r);
        return make_tree(COND, type_system.int_type, test_tree(e), make_tree(SEQ, type_system.int_type, l, r));
    }
    // Only a scalar constant selects an arm: (void)0 has no value to test,
    // and is reported by the test below.
    if (generic(e->op) == GEN_LIT && is_scalar_operand(e->type)) return constant_arm(e, t, l, r);
    Symbol* v = nullptr;
    if (!is_void(t) && t->size != 0) {  // a size of 32 768 or more is negative
        v = temporary(KW_REGISTER, t);
        l = stored_arm(v, l);
        if (stores_its_own_test(e, r)) {
            e = assign_to_symbol(v, cast(e, t));
            r = nullptr;
        } else {
            r = stored_arm(v, r);
        }
    }
    Tree* result = make_tree(COND, t, test_tree(e), make_tree(SEQ, t, l, r));
    result->u.sym = v;
    return result;
}

Tree* call_tree(Tree* f, Type* t, Tree* args) {
    if (args != nullptr) f = make_tree(SEQ, type_system.void_type, args, f);
    if (is_struct_like(t)) {
        Symbol* v = temporary(KW_AUTO, unqualified(t));
        if (t->size == 0) report_error("illegal use of incomplete type `%t'\n", t);
        Tree* call = make_tree(CALL_BLK, t, f, lvalue(identifier_tree(v)));
        return make_tree(SEQ, t, call, identifier_tree(v));
    }
    return call_result(f, t);
}

Tree* const_tree(std::int16_t n, Type* t) {
    Tree* p = nullptr;
    if (is_array(t))
        p = make_tree(LIT_P, pointer_to(unqualified(t)->operand), nullptr, nullptr);
    else
        p = make_tree(static_cast<Op>(GEN_LIT + type_suffix(t)), t, nullptr, nullptr);
    p->u.v = Value{};
    p->u.v.i = n;
    return p;
}

Tree* long_const_tree(std::uint32_t bits, Type* t) {
    Tree* p = make_tree(static_cast<Op>(GEN_LIT + type_suffix(t)), t, nullptr, nullptr);
    p->u.v = Value{};
    p->u.v.ul = bits;
    return p;
}

// Pointers to differently qualified versions of one type (char * and
// const char *) may be compared and subtracted. Below that the levels in
// between may differ in their qualifiers, the type at the bottom may not:
// char ** and const char ** stay apart.
bool pointers_compatible(Type* a, Type* b) {
    if (!is_pointer(a) || !is_pointer(b)) return false;
    a = unqualified(pointee(a));
    b = unqualified(pointee(b));
    while (is_pointer(a) && is_pointer(b)) {
        a = pointee(a);
        b = pointee(b);
    }
    return types_equal(a, b);
}

void type_error(Op op, Tree* l, Tree* r) {
    const OperatorName* row = OPERATOR_NAMES;
    while (row->op != 0 && row->op != generic(op)) ++row;
    if (row->op == 0) assertion_failure("enode", TYPE_ERROR_LINE);
    if (r != nullptr)
        report_error("operands of %s have illegal types `%t' and `%t'\n", row->spelling, l->type, r->type);
    else
        report_error("operand of unary %s has illegal type `%t'\n", row->spelling, l->type);
}
