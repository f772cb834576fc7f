// The code list of the current function and the DAG builder.
//
// Each statement's trees become a forest of nodes at once. Within a
// statement equal subexpressions become one node through the sharing
// table; the table is emptied wherever a value could have changed behind
// its back (calls, stores through pointers, jumps and labels), and after
// every statement. The two walks hand the finished list to the code
// generator.
#include "c/dag.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "c/backend.h"
#include "c/decl.h"
#include "c/diagnostics.h"
#include "c/enode.h"
#include "c/expr.h"
#include "c/initializers.h"
#include "c/main.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/types.h"

Code code_head = {};
Code* code_tail = &code_head;
Node* forest_tail = nullptr;

namespace {

constexpr const char* MODULE = "dag";

// Lines reported by the internal checks ("assertion failure at line N").
constexpr int COND_LABELS_LINE = 297;
constexpr int COND_ARMS_LINE = 304;
constexpr int CONSTANT_TEST_LINE = 339;
constexpr int JUMP_LABELS_LINE = 375;
constexpr int JUMP_SYMBOL_LINE = 376;
constexpr int JUMP_KID_LINE = 377;
constexpr int CALL_LABELS_LINE = 384;
constexpr int ARG_LABELS_LINE = 393;
constexpr int COMPARE_SYMBOL_LINE = 408;
constexpr int COMPARE_NO_LABEL_LINE = 409;
constexpr int COMPARE_TWO_LABELS_LINE = 411;
constexpr int ASGN_LABELS_LINE = 430;
constexpr int FIELD_UNIT_LINE = 434;
constexpr int ARITHMETIC_LABELS_LINE = 492;
constexpr int RSH_LABELS_LINE = 480;
constexpr int BAND_LABELS_LINE = 468;
constexpr int RETURN_LABELS_LINE = 498;
constexpr int UNARY_LABELS_LINE = 505;
constexpr int FETCH_LABELS_LINE = 513;
constexpr int BITFIELD_LABELS_LINE = 523;
constexpr int LOCAL_ADDR_LABELS_LINE = 532;
constexpr int ADDR_LABELS_LINE = 540;
constexpr int UNKNOWN_OPERATOR_LINE = 545;

constexpr int SHARING_BUCKETS = 16;

// Label numbers are 16-bit: a chain of equated labels longer than there
// are labels runs in a circle.
constexpr int LABEL_CHAIN_LIMIT = 1 << 16;

// The nodes made through share_node since the table was last emptied.
struct SharingTable {
    Node* buckets[SHARING_BUCKETS];
    int count;
};

SharingTable sharing{};

void assert_no_labels(int true_label, int false_label, int line) {
    if (true_label != 0 || false_label != 0) assertion_failure(MODULE, line);
}

void clear_sharing() { kill(nullptr); }

unsigned bucket_of(Op op, const Symbol* sym) {
    auto address = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(sym) / 4);
    return (address ^ (op / 16u)) % SHARING_BUCKETS;
}

bool is_label(const Symbol* p) { return p != nullptr && p->scope == SCOPE_LABELS; }

void add_reference(Symbol* label) { label->ref_count = static_cast<std::int16_t>(label->ref_count + 1); }

// The label a label finally stands for. Chains are shortened as they are
// followed, so each is walked once.
Symbol* final_label(Symbol* label) {
    Symbol* last = label;
    for (int hops = 0; last->equated_to != nullptr && last->equated_to != last && hops < LABEL_CHAIN_LIMIT; ++hops)
        last = last->equated_to;
    for (Symbol* p = label; p != last && p->equated_to != nullptr && p->equated_to != p;) {
        Symbol* next = p->equated_to;
        p->equated_to = last;
        p = next;
    }
    return last;
}

// Makes one label stand for another; fix_labels follows the chains.
void equate_label(Symbol* old_label, Symbol* new_label) { old_label->equated_to = new_label; }

void remove_last_root() {
    Node* last = forest_tail;
    if (last->link == last) {
        forest_tail = nullptr;
    } else {
        Node* p = last->link;
        while (p->link != last) p = p->link;
        p->link = last->link;
        forest_tail = p;
    }
    last->link = nullptr;
}

