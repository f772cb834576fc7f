/*
 * Shrinks a failing test program by trying one small change at a time on a fresh copy and keeping
 * the copy when it still fails in the same way. A change is a function that takes a number k and
 * alters the k-th place it finds, mostly through the walk functions and their visitors. The copy
 * is then given new types, run by the interpreter for its expected output, printed and put through
 * the toolchain. Variables and functions are named by raw pointers, so copying redirects them and
 * deleting must first remove the pointers that remain.
 */
#include "tests/diff/reduce.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "tests/diff/interpret.h"
#include "tests/diff/print.h"

namespace difftest {

namespace {

// ---- copies ----

struct CloneMap {
    // Original to copy. The pointers own nothing, and lookups use at(), which throws for a missing
    // entry, so both maps must be filled before an expression that names their entries is cloned.
    std::unordered_map<const Variable*, Variable*> variables;
    std::unordered_map<const Function*, Function*> functions;
};

ExprPtr clone_expr(const Expr& e, const CloneMap& map) {
    auto c = std::make_unique<Expr>(e);  // all but the kids
    // The copied node still points into the source program here. Without these two lines a change
    // to the copy would follow var or callee back into the original.
    c->var = e.var ? map.variables.at(e.var) : nullptr;
    c->callee = e.callee ? map.functions.at(e.callee) : nullptr;
    for (const auto& kid : e.kids) c->kids.push_back(clone_expr(*kid, map));
    return c;
}

ExprPtr clone_optional(const ExprPtr& e, const CloneMap& map) { return e ? clone_expr(*e, map) : nullptr; }

StmtPtr clone_stmt(const Stmt& s, const CloneMap& map) {
    auto c = std::make_unique<Stmt>();
    c->kind = s.kind;
    c->expr = clone_optional(s.expr, map);
    c->init = clone_optional(s.init, map);
    c->step = clone_optional(s.step, map);
    c->cond = clone_optional(s.cond, map);
    for (const auto& kid : s.body) c->body.push_back(clone_stmt(*kid, map));
    for (const Variable* v : s.locals) c->locals.push_back(map.variables.at(v));
    c->value = s.value;
    c->hits = s.hits;
    return c;
}

std::unique_ptr<Variable> copy_of(const Variable& v) { return std::make_unique<Variable>(v); }  // all but the initializer

// Appends, so `to` must still have an empty initializer list, as a variable fresh from copy_of
// has.
void clone_inits(const Variable& from, Variable& to, const CloneMap& map) {
    for (const auto& e : from.init) to.init.push_back(clone_expr(*e, map));
}

// The variables a function still declares; a reduction may have removed
// the block of others, whose initializers may name what is gone.
void collect_declared(const Stmt& s, std::unordered_set<const Variable*>& declared) {
    for (const Variable* v : s.locals) declared.insert(v);
    for (const auto& kid : s.body) collect_declared(*kid, declared);
}

// ---- types after a change ----

void retype(Expr& e) {
    // Kids first, since a node's type is worked out from theirs. Kinds that reach the default keep
    // the type they had.
    for (auto& kid : e.kids) retype(*kid);
    switch (e.kind) {
    case ExprKind::INDEX:
    case ExprKind::DEREF: e.type = Type{e.kids[0]->type.scalar, false}; break;
    case ExprKind::ADDRESS: e.type = Type{e.kids[0]->type.scalar, true}; break;
    case ExprKind::UNARY: e.type = Type{e.op == Op::NOT ? Scalar::INT : promoted(e.kids[0]->type.scalar), false}; break;
    case ExprKind::BINARY: {
        const Type a = e.kids[0]->type;
        const Type b = e.kids[1]->type;
        // Must be tested before the next branch, which takes any other operator with a pointer on
        // the left and yields INT, as for the difference of two pointers.
        if (a.pointer && !b.pointer && e.op == Op::ADD) {
            e.type = a;
        } else if (a.pointer || is_comparison(e.op) || e.op == Op::LAND || e.op == Op::LOR) {
            e.type = Type{Scalar::INT, false};
        } else if (e.op == Op::SHL || e.op == Op::SHR) {
            // A shift takes its type from the promoted left operand alone; the type of the count
            // plays no part.
            e.type = Type{promoted(a.scalar), false};
        } else {
            e.type = Type{arithmetic_type(a.scalar, b.scalar), false};
        }
        break;
    }
    case ExprKind::COND:
        if (e.kids[1]->type.pointer) {
            e.type = e.kids[1]->type;
            // The result carries the qualifiers of both arms, so replacing one arm can change the
            // type of the whole expression.
            e.type.qualifiers |= e.kids[2]->type.qualifiers;
        } else {
            e.type = Type{arithmetic_type(e.kids[1]->type.scalar, e.kids[2]->type.scalar), false};
        }
        break;
    case ExprKind::ASSIGN:
    case ExprKind::INCDEC: e.type = e.kids[0]->type; break;
    case ExprKind::COMMA: e.type = e.kids[1]->type; break;
    default: break;
    }
}

void retype(Stmt& s) {
    for (Expr* e : {s.expr.get(), s.init.get(), s.step.get(), s.cond.get()})
        if (e) retype(*e);
    for (const Variable* v : s.locals)
        for (const auto& e : v->init) retype(*e);
    for (auto& kid : s.body) retype(*kid);
}

void retype(Program& p) {
    for (const auto& v : p.globals)
        for (const auto& e : v->init) retype(*e);
    for (const auto& f : p.functions) retype(*f->body);
}

// ---- walking every place a change can be made ----

// A visitor returns true when it changed the program, which ends the walk.
struct Visitors {
    // Gets the list and an index rather than the statement, so that a visitor can erase it or
    // splice others into its place. The expression visitor gets the owning slot for the same
    // reason.
    std::function<bool(std::vector<StmtPtr>& list, std::size_t i)> statement;
    std::function<bool(ExprPtr& slot, bool lvalue)> expression;
};

// Visits a node before its kids. After a true nothing further is touched, because the slot or list
// being walked may have been replaced; a visitor that returns false must therefore have left the
// tree alone.
bool walk(ExprPtr& slot, bool lvalue, const Visitors& v) {
    if (v.expression && v.expression(slot, lvalue)) return true;
    Expr& e = *slot;
    for (std::size_t i = 0; i < e.kids.size(); ++i) {
        // Marks operands that must stay objects. In a[i + 1] = x both a[i + 1] and a are marked,
        // yet the walk still goes inside them, so i + 1 can be changed. The operand of DEREF is an
        // ordinary value and is not marked.
        bool kid_lvalue = i == 0 && (e.kind == ExprKind::ASSIGN || e.kind == ExprKind::INCDEC ||
                                     e.kind == ExprKind::ADDRESS || e.kind == ExprKind::INDEX);
        if (walk(e.kids[i], kid_lvalue, v)) return true;
    }
    return false;
}

bool walk_optional(ExprPtr& slot, const Visitors& v) { return slot && walk(slot, false, v); }

bool walk(Stmt& s, const Visitors& v);

bool walk_list(std::vector<StmtPtr>& list, const Visitors& v) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (v.statement && v.statement(list, i)) return true;
        if (walk(*list[i], v)) return true;
    }
    return false;
}

