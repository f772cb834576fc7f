// Statements: the code list of a function body.
//
// Each statement appends its entries to the code list as it is parsed:
// conditions and expressions as DAG forests, labels and jumps through
// branch and define_label. Those two drop, as they append, what can never
// matter: a jump right after a jump, a jump to the label that follows it,
// and a label whose only content is a jump elsewhere (the label becomes an
// alias of the jump's target). A switch body is parsed first and its
// dispatch code is put in front of it afterwards, once all case values are
// known.
#include "c/stmt.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "c/dag.h"
#include "c/decl.h"
#include "c/diagnostics.h"
#include "c/enode.h"
#include "c/expr.h"
#include "c/lex.h"
#include "c/main.h"
#include "c/profio.h"
#include "c/simp.h"
#include "c/strings.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/types.h"
#include "c/warnings.h"

namespace {

constexpr int LABEL_ASSERTION_LINE = 115;
constexpr int NESTING_WARNING_LEVEL = 15;
constexpr int CASE_WARNING_COUNT = 127;
constexpr int INITIAL_CASE_CAPACITY = 512;
constexpr int LARGEST_COMPARE_BUCKET = 3;  // more cases make a jump table
// A long switch of at most this many cases compares each: an index would
// cost a subtraction and a compare of 4 bytes first.
constexpr int LONG_CHAIN_CASES = 2;
// Consecutive expression statements share one forest, and so their common
// subexpressions, while the sharing table stays at most this full.
constexpr int SHARED_NODES_PER_FOREST = 200;
constexpr unsigned LOOP_WEIGHT_FACTOR = 10;
constexpr unsigned SWITCH_WEIGHT_DIVISOR = 10;
constexpr int WEIGHT_PER_ENTRY = 1000;  // weight of code run once per call

constexpr char STOP_AFTER_STATEMENT[] = {KW_IF, TK_IDENT, '}', 0};

// One (old label, new label) pair: jumps to the old label go to the new.
struct LabelAlias {
    Symbol* old_label;
    Symbol* new_label;
    LabelAlias* next;
};

// Looking back from an entry over the entries of small kinds before it
// (blocks, locals, points, and for define_label also labels) would pass the
// same runs of them again and again: a long run of case labels or empty
// statements is looked over once per statement after it. A skip table
// remembers, for each entry passed, where the look back ended, and points
// every entry of a run at that end once it is known; an entry taken out of
// the list forwards to the entry that was before it.
struct SkipLink {
    const Code* entry;  // null: a free slot
    Code* target;
    bool removed;       // entry has left the list; target was before it
};

struct SkipTable {
    SkipLink* slots;
    int capacity;       // a power of two, or 0 before the first link
    int count;
};

struct StatementState {
    LabelAlias* aliases;    // of the current function, newest first
    SkipTable past_points;  // look back over kinds up to DEFPOINT
    SkipTable past_labels;  // over kinds up to LABEL
    int depth;              // statements being parsed, one inside the other
    bool nesting_reported;  // once per outermost statement
};

StatementState statement_state = {};

void advance() { lex.current_token = read_token(); }

// ---- instrumentation hook points ----

// The reference weight of code the profile data say runs `passes` times
// in `entries` calls: passes * 1000 / entries + 1, saturated at the
// largest weight a reference count can add without turning negative.
std::uint16_t profiled_weight(int passes, int entries) {
    constexpr long WEIGHT_LIMIT = 32767;
    long weight = static_cast<long>(passes) * WEIGHT_PER_ENTRY / entries + 1;
    return static_cast<std::uint16_t>(std::min(weight, WEIGHT_LIMIT));
}

// ---- reference weights ----

std::uint16_t at_least_one(unsigned weight) {
    auto w = static_cast<std::uint16_t>(weight);
    return w == 0 ? 1 : w;
}

// ---- labels and jumps ----

bool is_referenced(int n) { return find_label(n)->ref_count > 0; }

void define_label_if_referenced(int n) {
    if (is_referenced(n)) define_label(n);
}

// ---- skip tables ----

constexpr int FIRST_SKIP_CAPACITY = 64;

SkipLink* slot_of(const SkipTable& table, const Code* entry) {
    auto key = reinterpret_cast<std::uintptr_t>(entry) / alignof(Code);
    auto mask = static_cast<std::uintptr_t>(table.capacity - 1);
    for (std::uintptr_t i = (key * 2654435761u) & mask;; i = (i + 1) & mask)
        if (table.slots[i].entry == entry || table.slots[i].entry == nullptr) return &table.slots[i];
}

const SkipLink* find_link(const SkipTable& table, const Code* entry) {
    if (table.capacity == 0) return nullptr;
    const SkipLink* link = slot_of(table, entry);
    return link->entry != nullptr ? link : nullptr;
}

void grow_skip_table(SkipTable& table) {
    SkipTable bigger{nullptr, table.capacity == 0 ? FIRST_SKIP_CAPACITY : table.capacity * 2, 0};
    bigger.slots = allocate_array<SkipLink>(static_cast<std::size_t>(bigger.capacity), memory.function_arena);
    for (int i = 0; i < table.capacity; ++i)
        if (table.slots[i].entry != nullptr) *slot_of(bigger, table.slots[i].entry) = table.slots[i];
    bigger.count = table.count;
    table = bigger;
}

void set_link(SkipTable& table, const Code* entry, Code* target, bool removed) {
    if (2 * (table.count + 1) > table.capacity) grow_skip_table(table);
    SkipLink* link = slot_of(table, entry);
    if (link->entry == nullptr) ++table.count;
    *link = SkipLink{entry, target, removed || link->removed};
}

// The step back from e: through the link when there is one.
Code* step_back(const SkipTable& table, Code* e) {
    const SkipLink* link = find_link(table, e);
    return link != nullptr ? link->target : e->prev;
}

bool has_left_list(const SkipTable& table, const Code* e) {
    const SkipLink* link = find_link(table, e);
    return link != nullptr && link->removed;
}

// The nearest entry at or before `entry` whose kind is above `last_skipped`,
// or the list head.
Code* skip_back(Code* entry, std::uint16_t last_skipped, SkipTable& table) {
    Code* end = entry;
    while (end != &code_head && (has_left_list(table, end) || end->kind <= last_skipped)) end = step_back(table, end);
    for (Code* e = entry; e != end;) {
        Code* next = step_back(table, e);
        set_link(table, e, end, false);
        e = next;
    }
    return end;
}

Code* skip_back_over_points(Code* entry) { return skip_back(entry, CODE_DEFPOINT, statement_state.past_points); }
Code* skip_back_over_labels(Code* entry) { return skip_back(entry, CODE_LABEL, statement_state.past_labels); }

// A point that control cannot reach, right after a jump: counting it
// would only add dead code, and a warning the same program built without
// counting does not get. The function's exit point after its last return
// is one.
bool unreachable_point() {
    if (forest_tail != nullptr) return false;
    const Code* p = skip_back_over_points(code_tail);
    return p != &code_head && p->kind == CODE_JUMP;
}

// An entry left the list; `before` now precedes what followed it.
void mark_left_list(const Code* entry, Code* before) {
    set_link(statement_state.past_points, entry, before, true);
    set_link(statement_state.past_labels, entry, before, true);
}

void unlink(Code* entry) {
    mark_left_list(entry, entry->prev);
    entry->prev->next = entry->next;
    if (entry->next != nullptr)
        entry->next->prev = entry->prev;
    else
        code_tail = entry->prev;
}

bool jumps_to(const Code* entry, const Symbol* label) {
    if (entry->kind != CODE_JUMP || entry->u.forest == nullptr) return false;
    const Node* jump = entry->u.forest;
    const Node* target = jump->kids[0];
    return jump->op == JUMP_V && target != nullptr && target->op == ADDR_P && target->syms[0] == label;
}

// The label that `label` stands for after all aliases made so far. Each
// label on the way is pointed straight at it, so that long chains of
// aliases are followed once.
Symbol* label_root(Symbol* label) {
    Symbol* root = label;
    while (root->equated_to != nullptr && root->equated_to != root) root = root->equated_to;
    while (label != root) {
        Symbol* next = label->equated_to;
        label->equated_to = root;
        label = next;
    }
    return root;
}

// ---- switch tables ----

template <typename T>
T* grown(T* old, int count, int capacity) {
    auto* values = allocate_array<T>(static_cast<std::size_t>(capacity), memory.function_arena);
    std::copy(old, old + count, values);
    return values;
}

void grow_cases(Switch* sw) {
    int capacity = sw->capacity * 2;
    sw->values = grown(sw->values, sw->count, capacity);
    sw->case_labels = grown(sw->case_labels, sw->count, capacity);
    if (sw->long_values != nullptr) sw->long_values = grown(sw->long_values, sw->count, capacity);
    sw->capacity = capacity;
}

// Enters a case value in ascending order, before the values equal to it. A
// value already present is reported and still entered.
template <typename T>
void case_label(Switch* sw, T* values, T value, int label) {
    int n = sw->count;
    // Cases mostly come in ascending order: they go at the end at once.
    int k = n > 0 && values[n - 1] >= value ? static_cast<int>(std::lower_bound(values, values + n, value) - values) : n;
    if (k < n && values[k] == value)
        report_error("duplicate case label `%s'\n", intern_cstring(std::to_string(value).c_str()));
    std::memmove(values + k + 1, values + k, static_cast<std::size_t>(n - k) * sizeof values[0]);
    std::memmove(sw->case_labels + k + 1, sw->case_labels + k, static_cast<std::size_t>(n - k) * sizeof(Symbol*));
    values[k] = value;
    sw->case_labels[k] = find_label(label);
    sw->count = n + 1;
    if (options.ansi_level >= 2 && n == CASE_WARNING_COUNT) report_warning("more than 127 cases in a switch statement\n");
}

void case_label(Switch* sw, std::int32_t value, int label) {
    if (sw->count == sw->capacity) grow_cases(sw);
    if (sw->long_values != nullptr)
        case_label(sw, sw->long_values, value, label);
    else
        case_label(sw, sw->values, static_cast<std::int16_t>(value), label);
}

// Cases a..z per value of their range.
double density(const Switch* sw, int a, int z) {
    return static_cast<double>(z - a + 1) / (static_cast<double>(sw->values[z]) - sw->values[a] + 1);
}

void compare_bucket(Switch* sw, int i, int j, int lo_label, int hi_label) {
    for (int c = i; c <= j; ++c) compare_jump(GEN_EQ, sw->selector, sw->values[c], sw->case_labels[c]->label_number);
    if (lo_label != 0 && lo_label == hi_label) {
        branch(lo_label);
        return;
    }
    if (lo_label != 0) compare_jump(GEN_LT, sw->selector, sw->values[i], lo_label);
    if (hi_label != 0) compare_jump(GEN_GT, sw->selector, sw->values[j], hi_label);
    walk(nullptr, 0, 0);
}

// An indexed jump through a table with one address per value from the
// bucket's first to its last; the range checks go to the bound labels, or
// past the table when a bound label is none.
void table_bucket(Switch* sw, int i, int j, int lo_label, int hi_label) {
    int past = generate_label(1);
    Symbol* table = generated_symbol(KW_STATIC, array_of(type_system.void_pointer_type, j - i + 1, 0), SCOPE_GLOBAL);
    compare_jump(GEN_LT, sw->selector, sw->values[i], lo_label != 0 ? lo_label : past);
    compare_jump(GEN_GT, sw->selector, sw->values[j], hi_label != 0 ? hi_label : past);
    Tree* index = operator_builders['-'](GEN_SUB, cast(identifier_tree(sw->selector), type_system.int_type),
                                         const_tree(sw->values[i], type_system.int_type));
    Tree* entry = operator_builders['+'](GEN_ADD, decay(identifier_tree(table)), index);
    walk(make_tree(JUMP_V, type_system.void_type, rvalue(entry), nullptr), 0, 0);
    Code* cases = new_code(CODE_SWITCH);
    cases->u.cases.table = table;
    cases->u.cases.default_label = sw->default_label;
    cases->u.cases.count = j - i + 1;
    cases->u.cases.values = sw->values + i;
    cases->u.cases.labels = sw->case_labels + i;
    branch(0);
    define_label(past);
}

// The bucket of lb..ub that holds the middle value of their range, or the
// one nearest to it (the lower on a tie).
int middle_bucket(const Switch* sw, const int* b, int lb, int ub) {
    const std::int16_t* v = sw->values;
    int k = (v[b[lb]] + v[b[ub + 1] - 1] + 1) / 2;
    int lo = lb;
    int hi = ub;
    int mid = lb;
    while (lo <= hi) {
        mid = (lo + hi) / 2;
        if (v[b[mid]] > k)
            hi = mid - 1;
        else if (v[b[mid + 1] - 1] < k)
            lo = mid + 1;
        else
            return mid;
    }
    int i = b[mid];
    int j = b[mid + 1] - 1;
    if (k < v[i] && mid > lb && v[i] - k > k - v[i - 1]) return mid - 1;
    if (k > v[j] && mid < ub && k - v[j] > v[j + 1] - k) return mid + 1;
    return mid;
}

// Emits buckets lb..ub as a binary search on the value: the middle bucket
// first, then the lower ones, which it falls into, then the upper ones.
// The budget counts down the buckets still to come; the last one emitted
// needs no bound tests, as it falls into the jump to the default.
int switch_code(Switch* sw, const int* b, int lb, int ub, int budget) {
    int mid = middle_bucket(sw, b, lb, ub);
    int i = b[mid];
    int j = b[mid + 1] - 1;
    int default_label = sw->default_label->label_number;
    int lo_label = default_label;
    int hi_label = default_label;
    if (mid > lb) {
        lo_label = 0;
        if (mid < ub) hi_label = generate_label(1);
    } else if (mid < ub) {
        hi_label = 0;
    }
    if (budget == 0) lo_label = hi_label = 0;
    if (j - i + 1 <= LARGEST_COMPARE_BUCKET)
        compare_bucket(sw, i, j, lo_label, hi_label);
    else
        table_bucket(sw, i, j, lo_label, hi_label);
    if (mid > lb) budget = switch_code(sw, b, lb, mid - 1, budget - 1);
    if (mid < ub) {
        if (hi_label != 0) define_label(hi_label);
        budget = switch_code(sw, b, mid + 1, ub, budget - 1);
    }
    return budget;
}

void switch_dispatch(Switch* sw);

// Each case of a 4-byte selector compared in turn.
void long_compare_chain(Switch* sw) {
    Type* type = sw->selector->type;
    for (int c = 0; c < sw->count; ++c) {
        Tree* lit = long_const_tree(static_cast<std::uint32_t>(sw->long_values[c]), type);
        node_for_tree(equality_tree(GEN_EQ, identifier_tree(sw->selector), lit), sw->case_labels[c]->label_number, 0);
    }
}

// The selector's distance from the lowest case, tested unsigned against the
// span (beyond it: the default), becomes an int index that the ordinary
// dispatch takes.
void long_index_dispatch(Switch* sw, std::int64_t span) {
    const std::int32_t* v = sw->long_values;
    Type* unsigned_long = type_system.unsigned_long_type;
    Tree* lowest = long_const_tree(static_cast<std::uint32_t>(v[0]), sw->selector->type);
    Tree* distance = cast(sub_tree(GEN_SUB, identifier_tree(sw->selector), lowest), unsigned_long);
    Tree* beyond = compare_tree(GEN_GT, distance, long_const_tree(static_cast<std::uint32_t>(span), unsigned_long));
    node_for_tree(beyond, sw->default_label->label_number, 0);
    Symbol* index = generated_symbol(KW_REGISTER, type_system.int_type, 0);
    add_local(index);
    walk(assign_to_symbol(index, cast(distance, type_system.int_type)), 0, 0);
    Switch inner = *sw;
    inner.selector = index;
    inner.long_values = nullptr;
    inner.values = allocate_array<std::int16_t>(static_cast<std::size_t>(sw->count), memory.function_arena);
    for (int c = 0; c < sw->count; ++c) inner.values[c] = static_cast<std::int16_t>(std::int64_t{v[c]} - v[0]);
    switch_dispatch(&inner);
}

// A 4-byte selector: every 4-byte compare is a call, so a few cases, or
// cases spread over more than an int index reaches, are compared in turn;
// otherwise an index is made.
void long_switch_dispatch(Switch* sw) {
    std::int64_t span = std::int64_t{sw->long_values[sw->count - 1]} - sw->long_values[0];
    if (span > 0x7FFF || sw->count <= LONG_CHAIN_CASES)
        long_compare_chain(sw);
    else
        long_index_dispatch(sw, span);
}

// Groups the sorted cases into buckets dense enough for a table (or of one
// case) and emits them.
void switch_dispatch(Switch* sw) {
    int n = sw->count;
    if (n == 0) return;
    if (sw->long_values != nullptr) {
        long_switch_dispatch(sw);
        return;
    }
    auto* b = allocate_array<int>(static_cast<std::size_t>(n) + 1, memory.function_arena);
    int k = 0;
    for (int i = 0; i < n; ++i) {
        b[k] = i;
        while (k > 0) {
            auto d = static_cast<float>(density(sw, b[k - 1], i));
            if (d < options.switch_density) break;
            // The current bucket may do better by taking the next case.
            if (i < n - 1 && d < density(sw, b[k], i + 1)) break;
            --k;
        }
        ++k;
    }
    b[k] = n;
    switch_code(sw, b, 0, k - 1, k - 1);
}

// ---- statements ----

struct DeferredParse {
    Tree* (*parse)(int);
    int closing;
};

Tree* run_deferred(void* request) {
    auto* r = static_cast<DeferredParse*>(request);
    return r->parse(r->closing);
}

// A tree converted after statements that reuse the tree pool.
Tree* persistent(Tree* (*parse)(int), int closing) {
    DeferredParse request{parse, closing};
    return with_persistent_trees(run_deferred, &request);
}

bool starts_expression() { return token_kind[lex.current_token] == TK_IDENT; }

// The user's label of that name in the function's label table.
Symbol* user_label(const char* name) {
    Symbol* p = lookup(name, function_state.statement_labels);
    if (p == nullptr) {
        p = install(name, &function_state.statement_labels, false);
        p->label_number = generate_label(1);
        p->equated_to = p;
        p->source = lex.current_coordinate;
    }
    return p;
}

void statement_label() {
    Symbol* p = user_label(lex.token_text);
    if (p->flags & SYM_DEFINED)
        report_error("redefinition of label `%s' previously defined at %w\n", p->name, &p->source);
    p->flags |= SYM_DEFINED;
    p->source = lex.current_coordinate;
    define_label(p->label_number);
    advance();
    expect_token(':');
}

// An else part that is itself an if statement, waiting for the end of the
// chain: the exit label of the if it belongs to, and the weight its own
// statement restores.
struct PendingElse {
    int exit_label;
    std::uint16_t weight;
    PendingElse* next;
};

void warn_if_nested_deeply(int level);
void check_termination();

// A chain of else ifs is read in a loop, as if each else part were entered
// as a statement of its own, so that a long chain is not bounded by the
// nesting of statements.
void if_statement(int label, int loop, Switch* sw, int level) {
    PendingElse* pending = nullptr;
    for (;;) {
        advance();
        expect_token('(');
        define_point(nullptr);
        walk(test_expression(')'), 0, label);
        symbols.reference_weight = at_least_one(symbols.reference_weight / 2u);
        statement(loop, sw, level);
        if (lex.current_token != KW_ELSE) {
            define_label(label);
            break;
        }
        branch(label + 1);
        advance();
        define_label(label);
        if (lex.current_token != KW_IF) {
            statement(loop, sw, level);
            define_label_if_referenced(label + 1);
            break;
        }
        auto* else_part = allocate_record<PendingElse>(memory.function_arena);
        *else_part = PendingElse{label + 1, symbols.reference_weight, pending};
        pending = else_part;
        warn_if_nested_deeply(level);
        label = generate_label(2);
        ++level;
    }
    for (; pending != nullptr; pending = pending->next) {
        check_termination();
        symbols.reference_weight = pending->weight;
        define_label_if_referenced(pending->exit_label);
    }
}

void while_statement(int label, Switch* sw, int level) {
    symbols.reference_weight = at_least_one(symbols.reference_weight * LOOP_WEIGHT_FACTOR);
    advance();
    expect_token('(');
    walk(nullptr, 0, 0);
    Coordinate test_point = lex.current_coordinate;
    Tree* test = persistent(test_expression, ')');
    if (generic(test->op) == GEN_LIT || options.debug_level > 1) {
        // The test stays at the top: a constant one is converted once and
        // needs no compare, and a debugger steps through it in order.
        define_label(label);
        define_label(label + 1);
        define_point(&test_point);
        walk(test, 0, label + 2);
        statement(label, sw, level);
        branch(label);
    } else {
        branch(label + 1);
        define_label(label);
        statement(label, sw, level);
        define_label(label + 1);
        define_point(&test_point);
        walk(test, label, 0);
    }
    define_label_if_referenced(label + 2);
}

void do_statement(int label, Switch* sw, int level) {
    symbols.reference_weight = at_least_one(symbols.reference_weight * LOOP_WEIGHT_FACTOR);
    advance();
    define_label(label);
    statement(label, sw, level);
    define_label(label + 1);
    expect_token(KW_WHILE);
    expect_token('(');
    define_point(nullptr);
    walk(test_expression(')'), label, 0);
    define_label_if_referenced(label + 2);
}

// The value of a loop test on entry, folded from an initialisation
// v = constant and a test v op constant of the same type; 0 when unknown.
std::int16_t first_test_known(Tree* init, Tree* test) {
    if (init == nullptr || generic(init->op) != GEN_ASGN) return 0;
    Tree* target = init->kids[0];
    Tree* start = init->kids[1];
    if (!is_address_op(target->op) || generic(start->op) != GEN_LIT) return 0;
    if (!is_comparison(test->op)) return 0;
    Tree* fetch = test->kids[0];
    Tree* bound = test->kids[1];
    if (generic(fetch->op) != GEN_FETCH || !is_address_op(fetch->kids[0]->op) ||
        fetch->kids[0]->u.sym != target->u.sym)
        return 0;
    if (bound->op != start->op) return 0;
    // Folded with the test's own operator: an unsigned test compares as
    // unsigned, or a start above 32767 would pass a test it fails.
    Tree* folded = simplify(test->op, test->type, start, bound);
    return folded->op == LIT_I ? folded->u.v.i : 0;
}

void for_statement(int label, Switch* sw, int level) {
    advance();
    expect_token('(');
    define_point(nullptr);
    Tree* init = nullptr;
    // A declaration in the first clause lives in a scope that ends with
    // the statement.
    bool declares = starts_local_declaration();
    OpenBlock scope{};
    if (declares) {
        refuse_in_c89("a declaration in `for'");
        scope = open_block();
        parse_declaration(declare_local, false);
        take_block_locals(scope);
    } else if (starts_expression())
        init = expression_statement_tree(';');
    else
        expect_token(';');
    walk(init, 0, 0);
    Coordinate test_point = lex.current_coordinate;
    symbols.reference_weight = at_least_one(symbols.reference_weight * LOOP_WEIGHT_FACTOR);
    Tree* test = nullptr;
    if (starts_expression())
        test = persistent(test_expression, ';');
    else
        expect_token(';');
    Coordinate step_point = lex.current_coordinate;
    Tree* step = nullptr;
    if (starts_expression())
        step = persistent(expression_statement_tree, ')');
    else
        check_token(')', STOP_AFTER_STATEMENT);
    if (options.debug_level > 1) {
        define_label(label);
        define_point(&test_point);
        if (test != nullptr) walk(test, 0, label + 2);
        statement(label, sw, level);
        define_label(label + 1);
        define_point(&step_point);
        if (step != nullptr) walk(step, 0, 0);
        branch(label);
    } else {
        std::int16_t known = test != nullptr ? first_test_known(init, test) : 0;
        if (test != nullptr && known == 0) branch(label + 3);
        define_label(label);
        statement(label, sw, level);
        define_label(label + 1);
        define_point(&step_point);
        if (step != nullptr) walk(step, 0, 0);
        if (test != nullptr) {
            if (known == 0) define_label(label + 3);
            define_point(&test_point);
            walk(test, label, 0);
        } else {
            define_point(&test_point);
            branch(label);
        }
    }
    define_label_if_referenced(label + 2);
    if (declares) close_block(scope);
}

// The symbol switched on: a plain variable of the selector's type itself,
// otherwise a register temporary that receives the value.
Symbol* switch_selector(Tree* e) {
    if (generic(e->op) == GEN_FETCH && is_address_op(e->kids[0]->op)) {
        Symbol* s = e->kids[0]->u.sym;
        if (s->type == e->type && !is_volatile(e->type)) {
            walk(nullptr, 0, 0);
            return s;
        }
    }
    Symbol* s = generated_symbol(KW_REGISTER, e->type, 0);
    add_local(s);
    walk(assign_to_symbol(s, e), 0, 0);
    return s;
}

// Puts the dispatch code where the place-holder stands, before the body.
void place_dispatch(Code* placeholder, Switch* sw) {
    Code* body = placeholder->next;
    Code* body_end = code_tail;
    code_tail = placeholder->prev;
    code_tail->next = nullptr;
    switch_dispatch(sw);
    branch(sw->label);
    mark_left_list(placeholder, code_tail);
    if (body == nullptr) return;
    code_tail->next = body;
    body->prev = code_tail;
    code_tail = body_end;
}

void switch_statement(int label, int loop, int level) {
    advance();
    expect_token('(');
    define_point(nullptr);
    Tree* e = expression(')');
    if (!is_integral(e->type)) {
        report_error("illegal type `%t' in switch expression\n", e->type);
        e = retype(e, type_system.int_type);
    }
    e = cast(e, promote(e->type));
    Switch sw = {};
    sw.selector = switch_selector(e);
    Code* placeholder = new_code(CODE_SWITCH);
    sw.label = label;
    sw.capacity = INITIAL_CASE_CAPACITY;
    sw.values = allocate_array<std::int16_t>(INITIAL_CASE_CAPACITY, memory.function_arena);
    sw.case_labels = allocate_array<Symbol*>(INITIAL_CASE_CAPACITY, memory.function_arena);
    if (is_long32(e->type)) sw.long_values = allocate_array<std::int32_t>(INITIAL_CASE_CAPACITY, memory.function_arena);
    symbols.reference_weight = at_least_one(symbols.reference_weight / SWITCH_WEIGHT_DIVISOR);
    statement(loop, &sw, level);
    if (sw.default_label == nullptr) {
        sw.default_label = find_label(label);
        define_label(label);
        if (sw.count == 0) report_warning("switch statement with no cases\n");
    }
    define_label_if_referenced(label + 1);
    place_dispatch(placeholder, &sw);
}

void case_value(Switch* sw, Tree* e, int label) {
    if (generic(e->op) != GEN_LIT || !is_integral(e->type)) {
        report_error("case label must be a constant integer expression\n");
        return;
    }
    if (sw == nullptr) return;
    ++expression_parser.constant_required;
    Tree* value = cast(e, sw->selector->type);
    --expression_parser.constant_required;
    case_label(sw, sw->long_values != nullptr ? value->u.v.l : std::int32_t{value->u.v.i}, label);
}

void case_statement(int loop, Switch* sw, int level) {
    if (sw == nullptr) report_error("illegal case label\n");
    int label = generate_label(1);
    define_label(label);
    while (lex.current_token == KW_CASE) {
        advance();
        case_value(sw, constant_expression(':'), label);
        memory.trees_in_pool = 0;
    }
    statement(loop, sw, level);
}

void default_statement(int loop, Switch* sw, int level) {
    if (sw == nullptr) {
        report_error("illegal default label\n");
    } else if (sw->default_label != nullptr) {
        report_error("extra default label\n");
    } else {
        sw->default_label = find_label(sw->label);
        define_label(sw->label);
    }
    advance();
    expect_token(':');
    statement(loop, sw, level);
}

// continue (offset 1) and break (offset 2) to the innermost loop.
void loop_jump(int loop, int offset) {
    walk(nullptr, 0, 0);
    define_point(nullptr);
    if (loop != 0)
        branch(loop + offset);
    else
        report_error("illegal %k statement\n", lex.current_token);
}

void break_statement(int loop, Switch* sw) {
    walk(nullptr, 0, 0);
    if (sw != nullptr && sw->label > loop) {  // the switch lies inside the loop
        define_point(nullptr);
        branch(sw->label + 1);
    } else {
        loop_jump(loop, 2);
    }
}

void return_statement() {
    advance();
    define_point(nullptr);
    Symbol* f = function_state.current_function;
    Type* r = unqualified(return_type(f->type));
    int exit = f->return_label;
    if (lex.current_token == ';') {
        if (r != type_system.void_type && (r != type_system.int_type || options.ansi_level >= 1)) report_warning("missing return value\n");
        return_code(nullptr, exit);
    } else if (r != type_system.void_type) {
        return_code(expression(0), exit);
    } else {
        report_error("extraneous return value\n");
        expression(0);
        return_code(nullptr, exit);
    }
}

void goto_statement() {
    walk(nullptr, 0, 0);
    define_point(nullptr);
    advance();
    if (lex.current_token == TK_IDENT) {
        Symbol* p = user_label(lex.token_text);
        p->ref_count = static_cast<std::int16_t>(p->ref_count + 1);
        branch(p->label_number);
        advance();
    } else {
        report_error("missing label in goto\n");
    }
}

void expression_statement() {
    define_point(nullptr);
    if (starts_expression()) {
        node_for_tree(expression_statement_tree(0), 0, 0);
        int shared = shared_node_count();
        if (options.debug_level > 1 || shared == 0 || shared > SHARED_NODES_PER_FOREST) walk(nullptr, 0, 0);
        memory.trees_in_pool = 0;
    } else {
        report_error("unrecognized statement\n");
        advance();
    }
}

void statement_form(int loop, Switch* sw, int level) {
    switch (lex.current_token) {
    case KW_IF: if_statement(generate_label(2), loop, sw, level + 1); return;
    case KW_WHILE: while_statement(generate_label(3), sw, level + 1); return;
    case KW_DO:
        do_statement(generate_label(3), sw, level + 1);
        expect_token(';');
        return;
    case KW_FOR: for_statement(generate_label(4), sw, level + 1); return;
    case KW_SWITCH: switch_statement(generate_label(2), loop, level + 1); return;
    case KW_BREAK: break_statement(loop, sw); break;
    case KW_CONTINUE: loop_jump(loop, 1); break;
    case KW_CASE: case_statement(loop, sw, level); return;
    case KW_DEFAULT: default_statement(loop, sw, level); return;
    case KW_RETURN: return_statement(); expect_token(';'); return;
    case KW_GOTO: goto_statement(); expect_token(';'); return;
    case '{': parse_block(loop, sw, level); return;
    case ';':
        // An empty statement, such as the end of an asm line, counts
        // nothing: its count is that of the code before it, and counting
        // code between two asm lines would change the registers one of
        // them leaves to the next.
        source_point(nullptr, false);
        advance();
        return;
    default:
        if (lex.current_token == TK_IDENT && skip_white() == ':') {
            statement_label();
            statement(loop, sw, level);
        } else {
            expression_statement();
            expect_token(';');
        }
        return;
    }
    // break and continue
    advance();
    expect_token(';');
}

void warn_if_nested_deeply(int level) {
    if (options.ansi_level >= 2 && level == NESTING_WARNING_LEVEL)
        report_warning("more than 15 levels of nested statements\n");
}

void check_termination() {
    int kind = token_kind[lex.current_token];
    if (kind == KW_IF || kind == TK_IDENT || lex.current_token == '}' || lex.current_token == TK_END) return;
    if (starts_local_declaration()) return;  // a declaration after a statement
    report_error("illegal statement termination\n");
    skip_to(0, STOP_AFTER_STATEMENT);
}

// After a statement that ended at `;` or at a closing brace: whether what
// follows still belongs to the statement skipped.
bool skipped_statement_goes_on(int& pending_do) {
    if (lex.current_token == KW_ELSE) {
        advance();
        return true;
    }
    if (pending_do > 0 && lex.current_token == KW_WHILE) {  // the test of a skipped do
        --pending_do;
        return true;
    }
    return false;
}

// Skips a statement nested too deeply to be followed, without descending
// into it: up to its end, an else part and the tests of its do loops
// included, or up to a "}" that closes the enclosing block.
void skip_nested_statement() {
    if (!statement_state.nesting_reported) report_error("statements nested too deeply\n");
    statement_state.nesting_reported = true;
    int balance = 0;
    int pending_do = 0;
    while (lex.current_token != TK_END) {
        int token = lex.current_token;
        if (token == '(' || token == '[' || token == '{') {
            ++balance;
        } else if (token == ')' || token == ']' || token == '}') {
            if (balance == 0 && token == '}') return;
            if (balance > 0 && --balance == 0 && token == '}') {
                advance();
                if (!skipped_statement_goes_on(pending_do)) return;
                continue;
            }
        } else if (balance == 0 && token == KW_DO) {
            ++pending_do;
        } else if (balance == 0 && token == ';') {
            advance();
            if (!skipped_statement_goes_on(pending_do)) return;
            continue;
        }
        advance();
    }
}

// ---- returns ----

// The named variable of an address: an offset symbol made for a variable
// plus a constant stands for that variable.
Symbol* addressed_variable(Symbol* s) {
    for (const Code* e = code_tail; e != &code_head && (s->flags & SYM_OFFSET); e = e->prev) {
        if (e->kind == CODE_ADDRESS && e->u.address.sym == s) s = e->u.address.base;
    }
    return s;
}

// The parameter or local whose address p yields, if any.
Symbol* frame_address_symbol(Tree* p) {
    while (p != nullptr) {
        Op g = generic(p->op);
        if (g == GEN_ARG || g == GEN_FETCH || g == GEN_CALL) return nullptr;
        if (g == GEN_PARAM_ADDR || g == GEN_LOCAL_ADDR) return p->u.sym;
        if (g == GEN_ASGN || p->op == SEQ) {
            p = p->kids[1] != nullptr ? p->kids[1] : p->kids[0];
        } else if (p->op == COND) {
            p = p->kids[1];  // the SEQ of the two arms
        } else {
            if (Symbol* s = frame_address_symbol(p->kids[0])) return s;
            p = p->kids[1];
        }
    }
    return nullptr;
}

void check_returned_address(Tree* p) {
    Symbol* s = frame_address_symbol(p);
    if (s == nullptr) return;
    s = addressed_variable(s);
    const char* kind = s->scope == SCOPE_PARAM ? "parameter" : "local";
    if (s->flags & SYM_GENERATED)
        report_error("pointer to a %s is an illegal return value\n", kind);
    else
        report_error("pointer to %s `%s' is an illegal return value\n", kind, s->name);
}

Tree* return_void() { return make_tree(RETURN_V, type_system.void_type, nullptr, nullptr); }

// A struct or union goes to the caller's area, whose address the hidden
// parameter holds; a call's result is written there by the callee itself.
Tree* struct_return(Tree* p) {
    Symbol* result_address = function_state.struct_return_pointer;
    if (result_address == nullptr) assertion_failure("stmt");
    Tree* call = p->op == SEQ ? p->kids[0] : nullptr;
    if (call != nullptr && call->op == CALL_BLK && p->kids[1] != nullptr && p->kids[1]->op == FETCH_BLK) {
        call->kids[1] = identifier_tree(result_address);
        p = call;
    } else {
        p = assign_tree(GEN_ASGN, rvalue(identifier_tree(result_address)), p);
    }
    p = discard_value(p);
    if (call_profiling_on()) {
        if (Tree* exit = exit_profile_call()) p = make_tree(SEQ, type_system.void_type, p, exit);
    }
    return make_tree(SEQ, type_system.void_type, p, return_void());
}

// The tree that returns p from a function returning r; null after an
// error, when a plain return is made instead.
Tree* returned_value(Tree* p, Type* r) {
    p = decay(p);
    Type* a = assign_type(r, p);
    if (a == nullptr) {
        report_error("illegal return type; found `%t' expected `%t'\n", p->type, r);
        return nullptr;
    }
    p = cast(p, a);
    if (tracing_on()) {
        Symbol* v = generated_symbol(KW_AUTO, p->type, 0);
        add_local(v);
        walk(discard_value(assign_to_symbol(v, p)), 0, 0);
        trace_return(function_state.current_function, v);
        p = identifier_tree(v);
    }
    p = cast(p, promote(p->type));
    if (is_struct_or_union(r)) return struct_return(p);
    if (is_pointer(p->type)) {
        check_returned_address(p);
        p = cast(p, type_system.unsigned_type);
    }
    int s = is_long32(p->type) ? SUFFIX_L : is_integral(p->type) ? SUFFIX_I : type_suffix(p->type);
    return make_tree(static_cast<Op>(GEN_RETURN + s), p->type, p, nullptr);
}

}  // namespace

