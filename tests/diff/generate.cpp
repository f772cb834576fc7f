#include "tests/diff/generate.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace difftest {

namespace {

// splitmix64: the same numbers on every host, unlike the standard
// distributions.
struct Rng {
    // Moves on by a fixed amount with each number drawn, so an added, dropped or reordered draw
    // changes everything generated after it for the same seed.
    std::uint64_t state = 0;

    std::uint64_t next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }
    // A number in 0..n-1. With n of 0 or less the result is 0 and nothing is drawn, so the stream
    // does not move.
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // Both ends are included: between(2, 4) gives 2, 3 or 4. A high below low gives low.
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }
};

// An index chosen by weight; a weight of 0 is never chosen.
int weighted(Rng& rng, std::initializer_list<int> weights) {
    // Walks the weights, taking each off the roll until the roll falls inside one. With {20, 0,
    // 10} a roll of 19 gives index 0; a roll of 20 leaves 0, which is not below the middle weight
    // of 0, and gives index 2.
    int total = 0;
    for (int w : weights) total += w;
    int roll = rng.below(total);
    int index = 0;
    for (int w : weights) {
        if (roll < w) return index;
        roll -= w;
        ++index;
    }
    // Reached when the weights add up to 0. The caller then gets index 0 although its weight is 0,
    // so a caller whose weights can all be 0 must check for that itself.
    return 0;
}

// A number counter in use by an enclosing loop. Its range lets set_index use it as a plain index
// wherever the whole range fits the array.
struct LiveCounter {
    Variable* var;
    int low, high;  // its values inside the loop
};

// Where a pointer may point: an address constant (static initializers),
// a static object (for a static pointer, which outlives every function),
// or anything that lives while the current function runs.
enum class Reach { CONSTANT, STATIC, ANY };

// The function being generated.
struct Body {
    // Must be set before new_variable makes an automatic variable, which takes its slot from this
    // function's frame.
    Function* fn = nullptr;
    // Null outside the tests, which is how the statement generators tell a test from a helper. It
    // is kept out of scope, so expressions do not read it by chance and pointers are not aimed at
    // it.
    Variable* checksum = nullptr;  // a test's result
    std::vector<Variable*> scope;  // visible variables, globals first, counters apart
    // Counters made so far in this function, in use or not. They stay readable after their loop
    // and are taken again by later loops.
    std::vector<Variable*> counters;
    std::vector<LiveCounter> live;  // counters of the enclosing loops
    std::vector<Variable*> live_pointers;  // pointers of the enclosing loops over arrays
    // Kept apart from breakables because continue needs a loop, while break may also leave a
    // switch.
    int loops = 0;
    int breakables = 0;  // enclosing loops and switches
    // The factor charge applies: inside a loop of 4 trips within one of 5 it is 20, so one step
    // there counts as 20.
    long multiplier = 1;  // product of the enclosing loops' trip counts
    long cost = 0;        // estimated steps of one call so far
    // The cost at which statements stop nesting and calls stop being added. It is a soft limit,
    // since a statement already begun is finished.
    long budget = 0;
};

struct Generator {
    Rng rng;
    Program* program = nullptr;
    Body body;
    int names = 0;
    // One name for each type wherever an address may be taken: short and
    // int are types of the same size, but pointers to them do not mix.
    std::uint8_t canonical[6] = {};
    bool call_run_made = false;
    bool long32 = false;  // long and unsigned long occur, 32 bits wide
};

// Values at and beside the limits of the char and int types, along with powers of two and bit
// patterns, where wrong widths, signs and carries tend to show.
constexpr std::int32_t INTERESTING[] = {0,    1,     2,     3,     4,    7,    8,      15,     16,    31,
                                        100,  127,   128,   255,   256,  1000, 4096,   12345,  32767, -1,
                                        -2,   -7,    -100,  -127,  -128, -129, -1000, -32767, -32768, 0x5555,
                                        0x7f00, 0x00ff, 0x0f0f, 0x8001};

// The order matters twice: random_scalar gives its weights by position, and gen_globals takes the
// four entries in turn to make one global of each type.
constexpr Scalar SCALARS[] = {Scalar::SCHAR, Scalar::UCHAR, Scalar::INT, Scalar::UINT};
// Parallel to ARITHMETIC_WEIGHTS, so both must change together. The first three must stay
// operators that accept any right operand, because recursion picks from them alone.
constexpr Op ARITHMETIC_OPS[] = {Op::ADD, Op::SUB, Op::MUL, Op::DIV, Op::MOD, Op::SHL, Op::SHR, Op::AND, Op::OR, Op::XOR};
// They add up to 45. A roll of 17 loses 8 for ADD and 8 for SUB, and the 1 left falls within MUL's
// 5.
constexpr int ARITHMETIC_WEIGHTS[] = {8, 8, 5, 3, 3, 3, 3, 4, 4, 4};
constexpr Op COMPARISONS[] = {Op::LT, Op::LE, Op::GT, Op::GE, Op::EQ, Op::NE};

// Loop nesting, statement nesting and expression depth.
constexpr int MOST_LOOPS = 3;
constexpr int MOST_STATEMENT_DEPTH = 3;
constexpr int EXPRESSION_DEPTH = 3;
constexpr long MOST_MULTIPLIER = 200;
constexpr int MOST_RECURSION = 5;  // the depth a recursive helper is called with
constexpr int DEEP_EXPRESSION = 5;
constexpr long MOST_CALL_RUN_COST = 120;  // estimated steps of one call

bool is_scalar(const Variable* v) { return v->length == 0 && !v->type.pointer && !is_record(v->type); }
bool is_record_variable(const Variable* v) { return is_record(v->type); }
bool is_array(const Variable* v) { return v->length > 0; }
bool is_pointer(const Variable* v) { return v->length == 0 && v->type.pointer; }
bool writable(const Variable* v) { return is_scalar(v) && !v->counter; }
bool writable_through(const Variable* v) { return is_pointer(v) && (v->type.qualifiers & QUALIFIER_CONST) == 0; }
bool addressable(const Variable* v) { return is_scalar(v) && !v->counter && !v->block_local && !v->register_class; }

// Treats CONSTANT like STATIC, since both need an object with static storage. What sets them apart
// is that gen_pointer does not read pointer variables for a CONSTANT.
bool within(Reach reach, const Variable* v) { return reach == Reach::ANY || v->is_static(); }

// The 32-bit model draws from six types with one roll too, so the 16-bit
// model's programs stay as they were.
constexpr Scalar WIDE_SCALARS[] = {Scalar::SCHAR, Scalar::UCHAR, Scalar::INT, Scalar::UINT, Scalar::LONG, Scalar::ULONG};

Scalar random_scalar(Generator& g) {
    if (g.long32) return WIDE_SCALARS[weighted(g.rng, {14, 14, 22, 16, 20, 14})];
    return SCALARS[weighted(g.rng, {20, 20, 35, 25})];
}

// Mostly a plain pointer; else one to const, volatile or both, which
// takes the value of a plain one and meets plain ones in comparisons,
// differences and ?:.
Type random_pointer_type(Generator& g) {
    constexpr std::uint8_t QUALIFIERS[] = {0, QUALIFIER_CONST, QUALIFIER_VOLATILE, QUALIFIER_CONST | QUALIFIER_VOLATILE};
    Scalar s = random_scalar(g);
    return Type{s, true, QUALIFIERS[weighted(g.rng, {60, 20, 10, 10})]};
}

std::string new_name(Generator& g, const char* prefix) { return prefix + std::to_string(g.names++); }

// Steps are counted once for each time the enclosing loops would run them, going by the planned
// trip counts, without regard to breaks or branches not taken.
void charge(Generator& g, long steps = 1) { g.body.cost += steps * g.body.multiplier; }

bool over_budget(const Generator& g) { return g.body.cost >= g.body.budget; }

ExprPtr node(ExprKind kind, Type type) {
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->type = type;
    return e;
}

// The value is converted to the type first, so the node holds a number of its own type whatever
// the caller passed.
ExprPtr constant(Scalar s, std::int64_t v) {
    ExprPtr e = node(ExprKind::CONST, Type{s, false});
    e->value = convert(s, v);
    return e;
}

// Gives an array the pointer type it decays to in an expression. The node does not name its
// variable yet; var_ref completes it, and is the one to call.
ExprPtr var_expr(Variable* v) {
    return node(ExprKind::VAR, v->length > 0 ? Type{v->type.scalar, true} : v->type);
}

ExprPtr var_ref(Variable* v) {
    ExprPtr e = var_expr(v);
    e->var = v;
    return e;
}

// NOT yields int whatever its operand; the other operators yield the promoted type of theirs, so a
// negated char is an int.
ExprPtr unary(Op op, ExprPtr a) {
    Type t{op == Op::NOT ? Scalar::INT : promoted(a->type.scalar), false};
    ExprPtr e = node(ExprKind::UNARY, t);
    e->op = op;
    e->kids.push_back(std::move(a));
    return e;
}

// Works out the C type of the result from the operands. A pointer must be the left operand, and
// the one operator that keeps it a pointer is ADD; a comparison or difference of pointers is typed
// int.
ExprPtr binary(Op op, ExprPtr a, ExprPtr b) {
    Type t{Scalar::INT, false};
    if (a->type.pointer && !b->type.pointer && (op == Op::ADD)) {
        t = a->type;
    } else if (a->type.pointer) {
        t = Type{Scalar::INT, false};
    } else if (op == Op::SHL || op == Op::SHR) {
        // The type of a shift follows its left operand alone; the count has no say, unlike the
        // operands of the other arithmetic operators.
        t.scalar = promoted(a->type.scalar);
    } else if (!is_comparison(op) && op != Op::LAND && op != Op::LOR) {
        // Comparisons, && and || skip this branch and keep the int that t began with.
        t.scalar = arithmetic_type(a->type.scalar, b->type.scalar);
    }
    ExprPtr e = node(ExprKind::BINARY, t);
    e->op = op;
    e->kids.push_back(std::move(a));
    e->kids.push_back(std::move(b));
    return e;
}

