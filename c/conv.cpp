// Conversions and value trees: cast, the usual arithmetic conversions,
// assignment compatibility, and the helpers that turn trees into values,
// truth tests, addresses and loads.
//
// These belong to the expression module; internal checks name "expr".
#include <cstdint>

#include "c/dag.h"
#include "c/diagnostics.h"
#include "c/enode.h"
#include "c/expr.h"
#include "c/input.h"
#include "c/main.h"
#include "c/profio.h"
#include "c/simp.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/types.h"

namespace {

// These numbers go to assertion_failure together with the module name "expr". They are fixed
// values and need not match where the checks stand in the file.
constexpr int ADDRESS_OF_LINE = 32;
constexpr int CAST_LINE = 292;
constexpr int RIGHTMOST_SEQ_LINE = 888;
constexpr int RIGHTMOST_NULL_LINE = 891;

Type* pointee(Type* pointer) { return unqualified(pointer)->operand; }

bool is_struct_like(Type* t) { return is_struct_or_union(t); }

// Types are compared by identity here and in the two tests below, so d must already be
// unqualified. long_type matches at either size, which is why target_kind asks is_long32 first.
bool is_signed_target(Type* d) {
    return d == type_system.char_type || d == type_system.signed_char_type || d->op == TY_ENUM ||
           d == type_system.short_type || d == type_system.int_type || d == type_system.long_type;
}
bool is_unsigned_target(Type* d) {
    return d == type_system.unsigned_type || d == type_system.unsigned_char_type ||
           d == type_system.unsigned_short_type || d == type_system.unsigned_long_type || d->op == TY_POINTER;
}
bool is_floating_target(Type* d) {
    return d == type_system.float_type || d == type_system.double_type || d == type_system.long_double_type;
}

// The member is reached by adding its offset to the struct's address and fetching through the sum
// as a d. A null result means that s has no such member, and reduce_source then leaves its `done`
// false.
Tree* unnamed_member(Tree* p, Type* s, Type* d) {
    const Field* m = find_unnamed_member(s, d);
    if (m == nullptr) return nullptr;
    auto offset = static_cast<std::int16_t>(m->offset);
    return rvalue(simplify(ADD_P, pointer_to(d), address_of(p), const_tree(offset, type_system.int_type)));
}

// Pointer to pointer: a pointer to a struct with an unnamed substructure of
// the target's type points into it; function and object pointers mix
// only with a warning.
Tree* pointer_cast(Tree* p, Type* s, Type* d, Type* type) {
    Type* from = unqualified(s->operand);
    Type* to = unqualified(d->operand);
    if (is_struct_like(from) && is_struct_like(to)) {
        // The address moves by the member's offset: with the substructure at offset 4, the result
        // is p + 4, typed as a pointer to it.
        if (const Field* m = find_unnamed_member(from, to))
            return simplify(ADD_P, d, p, const_tree(static_cast<std::int16_t>(m->offset), type_system.int_type));
    }
    if (is_function(from) != is_function(to))
        report_warning("conversion from `%t' to `%t' is compiler-dependent\n", p->type, d);
    return retype(p, type);
}

// The classes the conversions pass through: every arithmetic value and
// pointer is first reduced to one of them, converted between them, and
// then narrowed to its destination.
enum class Kind { Int, Unsigned, Long, UnsignedLong, Floating, Other };

Kind target_kind(Type* d) {
    if (is_floating_target(d)) return Kind::Floating;
    // This has to precede the signed and unsigned tests, which also accept the long types. A long
    // that is not 4 bytes falls through to them and is handled as an int or unsigned.
    if (is_long32(d)) return d->op == TY_INT ? Kind::Long : Kind::UnsignedLong;
    if (is_signed_target(d)) return Kind::Int;
    if (is_unsigned_target(d)) return Kind::Unsigned;
    // void and structs end here. convert_between then leaves the tree as it is, and narrow_to only
    // retypes it.
    return Kind::Other;
}

// The source after phase 1: int (or enum), unsigned, a 4-byte long, double.
Kind source_kind(Type* s) {
    if (s == type_system.int_type || s->op == TY_ENUM) return Kind::Int;
    if (s == type_system.unsigned_type) return Kind::Unsigned;
    if (s == type_system.double_type) return Kind::Floating;
    if (s == type_system.long_type && is_long32(s)) return Kind::Long;
    if (s == type_system.unsigned_long_type && is_long32(s)) return Kind::UnsignedLong;
    return Kind::Other;
}

// The operator names the class converted from, while kind_type supplies the class converted to:
// unsigned to a 4-byte long is GEN_CVU with long_type.
Op kind_generic(Kind k) {
    switch (k) {
    case Kind::Int: return GEN_CVI;
    case Kind::Unsigned: return GEN_CVU;
    case Kind::Long: return GEN_CVL;
    case Kind::UnsignedLong: return GEN_CVUL;
    default: return GEN_CVD;
    }
}

Type* kind_type(Kind k) {
    switch (k) {
    case Kind::Int: return type_system.int_type;
    case Kind::Unsigned: return type_system.unsigned_type;
    case Kind::Long: return type_system.long_type;
    case Kind::UnsignedLong: return type_system.unsigned_long_type;
    default: return type_system.double_type;
    }
}

// Phase 1: the source reduced to int, unsigned, long (4 bytes), unsigned
// long (4 bytes) or double. Sets `done` when the conversion is complete.
Tree* reduce_source(Tree* p, Type* s, Type* d, Type* type, bool& done) {
    if (s == type_system.char_type || s == type_system.signed_char_type)
        return simplify(GEN_CVB, type_system.int_type, p, nullptr);
    if (s == type_system.short_type) return simplify(GEN_CVW, type_system.int_type, p, nullptr);
    // Here long is represented as int, so a new type on the tree is enough and no conversion
    // operator is made. The unsigned long case below works the same way.
    if (s == type_system.long_type && !is_long32(s)) return retype(p, type_system.int_type);
    if (s == type_system.float_type) return simplify(GEN_CVF, type_system.double_type, p, nullptr);
    if (s == type_system.long_double_type) return retype(p, type_system.double_type);
    if (s == type_system.unsigned_char_type) return simplify(GEN_CVB, type_system.unsigned_type, p, nullptr);
    if (s == type_system.unsigned_short_type) return simplify(GEN_CVW, type_system.unsigned_type, p, nullptr);
    if (s == type_system.unsigned_long_type && !is_long32(s)) return retype(p, type_system.unsigned_type);
    // When no unnamed member matches, p goes on unreduced and convert_between stops with an
    // internal error, so callers must not ask for such a struct conversion.
    if (is_struct_like(s) && is_struct_like(d)) {
        Tree* member = unnamed_member(p, s, d);
        done = member != nullptr;
        return done ? member : p;
    }
    // Two pointers never pass through the integer classes. A pointer cast to anything else becomes
    // an unsigned on the line after this block.
    if (s->op == TY_POINTER && d->op == TY_POINTER) {
        done = true;
        return pointer_cast(p, s, d, type);
    }
    if (s->op == TY_POINTER) return simplify(GEN_CVP, type_system.unsigned_type, p, nullptr);
    return p;
}

// Phase 2: between the classes, each in one direct conversion, so that a
// floating result is rounded once.
Tree* convert_between(Tree* p, Type* d) {
    Kind from = source_kind(unqualified(p->type));
    if (from == Kind::Other) assertion_failure("expr", CAST_LINE);
    Kind to = target_kind(d);
    // A void target has no class, and equal classes need no operator; either way narrow_to
    // finishes the work.
    if (to == Kind::Other || to == from) return p;
    return simplify(kind_generic(from), kind_type(to), p, nullptr);
}

// Phase 3: narrowed to the destination.
Tree* narrow_to(Tree* p, Type* d, Type* type) {
    // The value is already in the destination's class, so one operator narrows it. A double cast
    // to unsigned char has become unsigned by GEN_CVD and now takes GEN_CVU. The result gets
    // `type`, not d, to keep the qualifiers asked for.
    if (d == type_system.char_type || d == type_system.signed_char_type || d == type_system.short_type)
        return simplify(GEN_CVI, type, p, nullptr);
    if (d == type_system.float_type) return simplify(GEN_CVD, type, p, nullptr);
    if (d == type_system.unsigned_char_type || d == type_system.unsigned_short_type || d->op == TY_POINTER)
        return simplify(GEN_CVU, type, p, nullptr);
    return retype(p, type);
}

// The range test relies on the six comparison operators being numbered without a gap from GEN_EQ
// to GEN_NE.
bool is_test_operator(Op op) {
    Op g = generic(op);
    return (g >= GEN_EQ && g <= GEN_NE) || g == LAND || g == LOR || g == LNOT;
}

// One pointer to void is enough, on either side. The operands are unqualified first, so a pointer
// to const void counts too.
bool both_pointers_to_void(Type* t, Type* y, Type* q, Type* r) {
    return t == type_system.void_pointer_type || unqualified(q) == type_system.void_type ||
           y == type_system.void_pointer_type || unqualified(r) == type_system.void_type;
}

// Gives the type for assigning a y to a t, or null when the pointers are incompatible. The struct
// case accepts a source whose struct holds the target's struct as an unnamed member.
Type* pointer_assign_type(Type* t, Type* y) {
    Type* q = t->operand;
    Type* r = y->operand;
    if (is_struct_like(q) && is_struct_like(r) && find_unnamed_member(unqualified(r), unqualified(q)) != nullptr) return t;
    if (types_equal(q, r)) return y;
    // The target may add qualifiers but not drop them: a `char *` can go to a `const char *`,
    // while the reverse is not accepted here.
    if (types_equal(unqualified(q), unqualified(r)) && (!is_const(r) || is_const(q)) &&
        (!is_volatile(r) || is_volatile(q)))
        return y;
    if (both_pointers_to_void(t, y, q, r)) return t;
    if ((q == type_system.int_type && is_enum(r)) || (r == type_system.int_type && is_enum(q))) {
        if (options.ansi_level >= 1) report_warning("assignment between `%t' and `%t' is compiler-dependent\n", t, y);
        return t;
    }
    return nullptr;
}

// Follows p down to the fetch that supplies its value: the right side of an assignment, the last
// part of a sequence, or the result variable of a conditional. q is left on that fetch, and null
// means that there is no object to address.
Tree* address_target(Tree* p, Tree*& q) {
    for (q = p;;) {
        switch (generic(q->op)) {
        case GEN_ASGN: q = q->kids[1]; break;
        case SEQ:
            if (q->kids[0] == nullptr && q->kids[1] == nullptr) assertion_failure("expr", ADDRESS_OF_LINE);
            q = q->kids[1] != nullptr ? q->kids[1] : q->kids[0];
            break;
        case GEN_FETCH: return q;
        case COND: {
            Symbol* v = q->u.sym;
            if (v == nullptr) return nullptr;
            // Without its symbol the COND is converted for its effects only: convert_conditional
            // no longer reads the result variable, and the identifier tree made here stands for
            // it.
            q->u.sym = nullptr;
            q = identifier_tree(v);
            return q;
        }
        default: return nullptr;
        }
    }
}

// An unsigned bit-field narrower than int has only values that int holds,
// so its value is an int, as the integral promotions make it.
Type* field_value_type(const Field* m) {
    // bit_width holds the bit where the field ends and bit_position the one where it starts, so 3
    // and 8 mean a field of 5 bits. An unsigned field as wide as int keeps its unsigned type,
    // since int could not hold all its values.
    int width = m->bit_width - m->bit_position;
    if (unqualified(m->type)->op != TY_UNSIGNED || width >= 8 * type_system.int_type->size) return m->type;
    Type* t = type_system.int_type;
    if (is_const(m->type)) t = qualify(TY_CONST, t);
    if (is_volatile(m->type)) t = qualify(TY_VOLATILE, t);
    return t;
}

// A static or extern declared inside a block has an inner scope but still no place in the frame,
// so the storage class is checked as well.
bool is_global_symbol(const Symbol* s) {
    return s->scope == SCOPE_GLOBAL || s->storage_class == KW_STATIC || s->storage_class == KW_EXTERN;
}

}  // namespace