bool walk(Stmt& s, const Visitors& v) {
    for (ExprPtr* e : {&s.expr, &s.init, &s.cond, &s.step})
        if (walk_optional(*e, v)) return true;
    for (Variable* local : s.locals)
        for (auto& e : local->init)
            if (walk(e, false, v)) return true;
    // Only the members of a block or switch are offered to the statement visitor. The parts of an
    // if or loop are found by their position in body, so they are entered but never offered for
    // removal themselves.
    if (s.kind == StmtKind::BLOCK || s.kind == StmtKind::SWITCH) return walk_list(s.body, v);
    for (auto& kid : s.body)
        if (walk(*kid, v)) return true;
    return false;
}

bool walk(Program& p, const Visitors& v) {
    for (auto& g : p.globals)
        for (auto& e : g->init)
            if (walk(e, false, v)) return true;
    // The body is walked directly and not offered as a statement, so a function always keeps one.
    for (auto& f : p.functions)
        if (walk(*f->body, v)) return true;
    return false;
}

// ---- the changes; each makes its k-th possible change, false when there
// are fewer ----

using Change = bool (*)(Program&, long);

// Counts the places where `possible` holds and changes the k-th.
template <typename Possible, typename Apply>
Visitors statement_visitor(long k, Possible possible, Apply apply) {
    // The counter lives on the heap because the lambda is copied into a std::function and its
    // captures are const; the copies share one count.
    auto seen = std::make_shared<long>(0);
    Visitors v;
    v.statement = [=](std::vector<StmtPtr>& list, std::size_t i) {
        // The order of the tests matters: only a possible place advances the counter. With k = 1
        // the first such place compares 0 with 1 and is passed over, and the second compares 1
        // with 1 and is changed.
        if (!possible(list, i) || (*seen)++ != k) return false;
        apply(list, i);
        return true;
    };
    return v;
}

