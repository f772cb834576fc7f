/*
 * Runs a program tree by walking it, and rewrites in place the nodes whose evaluation would be
 * undefined. run_program starts an attempt with a fresh Machine, run_main creates the statics and
 * runs the last function, and from there exec and eval call each other down the tree. A repair
 * that leaves earlier results valid only sets a flag on the node and goes on; one that may change
 * them throws Restart, and the changed tree is run from the beginning. The tree therefore carries
 * the repairs from attempt to attempt, and the output returned belongs to the tree as it stands at
 * the end. Memory is modelled as numbered objects made of cells, so a pointer is an object number
 * and a cell index.
 */
#include "tests/diff/interpret.h"

#include <algorithm>
#include <cstdio>

namespace difftest {

// Keeps the low bits of v and reads them back in the type's range: 200 as SCHAR gives -56, -1 as
// UINT gives 65535. A ULONG does not fit the result, so it is held as the signed number with the
// same 32 bits.
std::int32_t convert(Scalar s, std::int64_t v) {
    switch (s) {
    case Scalar::SCHAR: return static_cast<std::int8_t>(static_cast<std::uint8_t>(v & 0xff));
    case Scalar::UCHAR: return static_cast<std::int32_t>(v & 0xff);
    case Scalar::INT: return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xffff));
    case Scalar::UINT: return static_cast<std::int32_t>(v & 0xffff);
    case Scalar::LONG:
    case Scalar::ULONG: return static_cast<std::int32_t>(static_cast<std::uint32_t>(v & 0xffffffff));
    }
    return 0;
}

// The mathematical value, for computing: a ULONG held as -1 becomes 4294967295. For the other
// types it equals convert.
std::int64_t wide(Scalar s, std::int64_t v) {
    std::int32_t bits = convert(s, v);
    return s == Scalar::ULONG ? static_cast<std::int64_t>(static_cast<std::uint32_t>(bits)) : bits;
}

// Relies on the comparison operators standing together in Op, from LT to NE.
bool is_comparison(Op op) { return op >= Op::LT && op <= Op::NE; }

bool is_value_function(const Function& f) { return !f.void_result; }

namespace {

// A number uses num, a pointer uses object and index; the half not in use keeps its default. The
// index counts cells, not bytes.
struct Cell {
    std::int32_t num = 0;
    std::int32_t object = -1;  // of a pointer
    std::int32_t index = 0;
    bool set = false;          // a local without an initializer is not
};

// An object whose lifetime ended may stay in the table with alive false, so that cell_at can tell
// an access through an old pointer.
struct Object {
    std::vector<Cell> cells;
    bool alive = true;
};

// num is in the form convert gives for the type. A struct's value carries no members, only the
// number of the object that holds them.
struct Value {
    Type type;
    std::int32_t num = 0;
    std::int32_t object = -1;
    std::int32_t index = 0;
};

struct Location {
    std::int32_t object;
    std::int32_t index;
};

struct Access {
    std::int32_t object;
    std::int32_t index;
    bool write;
};

// Accesses of one operand's evaluation: [begin, end) of the log.
struct Segment {
    std::size_t begin, end;
};

// How a statement ended. Anything but NORMAL travels outwards until a loop, switch, block or call
// takes it.
enum class Flow { NORMAL, BREAK, CONTINUE, RETURN, GOTO };

constexpr std::size_t MOST_CALL_DEPTH = 100;

// Thrown after a repair that changes values where the operation was
// defined: what ran before it no longer holds.
struct Restart {};
// Ends the run without an error: run_program reports the steps but does not mark the result as
// completed.
struct OutOfSteps {};

// The state of one attempt. Since a restart makes a new one, code that throws Restart need not
// undo frames, logs or open checks.
struct Machine {
    const Program* program = nullptr;
    // An object's number is its position here. Adding an object may move the others, so a
    // reference to an Object or Cell must not be kept across an evaluation.
    std::vector<Object> objects;
    std::vector<std::int32_t> statics;              // object of each static, by slot
    std::vector<std::vector<std::int32_t>> frames;  // objects of the running functions' variables
    // Accesses made while some operands are being evaluated without a
    // sequence point between them; empty otherwise.
    std::vector<Access> log;
    // How many checks are open at once: they nest, as in a[i++] + b[j].
    int open_checks = 0;
    long steps = 0;
    long step_limit = 0;
    std::string output;
    // Set by a RETURN statement and read by eval_call as soon as the body has ended.
    Value returned;
    std::int32_t goto_label = 0;  // of a GOTO flow
};

// For trees that the repairs cannot mend. run_program does not catch it, so it reaches the caller.
[[noreturn]] void internal(const char* what) { throw InvalidProgram{what}; }

// Both eval and exec come through here, so a loop that never ends still meets the limit.
void count_step(Machine& m) {
    if (++m.steps > m.step_limit) throw OutOfSteps{};
}

std::int32_t new_object(Machine& m, int cells) {
    m.objects.push_back(Object{std::vector<Cell>(static_cast<std::size_t>(cells)), true});
    return static_cast<std::int32_t>(m.objects.size() - 1);
}

const Record& record_of(const Machine& m, Type t) { return m.program->records[static_cast<std::size_t>(t.record)]; }

// A cell for each element of an array or member of a struct.
std::int32_t new_object_for(Machine& m, const Variable& v) {
    if (is_record(v.type)) return new_object(m, static_cast<int>(record_of(m, v.type).members.size()));
    return new_object(m, v.length > 0 ? v.length : 1);
}

// Slots of statics index m.statics, the others index the innermost frame. A frame entry is -1
// while its variable is out of scope.
std::int32_t object_of(Machine& m, const Variable& v) {
    std::int32_t object = v.is_static() ? m.statics[static_cast<std::size_t>(v.slot)]
                                        : m.frames.back()[static_cast<std::size_t>(v.slot)];
    if (object < 0) internal("a variable used outside its scope");
    return object;
}

// The one place where an access is checked for its object, lifetime and bounds. A null pointer has
// object -1 and fails the first test.
Cell& cell_at(Machine& m, Location at) {
    if (at.object < 0 || static_cast<std::size_t>(at.object) >= m.objects.size()) internal("a null or wild pointer");
    Object& o = m.objects[static_cast<std::size_t>(at.object)];
    if (!o.alive) internal("an access to an object whose lifetime ended");
    if (at.index < 0 || static_cast<std::size_t>(at.index) >= o.cells.size()) internal("an access outside its object");
    return o.cells[static_cast<std::size_t>(at.index)];
}

void record(Machine& m, Location at, bool write) {
    if (m.open_checks > 0) m.log.push_back(Access{at.object, at.index, write});
}

// The caller names the type, since a cell does not know its own. The read is logged for the checks
// that are open.
Value load(Machine& m, Location at, Type type) {
    const Cell& c = cell_at(m, at);
    if (!c.set) internal("a read of a variable that has no value yet");
    record(m, at, false);
    return Value{type, c.num, c.object, c.index};
}

// Writes v as it is, so the caller must have converted it to the type of the target first.
void store(Machine& m, Location at, const Value& v) {
    Cell& c = cell_at(m, at);
    record(m, at, true);
    c = Cell{v.num, v.object, v.index, true};
}

// `v` as a value of type `t` (a pointer keeps its target).
Value converted(const Value& v, Type t) {
    if (t.pointer) return Value{t, 0, v.object, v.index};
    return Value{t, convert(t.scalar, v.num)};
}

// Turns the node into a constant of its own type. The kids are destroyed, so references to them
// are dead afterwards, and the flags of earlier repairs are cleared because they no longer apply.
void make_constant(Expr& e, std::int32_t value) {
    if (e.type.pointer) internal("a pointer operand cannot become a constant");
    e.kind = ExprKind::CONST;
    e.op = Op::NONE;
    e.value = convert(e.type.scalar, value);
    e.char_literal = false;
    e.var = nullptr;
    e.callee = nullptr;
    e.kids.clear();
    e.wrap_unsigned = e.divisor_odd = e.count_masked = e.index_masked = false;
}

// Object in the upper half, index in the lower: object 2, index 3 gives 0x200000003. The index
// goes through uint32_t so that its sign cannot spill into the object's half.
std::uint64_t access_key(const Access& a) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(a.object)) << 32 | static_cast<std::uint32_t>(a.index);
}