// Whether some node below `root` (or root itself) is `target`; `seen`
// holds the nodes already searched, so shared nodes are searched once.
bool reaches(Node* root, const Node* target, std::unordered_set<const Node*>& seen) {
    std::vector<Node*> pending{root};
    while (!pending.empty()) {
        Node* p = pending.back();
        pending.pop_back();
        if (p == target) return true;
        if (!seen.insert(p).second) continue;
        for (Node* kid : p->kids)
            if (kid != nullptr) pending.push_back(kid);
    }
    return false;
}

// The old value of x++ is computed before any root that already uses it,
// and so before the store.
void place_old_value(Node* fetch) {
    if (fetch->link != nullptr) return;
    if (fetch->count > 0 && forest_tail != nullptr) {
        std::unordered_set<const Node*> seen;
        Node* previous = forest_tail;
        for (Node* root = forest_tail->link;; previous = root, root = root->link) {
            if (reaches(root, fetch, seen)) {
                previous->link = fetch;
                fetch->link = root;
                return;
            }
            if (root == forest_tail) break;
        }
    }
    append_root(fetch);
}

// Float, double and string constants live in generated statics; their
// type names carry the mark. A tag or a function's parameter stands in
// the symbol slot of other types and says nothing about this.
bool constants_live_in_memory(Type* type) {
    Type* t = unqualified(type);
    if (is_struct_or_union(t) || t->op == TY_ENUM || t->op == TY_FUNCTION) return false;
    return t->symbol != nullptr && (t->symbol->flags & SYM_ADDRESSED);
}

// An enum-typed constant (a cast to an enum) is an int value.
Type* constant_type(Type* type) {
    Type* t = unqualified(type);
    return t->op == TY_ENUM ? type_system.int_type : t;
}

Node* convert_constant(Tree* tree, int true_label, int false_label) {
    if (constants_live_in_memory(tree->type))
        return node_for_tree(constant_in_memory(tree), true_label, false_label);
    if (true_label != 0 || false_label != 0) {
        if (unqualified(tree->type)->op != TY_INT) assertion_failure(MODULE, CONSTANT_TEST_LINE);
        bool holds = tree->u.v.i != 0;
        if (true_label != 0 && holds) append_root(jump_node(true_label));
        if (false_label != 0 && !holds) append_root(jump_node(false_label));
        return nullptr;
    }
    // A void "constant" ((void)0 as an arm of ?:) has no value to compute.
    if (unqualified(tree->type) == type_system.void_type) return nullptr;
    return share_node(tree->op, nullptr, nullptr, constant(constant_type(tree->type), tree->u.v));
}

// ASGN and ARG carry the size and alignment of what they move.
void set_size_and_alignment(Node* p, const Type* type) {
    p->syms[0] = int_constant(type->size);
    p->syms[1] = int_constant(static_cast<std::int16_t>(type->align));
}

Node* convert_argument(Tree* tree, int true_label, int false_label) {
    assert_no_labels(true_label, false_label, ARG_LABELS_LINE);
    node_for_tree(tree->kids[1], 0, 0);
    Node* p = new_node(tree->op, node_for_tree(tree->kids[0], 0, 0), nullptr, nullptr);
    set_size_and_alignment(p, tree->type);
    append_root(p);
    return nullptr;
}

bool is_integer_constant(const Tree* t) { return t->op == LIT_I || t->op == LIT_U; }

Tree* unsigned_constant(std::uint16_t n) { return const_tree(static_cast<std::int16_t>(n), type_system.unsigned_type); }

Tree* without_field(Tree* unit, std::uint16_t placed) {
    return bit_tree(GEN_BAND, unit, unsigned_constant(static_cast<std::uint16_t>(~placed)));
}