template <typename Possible, typename Apply>
Visitors expression_visitor(long k, Possible possible, Apply apply) {
    auto seen = std::make_shared<long>(0);
    Visitors v;
    v.expression = [=](ExprPtr& slot, bool lvalue) {
        if (lvalue || !possible(*slot) || (*seen)++ != k) return false;
        apply(slot);
        return true;
    };
    return v;
}

bool delete_statement(Program& p, long k) {
    return walk(p, statement_visitor(
                       k, [](std::vector<StmtPtr>&, std::size_t) { return true; },
                       [](std::vector<StmtPtr>& list, std::size_t i) { list.erase(list.begin() + static_cast<long>(i)); }));
}

// A break or continue that would leave its loop or switch behind.
bool loose_jump(const Stmt& s, bool in_loop, bool in_switch) {
    if (s.kind == StmtKind::BREAK) return !in_loop && !in_switch;
    // A switch catches break but not continue. For a loop body holding a switch, a break inside
    // that switch is harmless, while a continue there belongs to the loop and would be left
    // without it.
    if (s.kind == StmtKind::CONTINUE) return !in_loop;
    bool loop = s.kind == StmtKind::FOR || s.kind == StmtKind::WHILE || s.kind == StmtKind::DO;
    for (const auto& kid : s.body)
        if (loose_jump(*kid, in_loop || loop, in_switch || s.kind == StmtKind::SWITCH)) return true;
    return false;
}

bool hoistable(const Stmt& s) {
    switch (s.kind) {
    // An if needs no jump check: a break or continue inside it belongs to something further out,
    // which is still there after the if is gone.
    case StmtKind::IF: return true;
    case StmtKind::FOR:
    case StmtKind::WHILE:
    case StmtKind::DO: return !loose_jump(*s.body[0], false, false);
    // Hoisting a block moves its statements and not its locals, so one with declarations is kept.
    case StmtKind::BLOCK: return s.locals.empty();
    default: return false;
    }
}

// if, a loop or a block without declarations becomes its statements (an
// if's then part, or else part for odd k).
bool hoist(Program& p, long k) {
    // k carries two choices: k = 5 gives which = 1 and place 2, the else part of the third if that
    // has one. For even k the places are all the hoistable statements.
    long which = k % 2;
    return walk(p, statement_visitor(
                       k / 2,
                       [which](std::vector<StmtPtr>& list, std::size_t i) {
                           const Stmt& s = *list[i];
                           return hoistable(s) && (which == 0 || (s.kind == StmtKind::IF && s.body.size() > 1));
                       },
                       [which](std::vector<StmtPtr>& list, std::size_t i) {
                           StmtPtr s = std::move(list[i]);
                           // A block is its own part; otherwise body[which] is taken. For a loop,
                           // which is 0 here, since the test above accepts 1 only for an if with
                           // an else. Conditions and steps are dropped with the shell.
                           StmtPtr part = s->kind == StmtKind::BLOCK ? std::move(s) : std::move(s->body[static_cast<std::size_t>(which)]);
                           std::vector<StmtPtr> inner = std::move(part->body);
                           list.erase(list.begin() + static_cast<long>(i));
                           // Inserting at i + j keeps the order: three statements hoisted from
                           // index 2 land at 2, 3 and 4. An empty part just makes the statement
                           // vanish.
                           for (std::size_t j = 0; j < inner.size(); ++j)
                               list.insert(list.begin() + static_cast<long>(i + j), std::move(inner[j]));
                       }));
}