// Op::NONE makes a plain assignment, another operator the compound form. The target is the first
// kid and the value the second, and the result has the target's type.
ExprPtr assign(Op op, ExprPtr target, ExprPtr value) {
    ExprPtr e = node(ExprKind::ASSIGN, target->type);
    e->op = op;
    e->kids.push_back(std::move(target));
    e->kids.push_back(std::move(value));
    return e;
}

ExprPtr incdec(Op op, ExprPtr target) {
    ExprPtr e = node(ExprKind::INCDEC, target->type);
    e->op = op;
    e->kids.push_back(std::move(target));
    return e;
}

// Adds no mask and checks no range, so it suits constant indexes and loops with known bounds;
// set_index is the way to a random index.
ExprPtr element(ExprPtr base, ExprPtr index) {
    ExprPtr e = node(ExprKind::INDEX, Type{base->type.scalar, false});
    e->kids.push_back(std::move(base));
    e->kids.push_back(std::move(index));
    return e;
}

ExprPtr address_of(ExprPtr target) {
    ExprPtr e = node(ExprKind::ADDRESS, Type{target->type.scalar, true});
    e->kids.push_back(std::move(target));
    return e;
}

ExprPtr deref(ExprPtr pointer) {
    ExprPtr e = node(ExprKind::DEREF, Type{pointer->type.scalar, false});
    e->kids.push_back(std::move(pointer));
    return e;
}

ExprPtr cast(Scalar s, ExprPtr a) {
    ExprPtr e = node(ExprKind::CAST, Type{s, false});
    e->kids.push_back(std::move(a));
    return e;
}

StmtPtr statement(StmtKind kind) {
    auto s = std::make_unique<Stmt>();
    s->kind = kind;
    return s;
}

StmtPtr expression_statement(ExprPtr e) {
    StmtPtr s = statement(StmtKind::EXPR);
    s->expr = std::move(e);
    return s;
}

StmtPtr block_of(std::vector<StmtPtr> body) {
    StmtPtr s = statement(StmtKind::BLOCK);
    s->body = std::move(body);
    return s;
}

// Favours small numbers and the edge cases above; bytes and arbitrary 16-bit patterns fill the
// rest.
std::int32_t random_value(Rng& rng) {
    switch (weighted(rng, {40, 35, 15, 10})) {
    case 0: return rng.between(0, 9);
    case 1: return INTERESTING[rng.below(static_cast<int>(std::size(INTERESTING)))];
    case 2: return rng.between(0, 255);
    default: return convert(Scalar::INT, static_cast<std::int64_t>(rng.next() & 0xffff));
    }
}

// Values past int's range, which only an unsigned constant holds: the
// edges of that range and any other.
constexpr std::int32_t LARGE[] = {32768, 32769, 40000, 49152, 0xff00, 0xfffe, 0xffff};

std::int32_t random_unsigned_value(Rng& rng) {
    switch (weighted(rng, {70, 18, 12})) {
    case 0: return convert(Scalar::UINT, random_value(rng));
    case 1: return LARGE[rng.below(static_cast<int>(std::size(LARGE)))];
    default: return rng.between(32768, 65535);
    }
}

// Characters of every kind of character constant: letters, digits,
// punctuation and the escape sequences.
constexpr std::int32_t CHARACTERS[] = {'a', 'z', '0', '9', 'A', 'Z', ' ', '+', '#', '\n', '\t', 0, '\'', '\\', 1, 27, 127};

// A byte kept on a node, variable or function beside its type and value. Choosing it takes a draw
// like everything else, so it too affects what follows.
std::uint8_t random_spelling(Generator& g) { return static_cast<std::uint8_t>(g.rng.below(256)); }

// Values of the 32-bit model: the edges of 16 and 32 bits and any other.
constexpr std::int64_t LONG_VALUES[] = {65535,      65536,       65537,      100000,     -65536,     -65537,     -100000,
                                        0x7fffffff, -0x7fffffff - 1, 0x12345678, 0x00ff00ff, 0x7fff8000, 0x10001,
                                        1000000,    -32769,      32768,      0x40000000, -1,         2};

ExprPtr random_long_constant(Generator& g) {
    std::int64_t v = g.rng.chance(60) ? LONG_VALUES[g.rng.below(static_cast<int>(std::size(LONG_VALUES)))]
                                      : static_cast<std::int64_t>(static_cast<std::int32_t>(g.rng.next() & 0xffffffff));
    ExprPtr e = constant(g.rng.chance(35) ? Scalar::ULONG : Scalar::LONG, v);
    e->spelling = random_spelling(g);
    return e;
}

ExprPtr random_constant(Generator& g) {
    charge(g);
    if (g.long32 && g.rng.chance(15)) return random_long_constant(g);
    if (g.rng.chance(4)) {
        ExprPtr e = constant(Scalar::INT, CHARACTERS[g.rng.below(static_cast<int>(std::size(CHARACTERS)))]);
        e->char_literal = true;
        e->spelling = random_spelling(g);
        return e;
    }
    ExprPtr e = g.rng.chance(25) ? constant(Scalar::UINT, random_unsigned_value(g.rng))
                                 : constant(Scalar::INT, random_value(g.rng));
    e->spelling = random_spelling(g);
    return e;
}

// Searches the scope and the counters, so a caller that means to write to a variable or take its
// address must rule out counters in `keep`. Idle counters are returned too; reading one is defined
// because it is initialized at the top of its function.
std::vector<Variable*> visible(const Generator& g, const std::function<bool(const Variable*)>& keep) {
    std::vector<Variable*> found;
    for (Variable* v : g.body.scope)
        if (keep(v)) found.push_back(v);
    for (Variable* v : g.body.counters)
        if (keep(v)) found.push_back(v);
    return found;
}

// Returns null for an empty list. Callers pass the result straight to var_ref, which needs a
// variable, so they give an empty list a weight of 0 beforehand.
Variable* pick(Generator& g, const std::vector<Variable*>& from) {
    return from.empty() ? nullptr : from[static_cast<std::size_t>(g.rng.below(static_cast<int>(from.size())))];
}

// Grows a random arithmetic value at most `depth` operators deep, apart from what array indexes
// add. With `pure` it holds no assignment, step, call or comma, for places where side effects are
// unwanted.
ExprPtr gen_value(Generator& g, int depth, bool pure);

// An index of an array of `length` elements: a constant, a loop counter
// that stays inside it, a masked expression, now and then anything (which
// the interpreter masks should it leave the array).
void set_index(Generator& g, Expr& e, int length, bool pure, int depth) {
    // A counter fits when its whole range lies inside the array: 0..3 fits a length of 4, while
    // 1..4 does not.
    std::vector<const LiveCounter*> fitting;
    for (const LiveCounter& c : g.body.live)
        if (c.low >= 0 && c.high < length) fitting.push_back(&c);
    switch (weighted(g.rng, {40, fitting.empty() ? 0 : 35, 20, 5})) {
    case 0: e.kids.push_back(constant(Scalar::INT, g.rng.below(length))); break;
    case 1: e.kids.push_back(var_ref(fitting[static_cast<std::size_t>(g.rng.below(static_cast<int>(fitting.size())))]->var)); break;
    case 2:
        e.kids.push_back(gen_value(g, depth, pure));
        e.index_masked = true;
        // The mask, which keeps an index inside the array just because lengths are powers of two:
        // a length of 8 gives 7, and 13 & 7 is 5. Another length would leave some elements
        // unreachable.
        e.value = length - 1;
        break;
    default: e.kids.push_back(gen_value(g, depth, pure)); break;
    }
}

// The result can be read or written, so it serves gen_leaf and gen_lvalue alike.
ExprPtr array_element(Generator& g, Variable* array, bool pure, int depth) {
    ExprPtr e = node(ExprKind::INDEX, Type{array->type.scalar, false});
    e->kids.push_back(var_ref(array));
    set_index(g, *e, array->length, pure, depth);
    return e;
}

// *p, p[k] or *(p + k): the interpreter turns an access that leaves the
// object into *p.
//
// Unless `pure`, also *p++, *p--, *++p or *--p, which step the pointer as
// they use it (never a loop's pointer): the interpreter drops a step that
// would leave the object, and makes a constant of an access just past it.
ExprPtr through_pointer(Generator& g, Variable* p, bool pure) {
    constexpr Op STEPS[] = {Op::POSTINC, Op::POSTDEC, Op::PREINC, Op::PREDEC};
    // The stepping form gets a weight of 0 for a loop's pointer, since moving it would upset the
    // loop, and wherever side effects are ruled out.
    switch (weighted(g.rng, {45, 20, 20, pure || p->counter ? 0 : 15})) {
    case 0: return deref(var_ref(p));
    case 1: return element(var_ref(p), constant(Scalar::INT, g.rng.below(3)));
    case 2: return deref(binary(Op::ADD, var_ref(p), constant(Scalar::INT, g.rng.below(3))));
    default: return deref(incdec(STEPS[g.rng.below(4)], var_ref(p)));
    }
}

