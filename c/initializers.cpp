// Initializers and constant data.
//
// Static mode writes each value through the code generator's data
// operations as soon as it is read, so the data lands in declaration order.
// Construction mode (a brace initializer after a cast to a struct type)
// instead collects one assignment per piece into a temporary.
#include "c/initializers.h"

#include <vector>

#include "c/backend.h"
#include "c/diagnostics.h"
#include "c/enode.h"
#include "c/expr.h"
#include "c/lex.h"
#include "c/simp.h"
#include "c/strings.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/types.h"
#include "c/warnings.h"

namespace {

// Reads initializers by recursion over the type being filled. initializer picks a reader by type,
// the array and struct readers call it again for their parts, and the readers return the bytes
// they covered, from which the caller pads a gap or reports a surplus. Both modes share these
// readers and part mainly where a value is stored, which constructing() decides from the shared
// init state. Static data is placed by order alone, so place_global has to select the segment and
// define the name before the first value is read, and gaps must be filled as they are met.
struct Construction {
    Symbol* target;
    std::int16_t offset;
    Tree* trees;
    Construction* enclosing;
};

// Kept across declarations until reset_initializers. construction points at the innermost
// aggregate being built and is null in static mode; zero_block is made on first need and then
// shared.
struct InitializerState {
    int segment = 0;                   // segment last selected
    Construction* construction = nullptr;
    Symbol* zero_block = nullptr;
};
InitializerState init{};

constexpr char STOP_AFTER_BRACE[] = {KW_IF, KW_CHAR, KW_STATIC, 0};
constexpr char STOP_AFTER_UNDEFINED[] = {KW_CHAR, KW_STATIC, 0};
constexpr int INT_SIZE = 2;

void advance() { lex.current_token = read_token(); }

bool constructing() { return init.construction != nullptr; }

void close_brace() { check_token('}', STOP_AFTER_BRACE); }

void report_type_mismatch(Type* found, Type* expected) {
    report_error("invalid initialization type; found `%t' expected `%t'\n", found, expected);
}

// Sizes are 16-bit: objects of 32 KB and more are unsigned.
bool is_conversion(Op op) {
    switch (generic(op)) {
    case GEN_CVB:
    case GEN_CVI:
    case GEN_CVU:
    case GEN_CVW: return true;
    default: return false;
    }
}

// The cast keeps large sizes positive: 40000 held as a signed 16-bit number is -25536, and comes
// out here as 40000 again.
int size_of(Type* t) { return static_cast<std::uint16_t>(unqualified(t)->size); }

// ---- construction mode ----

int store_piece(Tree* e) {
    // The place of a piece is the running offset of the construction, not an argument, so pieces
    // must be stored in ascending order and padding has to be stored like any value.
    Construction& c = *init.construction;
    int s = size_of(e->type);
    Tree* a = simplify(ADD_P, pointer_to(e->type), lvalue(identifier_tree(c.target)), const_tree(c.offset, type_system.int_type));
    Tree* assignment;
    if (is_array(e->type)) {
        // An array cannot be assigned as a scalar, so it becomes a block assignment with its byte
        // count as a constant in u.sym.
        assignment = make_tree(ASGN_BLK, e->type, a, e);
        assignment->u.sym = int_constant(static_cast<std::int16_t>(s));
    } else {
        assignment = assign_tree(GEN_ASGN, retype(rvalue(a), e->type), e);
    }
    // Earlier assignments become the left operand, which keeps them in the order they were read.
    // The first piece has a null left operand.
    c.trees = make_tree(SEQ, type_system.void_type, c.trees, assignment);
    c.offset = static_cast<std::int16_t>(c.offset + s);
    return s;
}

// A block of n bytes copied from the static object at address.
Tree* block_fetch(int n, Tree* address) {
    Tree* t = make_tree(FETCH_BLK, array_of(type_system.char_type, n, 0), address, nullptr);
    t->u.sym = int_constant(static_cast<std::int16_t>(n));
    return t;
}

// Stores single characters until the offset is even, then the rest as one block copy. Six bytes at
// offset 3 give one character at 3 and a block of five at 4.
void store_string_piece(const char* bytes, int size) {
    int i = 0;
    for (; i < size && init.construction->offset % INT_SIZE != 0; ++i)
        store_piece(const_tree(static_cast<signed char>(bytes[i]), type_system.char_type));
    int rest = size - i;
    if (rest <= 0) return;
    Symbol* copy = string_constant(intern(bytes + i, rest), rest - 1);
    Tree* address = make_tree(ADDR_P, pointer_to(type_system.char_type), nullptr, nullptr);
    address->u.sym = copy->location;
    store_piece(block_fetch(rest, address));
}

// One static block of zeros serves all gaps and grows to the largest request: gaps of 6, 10 and 4
// bytes leave it 10 long. Copies already built are not disturbed, as each carries its own byte
// count.
void pad_with_zero_block(int n) {
    if (init.zero_block == nullptr) {
        const char* name = intern_count(generate_label(1));
        init.zero_block = install(name, &symbols.globals, true);
        init.zero_block->storage_class = KW_STATIC;
        init.zero_block->flags |= SYM_GENERATED;
        init.zero_block->type = array_of(type_system.char_type, n, 0);
        define_symbol(init.zero_block);
    } else if (size_of(init.zero_block->type) < n) {
        init.zero_block->type = array_of(type_system.char_type, n, 0);
    }
    store_piece(block_fetch(n, identifier_tree(init.zero_block)));
}

// ---- both modes ----

void pad_initializer(int n) {
    // A negative count is accepted and pads nothing, as a zero does.
    if (n <= 0) return;
    if (!constructing()) {
        reserve_space(n);
    } else if (n <= 2) {
        for (int i = 0; i < n; ++i) store_piece(const_tree(0, type_system.char_type));
    } else {
        pad_with_zero_block(n);
    }
}

// The integer constant under conversions that the folder left in place
// because they overflow (200 for a char): its low bits are the value, as
// for a scalar's initializer.
Tree* integer_under_conversions(Tree* e) {
    Tree* inner = e;
    while (is_conversion(inner->op) && inner->kids[0] != nullptr) inner = inner->kids[0];
    // If no integer constant lies beneath, the expression comes back unchanged, so the caller's
    // own literal test still refuses it.
    return generic(inner->op) == GEN_LIT && is_integral_operand(inner->type) ? inner : e;
}

// A constant value of type t, for the members read one value at a time.
Tree* initial_value(Type* t) {
    // A counter rather than a flag, so nested requests for a constant do not end one another
    // early.
    ++expression_parser.constant_required;
    Tree* e = assignment_expression(0);
    --expression_parser.constant_required;
    if (assign_type(t, e) != nullptr) {
        check_constant_range(t, e, true);
        e = cast(e, t);
    } else {
        report_type_mismatch(e->type, t);
        e = const_tree(0, t);
    }
    e = integer_under_conversions(e);
    if (generic(e->op) != GEN_LIT) {
        report_error("initializer must be constant\n");
        // After an error a zero stands in, so callers can read u.v.u from the result without a
        // test.
        e = const_tree(0, t);
    }
    return e;
}

// Reads one value at the current token and casts it for a t member, or
// reports that it cannot be assigned. Static data then gets a zero of the
// member's type: the value's own bytes could be of another size, or a kind
// of constant that has no data form.
Tree* assignable_value(Type* t) {
    Tree* e = decay(assignment_expression(0));
    if (Type* a = assign_type(t, e); a != nullptr) {
        check_constant_range(t, e, true);
        return cast(e, a);
    }
    report_type_mismatch(e->type, t);
    // While constructing, the refused value itself is stored, so the offset advances by its own
    // size and not by that of t.
    return constructing() ? e : const_tree(0, t);
}

int scalar_initializer(Type* t) {
    // The matching decrement is at the end of the static path; the construction path returns
    // before it and has not counted.
    if (!constructing()) ++expression_parser.constant_required;
    bool braced = lex.current_token == '{';
    if (braced) advance();
    Tree* e = assignable_value(t);
    if (braced) close_brace();
    if (constructing()) return store_piece(e);
    int n = emit_constant_initializer(e, true);
    // The value is written, so its trees can be dropped. While constructing they must stay, since
    // the assignments refer to them.
    memory.trees_in_pool = 0;
    --expression_parser.constant_required;
    return n;
}

// Whether to stop after an element: at the limit, at a token other than
// ",", or at the "}" after a ",".
bool list_ends(int limit, int n) {
    // A limit of 0 means none. At the limit a "," is left unread for the enclosing list: with rows
    // of two in {1,2,3,4}, the first row stops before the second comma and the outer list consumes
    // it.
    if (limit > 0 && n >= limit) return true;
    if (lex.current_token != ',') return true;
    advance();
    return lex.current_token == '}';
}

// Both limit and the result are in bytes, not elements: three ints return 6.
int array_elements(int limit, Type* element, int depth) {
    int n = 0;
    do {
        initializer(element, depth);
        n += size_of(element);
    } while (!list_ends(limit, n));
    return n;
}

int char_elements(int count, Type* element) {
    std::vector<char> pending;
    int n = 0;
    do {
        if (constructing()) {
            store_piece(assignable_value(element));
        } else {
            // Only the low byte is kept, so 200 is written as 0xC8 even for a signed char.
            pending.push_back(static_cast<char>(initial_value(element)->u.v.u & 0xFF));
            memory.trees_in_pool = 0;
        }
        ++n;
        // Characters go out in pairs, and an odd last one is written after the loop: 'a','b','c'
        // gives two bytes and then one. While constructing, pending stays empty.
        if (!constructing() && n % INT_SIZE == 0) {
            define_string(static_cast<int>(pending.size()), pending.data());
            pending.clear();
        }
    } while (!list_ends(count, n));
    if (!pending.empty()) define_string(static_cast<int>(pending.size()), pending.data());
    return n;
}

// The value of the bits of one member, placed in its unit.
std::uint16_t placed_bits(const Field* f, std::uint16_t v) {
    int unit_bits = 8 * size_of(f->type);
    // bit_width is the position just past the member's last bit, counted from the top of the unit,
    // so the real width is the difference: position 3 and bit_width 8 make 5 bits.
    int width = f->bit_width - f->bit_position;
    if (width < unit_bits) {
        bool is_signed = unqualified(f->type) == type_system.int_type;
        auto sv = static_cast<std::int16_t>(v);
        // Five bits accept -16 to 15 when signed and 0 to 31 when unsigned. A value outside draws
        // a warning and is then cut to its low bits.
        long limit = 1L << (is_signed ? width - 1 : width);
        bool out = is_signed ? (sv >= 0 ? sv >= limit : sv < -limit) : v >= limit;
        if (out) report_warning("initializer exceeds bit-field width\n");
        v = static_cast<std::uint16_t>(v & ((1u << width) - 1));
    }
    // Members fill the unit from its high end. With bit_width 8 in a 16-bit unit the shift is 8,
    // so the value 9 becomes 0x0900.
    return static_cast<std::uint16_t>(v << (unit_bits - f->bit_width));
}

// Joins the values of the members from first up to, but not including, after, and writes them as
// bytes. A "," after the last member is left for list_ends in struct_fields.
int static_bit_field_unit(Field* first, Field* after) {
    std::uint16_t bits = 0;
    int end = 0;
    for (Field* f = first;;) {
        bits = static_cast<std::uint16_t>(bits | placed_bits(f, initial_value(type_system.int_type)->u.v.u));
        memory.trees_in_pool = 0;
        if (f->bit_width > end) end = f->bit_width;
        f = f->next;
        if (f == after || f == nullptr || lex.current_token != ',') break;
        advance();
        if (lex.current_token == '}') break;
    }
    // Only bytes reached by a member that was read are written: ending at bit 3 gives one byte, at
    // bit 10 two. The caller pads what remains.
    int bytes = (end + 7) / 8;
    for (int i = 0; i < bytes; ++i) {
        Value v{};
        // The high byte goes first: 0x1234 is written as 0x12 and then 0x34.
        v.u = static_cast<std::uint16_t>((bits >> 8 * (size_of(type_system.unsigned_type) - 1)) & 0xFF);
        define_constant(SUFFIX_B, v);
        bits = static_cast<std::uint16_t>(bits << 8);
    }
    return bytes;
}

// Does the work of static_bit_field_unit with trees, as the values need not be constant. They are
// masked to their width without a range warning.
int constructed_bit_field_unit(Field* first, Field* after) {
    Tree* unit = const_tree(0, type_system.unsigned_type);
    for (Field* f = first;;) {
        Tree* value = assignment_expression(0);
        int unit_bits = 8 * size_of(f->type);
        int width = f->bit_width - f->bit_position;
        if (width < unit_bits)
            value = bit_tree(GEN_BAND, value, const_tree(static_cast<std::int16_t>((1u << width) - 1), type_system.unsigned_type));
        value = shift_tree(GEN_LSH, value, const_tree(static_cast<std::int16_t>(unit_bits - f->bit_width), type_system.int_type));
        unit = bit_tree(GEN_BOR, unit, value);
        f = f->next;
        if (f == after || f == nullptr || lex.current_token != ',') break;
        advance();
        if (lex.current_token == '}') break;
    }
    if (after != nullptr && after->offset > first->offset) {  // not the next member of a union
        int d = after->offset - first->offset;
        // The next member may begin inside the 16-bit word. At a distance of 1 only the high byte
        // is stored, shifted down by 8, and the offset stops where that member begins.
        if (d < size_of(type_system.unsigned_type)) {
            for (int k = d - 1; k >= 0; --k) {
                Tree* byte = shift_tree(GEN_RSH, unit, const_tree(static_cast<std::int16_t>((2 + k - d) * 8), type_system.int_type));
                store_piece(cast(byte, type_system.char_type));
            }
            return d;
        }
    }
    return store_piece(cast(unit, type_system.unsigned_type));
}

int bit_field_unit(Field* first, Field* after) {
    return constructing() ? constructed_bit_field_unit(first, after) : static_bit_field_unit(first, after);
}

// Fills the members in order and returns the bytes covered, padding included. A limit above 0
// stops it after that many bytes, which serves a struct without braces of its own and the first
// member of a union.
int struct_fields(int limit, Type* t, int depth) {
    int n = 0;
    bool is_union = unqualified(t)->op == TY_UNION;
    Field* m = unqualified(t)->symbol->fields;
    if (m == nullptr) return 0;
    for (;;) {
        if (n < m->offset) {
            pad_initializer(m->offset - n);
            n = m->offset;
        }
        Field* next;
        if (m->bit_width != 0 && is_union) {
            // A union's members all lie at offset 0 but are alternatives:
            // its bit-field takes one value and is the only member read.
            n += bit_field_unit(m, m->next);
            next = nullptr;
        } else if (m->bit_width != 0) {
            // Bit-fields at the same offset share one unit and are read together, so the next
            // member is the first at another offset.
            next = m->next;
            while (next != nullptr && next->offset == m->offset) next = next->next;
            n += bit_field_unit(m, next);
        } else {
            initializer(m->type, depth);
            n += size_of(m->type);
            next = m->next;
        }
        // Aligns for the member that follows, or for the whole type after the last one. A char
        // before an int has n at 1 and alignment 2, so one byte is padded.
        int a = next != nullptr ? unqualified(next->type)->align : unqualified(t)->align;
        if (a > 0 && n % a != 0) {
            pad_initializer(a - n % a);
            n += a - n % a;
        }
        if (next == nullptr && !is_union && n < size_of(t)) {
            // Unnamed bit-fields after the last member take room too: the
            // struct's values end where the struct does.
            pad_initializer(size_of(t) - n);
            n = size_of(t);
        }
        if (list_ends(limit, n)) return n;
        // Going on with the last member pushes n past the size of the type, which initializer then
        // reports as too many initializers.
        if (next != nullptr) m = next;  // surplus values reuse the last member
    }
}

int first_member_size(Type* t) {
    Field* f = unqualified(t)->symbol->fields;
    return f != nullptr ? size_of(f->type) : 0;
}

void report_missing_brace(Type* t) { report_error("missing { in initialization of `%t'\n", t); }

// Only the first member can be initialized, so its size is the limit. The rest of a larger union
// is padded by initializer.
int union_initializer(Type* t, int depth) {
    int limit = first_member_size(t);
    if (lex.current_token == '{') {
        advance();
        int n = struct_fields(limit, t, depth + 1);
        close_brace();
        return n;
    }
    // Only the outermost initializer must have braces. After the error reading goes on, so the
    // following tokens are still consumed as values.
    if (depth == 0) report_missing_brace(t);
    return struct_fields(limit, t, depth + 1);
}

int struct_initializer(Type* t, int depth) {
    if (lex.current_token == '{') {
        advance();
        int n = struct_fields(0, t, depth + 1);
        close_brace();
        return n;
    }
    if (constructing()) {
        // Without a brace, a struct under construction takes one expression of its own type and
        // copies it whole, instead of one value per member.
        Tree* e = assignment_expression(0);
        if (assign_type(t, e) != nullptr)
            store_piece(e);
        else
            report_type_mismatch(e->type, t);
        return size_of(t);
    }
    if (depth == 0) {
        report_missing_brace(t);
        return struct_fields(first_member_size(t), t, depth + 1);
    }
    // A nested struct without braces takes just the values that fill its own size and leaves the
    // others to the enclosing list.
    return struct_fields(size_of(t), t, depth + 1);
}

int string_initializer(Type* t) {
    Type* string = lex.constant_token.type;
    auto* bytes = static_cast<const char*>(lex.constant_token.value.p);
    int n = size_of(string);
    // For char s[3] = "abc" the string has 4 bytes and 3 are stored. An array of open size keeps
    // all 4, and a string longer still goes on to be reported by initializer.
    if (size_of(t) > 0 && n == size_of(t) + 1) n = size_of(t);  // the terminating null does not fit: dropped
    if (constructing())
        store_string_piece(bytes, n);
    else
        define_string(n, bytes);
    advance();
    return n;
}

int char_array_initializer(Type* t, int depth) {
    Type* element = unqualified(t->operand);
    if (lex.current_token == TK_STRING_CONST) return string_initializer(t);
    if (lex.current_token == '{') {
        advance();
        int n;
        if (lex.current_token == TK_STRING_CONST) {
            // In {"abc"} the inner call stores the string and pads the array. Taking n from the
            // type it returns gives the full size, so the outer call does not pad again, and an
            // open array gets its length.
            Type* done = initializer(t, depth + 1);
            n = size_of(done);
        } else {
            n = char_elements(0, element);
        }
        close_brace();
        return n;
    }
    // An array of open size has no limit to stop at, so without a brace it is an error at any
    // depth and one element is read.
    if (depth == 0 || size_of(t) == 0) {
        report_missing_brace(t);
        return char_elements(1, element);
    }
    return char_elements(size_of(t), element);
}

int array_initializer(Type* t, int depth) {
    Type* element = t->operand;
    if (lex.current_token == '{') {
        advance();
        // No limit inside braces: surplus elements are read too, and their count lets initializer
        // report them.
        int n = array_elements(0, element, depth + 1);
        close_brace();
        return n;
    }
    int limit = size_of(t);
    if (depth == 0 || size_of(t) == 0) {
        report_missing_brace(t);
        limit = size_of(element);
    }
    return array_elements(limit, element, depth + 1);
}

}  // namespace