// True when `other` touches an object that `writer` writes.
bool touches_written(const Machine& m, Segment writer, Segment other) {
    std::vector<std::uint64_t> written;
    for (std::size_t i = writer.begin; i < writer.end; ++i)
        if (m.log[i].write) written.push_back(access_key(m.log[i]));
    if (written.empty()) return false;
    std::sort(written.begin(), written.end());
    for (std::size_t i = other.begin; i < other.end; ++i)
        if (std::binary_search(written.begin(), written.end(), access_key(m.log[i]))) return true;
    return false;
}

// The node stands for its first kid: a pointer's step or assignment then
// only reads the pointer.
void replace_by_first_kid(Expr& e) {
    // The kid is moved out first: assigning to e destroys e.kids, which would otherwise still own
    // the node being read.
    ExprPtr kid = std::move(e.kids[0]);
    e = std::move(*kid);
}

// The first node below `e` (or `e`) that writes: an assignment, a step or
// a call.
Expr* first_effect(Expr& e) {
    // The node itself is tested before its kids, so the outermost write is found: x = y++ goes as
    // a whole, not just its y++.
    if (e.kind == ExprKind::ASSIGN || e.kind == ExprKind::INCDEC || e.kind == ExprKind::CALL) return &e;
    for (auto& kid : e.kids)
        if (Expr* found = first_effect(*kid)) return found;
    return nullptr;
}

// A write in an operand that conflicts goes: an arithmetic one becomes the
// value it gave, a pointer's becomes the read of the pointer.
void remove_effect(Expr& operand) {
    Expr* effect = first_effect(operand);
    if (!effect) internal("an operand without side effects conflicts");
    if (effect->type.pointer) {
        replace_by_first_kid(*effect);
    } else {
        make_constant(*effect, effect->last);
    }
}