// Converts p in three phases through the classes above. A char cast to float goes from char to int
// (GEN_CVB), int to double (GEN_CVI) and double to float (GEN_CVD).
Tree* cast(Tree* p, Type* type) {
    Type* d = unqualified(type);
    // A comparison or logical operator only produces jumps, so it must become a 0 or 1 before it
    // can be converted.
    p = value_tree(p);
    if (p->type == type) return p;
    Type* s = unqualified(p->type);
    if (s == d) return retype(p, type);
    bool done = false;
    p = reduce_source(p, s, d, type, done);
    if (done) return p;
    p = convert_between(p, d);
    return narrow_to(p, d, type);
}

Type* binary_type(Type* a, Type* b) {
    Type* x = promote(a);
    Type* y = promote(b);
    // The order of the tests is the ranking: double, float, 4-byte long, unsigned, int. A float
    // with a 4-byte long therefore gives float.
    if (x->op == TY_DOUBLE || y->op == TY_DOUBLE) return type_system.double_type;
    if (x == type_system.float_type || y == type_system.float_type) return type_system.float_type;
    // A 4-byte long holds every unsigned int: it absorbs one.
    if (is_long32(x) || is_long32(y)) {
        // Only an operand that is itself a 4-byte unsigned long makes the result unsigned: long
        // with unsigned int gives long, and unsigned long with int gives unsigned long.
        bool is_unsigned = (is_long32(x) && x->op == TY_UNSIGNED) || (is_long32(y) && y->op == TY_UNSIGNED);
        return is_unsigned ? type_system.unsigned_long_type : type_system.long_type;
    }
    if (x->op == TY_UNSIGNED || y->op == TY_UNSIGNED) return type_system.unsigned_type;
    return type_system.int_type;
}