// The word to store for a bit-field store: the other bits of the unit
// kept, the field's bits replaced by the value.
Tree* field_store_value(const Field* field, Tree* unit, Tree* value) {
    int width = field->bit_width - field->bit_position;
    int unit_bits = 8 * field->type->size;
    if (width >= unit_bits) return value;
    auto mask = static_cast<std::uint16_t>((1u << width) - 1);
    int shift = unit_bits - field->bit_width;
    auto placed = static_cast<std::uint16_t>(mask << shift);
    bool constant = is_integer_constant(value);
    if (constant && value->u.v.u == 0) return without_field(unit, placed);
    if (constant && (value->u.v.u & mask) == mask) return bit_tree(GEN_BOR, unit, unsigned_constant(placed));
    Tree* moved = shift_tree(GEN_LSH, cast(value, type_system.unsigned_type), const_tree(static_cast<std::int16_t>(shift), type_system.int_type));
    return bit_tree(GEN_BOR, without_field(unit, placed), bit_tree(GEN_BAND, moved, unsigned_constant(placed)));
}

Node* convert_assignment(Tree* tree, int true_label, int false_label) {
    assert_no_labels(true_label, false_label, ASGN_LABELS_LINE);
    Tree* target = tree->kids[0];
    Node* address = nullptr;
    Node* value = nullptr;
    if (target->op == BITFIELD) {
        Tree* unit = target->kids[0];
        if (unit == nullptr || generic(unit->op) != GEN_FETCH) assertion_failure(MODULE, FIELD_UNIT_LINE);
        clear_sharing();
        address = node_for_tree(unit->kids[0], 0, 0);
        value = node_for_tree(field_store_value(target->u.field, unit, tree->kids[1]), 0, 0);
    } else {
        address = node_for_tree(target, 0, 0);
        value = node_for_tree(tree->kids[1], 0, 0);
    }
    // A store to a named object leaves every other object's fetches valid;
    // a store through a pointer, into a bit-field or to an offset symbol
    // may change anything.
    if (is_address_op(target->op) && !(target->u.sym->flags & SYM_OFFSET))
        kill(address);
    else
        clear_sharing();
    Node* p = new_node(tree->op, address, value, nullptr);
    set_size_and_alignment(p, tree->type);
    append_root(p);
    return node_for_tree(tree->kids[1], 0, 0);
}

// A volatile object is read anew at every use.
bool reads_volatile(const Tree* fetch) {
    const Tree* address = fetch->kids[0];
    Type* object = address != nullptr && address->type != nullptr && is_pointer(address->type)
                       ? unqualified(address->type)->operand
                       : fetch->type;
    if (object == nullptr) return false;
    if (is_volatile(object)) return true;
    Type* u = unqualified(object);
    return is_struct_or_union(u) && u->symbol != nullptr && (u->symbol->qualified_members & MEMBERS_VOLATILE);
}

Node* convert_fetch(Tree* tree, int true_label, int false_label) {
    assert_no_labels(true_label, false_label, FETCH_LABELS_LINE);
    Node* address = node_for_tree(tree->kids[0], 0, 0);
    if (reads_volatile(tree)) return new_node(tree->op, address, nullptr, nullptr);
    return share_node(tree->op, address, nullptr, nullptr);
}

Node* convert_call(Tree* tree, int true_label, int false_label) {
    assert_no_labels(true_label, false_label, CALL_LABELS_LINE);
    Node* function = node_for_tree(tree->kids[0], 0, 0);
    Node* result_address = node_for_tree(tree->kids[1], 0, 0);
    Node* p = new_node(tree->op, function, result_address, nullptr);
    clear_sharing();
    append_root(p);
    ++function_state.call_count;
    return p;
}

Node* convert_return(Tree* tree, int true_label, int false_label) {
    assert_no_labels(true_label, false_label, RETURN_LABELS_LINE);
    Node* p = new_node(tree->op, node_for_tree(tree->kids[0], 0, 0), nullptr, nullptr);
    append_root(p);
    return p;
}

Node* convert_address(Tree* tree, int true_label, int false_label) {
    Symbol* p = tree->u.sym;
    if (generic(tree->op) == GEN_LOCAL_ADDR) {
        assert_no_labels(true_label, false_label, LOCAL_ADDR_LABELS_LINE);
        if (p->flags & SYM_TEMPORARY) {
            add_local(p);
            release_temporary(p);
        }
    } else {
        assert_no_labels(true_label, false_label, ADDR_LABELS_LINE);
        if (is_label(p)) add_reference(p);
    }
    return share_node(tree->op, nullptr, nullptr, p);
}