// Reads one initializer for type and makes up the difference between the bytes read and its size.
// depth is 0 for the outermost call and grows with nesting, which is how the readers know where
// braces may be left out.
Type* initializer(Type* type, int depth) {
    Type* t = unqualified(type);
    int n;
    if (is_struct_or_union(t) && t->size == 0) {
        report_error("cannot initialize undefined `%t'\n", t);
        skip_to(';', STOP_AFTER_UNDEFINED);
        return t;
    }
    if (t == type_system.void_type || is_function(t)) {
        // Nothing to store: the value is read and refused.
        Tree* e = decay(assignment_expression(0));
        report_type_mismatch(e->type, t);
        return t;
    }
    if (t->op == TY_UNION)
        n = union_initializer(t, depth);
    else if (t->op == TY_STRUCT)
        n = struct_initializer(t, depth);
    else if (is_array(t) && is_character(unqualified(t->operand)))
        n = char_array_initializer(t, depth);
    else if (is_array(t))
        n = array_initializer(t, depth);
    else
        n = scalar_initializer(t);
    if (size_of(t) != 0) {
        if (n > size_of(t))
            report_error("too many initializers\n");
        else
            pad_initializer(size_of(t) - n);
        return t;
    }
    int element = is_array(t) ? size_of(t->operand) : 0;
    // The length comes from the bytes read: int a[] = {1,2,3} gives 6 / 2 = 3 elements. The test
    // for a positive element size prevents a division by zero.
    if (element > 0) return array_of(t->operand, n / element, 0);
    return t;
}