// Operands evaluated without a sequence point between them: none may write
// an object another one reads or writes.
void check_unsequenced(Machine& m, const std::vector<Segment>& segments, const std::vector<Expr*>& operands) {
    // Each pair is tested in both directions, and two reads of the same cell are no conflict. If
    // both operands write it, the later one loses its write. A repair takes one write away, so
    // further conflicts show up in later attempts.
    for (std::size_t i = 0; i < segments.size(); ++i) {
        for (std::size_t j = i + 1; j < segments.size(); ++j) {
            Expr* writer = nullptr;
            if (touches_written(m, segments[j], segments[i])) {
                writer = operands[j];
            } else if (touches_written(m, segments[i], segments[j])) {
                writer = operands[i];
            }
            if (writer) {
                remove_effect(*writer);
                throw Restart{};
            }
        }
    }
}

// The log is needed only while some check is open.
void close_check(Machine& m) {
    // An inner check must not clear the log, because the segments of the checks around it are
    // positions in the same vector.
    if (--m.open_checks == 0) m.log.clear();
}

Value eval(Machine& m, Expr& e);
Flow exec(Machine& m, Stmt& s);

// The value of an arithmetic operation in its computation type (not yet
// converted to the result's type). Repairs `e` where it would be undefined.
std::int64_t shift(Expr& e, Op op, const Value& a, const Value& b, bool compound) {
    // A shift has the promoted type of its left operand alone; the count's type does not matter
    // for the result.
    Scalar t = promoted(a.type.scalar);
    // Counts past the width are undefined: 0..15, or 0..31 for a long.
    std::int64_t bits = is_long(t) ? 31 : 15;
    std::int64_t count = wide(promoted(b.type.scalar), b.num);
    // A mask set earlier applies to later evaluations too: with a 16-bit int, a count of 17
    // becomes 17 & 15 = 1.
    if (e.count_masked) count &= bits;
    if (count < 0 || count > bits) {
        e.count_masked = true;  // the same count wherever it was in range
        count &= bits;
    }
    std::int64_t x = wide(t, a.num);
    if (op == Op::SHR) return x >> count;  // arithmetic for a negative int, as the target shifts
    std::int64_t most = t == Scalar::LONG ? INT32_MAX : 32767;
    // A signed left shift is defined only for a non-negative value whose result fits: 0x4000 << 1
    // is 32768, one more than an int holds, so the operand is marked unsigned.
    if ((t == Scalar::INT || t == Scalar::LONG) && !e.wrap_unsigned && (x < 0 || (x << count) > most)) {
        // In x <<= n the left operand is also the target, so the operator changes to >>= instead.
        // That gives other values where the shift was defined, hence the restart.
        if (compound) {
            e.op = Op::SHR;
            throw Restart{};
        }
        e.wrap_unsigned = true;  // the same bits wherever the shift was defined
    }
    // An int of -1 is shifted as 65535: by one it gives 131070, whose low 16 bits the caller
    // converts back to -2.
    if (e.wrap_unsigned) x = wide(unsigned_of(t), x);
    // Cannot overflow int64_t: x is below 2^32 here and the count at most 31.
    return x << count;
}

// The result may lie outside the type; callers pass it through number, which cuts it. The compound
// flag matters only to shift.
std::int64_t compute(Expr& e, Op op, const Value& a, const Value& b, bool compound) {
    if (op == Op::SHL || op == Op::SHR) return shift(e, op, a, b, compound);
    Scalar t = arithmetic_type(a.type.scalar, b.type.scalar);
    if (e.wrap_unsigned) t = unsigned_of(t);
    std::int64_t x = wide(t, a.num);
    std::int64_t y = b.num;
    // Setting the lowest bit rules out a zero divisor, but also turns 4 into 5. Earlier divisions
    // by this node may thus change, which is why the flag is set together with a restart.
    if ((op == Op::DIV || op == Op::MOD) && e.divisor_odd) y = convert(promoted(b.type.scalar), y | 1);
    // First the operand's own promoted type, then the common one: an int -1 next to an unsigned
    // becomes 65535.
    y = wide(t, wide(promoted(b.type.scalar), y));
    std::int64_t r = 0;
    switch (op) {
    case Op::ADD: r = x + y; break;
    case Op::SUB: r = x - y; break;
    // Two unsigned longs' product passes int64_t: only its low bits count.
    case Op::MUL: r = static_cast<std::int64_t>(static_cast<std::uint64_t>(x) * static_cast<std::uint64_t>(y)); break;
    case Op::DIV:
    case Op::MOD:
        if (y == 0) {
            e.divisor_odd = true;
            throw Restart{};
        }
        // -32768 / -1 would be 32768, which does not fit. Unsigned division differs from signed
        // even where both are defined (-6 / 2 is -3, 65530 / 2 is 32765), so this repair restarts,
        // unlike those for sums and products.
        if (((t == Scalar::INT && x == -32768) || (t == Scalar::LONG && x == INT32_MIN)) && y == -1) {
            e.wrap_unsigned = true;
            throw Restart{};
        }
        return op == Op::DIV ? x / y : x % y;
    case Op::AND: return x & y;
    case Op::OR: return x | y;
    case Op::XOR: return x ^ y;
    case Op::LT: return x < y;
    case Op::LE: return x <= y;
    case Op::GT: return x > y;
    case Op::GE: return x >= y;
    case Op::EQ: return x == y;
    case Op::NE: return x != y;
    default: internal("not an arithmetic operator");
    }
    // For 32767 + 1 the sum 32768 is cut to -32768 by the caller, the same bits as the unsigned
    // sum converted back. The current value is already right and the run goes on.
    if (t == Scalar::INT && (r < -32768 || r > 32767)) e.wrap_unsigned = true;  // the same bits where it fitted
    if (t == Scalar::LONG && (r < INT32_MIN || r > INT32_MAX)) e.wrap_unsigned = true;
    return r;
}