// s.mK of a struct variable.
ExprPtr member_of(Generator& g, Variable* record) {
    const Record& r = g.program->records[static_cast<std::size_t>(record->type.record)];
    int k = g.rng.below(static_cast<int>(r.members.size()));
    ExprPtr e = node(ExprKind::MEMBER, Type{r.members[static_cast<std::size_t>(k)], false});
    e->var = record;
    e->value = k;
    return e;
}

ExprPtr gen_leaf(Generator& g, bool pure) {
    charge(g);
    std::vector<Variable*> scalars = visible(g, is_scalar);
    std::vector<Variable*> arrays = visible(g, is_array);
    std::vector<Variable*> pointers = visible(g, is_pointer);
    std::vector<Variable*> records = visible(g, is_record_variable);
    switch (weighted(g.rng, {30, scalars.empty() ? 0 : 42, arrays.empty() ? 0 : 16, pointers.empty() ? 0 : 8,
                             g.body.live.empty() ? 0 : 8, records.empty() ? 0 : 5})) {
    case 0: return random_constant(g);
    case 1: return var_ref(pick(g, scalars));
    case 2: return array_element(g, pick(g, arrays), pure, 1);
    case 3: return through_pointer(g, pick(g, pointers), pure);
    case 4: return var_ref(g.body.live[static_cast<std::size_t>(g.rng.below(static_cast<int>(g.body.live.size())))].var);
    default: return member_of(g, pick(g, records));
    }
}

// A pointer that may be assigned to one of type `target`, without side
// effects; null when nothing in reach has that type.
ExprPtr gen_pointer(Generator& g, Type target, Reach reach, int depth) {
    Scalar base = target.scalar;
    auto of_base = [&](const Variable* v) { return v->type.scalar == base && within(reach, v); };
    std::vector<Variable*> scalars = visible(g, [&](const Variable* v) { return addressable(v) && of_base(v); });
    // A block's own arrays would die before the pointer.
    std::vector<Variable*> arrays =
        visible(g, [&](const Variable* v) { return is_array(v) && !v->block_local && of_base(v); });
    std::vector<Variable*> pointers = visible(
        g, [&](const Variable* v) { return is_pointer(v) && within(reach, v) && assignable(v->type, target); });
    if (reach == Reach::CONSTANT) pointers.clear();
    bool choice = reach != Reach::CONSTANT && depth > 0;
    int kind = weighted(g.rng, {scalars.empty() ? 0 : 35, arrays.empty() ? 0 : 35, pointers.empty() ? 0 : 25,
                                choice ? 5 : 0});
    if (scalars.empty() && arrays.empty() && pointers.empty()) return nullptr;
    charge(g);
    switch (kind) {
    case 0: return address_of(var_ref(pick(g, scalars)));
    case 1: {
        Variable* a = pick(g, arrays);
        int k = g.rng.below(a->length);
        switch (g.rng.below(3)) {
        case 0: return var_ref(a);
        case 1: return address_of(element(var_ref(a), constant(Scalar::INT, k)));
        default: return binary(Op::ADD, var_ref(a), constant(Scalar::INT, k));
        }
    }
    case 2: return var_ref(pick(g, pointers));
    default: {
        // Its type points to the target with the qualifiers of both.
        ExprPtr e = node(ExprKind::COND, Type{base, true});
        e->kids.push_back(gen_value(g, 1, true));
        e->kids.push_back(gen_pointer(g, target, reach, 0));
        e->kids.push_back(gen_pointer(g, target, reach, 0));
        e->type.qualifiers = e->kids[1]->type.qualifiers | e->kids[2]->type.qualifiers;
        return e;
    }
    }
}

// A scalar to write: a variable, an array element or an object through a
// pointer; never a loop counter.
ExprPtr gen_lvalue(Generator& g, bool pure, int depth) {
    std::vector<Variable*> scalars = visible(g, writable);
    std::vector<Variable*> arrays = visible(g, is_array);
    std::vector<Variable*> pointers = visible(g, writable_through);
    std::vector<Variable*> records = visible(g, is_record_variable);
    bool checksum = g.body.checksum != nullptr;
    switch (weighted(g.rng, {checksum ? 25 : 0, scalars.empty() ? 0 : 45, arrays.empty() ? 0 : 20,
                             pointers.empty() ? 0 : 10, records.empty() ? 0 : 8})) {
    case 0: return var_ref(g.body.checksum);
    case 1: return var_ref(pick(g, scalars));
    case 2: return array_element(g, pick(g, arrays), pure, depth);
    case 3: return through_pointer(g, pick(g, pointers), pure);
    default: return member_of(g, pick(g, records));
    }
}

// The right operand of an arithmetic operator: mostly a nonzero divisor
// and a count within 0..15 (0..31 for a long left operand), so few need
// repairs.
ExprPtr gen_right_operand(Generator& g, Op op, int depth, bool pure, Scalar left) {
    if ((op == Op::DIV || op == Op::MOD) && g.rng.chance(70)) {
        // A long divides by long divisors too.
        if (is_long(promoted(left)) && g.rng.chance(30)) return random_long_constant(g);
        std::int32_t v = random_value(g.rng);
        charge(g);
        return constant(g.rng.chance(20) ? Scalar::UINT : Scalar::INT, v == 0 ? 3 : v);
    }
    if ((op == Op::SHL || op == Op::SHR) && g.rng.chance(70)) {
        charge(g);
        return constant(Scalar::INT, g.rng.between(0, is_long(promoted(left)) ? 31 : 15));
    }
    return gen_value(g, depth, pure);
}

// The same walk as weighted, written out because that one takes an initializer list and the
// weights here are an array.
Op random_arithmetic_op(Generator& g) {
    int total = 0;
    for (int w : ARITHMETIC_WEIGHTS) total += w;
    int roll = g.rng.below(total);
    for (std::size_t i = 0; i < std::size(ARITHMETIC_OPS); ++i) {
        if (roll < ARITHMETIC_WEIGHTS[i]) return ARITHMETIC_OPS[i];
        roll -= ARITHMETIC_WEIGHTS[i];
    }
    // Not reached while the two tables match, as the roll is below the sum of the weights.
    return Op::ADD;
}

ExprPtr gen_side_effect(Generator& g, int depth) {
    ExprPtr target = gen_lvalue(g, false, depth);
    switch (weighted(g.rng, {35, 40, 25})) {
    case 0: return assign(Op::NONE, std::move(target), gen_value(g, depth, false));
    case 1: {
        Op op = random_arithmetic_op(g);
        Scalar left = target->type.scalar;
        return assign(op, std::move(target), gen_right_operand(g, op, depth, false, left));
    }
    default: {
        constexpr Op STEPS[] = {Op::PREINC, Op::PREDEC, Op::POSTINC, Op::POSTDEC};
        return incdec(STEPS[g.rng.below(4)], std::move(target));
    }
    }
}

ExprPtr call_of(Generator& g, Function* f, int depth);

// The struct variables in scope of the record `index`.
std::vector<Variable*> records_of(const Generator& g, int index) {
    return visible(g, [index](const Variable* v) { return v->type.record == index; });
}

// A variadic function needs a struct of each type it reads.
bool arguments_in_scope(const Generator& g, const Function& f) {
    return std::all_of(f.variadic.begin(), f.variadic.end(),
                       [&](Type t) { return !is_record(t) || !records_of(g, t.record).empty(); });
}

// A call of a helper defined earlier whose cost fits the budget; null when
// none does.
ExprPtr gen_call(Generator& g, int depth, bool need_value) {
    std::vector<Function*> callees;
    for (const auto& f : g.program->functions) {
        if (f->test || (need_value && f->void_result) || !arguments_in_scope(g, *f)) continue;
        if (g.body.cost + g.body.multiplier * f->cost > g.body.budget) continue;
        callees.push_back(f.get());
    }
    if (callees.empty()) return nullptr;
    return call_of(g, callees[static_cast<std::size_t>(g.rng.below(static_cast<int>(callees.size())))], depth);
}

// v(n, ...): mostly every argument is read; a struct goes whole, a char
// argument is a value of char type.
void variadic_arguments(Generator& g, Expr& call, int depth) {
    const Function& f = *call.callee;
    int count = static_cast<int>(f.variadic.size());
    call.kids.push_back(constant(Scalar::INT, g.rng.chance(70) ? count : g.rng.below(count)));
    for (Type t : f.variadic) {
        if (is_record(t)) {
            call.kids.push_back(var_ref(pick(g, records_of(g, t.record))));
            continue;
        }
        ExprPtr value = gen_value(g, depth, false);
        bool char_argument = t.scalar == Scalar::SCHAR || t.scalar == Scalar::UCHAR;
        if (char_argument ? value->type.scalar != t.scalar : promoted(value->type.scalar) != t.scalar) {
            value = cast(t.scalar, std::move(value));
            value->spelling = random_spelling(g);
        }
        call.kids.push_back(std::move(value));
    }
}

// An argument for parameter `param`. A function defined the old way has no
// prototype: its arguments are only promoted, so a long must meet a long
// parameter and an int an int one (their sizes differ in the 32-bit model).
ExprPtr argument_for(const Function& f, const Variable& param, ExprPtr value) {
    if (!f.old_style || param.type.pointer || value->type.pointer) return value;
    if (is_long(promoted(value->type.scalar)) == is_long(promoted(param.type.scalar))) return value;
    return cast(param.type.scalar, std::move(value));
}

ExprPtr call_of(Generator& g, Function* f, int depth) {
    ExprPtr e = node(ExprKind::CALL, f->void_result ? Type{Scalar::INT, false} : f->result);
    e->callee = f;
    charge(g, f->cost + 1);
    if (!f->variadic.empty()) {
        variadic_arguments(g, *e, depth);
        return e;
    }
    for (const Variable* param : f->params) {
        if (f->recursive && param == f->params.front()) {
            e->kids.push_back(constant(Scalar::INT, g.rng.between(0, MOST_RECURSION)));
        } else if (param->type.pointer) {
            e->kids.push_back(gen_pointer(g, param->type, Reach::ANY, 1));
        } else {
            e->kids.push_back(argument_for(*f, *param, gen_value(g, depth, false)));
        }
    }
    return e;
}