void statement(int loop, Switch* sw, int level) {
    flush_asm();
    if (statement_state.depth >= STATEMENT_DEPTH_LIMIT) {
        skip_nested_statement();
        return;
    }
    ++statement_state.depth;
    std::uint16_t saved_weight = symbols.reference_weight;
    warn_if_nested_deeply(level);
    statement_form(loop, sw, level);
    check_termination();
    symbols.reference_weight = saved_weight;
    if (--statement_state.depth == 0) statement_state.nesting_reported = false;
}

void branch(int n) {
    walk(nullptr, 0, 0);
    Code* p = skip_back_over_points(code_tail);
    if (n != 0) {
        // A label that only leads to this jump stands for its target; a
        // label the target already stands for is kept, or the two would
        // stand for each other and neither be placed.
        Symbol* target = find_label(n);
        while (p->kind == CODE_LABEL) {
            Symbol* here = p->u.forest->syms[0];
            if (here == target || label_root(target) == here) break;
            equate_labels(here, target);
            target->ref_count = static_cast<std::int16_t>(target->ref_count + 1);
            Code* before = p->prev;
            unlink(p);
            p = skip_back_over_points(before);
        }
    }
    if (p->kind == CODE_JUMP) return;  // a jump after a jump is never reached
    Code* jump = new_code(CODE_JUMP);
    jump->u.forest = n != 0 ? jump_node(n) : nullptr;
}