// Returns the type the value takes when e is assigned to a t, or null when the assignment is not
// allowed. Enums are treated as their integer type.
Type* assign_type(Type* t, Tree* e) {
    Type* y = unqualified(e->type);
    if (y->size == 0) return nullptr;
    t = unqualified(t);
    if (t->op == TY_ENUM) {
        if (t->operand == nullptr) return nullptr;  // its list is still being read
        t = t->operand;
    }
    if (is_arithmetic_operand(t) && is_arithmetic_operand(y)) return t;
    if (is_struct_like(t) && t == y) return t;
    if (is_struct_like(t) && is_struct_like(y) && find_unnamed_member(y, t) != nullptr) return t;
    if (t->op == TY_POINTER && y->op == TY_POINTER) return pointer_assign_type(t, y);
    if (t->op == TY_POINTER && is_integral_operand(y)) {
        // Among integers only a literal zero may become a pointer. rightmost looks through
        // sequences to the part that supplies the value.
        Tree* last = rightmost(e);
        if (last->op == LIT_I && last->u.v.i == 0) return t;
        if ((last->op == LIT_L || last->op == LIT_UL) && last->u.v.ul == 0) return t;
    }
    return nullptr;
}

// Wraps a test as `p ? 1 : 0`, because convert_comparison needs a label to jump to and leaves no
// value. The whole of p is wrapped, so the left side of `(a, b < c)` is still evaluated.
Tree* value_tree(Tree* p) {
    if (is_test_operator(rightmost(p)->op))
        return cond_tree(p, const_tree(1, type_system.int_type), const_tree(0, type_system.int_type));
    return p;
}