Value number(Type t, std::int64_t v) { return Value{t, convert(t.scalar, v)}; }

// In cells. A pointer's index may equal it, which means just past the end.
std::int32_t size_of(Machine& m, std::int32_t object) {
    return static_cast<std::int32_t>(m.objects[static_cast<std::size_t>(object)].cells.size());
}

const Type INT_TYPE{Scalar::INT, false};

// A pointer may point just past its object, but nothing is read or written
// there: the node that would be becomes a constant.
[[noreturn]] void past_the_end(Expr& consumer) {
    make_constant(consumer, 0);
    throw Restart{};
}

// Finds the cell an lvalue names without reading or writing that cell, though evaluating a pointer
// or index may do both elsewhere. The consumer is the node that wants the place: the read itself,
// an assignment, a step or an address.
Location locate(Machine& m, Expr& e, Expr& consumer) {
    switch (e.kind) {
    case ExprKind::VAR: return Location{object_of(m, *e.var), 0};
    case ExprKind::MEMBER: return Location{object_of(m, *e.var), e.value};
    case ExprKind::DEREF: {
        Value p = eval(m, *e.kids[0]);
        if (p.index >= size_of(m, p.object)) past_the_end(consumer);
        return Location{p.object, p.index};
    }
    case ExprKind::INDEX: {
        ++m.open_checks;
        std::size_t s0 = m.log.size();
        Value base = eval(m, *e.kids[0]);
        std::size_t s1 = m.log.size();
        Value index = eval(m, *e.kids[1]);
        std::size_t s2 = m.log.size();
        // In a[i] neither operand is sequenced before the other, so a write in one may not touch
        // what the other uses.
        check_unsequenced(m, {{s0, s1}, {s1, s2}}, {e.kids[0].get(), e.kids[1].get()});
        close_check(m);
        std::int64_t i = index.num;
        // After masking, e.value is the array's length less one. With length 8, index 11 becomes 3
        // and -1 becomes 7.
        if (e.index_masked) i &= e.value;
        std::int64_t at = base.index + i;
        if (at < 0 || at >= size_of(m, base.object)) {
            const Expr& b = *e.kids[0];
            // Only a named array has a known length and starts at index 0. The mask keeps valid
            // indexes unchanged only when that length is a power of two.
            if (b.kind == ExprKind::VAR && b.var->length > 0 && !e.index_masked) {
                e.index_masked = true;  // the same element wherever the index was in range
                e.value = b.var->length - 1;
                at = i & e.value;
            } else {
                // p[i] becomes *p for a base that is some other pointer. Elements read earlier at
                // other indexes change with it, and the side effects of the index vanish, so the
                // run starts again.
                e.kind = ExprKind::DEREF;
                e.kids.pop_back();
                throw Restart{};
            }
        }
        return Location{base.object, static_cast<std::int32_t>(at)};
    }
    default: internal("not an lvalue");
    }
}

Value eval_binary(Machine& m, Expr& e) {
    Expr& l = *e.kids[0];
    Expr& r = *e.kids[1];
    // These have a sequence point after the left operand, so no check is opened between the two.
    if (e.op == Op::LAND || e.op == Op::LOR) {
        bool left = eval(m, l).num != 0;
        // When the left operand decides, its truth is also the result: 0 for &&, 1 for ||.
        if (e.op == Op::LAND ? !left : left) return number(INT_TYPE, left);
        return number(INT_TYPE, eval(m, r).num != 0);
    }
    ++m.open_checks;
    std::size_t s0 = m.log.size();
    Value a = eval(m, l);
    std::size_t s1 = m.log.size();
    Value b = eval(m, r);
    std::size_t s2 = m.log.size();
    check_unsequenced(m, {{s0, s1}, {s1, s2}}, {&l, &r});
    close_check(m);
    if (l.type.pointer && r.type.pointer) {
        bool same = a.object == b.object;
        if (e.op == Op::SUB) {
            // A difference has a meaning only within one object; across two the node becomes 0.
            if (!same) {
                make_constant(e, 0);
                throw Restart{};
            }
            return number(INT_TYPE, a.index - b.index);
        }
        // Just past one object may be where another one starts.
        bool past = a.index == size_of(m, a.object) || b.index == size_of(m, b.object);
        if (!same && past) past_the_end(e);
        if (e.op == Op::EQ) return number(INT_TYPE, same && a.index == b.index);
        if (e.op == Op::NE) return number(INT_TYPE, !(same && a.index == b.index));
        if (!same) {
            e.op = Op::EQ;  // only pointers into one array are ordered
            throw Restart{};
        }
        // Within one object the order of two pointers is the order of their indexes, so compute
        // can compare them as ints.
        Value ia{INT_TYPE, a.index}, ib{INT_TYPE, b.index};
        return number(INT_TYPE, compute(e, e.op, ia, ib, false));
    }
    if (l.type.pointer) {  // pointer + integer, at most just past the object
        std::int64_t at = a.index + static_cast<std::int64_t>(b.num);
        // Being equal to the size is allowed: in an object of 4 cells index 4 may be formed, index
        // 5 may not.
        if (at < 0 || at > size_of(m, a.object)) {
            // Only the integer becomes 0, so the sum stays a pointer of the same type. Additions
            // by this node that were in range change too.
            make_constant(r, 0);
            throw Restart{};
        }
        return Value{e.type, 0, a.object, static_cast<std::int32_t>(at)};
    }
    return number(e.type, compute(e, e.op, a, b, false));
}