Node* convert_unary(Tree* tree, int true_label, int false_label) {
    assert_no_labels(true_label, false_label, UNARY_LABELS_LINE);
    return share_node(tree->op, node_for_tree(tree->kids[0], 0, 0), nullptr, nullptr);
}

Node* convert_binary(Tree* tree, int true_label, int false_label) {
    int line = generic(tree->op) == GEN_RSH ? RSH_LABELS_LINE
               : generic(tree->op) == GEN_BAND ? BAND_LABELS_LINE
                                              : ARITHMETIC_LABELS_LINE;
    assert_no_labels(true_label, false_label, line);
    Node* l = node_for_tree(tree->kids[0], 0, 0);
    Node* r = node_for_tree(tree->kids[1], 0, 0);
    return share_node(tree->op, l, r, nullptr);
}

// A comparison jumps to the given label: on success to the true label, or,
// negated, on failure to the false label.
Node* convert_comparison(Tree* tree, int true_label, int false_label) {
    if (tree->u.sym != nullptr) assertion_failure(MODULE, COMPARE_SYMBOL_LINE);
    if (true_label == 0 && false_label == 0 && diagnostics.error_count == 0) assertion_failure(MODULE, COMPARE_NO_LABEL_LINE);
    if (true_label != 0 && false_label != 0) assertion_failure(MODULE, COMPARE_TWO_LABELS_LINE);
    Op op = tree->op;
    int target = true_label;
    if (false_label != 0) {
        op = negate_comparison(op);
        target = false_label;
    }
    Node* l = node_for_tree(tree->kids[0], 0, 0);
    Node* r = node_for_tree(tree->kids[1], 0, 0);
    Symbol* label = find_label(target);
    Node* p = new_node(op, l, r, label);
    // Unordered floating operands (a NaN) make a comparison and its
    // negation fail alike: a negated one is marked in the second slot, and
    // the code generator jumps on the failure of the comparison it negates.
    Op s = suffix(op);
    if (op != tree->op && (s == SUFFIX_F || s == SUFFIX_D)) p->syms[1] = label;
    add_reference(label);
    append_root(p);
    return p;
}

Node* convert_jump(Tree* tree, int true_label, int false_label) {
    assert_no_labels(true_label, false_label, JUMP_LABELS_LINE);
    if (tree->u.sym != nullptr) assertion_failure(MODULE, JUMP_SYMBOL_LINE);
    if (tree->kids[0] == nullptr) assertion_failure(MODULE, JUMP_KID_LINE);
    Node* p = new_node(JUMP_V, node_for_tree(tree->kids[0], 0, 0), nullptr, nullptr);
    clear_sharing();
    append_root(p);
    return p;
}

Node* convert_and(Tree* tree, int true_label, int false_label) {
    if (false_label != 0) {
        node_for_tree(tree->kids[0], 0, false_label);
        node_for_tree(tree->kids[1], 0, false_label);
    } else {
        int fails = generate_label(1);
        node_for_tree(tree->kids[0], 0, fails);
        node_for_tree(tree->kids[1], true_label, 0);
        label_node(fails);
    }
    clear_sharing();
    return nullptr;
}

Node* convert_or(Tree* tree, int true_label, int false_label) {
    if (true_label != 0) {
        node_for_tree(tree->kids[0], true_label, 0);
        node_for_tree(tree->kids[1], true_label, 0);
    } else {
        int holds = generate_label(1);
        node_for_tree(tree->kids[0], holds, 0);
        node_for_tree(tree->kids[1], 0, false_label);
        label_node(holds);
    }
    clear_sharing();
    return nullptr;
}

// One arm of a conditional. An arm that ends in a label definition lets
// that label stand for the join label instead of defining it there.
Node* convert_arm(Tree* arm, int join) {
    Node* p = node_for_tree(arm, 0, 0);
    if (forest_tail != nullptr && forest_tail->op == LABEL_V) {
        equate_label(forest_tail->syms[0], find_label(join));
        remove_last_root();
    }
    clear_sharing();
    return p;
}