// Comparisons and differences of pointers; the interpreter turns those
// that would compare unrelated objects into defined ones.
ExprPtr gen_pointer_value(Generator& g, int depth) {
    Scalar base = random_scalar(g);
    Type any{base, true, QUALIFIER_CONST | QUALIFIER_VOLATILE};
    ExprPtr a = gen_pointer(g, any, Reach::ANY, depth);
    ExprPtr b = gen_pointer(g, any, Reach::ANY, depth);
    if (!a || !b) return gen_leaf(g, true);
    constexpr Op OPS[] = {Op::EQ, Op::NE, Op::SUB, Op::LT, Op::GE};
    return binary(OPS[weighted(g.rng, {30, 20, 30, 10, 10})], std::move(a), std::move(b));
}

ExprPtr gen_value(Generator& g, int depth, bool pure) {
    if (depth <= 0) return gen_leaf(g, pure);
    charge(g);
    int kind = weighted(g.rng, {20, 7, 32, 9, 4, 5, 6, pure ? 0 : 7, pure ? 0 : 6, pure ? 0 : 1, 2});
    switch (kind) {
    case 0: return gen_leaf(g, pure);
    case 1: {
        constexpr Op OPS[] = {Op::NEG, Op::COMPL, Op::NOT, Op::PLUS};
        return unary(OPS[weighted(g.rng, {40, 30, 20, 10})], gen_value(g, depth - 1, pure));
    }
    case 2: {
        Op op = random_arithmetic_op(g);
        ExprPtr left = gen_value(g, depth - 1, pure);
        Scalar left_type = left->type.scalar;
        return binary(op, std::move(left), gen_right_operand(g, op, depth - 1, pure, left_type));
    }
    case 3: {
        ExprPtr left = gen_value(g, depth - 1, pure);
        return binary(COMPARISONS[g.rng.below(6)], std::move(left), gen_value(g, depth - 1, pure));
    }
    case 4: {
        ExprPtr left = gen_value(g, depth - 1, pure);
        return binary(g.rng.chance(50) ? Op::LAND : Op::LOR, std::move(left), gen_value(g, depth - 1, pure));
    }
    case 5: {
        ExprPtr c = gen_value(g, depth - 1, pure);
        ExprPtr a = gen_value(g, depth - 1, pure);
        ExprPtr b = gen_value(g, depth - 1, pure);
        ExprPtr e = node(ExprKind::COND, Type{arithmetic_type(a->type.scalar, b->type.scalar), false});
        e->kids.push_back(std::move(c));
        e->kids.push_back(std::move(a));
        e->kids.push_back(std::move(b));
        return e;
    }
    case 6: {
        ExprPtr e = cast(random_scalar(g), gen_value(g, depth - 1, pure));
        e->spelling = random_spelling(g);
        return e;
    }
    case 7: return gen_side_effect(g, depth - 1);
    case 8: {
        ExprPtr call = gen_call(g, depth - 1, true);
        return call ? std::move(call) : gen_leaf(g, pure);
    }
    case 9: {
        ExprPtr e = node(ExprKind::COMMA, Type{});
        e->kids.push_back(gen_side_effect(g, depth - 1));
        e->kids.push_back(gen_value(g, depth - 1, pure));
        e->type = e->kids[1]->type;
        return e;
    }
    default: return gen_pointer_value(g, depth - 1);
    }
}

// A value made of constants only, for a static initializer.
ExprPtr gen_constant_expression(Generator& g, int depth) {
    if (depth <= 0 || g.rng.chance(30)) return random_constant(g);
    switch (weighted(g.rng, {60, 15, 15, 10})) {
    case 0: {
        Op op = random_arithmetic_op(g);
        ExprPtr left = gen_constant_expression(g, depth - 1);
        int most = is_long(promoted(left->type.scalar)) ? 31 : 15;
        ExprPtr right = (op == Op::SHL || op == Op::SHR) ? constant(Scalar::INT, g.rng.between(0, most))
                                                         : gen_constant_expression(g, depth - 1);
        return binary(op, std::move(left), std::move(right));
    }
    case 1: return unary(g.rng.chance(50) ? Op::NEG : Op::COMPL, gen_constant_expression(g, depth - 1));
    case 2: return cast(random_scalar(g), gen_constant_expression(g, depth - 1));
    default: {
        ExprPtr left = gen_constant_expression(g, depth - 1);
        return binary(COMPARISONS[g.rng.below(6)], std::move(left), gen_constant_expression(g, depth - 1));
    }
    }
}

// Hands the variable to `owner` and returns a plain pointer to it. The pointer stays good as the
// owner's list grows, because the object itself does not move. Adding it to a scope and to a
// block's declarations is left to the caller.
Variable* new_variable(Generator& g, std::vector<std::unique_ptr<Variable>>& owner, const char* prefix, Type type,
                       Storage storage) {
    auto v = std::make_unique<Variable>();
    v->name = new_name(g, prefix);
    v->type = type;
    v->storage = storage;
    v->spelling = g.canonical[static_cast<std::size_t>(type.scalar)];
    // Anything static, a function's static local included, gets a place in the program-wide list;
    // the rest get the next slot in the frame of the current function.
    if (v->is_static()) {
        // Read before the push, so that the slot is the variable's own index in the list.
        v->slot = static_cast<int>(g.program->statics.size());
        g.program->statics.push_back(v.get());
    } else {
        v->slot = g.body.fn->frame_size++;
    }
    owner.push_back(std::move(v));
    return owner.back().get();
}

// Leading elements of an array; the rest start as zero.
void array_initializer(Generator& g, Variable* v) {
    // Needs the length set already. At most 8 values are given, so an array of 128 gets between 1
    // and 8 and leaves the rest to zero. They are constants, so static arrays can use them too.
    int count = g.rng.between(1, std::min(v->length, 8));
    for (int i = 0; i < count; ++i) v->init.push_back(random_constant(g));
}

// A counter no enclosing loop uses, made when there is none.
Variable* free_counter(Generator& g) {
    for (Variable* c : g.body.counters) {
        bool busy = std::any_of(g.body.live.begin(), g.body.live.end(), [&](const LiveCounter& l) { return l.var == c; });
        // Pointer counters share the list but serve the pointer loops alone.
        if (!busy && !c->type.pointer) return c;
    }
    Function& f = *g.body.fn;
    Variable* c = new_variable(g, f.variables, "i", Type{SCALARS[weighted(g.rng, {15, 25, 40, 20})], false},
                               Storage::LOCAL);
    c->counter = true;
    c->register_class = g.rng.chance(25);
    c->spelling = random_spelling(g);  // never addressed
    // Gives the counter a defined value from the start of the function, since expressions outside
    // its loops may read it.
    c->init.push_back(constant(c->type.scalar, 0));
    // Declared in the function's outermost block however deep the loop is, so a later loop
    // elsewhere in the function can use it again.
    f.body->locals.insert(f.body->locals.begin(), c);
    g.body.counters.push_back(c);
    return c;
}

// A pointer that only the loops over arrays of `base` step, made when all
// are in use. It starts at a global of its type, declared before it.
Variable* free_pointer_counter(Generator& g, Scalar base) {
    for (Variable* c : g.body.counters) {
        bool busy = std::find(g.body.live_pointers.begin(), g.body.live_pointers.end(), c) != g.body.live_pointers.end();
        if (!busy && c->type.pointer && c->type.scalar == base) return c;
    }
    Function& f = *g.body.fn;
    Variable* target = nullptr;
    for (const auto& v : g.program->globals)
        if (!target && is_scalar(v.get()) && v->type.scalar == base) target = v.get();
    Type type = random_pointer_type(g);
    type.scalar = base;
    Variable* c = new_variable(g, f.variables, "ip", type, Storage::LOCAL);
    c->counter = true;
    c->init.push_back(address_of(var_ref(target)));
    f.body->locals.insert(f.body->locals.begin(), c);
    g.body.counters.push_back(c);
    return c;
}

StmtPtr gen_statement(Generator& g, int depth);
ExprPtr gen_condition(Generator& g, int depth);

// Now and then a forward jump inside the list: if (c) goto L; ... L:;
void add_goto(Generator& g, std::vector<StmtPtr>& list, std::size_t first) {
    // Needs two statements from `first` on, so that the jump has something to pass over. What
    // stands before `first` is never skipped.
    if (list.size() < first + 2 || !g.rng.chance(10)) return;
    int from = g.rng.between(static_cast<int>(first), static_cast<int>(list.size()) - 2);
    // Lies after `from`, so the jump goes forward and cannot form a loop.
    int to = g.rng.between(from + 1, static_cast<int>(list.size()));
    int label = g.names++;
    StmtPtr target = statement(StmtKind::LABEL);
    target->value = label;
    // The label goes in first, since inserting at `to` leaves the earlier index `from` valid. With
    // four statements, from 1 and to 3, the result is s0, the test, s1, s2, the label, s3.
    list.insert(list.begin() + to, std::move(target));
    StmtPtr jump = statement(StmtKind::GOTO);
    jump->value = label;
    std::vector<StmtPtr> then;
    then.push_back(std::move(jump));
    StmtPtr test = statement(StmtKind::IF);
    test->expr = gen_condition(g, 2);
    test->body.push_back(block_of(std::move(then)));
    list.insert(list.begin() + from, std::move(test));
}