// The counterpart of value_tree: an existing test is returned unchanged, and any other value is
// promoted and compared with 0, with arrays and functions first turned into pointers.
Tree* test_tree(Tree* p) {
    if (is_test_operator(rightmost(p)->op)) return p;
    p = decay(p);
    p = cast(p, promote(p->type));
    return operator_builders[TK_NE](GEN_NE, p, const_tree(0, type_system.int_type));
}

// Finds the part of a sequence that gives its value: the second kid, or the first when there is no
// second. A sequence with neither is an internal error.
Tree* rightmost(Tree* p) {
    while (p != nullptr && p->op == SEQ) {
        if (p->kids[0] == nullptr && p->kids[1] == nullptr) assertion_failure("expr", RIGHTMOST_SEQ_LINE);
        p = p->kids[1] != nullptr ? p->kids[1] : p->kids[0];
    }
    if (p == nullptr) assertion_failure("expr", RIGHTMOST_NULL_LINE);
    return p;
}

Tree* decay(Tree* p) {
    Type* t = unqualified(p->type);
    if (t->op == TY_ARRAY) {
        if (p->op == SEQ && p->u.sym != nullptr) return p;
        return retype(p, pointer_to(t->operand));
    }
    if (t->op == TY_FUNCTION) return retype(p, pointer_to(p->type));
    return p;
}