Value eval_unary(Machine& m, Expr& e) {
    Value a = eval(m, *e.kids[0]);
    // A large ULONG is negative here. That does no harm, since negation and complement keep the
    // right low bits and the test for zero is the same.
    std::int64_t x = a.num;
    switch (e.op) {
    case Op::NEG:
        // The negated -32768 does not fit an int. Marked unsigned, it converts back to -32768,
        // which is also what number gives now, so no restart is needed.
        if (promoted(a.type.scalar) == Scalar::INT && x == -32768) e.wrap_unsigned = true;
        if (promoted(a.type.scalar) == Scalar::LONG && x == INT32_MIN) e.wrap_unsigned = true;
        return number(e.type, -x);
    case Op::COMPL: return number(e.type, ~x);
    case Op::NOT: return number(INT_TYPE, x == 0);
    case Op::PLUS: return number(e.type, x);
    default: internal("not a unary operator");
    }
}

// p + n for a step of a pointer variable (p++, p -= n): within its object
// or just past it, or the step goes.
Value step_pointer(Machine& m, Expr& e, const Value& p, std::int64_t n) {
    // With 4 cells and p at index 4, p++ would reach 5, so the node becomes a plain read of p. As
    // that also alters the steps made before, the run starts again.
    std::int64_t at = p.index + n;
    if (at < 0 || at > size_of(m, p.object)) {
        replace_by_first_kid(e);
        throw Restart{};
    }
    return Value{p.type, 0, p.object, static_cast<std::int32_t>(at)};
}

Value eval_assign(Machine& m, Expr& e) {
    Expr& target = *e.kids[0];
    ++m.open_checks;
    std::size_t s0 = m.log.size();
    Location at = locate(m, target, e);
    std::size_t s1 = m.log.size();
    Value v = eval(m, *e.kids[1]);
    std::size_t s2 = m.log.size();
    check_unsequenced(m, {{s0, s1}, {s1, s2}}, {&target, e.kids[1].get()});
    // The assignment's own store is not in the log yet, so x = x++ passes the check above and is
    // caught here. Reads of the target are allowed: x = x + 1 reads before it stores.
    for (std::size_t i = s1; i < s2; ++i) {
        if (m.log[i].write && m.log[i].object == at.object && m.log[i].index == at.index) {
            remove_effect(*e.kids[1]);  // stored twice without a sequence point
            throw Restart{};
        }
    }
    // This closes only the check between the two sides. The store below is still logged if an
    // expression around this one has a check open.
    close_check(m);
    Value result;
    if (e.op == Op::NONE) {
        result = converted(v, target.type);
    } else if (target.type.pointer) {
        Value old = load(m, at, target.type);
        // Widened before the negation, so that the most negative long can be negated.
        result = step_pointer(m, e, old, e.op == Op::ADD ? v.num : -static_cast<std::int64_t>(v.num));
    } else {
        Value old = load(m, at, target.type);
        result = number(target.type, compute(e, e.op, old, v, true));
    }
    store(m, at, result);
    // The value of an assignment is what was stored, after conversion: 300 put into an unsigned
    // char gives 44.
    return result;
}

Value eval_incdec(Machine& m, Expr& e) {
    Expr& target = *e.kids[0];
    Location at = locate(m, target, e);
    Value old = load(m, at, target.type);
    bool up = e.op == Op::PREINC || e.op == Op::POSTINC;
    if (target.type.pointer) {
        Value now = step_pointer(m, e, old, up ? 1 : -1);
        store(m, at, now);
        return e.op == Op::PREINC || e.op == Op::PREDEC ? now : old;
    }
    std::int64_t r = static_cast<std::int64_t>(old.num) + (up ? 1 : -1);
    Scalar t = promoted(target.type.scalar);
    // Tested in the promoted type: a signed char of 127 steps to 128, which fits an int and is
    // then converted to -128 without a repair. Unsigned types wrap in number.
    if ((t == Scalar::INT && (r < -32768 || r > 32767)) || (t == Scalar::LONG && (r < INT32_MIN || r > INT32_MAX))) {
        // x += 1u (1ul for a long): computed in unsigned, so it wraps.
        e.kind = ExprKind::ASSIGN;
        e.op = up ? Op::ADD : Op::SUB;
        auto one = std::make_unique<Expr>();
        one->type = Type{unsigned_of(t), false};
        one->value = 1;
        e.kids.push_back(std::move(one));
        // An assignment yields the new value where a postfix step gave the old one: y = x++ with x
        // at 5 stored 5 and now stores 6. Results of earlier steps may thus differ.
        throw Restart{};
    }
    Value now = number(target.type, r);
    store(m, at, now);
    return e.op == Op::PREINC || e.op == Op::PREDEC ? now : old;
}