StmtPtr gen_block_body(Generator& g, int depth, int count) {
    std::vector<StmtPtr> body;
    for (int i = 0; i < count; ++i) body.push_back(gen_statement(g, depth));
    add_goto(g, body, 0);
    return block_of(std::move(body));
}

// Trip counts stay small, and smaller inside other loops.
int trip_count(Generator& g) {
    // A count that would take the multiplier beyond its limit is halved until it fits or reaches
    // 1: with a multiplier of 40, 8 trips would make 320, so 4 are used and make 160.
    int n;
    switch (weighted(g.rng, {5, 10, 45, 40})) {
    case 0: n = 0; break;
    case 1: n = 1; break;
    case 2: n = g.rng.between(2, 4); break;
    default: n = g.rng.between(5, 8); break;
    }
    while (n > 1 && g.body.multiplier * n > MOST_MULTIPLIER) n /= 2;
    return n;
}

// The loop's body, with its counter (a number in low..high, or a pointer)
// in use meanwhile.
StmtPtr loop_with_body(Generator& g, StmtPtr loop, Variable* counter, int low, int high, int trips, int depth) {
    // The caller has set up the loop's control; this adds the body. What is changed in g.body here
    // must be put back at the end, or later statements would believe they are still inside the
    // loop.
    bool pointer = counter->type.pointer;
    if (pointer) {
        g.body.live_pointers.push_back(counter);
    } else {
        g.body.live.push_back(LiveCounter{counter, low, high});
    }
    long saved = g.body.multiplier;
    // A loop with no trips counts as one, since a factor of 0 would make its whole body look free.
    g.body.multiplier *= std::max(trips, 1);
    ++g.body.loops;
    ++g.body.breakables;
    // Charged after the multiplier is raised, so the test and step of the loop count for each
    // trip.
    charge(g, 3);
    loop->body.push_back(gen_block_body(g, depth + 1, g.rng.between(1, 4)));
    --g.body.breakables;
    --g.body.loops;
    g.body.multiplier = saved;
    if (pointer) {
        g.body.live_pointers.pop_back();
    } else {
        // Loops nest strictly, and those in the body have removed their own entries, so the last
        // entry is this loop's.
        g.body.live.pop_back();
    }
    return loop;
}

StmtPtr gen_for(Generator& g, int depth) {
    Variable* i = free_counter(g);
    Scalar t = i->type.scalar;
    int n = trip_count(g);
    StmtPtr s = statement(StmtKind::FOR);
    // The last form below ends when the counter falls below 0, which an unsigned one cannot do, so
    // it is open to signed counters alone.
    bool is_signed = t == Scalar::SCHAR || t == Scalar::INT;
    switch (weighted(g.rng, {45, 25, 15, is_signed ? 15 : 0})) {
    case 0: {
        s->init = assign(Op::NONE, var_ref(i), constant(Scalar::INT, 0));
        s->cond = binary(Op::LT, var_ref(i), constant(Scalar::INT, n));
        constexpr Op STEPS[] = {Op::POSTINC, Op::PREINC};
        s->step = g.rng.chance(20) ? assign(Op::ADD, var_ref(i), constant(Scalar::INT, 1))
                                   : incdec(STEPS[g.rng.below(2)], var_ref(i));
        return loop_with_body(g, std::move(s), i, 0, n - 1, n, depth);
    }
    case 1:
        // Counts from n down to 1, so the body sees 1..n and the counter fits as an index only in
        // arrays longer than n.
        s->init = assign(Op::NONE, var_ref(i), constant(Scalar::INT, n));
        s->cond = binary(Op::GT, var_ref(i), constant(Scalar::INT, 0));
        s->step = incdec(Op::POSTDEC, var_ref(i));
        return loop_with_body(g, std::move(s), i, 1, n, n, depth);
    case 2:
        s->init = assign(Op::NONE, var_ref(i), constant(Scalar::INT, 0));
        s->cond = binary(Op::LT, var_ref(i), constant(Scalar::INT, 2 * n));
        s->step = assign(Op::ADD, var_ref(i), constant(Scalar::INT, 2));
        // For n of 4 the bound is 8 and the body sees 0, 2, 4 and 6: four trips, with 2 * 4 - 2 =
        // 6 as the highest value.
        return loop_with_body(g, std::move(s), i, 0, 2 * n - 2, n, depth);
    default:
        // With n of 0 this starts at -1 and the body does not run.
        s->init = assign(Op::NONE, var_ref(i), constant(Scalar::INT, n - 1));
        s->cond = binary(Op::GE, var_ref(i), constant(Scalar::INT, 0));
        s->step = incdec(Op::PREDEC, var_ref(i));
        return loop_with_body(g, std::move(s), i, 0, n - 1, n, depth);
    }
}

// for (p = a; p < a + n; p++) over an array that outlives the pointer,
// which stops just past the elements it visits.
StmtPtr gen_pointer_for(Generator& g, int depth) {
    // Block arrays are left out because the pointer belongs to the whole function and stays
    // readable after the block has ended.
    std::vector<Variable*> arrays = visible(g, [](const Variable* v) { return is_array(v) && !v->block_local; });
    if (arrays.empty()) return gen_for(g, depth);
    Variable* a = pick(g, arrays);
    Variable* p = free_pointer_counter(g, a->type.scalar);
    // At least one element and no more than the array has, so a + n is at most the address just
    // past its end, which C allows a pointer to hold.
    int n = std::min(a->length, trip_count(g) + 1);
    StmtPtr s = statement(StmtKind::FOR);
    // Builds a new tree on each call, since a node has one owner and cannot be shared between two
    // conditions.
    auto end = [&] { return binary(Op::ADD, var_ref(a), constant(Scalar::INT, n)); };
    int step = 1;
    // Steps of 2 need an even n to land exactly on a + n: with 4 the pointer visits a and a + 2
    // and stops at a + 4.
    switch (weighted(g.rng, {45, 30, n % 2 == 0 ? 25 : 0})) {
    case 0:
        s->init = assign(Op::NONE, var_ref(p), var_ref(a));
        s->cond = binary(Op::LT, var_ref(p), end());
        s->step = incdec(Op::POSTINC, var_ref(p));
        break;
    case 1:
        s->init = assign(Op::NONE, var_ref(p), address_of(element(var_ref(a), constant(Scalar::INT, 0))));
        // Works with != because steps of 1 are sure to meet the end.
        s->cond = binary(Op::NE, var_ref(p), end());
        s->step = incdec(Op::PREINC, var_ref(p));
        break;
    default:
        s->init = assign(Op::NONE, var_ref(p), var_ref(a));
        s->cond = binary(Op::LT, var_ref(p), end());
        s->step = assign(Op::ADD, var_ref(p), constant(Scalar::INT, 2));
        step = 2;
        break;
    }
    // The two zeros are placeholders; a pointer has no number range, and loop_with_body ignores
    // them for one.
    return loop_with_body(g, std::move(s), p, 0, 0, n / step, depth);
}

// In the three forms here the condition itself steps the counter, so a continue in the body cannot
// skip the step and the loop still ends.
StmtPtr gen_while(Generator& g, int depth) {
    Variable* k = free_counter(g);
    int n = trip_count(g);
    if (g.rng.chance(30)) {
        StmtPtr s = statement(StmtKind::DO);
        s->init = assign(Op::NONE, var_ref(k), constant(Scalar::INT, 0));
        // The step comes after the body: with n of 3 the body sees 0, 1 and 2. With n of 0 it
        // still runs once, hence the limits in the next call.
        s->expr = binary(Op::LT, incdec(Op::PREINC, var_ref(k)), constant(Scalar::INT, n));
        return loop_with_body(g, std::move(s), k, 0, std::max(n - 1, 0), std::max(n, 1), depth);
    }
    StmtPtr s = statement(StmtKind::WHILE);
    if (g.rng.chance(50)) {
        s->init = assign(Op::NONE, var_ref(k), constant(Scalar::INT, 0));
        // The old value is compared and the body sees the new one, so n of 3 gives 1, 2 and 3.
        s->expr = binary(Op::LT, incdec(Op::POSTINC, var_ref(k)), constant(Scalar::INT, n));
        return loop_with_body(g, std::move(s), k, 1, n, n, depth);
    }
    s->init = assign(Op::NONE, var_ref(k), constant(Scalar::INT, n));
    // Compares the value before the step, so it ends for unsigned counters too, although the last
    // step wraps them round. With n of 3 the body sees 2, 1 and 0.
    s->expr = binary(Op::GT, incdec(Op::POSTDEC, var_ref(k)), constant(Scalar::INT, 0));
    return loop_with_body(g, std::move(s), k, 0, n - 1, n, depth);
}