// Strips the fetch to leave the address it reads from. After an error the value itself is
// returned, so that parsing can go on.
Tree* lvalue(Tree* p) {
    if (generic(p->op) != GEN_FETCH) {
        report_error("lvalue required\n");
        return value_tree(p);
    }
    if (unqualified(p->type) == type_system.void_type) report_warning("`%t' used as an lvalue\n", p->type);
    return p->kids[0];
}

Tree* rvalue(Tree* p) {
    // pointed_type reports a non-pointer and gives enums their integer type.
    Type* t = unqualified(pointed_type(p->type));
    int s = is_long32(t) ? SUFFIX_L : t->op == TY_UNSIGNED ? SUFFIX_I : type_suffix(t);
    return make_tree(static_cast<Op>(GEN_FETCH + s), t, p, nullptr);
}

Tree* address_of(Tree* p) {
    Tree* q = nullptr;
    if (address_target(p, q) == nullptr) {
        report_error("addressable object required\n");
        return value_tree(p);
    }
    // A plain fetch simply gives up its address. Otherwise p has work to do first, such as an
    // assignment, so it is kept in a sequence ahead of the address.
    if (q == p) return q->kids[0];
    Tree* a = q->kids[0];
    return make_tree(SEQ, a->type, discard_value(p), a);
}

Tree* identifier_tree(Symbol* s) {
    Type* own = s->type != nullptr ? s->type : type_system.void_type;
    // The count grows by the current weight, not by one. The used flag alone is enough for
    // define_block_locals to give a local its slot.
    s->ref_count = static_cast<std::int16_t>(s->ref_count + symbols.reference_weight);
    s->flags |= SYM_USED;
    if (s->scope == SCOPE_PARAM) {
        Tree* address = make_tree(PARAM_ADDR_P, pointer_to(own), nullptr, nullptr);
        address->u.sym = s;
        return rvalue(address);
    }
    Op op = is_global_symbol(s) ? ADDR_P : LOCAL_ADDR_P;
    // An array or function is not fetched: the tree is its address but keeps the array or function
    // type, and decay makes it a pointer later.
    bool designator = is_array(own) || is_function(own);
    Tree* address = make_tree(op, designator ? own : pointer_to(own), nullptr, nullptr);
    address->u.sym = s;
    return designator ? address : rvalue(address);
}