Node* convert_conditional(Tree* tree, int true_label, int false_label) {
    assert_no_labels(true_label, false_label, COND_LABELS_LINE);
    Symbol* result = tree->u.sym;
    if (result != nullptr) add_local(result);
    clear_sharing();
    int otherwise = generate_label(2);
    int join = otherwise + 1;
    node_for_tree(tree->kids[0], 0, otherwise);
    clear_sharing();
    Tree* arms = tree->kids[1];
    if (arms == nullptr || arms->op != SEQ) assertion_failure(MODULE, COND_ARMS_LINE);
    Node* last = convert_arm(arms->kids[0], join);
    if (arms->kids[1] != nullptr) {
        append_root(jump_node(join));
        label_node(otherwise);
        last = convert_arm(arms->kids[1], join);
    } else {
        label_node(otherwise);
    }
    label_node(join);
    clear_sharing();
    if (result == nullptr) return last;
    result->ref_count = 0;
    return node_for_tree(identifier_tree(result), 0, 0);
}

// The shape the parser builds for x++ and x--: the old contents, then the
// store to the very same address.
bool is_old_value_then_store(const Tree* first, const Tree* second) {
    return first != nullptr && second != nullptr && generic(first->op) == GEN_FETCH &&
           generic(second->op) == GEN_ASGN && first->kids[0] == second->kids[0];
}

Node* convert_sequence(Tree* tree, int true_label, int false_label) {
    Tree* first = tree->kids[0];
    Tree* second = tree->kids[1];
    if (is_old_value_then_store(first, second)) {
        Node* old_value = node_for_tree(first, 0, 0);
        place_old_value(old_value);
        node_for_tree(second, 0, 0);
        return old_value;
    }
    if (second == nullptr) return node_for_tree(first, true_label, false_label);
    if (first != nullptr && generic(first->op) != GEN_LIT) node_for_tree(first, 0, 0);
    return node_for_tree(second, true_label, false_label);
}

// A bit-field is read by shifting its top bit to the top of the unit and
// then down to bit 0; the right shift extends the sign of an int field.
// The bits come out in the unit's type and are converted to the field's
// value type (int for a narrow unsigned field).
Node* convert_field_read(Tree* tree, int true_label, int false_label) {
    assert_no_labels(true_label, false_label, BITFIELD_LABELS_LINE);
    const Field* field = tree->u.field;
    int unit_bits = 8 * field->type->size;
    int start = field->bit_position;
    int end = field->bit_width;
    Tree* raised = shift_tree(GEN_LSH, tree->kids[0], const_tree(static_cast<std::int16_t>(start), type_system.int_type));
    Tree* value = shift_tree(GEN_RSH, raised, const_tree(static_cast<std::int16_t>(unit_bits + start - end), type_system.int_type));
    return node_for_tree(cast(value, tree->type), 0, 0);
}

Node* convert_tree_only(Tree* tree, int true_label, int false_label) {
    switch (tree->op) {
    case COND: return convert_conditional(tree, true_label, false_label);
    case SEQ: return convert_sequence(tree, true_label, false_label);
    case BITFIELD: return convert_field_read(tree, true_label, false_label);
    default: assertion_failure(MODULE, UNKNOWN_OPERATOR_LINE);
    }
}

Node* convert(Tree* tree, int true_label, int false_label) {
    if (is_tree_only(tree->op)) return convert_tree_only(tree, true_label, false_label);
    switch (generic(tree->op)) {
    case GEN_LIT: return convert_constant(tree, true_label, false_label);
    case GEN_ARG: return convert_argument(tree, true_label, false_label);
    case GEN_ASGN: return convert_assignment(tree, true_label, false_label);
    case GEN_FETCH: return convert_fetch(tree, true_label, false_label);
    case GEN_CVB:
    case GEN_CVD:
    case GEN_CVF:
    case GEN_CVI:
    case GEN_CVP:
    case GEN_CVW:
    case GEN_CVU:
    case GEN_CVL:
    case GEN_CVUL:
    case GEN_NEG:
    case GEN_BCOM: return convert_unary(tree, true_label, false_label);
    case GEN_CALL: return convert_call(tree, true_label, false_label);
    case GEN_RETURN: return convert_return(tree, true_label, false_label);
    case GEN_ADDR:
    case GEN_PARAM_ADDR:
    case GEN_LOCAL_ADDR: return convert_address(tree, true_label, false_label);
    case GEN_ADD:
    case GEN_SUB:
    case GEN_LSH:
    case GEN_MOD:
    case GEN_BOR:
    case GEN_BXOR:
    case GEN_DIV:
    case GEN_MUL:
    case GEN_RSH:
    case GEN_BAND: return convert_binary(tree, true_label, false_label);
    case GEN_EQ:
    case GEN_GE:
    case GEN_GT:
    case GEN_LE:
    case GEN_LT:
    case GEN_NE: return convert_comparison(tree, true_label, false_label);
    case GEN_JUMP: return convert_jump(tree, true_label, false_label);
    default: assertion_failure(MODULE, UNKNOWN_OPERATOR_LINE);
    }
}