bool drop_else(Program& p, long k) {
    return walk(p, statement_visitor(
                       k,
                       [](std::vector<StmtPtr>& list, std::size_t i) {
                           return list[i]->kind == StmtKind::IF && list[i]->body.size() > 1;
                       },
                       [](std::vector<StmtPtr>& list, std::size_t i) { list[i]->body.pop_back(); }));
}

bool to_constant(Program& p, long k) {
    return walk(p, expression_visitor(
                       k,
                       [](const Expr& e) { return e.kind != ExprKind::CONST && !e.type.pointer && !is_record(e.type); },
                       [](ExprPtr& slot) {
                           auto c = std::make_unique<Expr>();
                           c->type = slot->type;
                           // Uses the value the interpreter last saw at this node, so that the
                           // program has a good chance of behaving as before. A node that was
                           // never evaluated becomes 0.
                           c->value = slot->hits > 0 ? convert(slot->type.scalar, slot->last) : 0;
                           slot = std::move(c);
                       }));
}

// The kid that can stand for the node: an arithmetic one for an
// arithmetic node, a pointer for a pointer; never an lvalue-only kid.
int replacing_kid(const Expr& e, long which) {
    long found = 0;
    for (std::size_t i = 0; i < e.kids.size(); ++i) {
        const Expr& kid = *e.kids[i];
        bool lvalue_only = i == 0 && (e.kind == ExprKind::ADDRESS);
        // An array variable is no arithmetic value, so a[i] may become i but not a. The type
        // comparison alone need not show this, hence the look at length.
        bool array = kid.kind == ExprKind::VAR && kid.var->length > 0 && !e.type.pointer;
        if (lvalue_only || array || is_record(kid.type) || kid.type.pointer != e.type.pointer) continue;
        // The condition may itself be a pointer, but it is not one of the values the conditional
        // yields.
        if (e.kind == ExprKind::COND && i == 0 && e.type.pointer) continue;
        if (found++ == which) return static_cast<int>(i);
    }
    return -1;
}

bool to_kid(Program& p, long k) {
    // As in hoist, k holds two choices: k = 7 means kid 1 at place 2, counting only places that
    // have such a kid.
    long which = k % 3;
    return walk(p, expression_visitor(
                       k / 3, [which](const Expr& e) { return replacing_kid(e, which) >= 0; },
                       [which](ExprPtr& slot) {
                           // The kid is taken out before the assignment destroys its old parent
                           // along with the other kids.
                           ExprPtr kid = std::move(slot->kids[static_cast<std::size_t>(replacing_kid(*slot, which))]);
                           slot = std::move(kid);
                       }));
}

// ---- unreferenced declarations ----

void count_references(const Expr& e, std::unordered_map<const void*, int>& uses) {
    if (e.var) ++uses[e.var];
    if (e.callee) ++uses[e.callee];
    for (const auto& kid : e.kids) count_references(*kid, uses);
}

void count_references(const Stmt& s, std::unordered_map<const void*, int>& uses) {
    for (const Expr* e : {s.expr.get(), s.init.get(), s.step.get(), s.cond.get()})
        if (e) count_references(*e, uses);
    for (const Variable* v : s.locals)
        for (const auto& e : v->init) count_references(*e, uses);
    for (const auto& kid : s.body) count_references(*kid, uses);
}

std::unordered_map<const void*, int> references(const Program& p) {
    std::unordered_map<const void*, int> uses;
    for (const auto& v : p.globals)
        for (const auto& e : v->init) count_references(*e, uses);
    // A call from a function's own body counts too, so a function that calls itself is not seen as
    // unreferenced.
    for (const auto& f : p.functions) count_references(*f->body, uses);
    return uses;
}

void renumber_statics(Program& p) {
    // A static's slot is its index in p.statics, so removing one shifts the slots of those after
    // it.
    for (std::size_t i = 0; i < p.statics.size(); ++i) p.statics[i]->slot = static_cast<int>(i);
}