Tree* assign_to_symbol(Symbol* s, Tree* e) {
    // Arrays do not go through assign_tree; the whole block is copied from e.
    if (is_array(s->type)) return make_tree(ASGN_BLK, s->type, identifier_tree(s), make_tree(FETCH_BLK, e->type, e, nullptr));
    // Const temporaries are filled too: the qualifiers and the const-members
    // mark are lifted for the assignment only.
    Type* saved = s->type;
    s->type = unqualified(saved);
    Symbol* tag = is_struct_like(s->type) ? s->type->symbol : nullptr;
    std::uint8_t saved_mark = tag != nullptr ? tag->qualified_members : 0;
    // The mark sits on the tag, which all variables of that struct type share, so it must be put
    // back once the tree is built. identifier_tree has to run in between, since it takes the
    // address type from s->type.
    if (tag != nullptr) tag->qualified_members = static_cast<std::uint8_t>(saved_mark & ~MEMBERS_CONST);
    Tree* result = assign_tree(GEN_ASGN, identifier_tree(s), e);
    if (tag != nullptr) tag->qualified_members = saved_mark;
    s->type = saved;
    return result;
}

// p is the address of the struct. The result is a fetch of the member, except that an array member
// stays an address and a bit-field becomes a BITFIELD tree. An unknown name yields an int fetch
// after the error.
Tree* field_tree(Tree* p, const char* name) {
    Type* t = is_pointer(p->type) ? pointee(p->type) : p->type;
    Field* m = is_struct_like(t) ? find_field(name, unqualified(t)) : nullptr;
    if (m == nullptr) {
        report_error("unknown field `%s' of `%t'\n", name, t);
        return rvalue(retype(p, pointer_to(type_system.int_type)));
    }
    Type* f = m->type;
    // A member takes on the qualifiers of the struct it is reached through: `x` read through a
    // `const struct s *` is const.
    if (is_const(t) && !is_const(f)) f = qualify(TY_CONST, f);
    if (is_volatile(t) && !is_volatile(f)) f = qualify(TY_VOLATILE, f);
    bool array_member = is_array(m->type);
    if (!array_member) f = pointer_to(f);
    Tree* a = simplify(ADD_P, f, p, const_tree(static_cast<std::int16_t>(m->offset), type_system.int_type));
    if (m->bit_width != 0) {
        // find_field may hand out a buffer it reuses: the tree keeps a copy.
        auto* member = allocate_record<Field>(memory.function_arena);
        *member = *m;
        // The kid fetches the whole storage unit. convert_field_read shifts the field out of it,
        // and convert_assignment checks for this fetch and takes the store address from it.
        Tree* field = make_tree(BITFIELD, field_value_type(m), rvalue(a), nullptr);
        field->u.field = member;
        return field;
    }
    return array_member ? a : rvalue(a);
}

// Builds target = target op amount. The same target tree serves both sides, and node_for_tree
// reuses the node already made for a tree, so the address is not computed twice.
Tree* increment_tree(int op, Tree* target, Tree* amount) {
    return assign_tree(GEN_ASGN, target, operator_builders[op](token_operator[op], target, amount));
}

const char* function_name(Tree* f) {
    // A call through a pointer variable has a fetch here instead of an address, so the message
    // falls back to the general wording.
    if (is_address_op(f->op) && f->u.sym != nullptr) return format_string("`%s'", f->u.sym->name);
    return "a function";
}

// p, tested first: a null pointer calls _YYnull with the current line.
// A constant or an object's address is left alone: it is never a null
// that came from memory, and the null constant is dereferenced only to
// take a member's offset (offsetof).
Tree* null_check(Tree* p) {
    if (generic(p->op) == GEN_LIT || is_address_op(p->op)) return p;
    Type* int_type = type_system.int_type;
    Tree* call = null_pointer_call();
    // convert_conditional requires a SEQ for the arms; the empty second kid means that nothing
    // happens when p is not null.
    Tree* arms = make_tree(SEQ, int_type, call, nullptr);
    Tree* test = make_tree(COND, type_system.void_type, make_tree(LNOT, int_type, test_tree(p), nullptr), arms);
    // p stands both under the test and as the value. Its node is remembered in the tree, so side
    // effects in p happen once.
    return make_tree(SEQ, p->type, test, p);
}