// ---- the walks ----

void select_code_segment_when_debugging() {
    if (options.debug_level != 0) select_data_segment(SEGMENT_CODE);
}

// The function's outermost block: parameter copies go right after it.
Code* outermost_block() {
    for (Code* cp = code_head.next; cp != nullptr; cp = cp->next)
        if (cp->kind == CODE_BLOCK_BEGIN) return cp;
    return code_head.next != nullptr ? code_head.next : &code_head;
}

// A parameter that the body sees with another type or class than callers
// pass it is copied from the caller's view on entry.
void adapt_parameters(Symbol** caller, Symbol** callee) {
    if (caller == nullptr || callee == nullptr) return;
    Code* anchor = outermost_block();
    Code* rest = anchor->next;
    Code* tail = code_tail;
    anchor->next = nullptr;
    code_tail = anchor;
    for (int i = 0; caller[i] != nullptr && callee[i] != nullptr; ++i) {
        if (caller[i]->storage_class != callee[i]->storage_class || caller[i]->type != callee[i]->type)
            walk(assign_to_symbol(callee[i], identifier_tree(caller[i])), 0, 0);
        select_code_segment_when_debugging();
    }
    code_tail->next = rest;
    if (rest != nullptr) {
        rest->prev = code_tail;
        code_tail = tail;
    }
}

void enter_block(Code* entry, Code*& current) {
    entry->u.block.enclosing = current;
    current = entry;
}

void leave_block(Code*& current) {
    if (current != nullptr) current = current->u.block.enclosing;
}

void define_block_locals(const Code* entry) {
    Symbol** locals = entry->u.block.locals;
    for (Symbol** p = locals; p != nullptr && *p != nullptr; ++p)
        if ((*p)->ref_count > 0 || ((*p)->flags & SYM_USED) || options.debug_level != 0) define_local(*p);
}

void generate_entry(Code* entry, Code*& block) {
    switch (entry->kind) {
    case CODE_BLOCK_BEGIN:
        enter_block(entry, block);
        begin_block(entry);
        define_block_locals(entry);
        break;
    case CODE_BLOCK_END:
        if (block != nullptr) end_block(block);
        leave_block(block);
        break;
    case CODE_LOCAL: define_local(entry->u.local); break;
    case CODE_ADDRESS: offset_address(entry->u.address.sym, entry->u.address.base, entry->u.address.offset); break;
    case CODE_DEFPOINT:
        lex.current_coordinate = entry->u.point.source;
        if (options.debug_level != 0) {
            mark_line(lex.current_coordinate);
            select_data_segment(SEGMENT_CODE);
        }
        break;
    case CODE_ASM: emit_asm(entry->u.assembly.text, entry->u.assembly.operands, entry->u.assembly.source); break;
    case CODE_LABEL:
    case CODE_GEN:
    case CODE_JUMP:
        if (entry->u.forest != nullptr) {
            fix_labels(entry->u.forest);
            entry->u.forest = generate_forest(entry->u.forest);
        }
        break;
    default: break;  // barriers, switch tables and jumps without a forest
    }
}

// One address per value from the first case to the last; the default
// label fills the gaps.
void write_switch_table(const Code* entry) {
    const auto& table = entry->u.cases;
    place_global(table.table, SEGMENT_CODE);
    if (table.count <= 0) return;
    int v = table.values[0];
    for (int i = 0; i < table.count; ++i) {
        for (; v < table.values[i]; ++v) define_address(final_label(table.default_label));
        define_address(final_label(table.labels[i]));
        v = table.values[i] + 1;
    }
}