// Case labels: a dense run under a mask (a jump table), scattered values
// (a compare chain), or small values of a char selector.
StmtPtr gen_switch(Generator& g, int depth) {
    StmtPtr s = statement(StmtKind::SWITCH);
    std::vector<std::int32_t> labels;
    int form = weighted(g.rng, {45, 35, 20});
    if (form == 0) {
        constexpr int MASKS[] = {7, 15, 31};
        int mask = MASKS[weighted(g.rng, {45, 40, 15})];
        s->expr = binary(Op::AND, gen_value(g, 2, false), constant(Scalar::INT, mask));
        int count = g.rng.between(3, std::min(mask + 1, mask == 31 ? 24 : 9));
        int start = g.rng.between(0, mask + 1 - count);
        for (int v = start; v < start + count; ++v)
            if (v == start || g.rng.chance(85)) labels.push_back(v);
    } else if (form == 1) {
        s->expr = gen_value(g, 2, false);
        int count = g.rng.between(2, 5);
        for (int i = 0; i < count; ++i) labels.push_back(random_value(g.rng));
    } else {
        std::vector<Variable*> chars = visible(g, [](const Variable* v) {
            return is_scalar(v) && (v->type.scalar == Scalar::SCHAR || v->type.scalar == Scalar::UCHAR);
        });
        s->expr = chars.empty() ? gen_value(g, 1, false) : var_ref(pick(g, chars));
        int count = g.rng.between(2, 5);
        for (int i = 0; i < count; ++i) labels.push_back(g.rng.between(-3, 9));
    }
    Scalar t = promoted(s->expr->type.scalar);
    // A long selector meets labels past 16 bits too.
    if (is_long(t))
        for (std::int32_t& v : labels)
            if (g.rng.chance(40)) v = convert(t, LONG_VALUES[g.rng.below(static_cast<int>(std::size(LONG_VALUES)))]);
    for (std::int32_t& v : labels) v = convert(t, v);
    std::sort(labels.begin(), labels.end());
    labels.erase(std::unique(labels.begin(), labels.end()), labels.end());
    for (std::size_t i = labels.size(); i > 1; --i) std::swap(labels[i - 1], labels[static_cast<std::size_t>(g.rng.below(static_cast<int>(i)))]);
    std::vector<int> order;  // label indexes, -1 for default
    for (std::size_t i = 0; i < labels.size(); ++i) order.push_back(static_cast<int>(i));
    if (g.rng.chance(50)) order.insert(order.begin() + g.rng.below(static_cast<int>(order.size()) + 1), -1);
    ++g.body.breakables;
    for (int at : order) {
        StmtPtr label = statement(at < 0 ? StmtKind::DEFAULT : StmtKind::CASE);
        if (at >= 0) label->value = labels[static_cast<std::size_t>(at)];
        s->body.push_back(std::move(label));
        for (int n = g.rng.between(0, 2); n > 0; --n) s->body.push_back(gen_statement(g, depth + 2));
        if (g.rng.chance(75)) s->body.push_back(statement(StmtKind::BREAK));
    }
    // A label needs a statement after it.
    StmtKind last = s->body.empty() ? StmtKind::BREAK : s->body.back()->kind;
    if (last == StmtKind::CASE || last == StmtKind::DEFAULT) s->body.push_back(statement(StmtKind::BREAK));
    --g.body.breakables;
    return s;
}

Variable* declare_scalar(Generator& g, Stmt& block, const char* prefix, bool block_local) {
    Type t{random_scalar(g), false};
    ExprPtr init = gen_value(g, 2, false);
    Variable* v = new_variable(g, g.body.fn->variables, prefix, t, Storage::LOCAL);
    v->block_local = block_local;
    if (block_local) v->spelling = random_spelling(g);  // never addressed
    v->init.push_back(std::move(init));
    block.locals.push_back(v);
    g.body.scope.push_back(v);
    return v;
}

StmtPtr gen_block(Generator& g, int depth) {
    StmtPtr s = statement(StmtKind::BLOCK);
    std::size_t scope_size = g.body.scope.size();
    for (int n = g.rng.between(1, 2); n > 0; --n) declare_scalar(g, *s, "b", true);
    if (g.rng.chance(20)) {
        Variable* a = new_variable(g, g.body.fn->variables, "ba", Type{random_scalar(g), false}, Storage::LOCAL);
        a->length = 1 << g.rng.between(1, 2);
        a->block_local = true;
        array_initializer(g, a);
        s->locals.push_back(a);
        g.body.scope.push_back(a);
    }
    for (int n = g.rng.between(1, 3); n > 0; --n) s->body.push_back(gen_statement(g, depth + 1));
    g.body.scope.resize(scope_size);
    return s;
}

// A condition that holds about as often as not; most values are nonzero,
// so a plain value would seldom reach an else branch.
ExprPtr gen_condition(Generator& g, int depth) {
    // Four in ten conditions are plain values; the rest divide between comparisons and a test of
    // the lowest bit, such as (v & 1) == 0.
    if (g.rng.chance(40)) return gen_value(g, depth, false);
    ExprPtr left = gen_value(g, depth - 1, false);
    if (g.rng.chance(50)) return binary(COMPARISONS[g.rng.below(6)], std::move(left), gen_value(g, depth - 1, false));
    return binary(Op::EQ, binary(Op::AND, std::move(left), constant(Scalar::INT, 1)), constant(Scalar::INT, g.rng.below(2)));
}

// Seldom true: a break or a return that ends the loop or the function
// every time would leave the rest unrun.
ExprPtr gen_rare_condition(Generator& g) {
    // Keeps two bits and compares them with one of their four values, which holds about one time
    // in four when the bits are evenly spread.
    ExprPtr value = binary(Op::AND, gen_value(g, 2, false), constant(Scalar::INT, 3));
    return binary(Op::EQ, std::move(value), constant(Scalar::INT, g.rng.below(4)));
}

StmtPtr gen_if(Generator& g, int depth) {
    StmtPtr s = statement(StmtKind::IF);
    s->expr = gen_condition(g, EXPRESSION_DEPTH);
    // The first body is the branch taken when the condition holds, the second, if there is one,
    // the else branch.
    s->body.push_back(gen_block_body(g, depth + 1, g.rng.between(1, 3)));
    if (g.rng.chance(50)) s->body.push_back(gen_block_body(g, depth + 1, g.rng.between(1, 3)));
    return s;
}

// if (c) break; if (c) continue; if (c) return v;
StmtPtr gen_jump(Generator& g) {
    StmtPtr s = statement(StmtKind::IF);
    s->expr = gen_rare_condition(g);
    StmtPtr jump;
    // A break needs a loop or switch around it and a continue a loop; a return is possible
    // anywhere.
    int kind = weighted(g.rng, {g.body.breakables > 0 ? 45 : 0, g.body.loops > 0 ? 25 : 0, 30});
    if (kind == 0) {
        jump = statement(StmtKind::BREAK);
    } else if (kind == 1) {
        jump = statement(StmtKind::CONTINUE);
    } else {
        jump = statement(StmtKind::RETURN);
        const Function& f = *g.body.fn;
        // A test that returns early still gives back its checksum so far, so the values folded in
        // up to then count. In a void helper the return keeps no expression.
        if (g.body.checksum) {
            jump->expr = var_ref(g.body.checksum);
        } else if (!f.void_result) {
            jump->expr = gen_value(g, 2, false);
        }
    }
    std::vector<StmtPtr> body;
    body.push_back(std::move(jump));
    s->body.push_back(block_of(std::move(body)));
    return s;
}

// ck = ck * 33u + e, ck += e or ck ^= e: every test folds its values in.
StmtPtr gen_checksum(Generator& g) {
    Variable* ck = g.body.checksum;
    ExprPtr value = gen_value(g, EXPRESSION_DEPTH, false);
    switch (g.rng.below(3)) {
    case 0: return expression_statement(assign(Op::ADD, var_ref(ck), std::move(value)));
    case 1: return expression_statement(assign(Op::XOR, var_ref(ck), std::move(value)));
    default:
        return expression_statement(assign(
            Op::NONE, var_ref(ck),
            binary(Op::ADD, binary(Op::MUL, var_ref(ck), constant(Scalar::UINT, 33)), std::move(value))));
    }
}

// Leaves out the pointers that drive loops, which the program must not move by itself.
bool steerable(const Variable* v) { return is_pointer(v) && !v->counter; }

// p = <pointer>, or a step: p++, --p, p += n, p -= n.
StmtPtr gen_pointer_assignment(Generator& g) {
    Variable* p = pick(g, visible(g, steerable));
    if (g.rng.chance(40)) {
        constexpr Op STEPS[] = {Op::POSTINC, Op::POSTDEC, Op::PREINC, Op::PREDEC};
        if (g.rng.chance(60)) return expression_statement(incdec(STEPS[g.rng.below(4)], var_ref(p)));
        return expression_statement(
            assign(g.rng.chance(50) ? Op::ADD : Op::SUB, var_ref(p), constant(Scalar::INT, g.rng.between(0, 3))));
    }
    ExprPtr value = gen_pointer(g, p->type, p->is_static() ? Reach::STATIC : Reach::ANY, 1);
    return expression_statement(assign(Op::NONE, var_ref(p), std::move(value)));
}

StmtPtr gen_statement(Generator& g, int depth) {
    charge(g);
    // Once this is false, no form that holds further statements is chosen, which is what ends the
    // recursion of blocks.
    bool room = depth < MOST_STATEMENT_DEPTH && !over_budget(g);
    bool loops = room && g.body.loops < MOST_LOOPS && g.body.multiplier < MOST_MULTIPLIER;
    bool pointers = !visible(g, steerable).empty();
    // The first weight does not depend on anything, so there is always a statement to make. A jump
    // has to be nested, because one at the top level could skip the rest of the function.
    int kind = weighted(g.rng, {30, g.body.checksum ? 18 : 0, room ? 12 : 0, loops ? 7 : 0, loops ? 4 : 0,
                                room ? 5 : 0, room ? 4 : 0, over_budget(g) ? 0 : 8, pointers ? 4 : 0,
                                depth > 0 ? 6 : 0});
    switch (kind) {
    case 0: return expression_statement(gen_side_effect(g, g.rng.chance(10) ? DEEP_EXPRESSION : EXPRESSION_DEPTH));
    case 1: return gen_checksum(g);
    case 2: return gen_if(g, depth);
    case 3: return g.rng.chance(25) ? gen_pointer_for(g, depth) : gen_for(g, depth);
    case 4: return gen_while(g, depth);
    case 5: return gen_switch(g, depth);
    case 6: return gen_block(g, depth);
    case 7: {
        ExprPtr call = gen_call(g, 2, false);
        // Without a helper that fits the budget, a side effect takes the place of the call.
        return expression_statement(call ? std::move(call) : gen_side_effect(g, 2));
    }
    case 8: return gen_pointer_assignment(g);
    default: return gen_jump(g);
    }
}