// Static objects start as zeros, an array with an initializer has zeros
// after its leading elements, and a local without one has no value.
void init_variable(Machine& m, const Variable& v, std::int32_t object) {
    // Cells start with num 0 and object -1, so marking them as set is enough to make them zeros or
    // null pointers: an array of 4 with two initializers a and b reads a, b, 0, 0.
    bool zeros = v.is_static() || !v.init.empty();
    for (Cell& c : m.objects[static_cast<std::size_t>(object)].cells) c.set = zeros;
    for (std::size_t i = 0; i < v.init.size(); ++i) {
        Type type = is_record(v.type) ? Type{record_of(m, v.type).members[i], false} : v.type;
        Value value = converted(eval(m, *v.init[i]), type);
        // Looked up after the initializer has been evaluated, as a call in it may add objects and
        // move the table.
        Cell& c = m.objects[static_cast<std::size_t>(object)].cells[i];
        c = Cell{value.num, value.object, value.index, true};
    }
}

Flow run_body(Machine& m, Function& f) {
    Flow flow = exec(m, *f.body);
    // Blocks pass an unmatched goto outwards; when it arrives here, no block of the function had
    // the label after it.
    if (flow == Flow::GOTO) internal("a goto without its label");
    if (flow != Flow::RETURN && !f.void_result) internal("a function ends without returning its value");
    return flow;
}

// A struct's value names its object; the callee reads the members from
// there before anything can change them.
Value record_value(Machine& m, const Expr& e) {
    std::int32_t object = object_of(m, *e.var);
    // The loads are made for their effects: they refuse members without a value and log the reads,
    // so that another argument writing a member is found as a conflict.
    for (std::int32_t i = 0; i < size_of(m, object); ++i) load(m, Location{object, i}, e.type);
    return Value{e.type, 0, object, 0};
}

// h = h * 31u + (unsigned)x over the first n arguments after n, each
// member of a struct apart; a char argument arrives as an int.
Value call_variadic(Machine& m, const Function& f, const std::vector<Value>& args) {
    // The callee's body is not run; its result is computed here directly. A count of zero or less
    // leaves h at its start value.
    std::int64_t n = convert(f.params[0]->type.scalar, args[0].num);
    std::uint32_t h = f.variadic_start;
    // Kept to 16 bits after each step, as a 16-bit unsigned would be: h = 1 and x = 2 give 33.
    auto mix = [&h](std::int32_t x) { h = (h * 31 + static_cast<std::uint32_t>(convert(Scalar::UINT, x))) & 0xffff; };
    // Bounded by the declared extra arguments as well as by n, and shifted by one because args[0]
    // is n itself.
    for (std::size_t i = 0; static_cast<std::int64_t>(i) < n && i < f.variadic.size(); ++i) {
        count_step(m);
        const Value& a = args[i + 1];
        if (is_record(f.variadic[i])) {
            for (const Cell& c : m.objects[static_cast<std::size_t>(a.object)].cells) mix(c.num);
        } else {
            mix(a.num);
        }
    }
    return Value{Type{Scalar::UINT, false}, static_cast<std::int32_t>(h)};
}

Value eval_call(Machine& m, Expr& e) {
    Function& f = *e.callee;
    std::vector<Value> args;
    std::vector<Segment> segments;
    std::vector<Expr*> operands;
    ++m.open_checks;
    // Evaluated from left to right. The check below removes conflicting writes, so that the result
    // does not hang on this order.
    for (auto& kid : e.kids) {
        std::size_t begin = m.log.size();
        args.push_back(eval(m, *kid));
        segments.push_back(Segment{begin, m.log.size()});
        operands.push_back(kid.get());
    }
    check_unsequenced(m, segments, operands);
    close_check(m);
    if (!f.variadic.empty()) return call_variadic(m, f, args);
    // Objects numbered from here on are the call's own: its parameters and locals, and those of
    // the calls it makes.
    std::size_t first_object = m.objects.size();
    std::vector<std::int32_t> frame(static_cast<std::size_t>(f.frame_size), -1);
    for (std::size_t i = 0; i < f.params.size(); ++i) {
        std::int32_t object = new_object(m, 1);
        Value v = converted(args[i], f.params[i]->type);
        m.objects[static_cast<std::size_t>(object)].cells[0] = Cell{v.num, v.object, v.index, true};
        frame[static_cast<std::size_t>(f.params[i]->slot)] = object;
    }
    // Generated calls nest a few levels; a reduction that took away a
    // recursion's end would nest until the host's stack overflowed.
    if (m.frames.size() >= MOST_CALL_DEPTH) internal("calls nested too deep");
    // Pushed only after the arguments are evaluated, since object_of looks in the innermost frame
    // and they name the caller's variables.
    m.frames.push_back(std::move(frame));
    run_body(m, f);
    m.frames.pop_back();
    // Numbers may be kept while a log names them, so the objects are first marked dead; a pointer
    // to one is then refused on access.
    for (std::size_t i = first_object; i < m.objects.size(); ++i) m.objects[i].alive = false;
    // Object numbers are reused only where no log can still name them.
    if (m.open_checks == 0) m.objects.resize(first_object);
    // A void call still has to give eval something; the 0 stands for no value.
    if (f.void_result) return Value{INT_TYPE, 0};
    return converted(m.returned, f.result);
}