void emit_entry(const Code* entry, Code*& block) {
    switch (entry->kind) {
    case CODE_BLOCK_BEGIN:
        enter_block(const_cast<Code*>(entry), block);
        select_code_segment_when_debugging();
        break;
    case CODE_LOCAL: select_code_segment_when_debugging(); break;
    case CODE_BLOCK_END:
        // Visiting the block's names for the debugger writes nothing here.
        select_code_segment_when_debugging();
        leave_block(block);
        break;
    case CODE_DEFPOINT: lex.current_coordinate = entry->u.point.source; break;
    case CODE_LABEL:
    case CODE_GEN:
    case CODE_JUMP:
        if (entry->u.forest != nullptr) emit_forest(entry->u.forest);
        break;
    case CODE_SWITCH: write_switch_table(entry); break;
    default: break;
    }
}

// Only a label can be reached after an unconditional jump. Expression
// statements share a forest that is appended later, so the warning names
// the source point of the first statement after the jump.
void warn_if_unreachable() {
    const Code* p = code_tail;
    const Code* first_point = nullptr;
    for (; p != &code_head && p->kind <= CODE_DEFPOINT; p = p->prev)
        if (p->kind == CODE_DEFPOINT) first_point = p;
    if (p == &code_head || p->kind != CODE_JUMP) return;
    Coordinate saved = lex.current_coordinate;
    if (first_point != nullptr) lex.current_coordinate = first_point->u.point.source;
    report_warning("unreachable code\n");
    lex.current_coordinate = saved;
}

}  // namespace

Code* new_code(std::uint16_t kind) {
    if (kind > CODE_LABEL) warn_if_unreachable();
    auto* entry = allocate_record<Code>(memory.function_arena);
    entry->kind = kind;
    entry->prev = code_tail;
    code_tail->next = entry;
    code_tail = entry;
    return entry;
}

void add_local(Symbol* p) {
    if (p->flags & SYM_DEFINED) return;
    new_code(CODE_LOCAL)->u.local = p;
    p->flags |= SYM_DEFINED;
    // A temporary's slot lies in the frame of the block where it is placed,
    // which may be deeper than the one that made it: it belongs to that
    // block now, so the pool forgets it when the block ends, before later
    // locals are placed over its bytes.
    if (p->flags & SYM_TEMPORARY) p->scope = static_cast<std::uint16_t>(symbols.current_level);
}

namespace {

// Inline assembly read while a statement is still being parsed (the lexer
// meets it as it looks one token ahead), waiting for the statement to end.
struct PendingAssembly {
    const char* text;
    Symbol** operands;
    Coordinate source;
    PendingAssembly* next;
};
PendingAssembly* pending_first = nullptr;
PendingAssembly** pending_link = &pending_first;

}  // namespace

void defer_asm(const char* text, Symbol** operands, const Coordinate& position) {
    auto* line = allocate_record<PendingAssembly>(memory.function_arena);
    line->text = text;
    line->operands = operands;
    line->source = position;
    *pending_link = line;
    pending_link = &line->next;
}

void flush_asm() {
    if (pending_first == nullptr) return;
    close_forest();
    for (PendingAssembly* line = pending_first; line != nullptr; line = line->next) {
        new_code(CODE_BARRIER);
        Code* entry = new_code(CODE_ASM);
        entry->u.assembly.text = line->text;
        entry->u.assembly.operands = line->operands;
        entry->u.assembly.source = line->source;
    }
    pending_first = nullptr;
    pending_link = &pending_first;
}

void reset_code_list() {
    code_head.next = nullptr;
    code_tail = &code_head;
    forest_tail = nullptr;
    sharing = SharingTable{};
    pending_first = nullptr;
    pending_link = &pending_first;
}

void generation_walk(Symbol** caller_params, Symbol** callee_params) {
    Coordinate saved = lex.current_coordinate;
    adapt_parameters(caller_params, callee_params);
    Code* block = nullptr;
    for (Code* cp = code_head.next; cp != nullptr && diagnostics.error_count == 0; cp = cp->next) generate_entry(cp, block);
    lex.current_coordinate = saved;
}