void start_body(Generator& g, Function* f, long budget) {
    // Drops the scope, counters and loops of the previous function, so that nothing refers to
    // variables of another frame. This must come before the function's first variable is made.
    g.body = Body{};
    g.body.fn = f;
    g.body.budget = budget;
    for (const auto& v : g.program->globals) g.body.scope.push_back(v.get());
    f->body = statement(StmtKind::BLOCK);
}

// The function's own variables: scalars, arrays, pointers and a static,
// each initialized from what was declared before it.
void gen_locals(Generator& g) {
    Function& f = *g.body.fn;
    Stmt& top = *f.body;
    for (int n = g.rng.between(1, 4); n > 0; --n) {
        Variable* v = declare_scalar(g, top, "l", false);
        v->register_class = g.rng.chance(10);
        if (v->register_class) v->spelling = random_spelling(g);
    }
    for (int n = weighted(g.rng, {60, 30, 10}); n > 0; --n) {
        Variable* a = new_variable(g, f.variables, "la", Type{random_scalar(g), false}, Storage::LOCAL);
        // Now and then an array that takes the frame beyond 255 bytes.
        a->length = g.rng.chance(5) ? 128 : 1 << g.rng.between(1, 3);
        array_initializer(g, a);
        top.locals.push_back(a);
        g.body.scope.push_back(a);
    }
    for (int n = weighted(g.rng, {50, 35, 15}); n > 0; --n) {
        Type type = random_pointer_type(g);
        ExprPtr init = gen_pointer(g, type, Reach::ANY, 1);
        Variable* p = new_variable(g, f.variables, "lp", type, Storage::LOCAL);
        p->init.push_back(std::move(init));
        top.locals.push_back(p);
        g.body.scope.push_back(p);
    }
    // A struct of each type, for the variadic functions.
    for (std::size_t r = 0; r < g.program->records.size(); ++r) {
        Type type{Scalar::INT, false, 0, static_cast<std::int8_t>(r)};
        Variable* s = new_variable(g, f.variables, "ls", type, Storage::LOCAL);
        for (std::size_t m = 0; m < g.program->records[r].members.size(); ++m) s->init.push_back(random_constant(g));
        top.locals.push_back(s);
        g.body.scope.push_back(s);
    }
    if (g.rng.chance(25)) {
        bool pointer = g.rng.chance(30);
        Type type = pointer ? random_pointer_type(g) : Type{random_scalar(g), false};
        ExprPtr init = pointer ? gen_pointer(g, type, Reach::CONSTANT, 0) : random_constant(g);
        Variable* s = new_variable(g, f.variables, "s", type, Storage::STATIC_LOCAL);
        s->init.push_back(std::move(init));
        top.locals.push_back(s);
        g.body.scope.push_back(s);
    }
}

void gen_statements(Generator& g, int least, int most) {
    Stmt& top = *g.body.fn->body;
    std::size_t first = top.body.size();
    int count = g.rng.between(least, most);
    // The first `least` statements are made whatever they cost; those after them only while there
    // is budget left.
    for (int i = 0; i < count && (i < least || !over_budget(g)); ++i) top.body.push_back(gen_statement(g, 0));
    // Passes the place where this batch began, so a jump cannot skip statements added earlier,
    // such as the stop test of a recursive helper.
    add_goto(g, top.body, first);
}

void finish(Generator& g, std::unique_ptr<Function> f) {
    // The estimate for one call, which gen_call weighs against the budget of a caller.
    f->cost = g.body.cost + 1;
    // From here on later functions can call it. Adding it sooner would let its own body pick it as
    // a callee.
    g.program->functions.push_back(std::move(f));
}

Variable* add_parameter(Generator& g, Type t) {
    Function& f = *g.body.fn;
    Variable* p = new_variable(g, f.variables, "a", t, Storage::PARAM);
    // The order here is the order in which call_of makes the arguments.
    f.params.push_back(p);
    g.body.scope.push_back(p);
    return p;
}

// A recursive helper: its first parameter, which it never writes, counts
// the calls still allowed.
//     if (d <= 0) return e; ...; return e2 op f(d - 1, ...);
void recursion(Generator& g, Variable* depth) {
    Function& f = *g.body.fn;
    StmtPtr stop = statement(StmtKind::IF);
    stop->expr = binary(Op::LE, var_ref(depth), constant(Scalar::INT, 0));
    StmtPtr r = statement(StmtKind::RETURN);
    r->expr = gen_value(g, 2, false);
    std::vector<StmtPtr> then;
    then.push_back(std::move(r));
    stop->body.push_back(block_of(std::move(then)));
    f.body->body.push_back(std::move(stop));
    gen_statements(g, 1, 3);
    ExprPtr call = node(ExprKind::CALL, f.result);
    call->callee = &f;
    call->kids.push_back(binary(Op::SUB, var_ref(depth), constant(Scalar::INT, 1)));
    for (std::size_t i = 1; i < f.params.size(); ++i) {
        const Variable* p = f.params[i];
        call->kids.push_back(p->type.pointer ? gen_pointer(g, p->type, Reach::ANY, 1) : argument_for(f, *p, gen_value(g, 1, false)));
    }
    r = statement(StmtKind::RETURN);
    r->expr = binary(ARITHMETIC_OPS[g.rng.below(3)], gen_value(g, 2, false), std::move(call));
    f.body->body.push_back(std::move(r));
}

int size_of_scalar(Scalar s) { return s == Scalar::SCHAR || s == Scalar::UCHAR ? 1 : is_long(s) ? 4 : 2; }

int size_of_record(const Record& r) {
    int size = 0;
    for (Scalar s : r.members) size += size_of_scalar(s);
    return size;
}

// Structs of one to five members: the first of an odd size, the second
// (when there is one) of an even size, a third of any.
void gen_records(Generator& g) {
    int count = g.rng.between(1, 3);
    for (int i = 0; i < count; ++i) {
        Record r;
        for (int n = g.rng.between(1, 4); n > 0; --n) r.members.push_back(random_scalar(g));
        bool odd = size_of_record(r) % 2 != 0;
        if ((i == 0 && !odd) || (i == 1 && odd)) r.members.push_back(g.rng.chance(50) ? Scalar::SCHAR : Scalar::UCHAR);
        g.program->records.push_back(std::move(r));
    }
}

// v(n, ...) reading up to six arguments of fixed types: structs, chars,
// ints and unsigneds (and longs in the 32-bit model). Now and then n is a char: va_start after a char
// parameter is undefined in C89, but every compiler takes it, and so must
// this one.
void gen_variadic(Generator& g, int index) {
    auto f = std::make_unique<Function>();
    f->name = "v" + std::to_string(index);
    f->is_static = g.rng.chance(50);
    f->result = Type{Scalar::UINT, false};
    f->spelling = random_spelling(g);
    f->variadic_start = static_cast<std::uint16_t>(g.rng.next());
    start_body(g, f.get(), 0);
    add_parameter(g, Type{SCALARS[weighted(g.rng, {20, 15, 65, 0})], false});
    int records = static_cast<int>(g.program->records.size());
    for (int n = g.rng.between(1, 6); n > 0; --n) {
        // The 32-bit model reads longs too (with one roll, as the other).
        int kind = g.long32 ? weighted(g.rng, {34, 22, 16, 12, 16}) : weighted(g.rng, {40, 25, 20, 15});
        if (kind == 4) {
            f->variadic.push_back(Type{g.rng.chance(50) ? Scalar::LONG : Scalar::ULONG, false});
            continue;
        }
        switch (kind) {
        case 0: f->variadic.push_back(Type{Scalar::INT, false, 0, static_cast<std::int8_t>(g.rng.below(records))}); break;
        case 1: f->variadic.push_back(Type{g.rng.chance(60) ? Scalar::SCHAR : Scalar::UCHAR, false}); break;
        case 2: f->variadic.push_back(Type{Scalar::INT, false}); break;
        default: f->variadic.push_back(Type{Scalar::UINT, false}); break;
        }
    }
    g.body.cost = 3 * static_cast<long>(f->variadic.size());
    finish(g, std::move(f));
}

void gen_helper(Generator& g, int index) {
    auto f = std::make_unique<Function>();
    f->name = "f" + std::to_string(index);
    f->is_static = g.rng.chance(50);
    f->void_result = g.rng.chance(15);
    f->old_style = g.rng.chance(20);
    f->recursive = !f->void_result && g.rng.chance(15);
    f->result = Type{random_scalar(g), false};
    f->spelling = random_spelling(g);
    start_body(g, f.get(), g.rng.between(60, 400));
    if (f->recursive) {
        Variable* depth = add_parameter(g, Type{Scalar::INT, false});
        depth->counter = true;  // never written, never addressed
    }
    for (int n = weighted(g.rng, {10, 22, 28, 18, 10, 7, 5}); n > 0; --n)
        add_parameter(g, g.rng.chance(25) ? random_pointer_type(g) : Type{random_scalar(g), false});
    gen_locals(g);
    if (f->recursive) {
        recursion(g, f->params.front());
        // Each level runs the body once more.
        g.body.cost *= MOST_RECURSION + 1;
    } else {
        gen_statements(g, 1, 6);
        if (!f->void_result) {
            StmtPtr r = statement(StmtKind::RETURN);
            r->expr = gen_value(g, EXPRESSION_DEPTH, false);
            f->body->body.push_back(std::move(r));
        }
    }
    finish(g, std::move(f));
}