Value eval(Machine& m, Expr& e) {
    count_step(m);
    ++e.hits;
    Value v;
    switch (e.kind) {
    case ExprKind::CONST: v = Value{e.type, e.value}; break;
    case ExprKind::VAR:
        if (is_record(e.type)) {
            v = record_value(m, e);
        } else if (e.var->length > 0) {
            // An array gives a pointer to its first cell. Nothing is loaded, so nothing is logged
            // and unset elements are no error.
            v = Value{e.type, 0, object_of(m, *e.var), 0};
        } else {
            v = load(m, locate(m, e, e), e.type);
        }
        break;
    case ExprKind::INDEX:
    case ExprKind::DEREF:
    case ExprKind::MEMBER: v = load(m, locate(m, e, e), e.type); break;
    case ExprKind::ADDRESS: {
        // Taking an address only locates the operand and never loads it, so a variable without a
        // value is fine here.
        Location at = locate(m, *e.kids[0], e);
        v = Value{e.type, 0, at.object, at.index};
        break;
    }
    case ExprKind::UNARY: v = eval_unary(m, e); break;
    case ExprKind::BINARY: v = eval_binary(m, e); break;
    case ExprKind::COND: {
        bool taken = eval(m, *e.kids[0]).num != 0;
        // Just the chosen arm is evaluated, then brought to the common type of both.
        v = converted(eval(m, *e.kids[taken ? 1 : 2]), e.type);
        break;
    }
    case ExprKind::CAST: v = converted(eval(m, *e.kids[0]), e.type); break;
    case ExprKind::ASSIGN: v = eval_assign(m, e); break;
    case ExprKind::INCDEC: v = eval_incdec(m, e); break;
    case ExprKind::CALL: v = eval_call(m, e); break;
    case ExprKind::COMMA:
        eval(m, *e.kids[0]);
        v = eval(m, *e.kids[1]);
        break;
    }
    // remove_effect uses this when it replaces a write by the value it gave. For a pointer it is 0
    // and of no use.
    e.last = v.num;
    return v;
}

bool truth(Machine& m, Expr& e) { return eval(m, e).num != 0; }

// The loop's body once; true when the loop goes on.
bool loop_body(Machine& m, Stmt& s, Flow& flow) {
    // The flow is handed back through the parameter. A break is used up here, a continue counts as
    // a normal end, and a return or goto stays in it for the loop to pass on.
    flow = exec(m, *s.body[0]);
    if (flow == Flow::BREAK) {
        flow = Flow::NORMAL;
        return false;
    }
    if (flow == Flow::RETURN || flow == Flow::GOTO) return false;
    flow = Flow::NORMAL;
    return true;
}

Flow exec_switch(Machine& m, Stmt& s) {
    Value selector = eval(m, *s.expr);
    // Labels are compared in the selector's promoted type: case -1 matches an unsigned selector of
    // 65535.
    Scalar t = promoted(s.expr->type.scalar);
    std::size_t start = s.body.size();
    for (std::size_t i = 0; i < s.body.size() && start == s.body.size(); ++i)
        if (s.body[i]->kind == StmtKind::CASE && convert(t, s.body[i]->value) == convert(t, selector.num)) start = i;
    // Reached with start still at the end when no case matched, so a default standing before the
    // cases does not win over them.
    for (std::size_t i = 0; i < s.body.size() && start == s.body.size(); ++i)
        if (s.body[i]->kind == StmtKind::DEFAULT) start = i;
    // Later labels do nothing when executed, which gives the fall through from one case to the
    // next.
    for (std::size_t i = start; i < s.body.size(); ++i) {
        Flow flow = exec(m, *s.body[i]);
        if (flow == Flow::BREAK) return Flow::NORMAL;
        // A continue leaves the switch for the loop around it.
        if (flow != Flow::NORMAL) return flow;
    }
    return Flow::NORMAL;
}

Flow exec_block(Machine& m, Stmt& s) {
    for (Variable* v : s.locals) {
        // run_main has created and initialized the statics once; doing it here would reset them at
        // each entry.
        if (v->is_static()) continue;
        std::int32_t object = new_object_for(m, *v);
        // In its slot before its initializer runs, so that the initializer can take the variable's
        // address. Each entry to the block gets new objects.
        m.frames.back()[static_cast<std::size_t>(v->slot)] = object;
        init_variable(m, *v, object);
    }
    Flow flow = Flow::NORMAL;
    for (std::size_t i = 0; i < s.body.size(); ++i) {
        flow = exec(m, *s.body[i]);
        if (flow == Flow::GOTO) {
            // Only forward, to a label of this block.
            std::size_t j = i + 1;
            while (j < s.body.size() && !(s.body[j]->kind == StmtKind::LABEL && s.body[j]->value == m.goto_label)) ++j;
            // The label is not in the rest of this block; flow is still GOTO and the enclosing
            // block searches on.
            if (j == s.body.size()) break;
            flow = Flow::NORMAL;
            // The loop's increment then moves on to the statement after the label.
            i = j;
        }
        if (flow != Flow::NORMAL) break;
    }
    for (Variable* v : s.locals) {
        if (v->is_static()) continue;
        std::int32_t& object = m.frames.back()[static_cast<std::size_t>(v->slot)];
        // A pointer that outlives the block is caught by cell_at, and the -1 below makes object_of
        // refuse the name itself.
        m.objects[static_cast<std::size_t>(object)].alive = false;
        object = -1;
    }
    return flow;
}