void initialize_global(Symbol* p, bool force) {
    if (lex.current_token != '=' && !force) return;
    // A const object, static or external, is never written after its
    // initializer: it stays in ROM with the code, costing no RAM and no
    // copy at start-up. A const volatile one may be changed from outside,
    // so it keeps its place among the variables.
    int segment = SEGMENT_DATA;
    // The qualifiers of an array are looked up on its innermost element, so a const int table of
    // two dimensions counts as const.
    Type* element = p->type;
    while (is_array(element)) element = unqualified(element)->operand;
    if (is_const(element) && !is_volatile(element)) segment = SEGMENT_CONSTANTS;
    // Has to precede initializer, which writes the data as it reads; the name must already stand
    // before the first byte.
    place_global(p, segment);
    if (lex.current_token == '=') advance();
    Type* t = initializer(p->type, 0);
    // Only now is the length of an open array known, so the symbol takes the completed type.
    if (is_array(p->type) && unqualified(p->type)->size == 0) p->type = t;
    p->flags |= SYM_DEFINED;
    // With an initializer the declaration is a definition, so it no longer counts as extern.
    // place_global has already used the storage class to decide on the export.
    if (p->storage_class == KW_EXTERN) p->storage_class = KW_AUTO;
    if (symbols.current_level == SCOPE_GLOBAL) end_of_declaration();
}