// Every helper is called straight from one of the tests, so none is left
// out: ck ^= f(...), or f(...) for a void one.
void call_helpers(Generator& g, int index, int tests) {
    std::vector<StmtPtr>& body = g.body.fn->body->body;
    int helper = 0;
    for (const auto& f : g.program->functions) {
        if (f->test) continue;
        // Deals the helpers out in turn, counting those it passes over too: with five helpers and
        // two tests, test 0 calls helpers 0, 2 and 4, and test 1 calls 1 and 3.
        if (helper++ % tests != index) continue;
        ExprPtr call = call_of(g, f.get(), 2);
        if (!f->void_result) call = assign(Op::XOR, var_ref(g.body.checksum), std::move(call));
        // Goes to a random place among the top-level statements. The final return is added after
        // this, so no call lands behind it.
        body.insert(body.begin() + g.rng.below(static_cast<int>(body.size()) + 1), expression_statement(std::move(call)));
    }
}

// More call results in one function than the compiler has places for at
// once unless it gives them back: statements of comma lists
// (ck ^= f(...), ck += g(...), ...) of 56 to 72 calls in all (a repair may
// take a few away), of the cheapest functions with a value, so the run
// stays short. One run a program, with simple arguments: several would
// take the code past the target's memory.
void add_call_run(Generator& g) {
    if (g.call_run_made) return;
    std::vector<Function*> callees;
    for (const auto& f : g.program->functions)
        if (!f->test && !f->void_result && arguments_in_scope(g, *f)) callees.push_back(f.get());
    std::sort(callees.begin(), callees.end(), [](const Function* a, const Function* b) { return a->cost < b->cost; });
    if (callees.size() > 2) callees.resize(2);
    if (callees.empty() || callees.front()->cost > MOST_CALL_RUN_COST) return;
    std::vector<StmtPtr>& body = g.body.fn->body->body;
    for (int calls = g.rng.between(56, 72); calls > 0;) {
        ExprPtr list;
        for (int n = std::min(calls, g.rng.between(4, 10)); n > 0; --n, --calls) {
            Function* f = callees[static_cast<std::size_t>(g.rng.below(static_cast<int>(callees.size())))];
            if (f->cost > MOST_CALL_RUN_COST) f = callees.front();
            ExprPtr item = assign(g.rng.chance(50) ? Op::XOR : Op::ADD, var_ref(g.body.checksum), call_of(g, f, 0));
            if (!list) {
                list = std::move(item);
                continue;
            }
            ExprPtr comma = node(ExprKind::COMMA, item->type);
            comma->kids.push_back(std::move(list));
            comma->kids.push_back(std::move(item));
            list = std::move(comma);
        }
        body.push_back(expression_statement(std::move(list)));
    }
    g.call_run_made = true;
}

void gen_test(Generator& g, int index, int tests) {
    auto f = std::make_unique<Function>();
    f->name = "test" + std::to_string(index);
    f->test = true;
    // The 32-bit model's checksums keep every bit of a long.
    Scalar sum = g.long32 ? Scalar::ULONG : Scalar::UINT;
    f->result = Type{sum, false};
    start_body(g, f.get(), 3000);
    Variable* ck = new_variable(g, f->variables, "ck", Type{sum, false}, Storage::LOCAL);
    ck->name = "ck";
    ck->init.push_back(constant(sum, static_cast<std::int64_t>(g.rng.next() & 0xffff)));
    f->body->locals.push_back(ck);
    g.body.checksum = ck;
    gen_locals(g);
    gen_statements(g, 3, 10);
    if (g.rng.chance(10)) add_call_run(g);
    call_helpers(g, index, tests);
    StmtPtr r = statement(StmtKind::RETURN);
    r->expr = var_ref(ck);
    f->body->body.push_back(std::move(r));
    finish(g, std::move(f));
}

void gen_globals(Generator& g) {
    Program& p = *g.program;
    // One scalar of each type first, so a pointer of any type has a target.
    int scalars = g.rng.between(4, 10);
    int kinds = g.long32 ? 6 : 4;
    scalars = std::max(scalars, kinds);
    for (int i = 0; i < scalars; ++i) {
        Scalar s = i < kinds ? WIDE_SCALARS[i] : random_scalar(g);
        Variable* v = new_variable(g, p.globals, "g", Type{s, false}, g.rng.chance(40) ? Storage::STATIC_GLOBAL : Storage::GLOBAL);
        switch (weighted(g.rng, {20, 60, 20})) {
        case 0: break;
        case 1: v->init.push_back(random_constant(g)); break;
        default: v->init.push_back(gen_constant_expression(g, 2)); break;
        }
        g.body.scope.push_back(v);
    }
    for (int n = g.rng.between(2, 4); n > 0; --n) {
        Variable* a = new_variable(g, p.globals, "ga", Type{random_scalar(g), false},
                                   g.rng.chance(40) ? Storage::STATIC_GLOBAL : Storage::GLOBAL);
        a->length = 1 << g.rng.between(1, 4);
        if (g.rng.chance(75)) array_initializer(g, a);
        g.body.scope.push_back(a);
    }
    for (int n = g.rng.between(1, 3); n > 0; --n) {
        Type type = random_pointer_type(g);
        ExprPtr init = gen_pointer(g, type, Reach::CONSTANT, 0);
        Variable* v = new_variable(g, p.globals, "gp", type,
                                   g.rng.chance(40) ? Storage::STATIC_GLOBAL : Storage::GLOBAL);
        v->init.push_back(std::move(init));
        g.body.scope.push_back(v);
    }
}

// h = h * 31u + (unsigned)x over every global scalar, array element and
// object a global pointer points to (unsigned long in the 32-bit model).
void gen_hash(Generator& g) {
    auto f = std::make_unique<Function>();
    Scalar sum = g.long32 ? Scalar::ULONG : Scalar::UINT;
    f->name = "hash_globals";
    f->test = true;
    f->is_static = true;
    f->result = Type{sum, false};
    start_body(g, f.get(), 0);
    Variable* h = new_variable(g, f->variables, "h", Type{sum, false}, Storage::LOCAL);
    h->name = "h";
    h->init.push_back(constant(sum, 0));
    f->body->locals.push_back(h);
    Variable* i = new_variable(g, f->variables, "i", Type{Scalar::INT, false}, Storage::LOCAL);
    i->name = "i";
    i->init.push_back(constant(Scalar::INT, 0));
    f->body->locals.push_back(i);
    auto mix = [&](ExprPtr value) {
        return expression_statement(assign(
            Op::NONE, var_ref(h),
            binary(Op::ADD, binary(Op::MUL, var_ref(h), constant(Scalar::UINT, 31)), cast(sum, std::move(value)))));
    };
    for (const auto& v : g.program->globals) {
        if (is_scalar(v.get())) {
            f->body->body.push_back(mix(var_ref(v.get())));
        } else if (is_pointer(v.get())) {
            f->body->body.push_back(mix(deref(var_ref(v.get()))));
        } else {
            StmtPtr loop = statement(StmtKind::FOR);
            loop->init = assign(Op::NONE, var_ref(i), constant(Scalar::INT, 0));
            loop->cond = binary(Op::LT, var_ref(i), constant(Scalar::INT, v->length));
            loop->step = incdec(Op::POSTINC, var_ref(i));
            loop->body.push_back(mix(element(var_ref(v.get()), var_ref(i))));
            f->body->body.push_back(std::move(loop));
        }
    }
    StmtPtr r = statement(StmtKind::RETURN);
    r->expr = var_ref(h);
    f->body->body.push_back(std::move(r));
    finish(g, std::move(f));
}

void gen_main(Generator& g) {
    auto f = std::make_unique<Function>();
    f->name = "main";
    f->test = true;
    f->result = Type{Scalar::INT, false};
    start_body(g, f.get(), 0);
    // Prints in the order of the list, which puts the hash after the tests so that it sees what
    // they left in the globals. main is not in the list yet and does not call itself.
    for (const auto& callee : g.program->functions) {
        if (!callee->test) continue;
        StmtPtr print = statement(StmtKind::PRINT);
        print->expr = node(ExprKind::CALL, callee->result);
        print->expr->callee = callee.get();
        f->body->body.push_back(std::move(print));
    }
    StmtPtr r = statement(StmtKind::RETURN);
    r->expr = constant(Scalar::INT, 0);
    f->body->body.push_back(std::move(r));
    finish(g, std::move(f));
}

}  // namespace

Program generate_program(std::uint64_t seed, const GenerateOptions& options) {
    Program program;
    program.seed = seed;
    program.long32 = options.long32;
    Generator g;
    g.rng.state = seed * 0x2545f4914f6cdd1du + 1;
    g.program = &program;
    g.long32 = options.long32;
    for (int i = 0; i < (g.long32 ? 6 : 4); ++i) g.canonical[i] = random_spelling(g);
    Function scratch;  // the file scope's initializers need no frame
    g.body.fn = &scratch;
    gen_globals(g);
    if (g.rng.chance(50)) {
        gen_records(g);
        for (int i = 0, count = g.rng.between(1, 2); i < count; ++i) gen_variadic(g, i);
    }
    for (int i = 0; i < options.helpers; ++i) gen_helper(g, i);
    for (int i = 0; i < options.tests; ++i) gen_test(g, i, options.tests);
    gen_hash(g);
    gen_main(g);
    return program;
}

}  // namespace difftest