void define_label(int n) {
    walk(nullptr, 0, 0);
    Symbol* label = find_label(n);
    Code* entry = new_code(CODE_LABEL);
    entry->u.forest = new_node(LABEL_V, nullptr, nullptr, label);
    // Jumps to this label from right before it are dropped.
    Code* p = skip_back_over_labels(entry->prev);
    while (jumps_to(p, label)) {
        if (p->prev == nullptr) assertion_failure("stmt", LABEL_ASSERTION_LINE);
        Code* before = p->prev;
        unlink(p);
        label->ref_count = static_cast<std::int16_t>(label->ref_count - 1);
        p = before;
    }
}

void define_point(const Coordinate* where) { source_point(where, true); }

void source_point(const Coordinate* where, bool counted) {
    Code* entry = new_code(CODE_DEFPOINT);
    entry->u.point.source = where != nullptr ? *where : lex.current_coordinate;
    entry->u.point.point = instrumentation.point_counter;
    if (instrumentation.profile_entry_count > 0) {
        const Coordinate& c = lex.current_coordinate;
        int passes = block_count(c.file, c.column, c.line);
        if (passes >= 0) symbols.reference_weight = profiled_weight(passes, instrumentation.profile_entry_count);
    }
    if (counted && point_counting_on() && !unreachable_point()) node_for_tree(count_point(entry->u.point.source), 0, 0);
}