void select_data_segment(int segment) {
    if (segment == init.segment) return;
    init.segment = segment;
    select_segment(segment);
}

void place_global(Symbol* p, int segment) {
    p->segment = static_cast<std::uint8_t>(segment);
    select_data_segment(segment);
    if (p->storage_class != KW_STATIC) declare_export(p);
    define_global(p);
}

void define_zeroed(Symbol* p) {
    place_global(p, SEGMENT_BSS);
    reserve_space(size_of(p->type));
    p->flags |= SYM_DEFINED;
}

// Links a new Construction to the one in progress, so a cast with braces inside another's value
// builds its own list. The record is a local, so the enclosing one must be put back before
// returning.
Tree* construct_aggregate(Type* type, Symbol* v) {
    Construction c{v, 0, nullptr, init.construction};
    init.construction = &c;
    initializer(type, 0);
    init.construction = c.enclosing;
    return c.trees;
}

void emit_constant_data(Symbol* c) {
    Symbol* copy = c->location;
    // A null location means there is no copy to write or that it was written before; clearing it
    // at the end is what keeps a second call from writing it twice.
    if (copy == nullptr) return;
    // A segment already chosen for the copy is respected; 0 means none was, and the constants
    // segment is used.
    place_global(copy, copy->segment != 0 ? copy->segment : SEGMENT_CONSTANTS);
    if (is_array(c->type))
        define_string(size_of(c->type), static_cast<const char*>(c->value.p));
    else
        define_constant(type_suffix(c->type), c->value);
    copy->flags |= SYM_DEFINED;
    c->location = nullptr;
}

void define_pointer(Symbol* s) {
    if (s != nullptr) {
        define_address(s);
    } else {
        Value v{};
        define_constant(SUFFIX_P, v);
    }
}

void reset_initializers() { init = InitializerState{}; }