void forget_static(Program& p, const Variable* v) {
    // Removes nothing when v is not in the list, which lets delete_variable call this for a global
    // without asking first.
    std::erase(p.statics, v);
    renumber_statics(p);
}

bool delete_function(Program& p, long k) {
    auto uses = references(p);
    long seen = 0;
    // The last function is never a candidate, even though nothing may refer to it. Writing i + 1
    // also keeps an empty list from wrapping below zero.
    for (std::size_t i = 0; i + 1 < p.functions.size(); ++i) {
        if (uses[p.functions[i].get()] > 0 || seen++ != k) continue;
        // Has to come before the erase, which destroys the variables: a pointer left in p.statics
        // would dangle, and clone_program would fail to find it in its map.
        for (const auto& v : p.functions[i]->variables)
            if (v->is_static()) forget_static(p, v.get());
        p.functions.erase(p.functions.begin() + static_cast<long>(i));
        return true;
    }
    return false;
}

// Only ends the declaration; the function's variables list still owns the object. `seen` runs on
// from the globals through all nested blocks, so k numbers every unreferenced variable in one
// sequence.
bool delete_local(Stmt& s, std::unordered_map<const void*, int>& uses, long k, long& seen, Program& p) {
    for (std::size_t i = 0; i < s.locals.size(); ++i) {
        Variable* v = s.locals[i];
        if (uses[v] > 0 || seen++ != k) continue;
        if (v->is_static()) forget_static(p, v);
        v->init.clear();  // no longer declared, it may name what is gone
        s.locals.erase(s.locals.begin() + static_cast<long>(i));
        return true;
    }
    for (auto& kid : s.body)
        if (delete_local(*kid, uses, k, seen, p)) return true;
    return false;
}

bool delete_variable(Program& p, long k) {
    auto uses = references(p);
    long seen = 0;
    for (std::size_t i = 0; i < p.globals.size(); ++i) {
        if (uses[p.globals[i].get()] > 0 || seen++ != k) continue;
        forget_static(p, p.globals[i].get());
        p.globals.erase(p.globals.begin() + static_cast<long>(i));
        return true;
    }
    for (auto& f : p.functions)
        if (delete_local(*f->body, uses, k, seen, p)) return true;
    return false;
}

bool shorten_initializer(Variable& v, long k, long& seen) {
    // A length of 0 marks a variable that is not an array. One element goes per accepted try, and
    // an emptied list no longer counts, so the same k then falls on the next array.
    if (v.length == 0 || v.init.empty() || seen++ != k) return false;
    v.init.pop_back();
    return true;
}

bool shorten_array_initializer(Program& p, long k) {
    long seen = 0;
    for (auto& v : p.globals)
        if (shorten_initializer(*v, k, seen)) return true;
    // Goes through all variables, declared or not. Those no longer declared do not count, since
    // clone_program leaves their initializers empty.
    for (auto& f : p.functions)
        for (auto& v : f->variables)
            if (shorten_initializer(*v, k, seen)) return true;
    return false;
}

// Large cuts come first, so that fewer expressions are left for the last two. CHANGE_NAMES is
// indexed in parallel and must keep the same order.
constexpr Change CHANGES[] = {delete_statement,  hoist,          drop_else,
                              delete_function,   delete_variable, shorten_array_initializer,
                              to_constant,       to_kid};
constexpr const char* CHANGE_NAMES[] = {"delete statement", "hoist",          "drop else",     "delete function",
                                        "delete variable",  "shorten initializer", "to constant", "to operand"};

// ---- running the toolchain ----