// The label an alias stands for is kept in its equated_to at once (and
// chains are shortened as they are followed), so that every alias is
// settled in time linear in their number.
void equate_labels(Symbol* old_label, Symbol* new_label) {
    if (old_label == new_label || label_root(new_label) == old_label) return;
    auto* alias = allocate_record<LabelAlias>(memory.function_arena);
    alias->old_label = old_label;
    alias->new_label = new_label;
    alias->next = statement_state.aliases;
    statement_state.aliases = alias;
    old_label->equated_to = new_label;
}

void resolve_label_aliases() {
    for (LabelAlias* a = statement_state.aliases; a != nullptr; a = a->next) label_root(a->old_label);
    statement_state.aliases = nullptr;
}

void compare_jump(Op op, Symbol* selector, std::int16_t value, int label) {
    Tree* comparison = equality_tree(op, cast(identifier_tree(selector), type_system.int_type), const_tree(value, type_system.int_type));
    node_for_tree(comparison, label, 0);
}

void return_code(Tree* value, int return_label) {
    Tree* p = value != nullptr ? returned_value(value, return_type(function_state.current_function->type)) : nullptr;
    if (p == nullptr) {
        if (tracing_on()) trace_return(function_state.current_function, nullptr);
        p = return_void();
    }
    if (call_profiling_on() && generic(p->op) == GEN_RETURN) {
        if (Tree* exit = exit_profile_call()) p = make_tree(SEQ, type_system.void_type, exit, p);
    }
    walk(p, 0, 0);
    branch(return_label);
}

void reset_statements() { statement_state = {}; }