// Four digits, or eight for an unsigned long (the 32-bit model's checksums).
void print_hex(Machine& m, const Value& v) {
    char text[16];
    if (v.type.scalar == Scalar::ULONG) {
        std::snprintf(text, sizeof text, "%08lx\n", static_cast<unsigned long>(static_cast<std::uint32_t>(v.num)));
    } else {
        // An int's num carries its sign: without the mask -1 would print as ffffffff instead of
        // ffff.
        std::snprintf(text, sizeof text, "%04x\n", static_cast<unsigned>(v.num) & 0xffff);
    }
    m.output += text;
}

Flow exec(Machine& m, Stmt& s) {
    count_step(m);
    ++s.hits;
    switch (s.kind) {
    case StmtKind::EXPR: eval(m, *s.expr); return Flow::NORMAL;
    case StmtKind::PRINT: {
        Value v = eval(m, *s.expr);
        // The printed number stays on the statement, that of the latest execution if there were
        // several.
        s.value = v.num;
        print_hex(m, v);
        return Flow::NORMAL;
    }
    case StmtKind::IF:
        if (truth(m, *s.expr)) return exec(m, *s.body[0]);
        return s.body.size() > 1 ? exec(m, *s.body[1]) : Flow::NORMAL;
    case StmtKind::FOR: {
        Flow flow = Flow::NORMAL;
        // All three parts must be present. After a continue the step still runs, because loop_body
        // then returns true.
        for (eval(m, *s.init); truth(m, *s.cond); eval(m, *s.step))
            if (!loop_body(m, s, flow)) break;
        return flow;
    }
    case StmtKind::WHILE: {
        Flow flow = Flow::NORMAL;
        if (s.init) eval(m, *s.init);
        while (truth(m, *s.expr))
            if (!loop_body(m, s, flow)) break;
        return flow;
    }
    case StmtKind::DO: {
        Flow flow = Flow::NORMAL;
        if (s.init) eval(m, *s.init);
        do {
            // A break leaves without testing the condition; a continue does go on to test it.
            if (!loop_body(m, s, flow)) break;
        } while (truth(m, *s.expr));
        return flow;
    }
    case StmtKind::SWITCH: return exec_switch(m, s);
    case StmtKind::CASE:
    case StmtKind::DEFAULT:
    case StmtKind::LABEL: return Flow::NORMAL;
    case StmtKind::GOTO: m.goto_label = s.value; return Flow::GOTO;
    case StmtKind::BREAK: return Flow::BREAK;
    case StmtKind::CONTINUE: return Flow::CONTINUE;
    case StmtKind::RETURN:
        if (s.expr) m.returned = eval(m, *s.expr);
        return Flow::RETURN;
    case StmtKind::BLOCK: return exec_block(m, s);
    }
    return Flow::NORMAL;
}

void run_main(Machine& m, Program& program) {
    m.statics.clear();
    // The objects of all statics exist before the first initializer runs, so one may point to a
    // static declared later. A variable's place in this list must equal its slot.
    for (Variable* v : program.statics) m.statics.push_back(new_object_for(m, *v));
    for (Variable* v : program.statics) init_variable(m, *v, m.statics[static_cast<std::size_t>(v->slot)]);
    Function& main_function = *program.functions.back();
    // Pushed after the statics are initialized: their initializers have no frame and must not name
    // locals.
    m.frames.emplace_back(static_cast<std::size_t>(main_function.frame_size), -1);
    run_body(m, main_function);
}

void count(Coverage& c, const Expr& e) {
    ++c.expressions;
    c.expressions_run += e.hits > 0;
    for (const auto& kid : e.kids) count(c, *kid);
}

void count(Coverage& c, const Stmt& s) {
    ++c.statements;
    c.statements_run += s.hits > 0;
    for (const Expr* e : {s.expr.get(), s.init.get(), s.step.get(), s.cond.get()})
        if (e) count(c, *e);
    for (const auto& kid : s.body) count(c, *kid);
}

}  // namespace

// Hits add up in the tree and are not reset between attempts, so nodes that ran only before a
// restart count as run.
Coverage coverage_of(const Function& f) {
    Coverage c;
    count(c, *f.body);
    return c;
}

RunResult run_program(Program& program, long step_limit) {
    RunResult result;
    for (;; ++result.restarts) {
        // A bound against repairs that keep undoing or provoking one another, which would
        // otherwise loop for ever.
        if (result.restarts > 100000) internal("the repairs do not end");
        Machine m;
        m.program = &program;
        m.step_limit = step_limit;
        try {
            run_main(m, program);
        } catch (const Restart&) {
            // Goes through the loop's increment, so each restart is counted, and leaves the old
            // Machine behind.
            continue;
        } catch (const OutOfSteps&) {
            // The output gathered so far is dropped, as a partial one could not be compared with
            // that of a full run.
            result.steps = m.steps;
            return result;
        }
        result.completed = true;
        result.output = std::move(m.output);
        result.steps = m.steps;
        return result;
    }
}

}  // namespace difftest