std::string quoted(const std::string& s) {
    std::string q = "'";
    // Inside single quotes the shell takes everything literally except the quote itself, which has
    // to close, escape and reopen: it's becomes 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

int run(const std::string& command) {
    int status = std::system(command.c_str());
    // -1 means there is no exit status to report. Callers compare with 0, so it counts as a failed
    // step.
    if (status == -1 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A file that cannot be opened reads as empty text.
std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool write_text(const std::string& name, const std::string& text) {
    std::ofstream out(name, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// The first line that is not a warning, after the "file:line: " or
// "file,file(line): " in front of it.
std::string message_of(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("warning") != std::string::npos || line.find("Warning") != std::string::npos) continue;
        // The position has to go because it shifts as the program shrinks: "r.i:12: bad type" and
        // "r.i:7: bad type" both give "bad type". The colon before the number has no space after
        // it and is not matched.
        std::size_t at = line.find(": ");
        return at == std::string::npos ? line : line.substr(at + 2);
    }
    return "";
}

// Wrong output has no detail, so any two wrong outputs are the same failure. Two results of kind
// NONE are equal as well, so a reduction must start from a real failure.
bool same_failure(const Failure& a, const Failure& b) { return a.kind == b.kind && a.detail == b.detail; }

struct Reduction {
    const Toolchain* tools;
    Failure failure;
    long step_limit;
    int tries = 0;
};

// Runs the candidate through the interpreter (which may repair it) and the
// toolchain; true when it fails as the original did.
bool still_fails(Reduction& r, Program& candidate) {
    ++r.tries;
    // A replaced operand may have another type than the old one, so the types above it are brought
    // up to date before the interpreter relies on them.
    retype(candidate);
    RunResult run;
    try {
        run = run_program(candidate, r.step_limit);
    } catch (const InvalidProgram&) {
        return false;
    }
    // A run cut short by the step limit gives no complete output to compare with.
    if (!run.completed) return false;
    // Printed only after the run, so that the text includes any repair and matches run.output.
    return same_failure(check_program(*r.tools, print_program(candidate, false), run.output), r.failure);
}

long program_size(Program& p) {
    long n = 0;
    Visitors count;
    // The comma makes the visitor return false, so the walk covers the whole tree. For if (x) { y
    // = 1; } the count is 6: two statements and four expressions; the inner block is not offered
    // and adds nothing.
    count.statement = [&](std::vector<StmtPtr>&, std::size_t) { return ++n, false; };
    count.expression = [&](ExprPtr&, bool) { return ++n, false; };
    walk(p, count);
    return n + static_cast<long>(p.globals.size() + p.functions.size());
}

}  // namespace

Program clone_program(const Program& program) {
    Program c;
    c.seed = program.seed;
    c.long32 = program.long32;
    c.records = program.records;
    // Variables and functions are all created and entered before any initializer or body is
    // cloned, since a body may call a function that comes later in the list.
    CloneMap map;
    for (const auto& v : program.globals) {
        c.globals.push_back(copy_of(*v));
        map.variables[v.get()] = c.globals.back().get();
    }
    for (const auto& f : program.functions) {
        auto copy = std::make_unique<Function>();
        copy->name = f->name;
        copy->result = f->result;
        copy->void_result = f->void_result;
        copy->is_static = f->is_static;
        copy->test = f->test;
        copy->old_style = f->old_style;
        copy->recursive = f->recursive;
        copy->spelling = f->spelling;
        copy->variadic = f->variadic;
        copy->variadic_start = f->variadic_start;
        copy->frame_size = f->frame_size;
        copy->cost = f->cost;
        for (const auto& v : f->variables) {
            copy->variables.push_back(copy_of(*v));
            map.variables[v.get()] = copy->variables.back().get();
        }
        for (const Variable* p : f->params) copy->params.push_back(map.variables.at(p));
        map.functions[f.get()] = copy.get();
        c.functions.push_back(std::move(copy));
    }
    for (std::size_t i = 0; i < program.globals.size(); ++i) clone_inits(*program.globals[i], *c.globals[i], map);
    for (std::size_t i = 0; i < program.functions.size(); ++i) {
        const Function& from = *program.functions[i];
        Function& to = *c.functions[i];
        std::unordered_set<const Variable*> declared;
        collect_declared(*from.body, declared);
        // Variables without a declaration are still copied, which keeps the indexes equal, but
        // their initializers are skipped: these could name something deleted, and the lookup would
        // throw.
        for (std::size_t j = 0; j < from.variables.size(); ++j)
            if (declared.count(from.variables[j].get())) clone_inits(*from.variables[j], *to.variables[j], map);
        to.body = clone_stmt(*from.body, map);
    }
    for (const Variable* v : program.statics) c.statics.push_back(map.variables.at(v));
    return c;
}

// Stops at the first step that fails, and that step decides the kind. The scratch names are fixed,
// so two checks must not use the same work directory at once.
Failure check_program(const Toolchain& tools, const std::string& text, const std::string& expected) {
    const std::string dir = tools.work + "/";
    Failure f;
    if (!write_text(dir + "r.c", text) || !write_text(dir + "r.expected", expected)) {
        f.kind = FailureKind::STATUS;
        f.detail = "cannot write the scratch files";
        return f;
    }
    const std::string bin = tools.bin + "/";
    // The 32-bit model: what nobu --long32 gives each tool.
    const std::string pp_model = tools.long32 ? "-D__LONG32__=1 -S1,2,2,4,4,4 " : "";
    const std::string model = tools.long32 ? "--long32 " : "";
    if (run(quoted(bin + "nobupp") + " " + pp_model + quoted("-I" + tools.include) + " " + quoted(dir + "r.c") + " " +
            quoted(dir + "r.i") + " 2>" + quoted(dir + "r.pp")) != 0) {
        f.kind = FailureKind::COMPILER;
        // The prefix keeps a preprocessor message apart from the same words from nobucom, as both
        // are reported as COMPILER.
        f.detail = "nobupp: " + message_of(read_file(dir + "r.pp"));
        return f;
    }
    // The option is not quoted, so an empty one adds no argument at all.
    if (run(quoted(bin + "nobucom") + " " + model + tools.option + " " + quoted(dir + "r.i") + " " + quoted(dir + "r.s") +
            " 2>" + quoted(dir + "r.com")) != 0) {
        f.kind = FailureKind::COMPILER;
        f.detail = message_of(read_file(dir + "r.com"));
        return f;
    }
    // Through nobu, which adds the start-up, crtend.s and the library
    // modules the program takes (the arithmetic routines among them).
    if (run("env -u NOBU_LIB " + quoted(bin + "nobu") + " " + model + "-o " + quoted(dir + "r.s19") + " " +
            quoted(dir + "r.s") + " >" + quoted(dir + "r.as") + " 2>&1") != 0) {
        // nobu links as well as assembles, so a link error is also of this kind.
        f.kind = FailureKind::ASSEMBLER;
        f.detail = message_of(read_file(dir + "r.as"));
        return f;
    }
    int status = run(quoted(bin + "nobusim") + " --max-cycles 50000000 " + quoted(dir + "r.s19") + " >" +
                     quoted(dir + "r.out") + " 2>/dev/null");
    // Looked at before the output: a program that prints wrong text and also ends with status 3 is
    // reported as status "3", and a status of 4 would be a different failure.
    if (status != 0) {
        f.kind = FailureKind::STATUS;
        f.detail = std::to_string(status);
        return f;
    }
    if (read_file(dir + "r.out") != expected) f.kind = FailureKind::OUTPUT;
    return f;
}

Program reduce_program(const Program& program, const Toolchain& tools, const Failure& failure, long step_limit) {
    Reduction r{&tools, failure, step_limit};
    Program best = clone_program(program);
    // Passes repeat until one brings nothing, because a late change can make an early one
    // possible: turning the last use of a variable into a constant lets the next pass delete the
    // variable.
    for (bool progress = true; progress;) {
        progress = false;
        for (std::size_t c = 0; c < std::size(CHANGES); ++c) {
            for (long k = 0;;) {
                // A fresh copy for each try, since both the change and the interpreter's repair
                // alter the tree and a rejected try must leave `best` untouched.
                Program candidate = clone_program(best);
                if (!CHANGES[c](candidate, k)) break;
                if (still_fails(r, candidate)) {
                    // After a success k stays, because the k-th place is now another one; only a
                    // rejected try moves on. The move keeps pointers between nodes valid, as
                    // variables and functions are held through unique_ptr.
                    best = std::move(candidate);
                    progress = true;
                    std::fprintf(stderr, "diffgen: %s: size %ld after %d tries\n", CHANGE_NAMES[c], program_size(best),
                                 r.tries);
                } else {
                    ++k;
                }
            }
        }
    }
    // The last run left the values of the reduced program in its nodes.
    retype(best);
    run_program(best, step_limit);
    return best;
}

}  // namespace difftest