void emission_walk() {
    Coordinate saved = lex.current_coordinate;
    Code* block = nullptr;
    for (Code* cp = code_head.next; cp != nullptr && diagnostics.error_count == 0; cp = cp->next) emit_entry(cp, block);
    lex.current_coordinate = saved;
}

Node* new_node(Op op, Node* kid0, Node* kid1, Symbol* sym) {
    auto* p = allocate_record<Node>(memory.function_arena);
    p->op = op;
    p->kids[0] = kid0;
    p->kids[1] = kid1;
    p->syms[0] = sym;
    if (kid0 != nullptr) ++kid0->count;
    if (kid1 != nullptr) ++kid1->count;
    return p;
}

Node* share_node(Op op, Node* kid0, Node* kid1, Symbol* sym) {
    Node*& bucket = sharing.buckets[bucket_of(op, sym)];
    for (Node* p = bucket; p != nullptr; p = p->hash_next)
        if (p->op == op && p->kids[0] == kid0 && p->kids[1] == kid1 && p->syms[0] == sym) return p;
    Node* p = new_node(op, kid0, kid1, sym);
    p->hash_next = bucket;
    bucket = p;
    ++sharing.count;
    return p;
}

void append_root(Node* node) {
    if (node == nullptr || node->link != nullptr) return;
    if (forest_tail != nullptr) {
        node->link = forest_tail->link;
        forest_tail->link = node;
    } else {
        node->link = node;
    }
    forest_tail = node;
}

void kill(Node* node) {
    if (sharing.count == 0) return;
    if (node == nullptr) {
        sharing = SharingTable{};
        return;
    }
    for (Node*& bucket : sharing.buckets) {
        for (Node** link = &bucket; *link != nullptr;) {
            Node* p = *link;
            const Node* address = p->kids[0];
            bool stale = generic(p->op) == GEN_FETCH &&
                         (address == nullptr || !is_address_op(address->op) || address->syms[0] == node->syms[0]);
            if (stale) {
                *link = p->hash_next;
                --sharing.count;
            } else {
                link = &p->hash_next;
            }
        }
    }
}

int shared_node_count() { return sharing.count; }

Node* node_for_tree(Tree* tree, int true_label, int false_label) {
    if (tree == nullptr) return nullptr;
    if (tree->node != nullptr) return tree->node;
    switch (tree->op) {
    case LAND: return convert_and(tree, true_label, false_label);
    case LOR: return convert_or(tree, true_label, false_label);
    case LNOT: return node_for_tree(tree->kids[0], false_label, true_label);
    default: break;
    }
    Node* p = convert(tree, true_label, false_label);
    tree->node = p;
    return p;
}

void label_node(int n) {
    Symbol* label = find_label(n);
    if (forest_tail != nullptr && forest_tail->op == LABEL_V)
        equate_label(label, forest_tail->syms[0]);
    else
        append_root(new_node(LABEL_V, nullptr, nullptr, label));
    // Control joins here: what was computed on one way in is not known
    // on the other.
    clear_sharing();
}

Node* jump_node(int n) {
    Symbol* label = find_label(n);
    add_reference(label);
    return new_node(JUMP_V, share_node(ADDR_P, nullptr, nullptr, label), nullptr, nullptr);
}

void close_forest() {
    if (forest_tail == nullptr) return;
    clear_sharing();
    new_code(CODE_GEN)->u.forest = forest_tail->link;
    forest_tail->link = nullptr;
    forest_tail = nullptr;
}

void walk(Tree* tree, int true_label, int false_label) {
    node_for_tree(tree, true_label, false_label);
    close_forest();
    drop_free_temporaries(KW_REGISTER, 0);
    clear_sharing();
    memory.trees_in_pool = 0;
}

void fix_labels(Node* forest) {
    for (Node* p = forest; p != nullptr; p = p->link) {
        if ((is_comparison(p->op) || generic(p->op) == GEN_LABEL) && is_label(p->syms[0])) {
            p->syms[0] = final_label(p->syms[0]);
        } else if (generic(p->op) == GEN_JUMP) {
            Node* target = p->kids[0];
            if (target != nullptr && target->op == ADDR_P && is_label(target->syms[0]))
                target->syms[0] = final_label(target->syms[0]);
        }
        if (p->link == forest) break;  // a forest still being built is a circle
    }
}
