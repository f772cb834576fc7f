// The expression parser: recursive descent with precedence climbing for
// the binary operators.
//
// Compound assignments have no tokens of their own: a binary operator
// immediately followed by "=" is left for assignment_expression, which
// reads the "=" and builds a = a op b.
#include "c/expr.h"

#include <cstdint>
#include <vector>

#include "c/dag.h"
#include "c/decl.h"
#include "c/diagnostics.h"
#include "c/enode.h"
#include "c/formats.h"
#include "c/initializers.h"
#include "c/main.h"
#include "c/profio.h"
#include "c/simp.h"
#include "c/strings.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/types.h"
#include "c/warnings.h"
#include "c/backend.h"

ExpressionParser expression_parser;

// A fatal error thrown between enter_nesting and leave_nesting leaves the depth raised, since
// nothing undoes it on unwinding. Assigning a fresh object puts the counters and the remembered
// literal back to their initial values.
void reset_expression_parser() { expression_parser = ExpressionParser{}; }

namespace {

// Maps a token code to its generic operator, before a type suffix is added. Tokens not listed keep
// 0.
constexpr std::array<Op, TOKEN_CODES> make_token_operators() {
    std::array<Op, TOKEN_CODES> t{};
    t['%'] = GEN_MOD;
    t['&'] = GEN_BAND;
    t[TK_INC] = GEN_ADD;
    t['*'] = GEN_MUL;
    t['+'] = GEN_ADD;
    t['-'] = GEN_SUB;
    t['/'] = GEN_DIV;
    t[TK_DEC] = GEN_SUB;
    t[TK_ANDAND] = LAND;
    t[TK_OROR] = LOR;
    t[TK_LE] = GEN_LE;
    t[TK_EQ] = GEN_EQ;
    t[TK_NE] = GEN_NE;
    t[TK_GE] = GEN_GE;
    t[TK_SHR] = GEN_RSH;
    t[TK_SHL] = GEN_LSH;
    t['<'] = GEN_LT;
    t['='] = GEN_ASGN;
    t['>'] = GEN_GT;
    t['^'] = GEN_BXOR;
    t['|'] = GEN_BOR;
    t['~'] = GEN_BCOM;
    return t;
}

// A token that is no binary operator keeps 0, which ends the loop of binary_body at once. Level 3
// stays unused, since conditional_body handles "?" itself. leaves_compound_operator tests these
// numbers as ranges, so renumbering a level means changing it too.
constexpr std::array<std::uint8_t, TOKEN_CODES> make_precedence() {
    std::array<std::uint8_t, TOKEN_CODES> p{};
    p[','] = 1;
    p['='] = 2;
    p[TK_OROR] = 4;
    p[TK_ANDAND] = 5;
    p['|'] = 6;
    p['^'] = 7;
    p['&'] = 8;
    p[TK_EQ] = p[TK_NE] = 9;
    p['<'] = p['>'] = p[TK_LE] = p[TK_GE] = 10;
    p[TK_SHL] = p[TK_SHR] = 11;
    p['+'] = p['-'] = 12;
    p['*'] = p['/'] = p['%'] = 13;
    return p;
}

}  // namespace

const std::array<Op, TOKEN_CODES> token_operator = make_token_operators();
const std::array<std::uint8_t, TOKEN_CODES> precedence = make_precedence();

namespace {

// Recovery stop kinds: statement keywords, expression starters (and "}").
constexpr char STOP_AFTER_EXPRESSION[] = {KW_IF, TK_IDENT, '}', 0};
constexpr char STOP_AFTER_ASSIGNMENT[] = {KW_IF, TK_IDENT, 0};

// Compared with == after the count is raised, so a call warns once, at its 32nd argument, however
// many follow.
constexpr int ARGUMENT_WARNING_COUNT = 32;

Tree* conditional_expression();
Tree* binary_expression(int k);
Tree* unary_expression();
Tree* postfix_expression(Tree* p);
Tree* primary_expression();

// Callers take what they need of the current token (text, symbol, value, position) from lex before
// this call.
void advance() { lex.current_token = read_token(); }

// A tok of 0 means that the caller deals with the following token itself: nothing is checked or
// skipped.
void close_with(int tok, const char* stop_kinds) {
    if (tok != 0) check_token(tok, stop_kinds);
}

// True when the binary operator just read is directly followed by "=":
// the two make a compound assignment.
bool compound_follows() { return *input.input_position == '='; }

// ---- nesting bound ----

bool ends_skipped_operand(int token) {
    return token == ')' || token == ']' || token == ',' || token == ';' || token == ':' || token == '{' ||
           token == '}' || token_kind[token] == KW_IF;
}

// Skips what is left of an operand nested too deeply: up to a token that
// ends it, or just past a parenthesised group that began it.
void skip_nested_operand() {
    // Counts the open "(" and "[". The skip ends after one balanced group: on `(a)[1]` it stops
    // with "[" current, which lets skip_postfix_operators take one group per call.
    int balance = 0;
    while (lex.current_token != TK_END) {
        int token = lex.current_token;
        if (token == '(' || token == '[') {
            ++balance;
        } else if (token == ')' || token == ']') {
            // A closing bracket with nothing open belongs to the construct around the operand, so
            // it is left for that construct's own check.
            if (balance == 0) return;
            if (--balance == 0) {
                advance();
                return;
            }
        } else if (balance == 0 && ends_skipped_operand(token)) {
            // Tested at balance 0 only, so the comma in `f(a, b)` does not end the skip.
            return;
        }
        advance();
    }
}

// On false the depth is unchanged, so the caller must not call leave_nesting. After true, each way
// out of the caller owes one leave_nesting, directly or through leave_levels.
bool enter_nesting() {
    if (expression_parser.expression_depth >= EXPRESSION_DEPTH_LIMIT) return false;
    ++expression_parser.expression_depth;
    return true;
}

// The reported flag is cleared when the depth returns to 0, so one deep expression gives one
// message and a later one is reported again.
void leave_nesting() {
    if (--expression_parser.expression_depth == 0) expression_parser.nesting_reported = false;
}

void report_nesting() {
    if (!expression_parser.nesting_reported) report_error("expression nested too deeply\n");
    expression_parser.nesting_reported = true;
}

// Reports before skipping, so that the message carries the position where the limit was met. The
// int constant 0 gives the builders above a typed operand to go on with.
Tree* too_deeply_nested() {
    report_nesting();
    skip_nested_operand();
    return const_tree(0, type_system.int_type);
}

// A chain of operators, terms or arguments read by a loop builds a tree as
// deep as the chain is long, so each link counts one level of nesting;
// the links a loop entered are left when it ends.
void leave_levels(int links) {
    // `a + b + c` enters two links in the loop of binary_body, which then calls this with 2; with
    // 0 it does nothing.
    for (; links > 0; --links) leave_nesting();
}

// The rest of a list too deep to follow: its items up to the token that
// ends the list.
void skip_rest_of_list() {
    report_nesting();
    for (;;) {
        skip_nested_operand();
        if (lex.current_token != ',') return;
        advance();
    }
}

bool starts_postfix_operator(int token) {
    // Must agree with the switch in postfix_operator, whose default case is "->": a token added
    // here without a case there would be parsed as a member access.
    return token == '[' || token == '(' || token == '.' || token == TK_ARROW || token == TK_INC || token == TK_DEC;
}

// The postfix operators left when their chain is too long to follow.
void skip_postfix_operators() {
    report_nesting();
    while (starts_postfix_operator(lex.current_token)) {
        int token = lex.current_token;
        if (token == '(' || token == '[') {
            skip_nested_operand();  // one balanced group
            continue;
        }
        advance();
        if ((token == '.' || token == TK_ARROW) && lex.current_token == TK_IDENT) advance();
    }
}

// ---- instrumentation hook points ----

// Code added to a constant expression would make it no constant: there
// is nothing to count or check at run time.
bool instrumenting() { return expression_parser.constant_required == 0; }

// With point counting (-b) an operand evaluated conditionally counts its
// own passes.
Tree* counted(Tree* operand, const Coordinate& where) {
    // The SEQ runs the count before the operand and keeps the operand's type. `where` is saved by
    // callers before they parse the operand, because the lexer has moved past it by now.
    if (!point_counting_on() || !instrumenting()) return operand;
    Tree* count = count_point(where);
    return count == nullptr ? operand : make_tree(SEQ, operand->type, count, operand);
}

// The check is part of the returned tree, so callers must go on with the result and not with p.
Tree* pointer_checked(Tree* p) { return null_checks_on() && instrumenting() ? null_check(p) : p; }

// ---- assignment, conditional and binary operators ----

bool leaves_compound_operator(int token) {
    // Levels 6 to 8 are | ^ & and 11 to 13 the shifts, additive and multiplicative operators:
    // those with an assignment form. The logical, equality and relational levels in between have
    // none.
    int k = precedence[token];
    return (k >= 6 && k <= 8) || (k >= 11 && k <= 13);
}

// Assignment groups to the right because the right side is a whole assignment_expression: in `a =
// b = c` the inner call reads `b = c`. The left side is passed on without decay, as assign_tree
// needs the place and not its value.
Tree* assignment_body() {
    Tree* p = conditional_expression();
    while (lex.current_token == '=' || leaves_compound_operator(lex.current_token)) {
        int op = lex.current_token;
        advance();
        if (token_operator[op] == GEN_ASGN) {
            p = assign_tree(GEN_ASGN, p, value_tree(assignment_expression(0)));
        } else {
            // For `a += 2` the operator token was "+", and this consumes the "=" that
            // compound_follows saw behind it.
            expect_token('=');
            p = increment_tree(op, p, assignment_expression(0));
        }
    }
    return p;
}

void warn_if_function_tested(Tree* p) {
    if (options.ansi_level >= 2 && is_function(p->type))
        report_warning("%s used in a conditional expression\n", function_name(p));
}

// The middle operand is a full expression, commas included, closed by ":". The last one is a
// conditional_expression, so `a ? b : c ? d : e` groups to the right.
Tree* conditional_body() {
    Tree* p = binary_expression(4);
    if (lex.current_token != '?') return p;
    // Must come before decay, which turns a function into a pointer that is_function would no
    // longer recognise.
    warn_if_function_tested(p);
    p = decay(p);
    advance();
    Coordinate then_start = lex.current_coordinate;
    Tree* l = counted(decay(expression(':')), then_start);
    Coordinate else_start = lex.current_coordinate;
    Tree* r = counted(decay(conditional_expression()), else_start);
    return cond_tree(p, l, r);
}

Tree* conditional_expression() {
    if (!enter_nesting()) return too_deeply_nested();
    Tree* p = conditional_body();
    leave_nesting();
    return p;
}

// Reads one unary operand, then the operators of level k and above. In `a - b * c - d` the first
// "-" sets k1 to 12, its right side is read at level 13 and takes `b * c`, and the loop at level
// 12 then subtracts d from that result.
Tree* binary_body(int k) {
    Tree* p = unary_expression();
    int links = 0;
    for (int k1 = precedence[lex.current_token]; k1 >= k; --k1) {
        // The look at the next input character works only while the operator is still the current
        // token, so it has to come before advance.
        while (precedence[lex.current_token] == k1 && !compound_follows()) {
            int op = lex.current_token;
            advance();
            p = decay(p);
            if (!enter_nesting()) {
                // The 0 it returns is dropped: the tree read so far stands as the result, without
                // the operator whose right side was skipped.
                too_deeply_nested();  // skips the rest of the chain
                leave_levels(links);
                return p;
            }
            ++links;
            Tree* r = nullptr;
            if (op == TK_ANDAND || op == TK_OROR) {
                Coordinate start = lex.current_coordinate;
                // Read at the same level k1, so `a && b && c` becomes `a && (b && c)`. The value
                // and the evaluation order are those of left grouping.
                r = counted(decay(binary_expression(k1)), start);
            } else {
                // One level higher, so operators of equal rank group to the left. For "*" this
                // asks for level 14, which no operator has, and reads a single unary operand.
                r = decay(binary_expression(k1 + 1));
            }
            if (op == '<' || op == '>' || op == TK_LE || op == TK_GE || op == TK_EQ || op == TK_NE)
                check_comparison_range(op, p, r);
            // The range check above has to run first, because the builder converts both sides to a
            // common type. Each token of levels 4 to 13 has a builder; a new operator needs its
            // entry in precedence, token_operator and operator_builders alike.
            p = operator_builders[op](token_operator[op], p, r);
        }
    }
    leave_levels(links);
    return p;
}

Tree* binary_expression(int k) {
    if (!enter_nesting()) return too_deeply_nested();
    Tree* p = binary_body(k);
    leave_nesting();
    return p;
}

// ---- unary operators ----

Tree* complement_expression() {
    // The operand is promoted first, so ~ of a char holding 1 is the int -2. After a type error
    // the operand itself is returned; the null right operand makes type_error use its unary
    // wording.
    Tree* p = decay(unary_expression());
    if (!is_integral_operand(p->type)) {
        type_error(GEN_BCOM, p, nullptr);
        return p;
    }
    Type* t = promote(p->type);
    return simplify(GEN_BCOM, t, cast(p, t), nullptr);
}

Tree* not_expression() {
    Tree* p = decay(unary_expression());
    if (!is_scalar_operand(p->type)) {
        type_error(LNOT, p, nullptr);
        return p;
    }
    return simplify(LNOT, type_system.int_type, test_tree(p), nullptr);
}

// The operand is not decayed, since the array type is needed: for `int a[3]`, `&a` points to the
// whole int[3]. Other operands must be lvalues, and a named one is marked as addressed unless it
// is declared register, which is an error.
Tree* address_expression() {
    Tree* p = unary_expression();
    if (is_array(p->type) || is_function(p->type)) return retype(p, pointer_to(p->type));
    p = lvalue(p);
    if (is_address_op(p->op) && p->u.sym != nullptr) {
        Symbol* s = p->u.sym;
        if (s->storage_class == KW_REGISTER)
            report_error("invalid operand of unary &; `%s' is declared register\n", s->name);
        else
            s->flags |= SYM_ADDRESSED;
    }
    return p;
}

// Dereferencing a function pointer loads nothing: it gives the function back, which decays to a
// pointer again when used, so `(**f)()` works like `f()`. For data the null check is put on the
// pointer before the load.
Tree* indirection_expression() {
    Tree* p = decay(unary_expression());
    if (is_pointer(p->type) && is_function(unqualified(p->type)->operand))
        return retype(p, unqualified(p->type)->operand);
    return rvalue(pointer_checked(p));
}

Tree* plus_expression() {
    Tree* p = decay(unary_expression());
    if (!is_arithmetic_operand(p->type)) {
        type_error(GEN_ADD, p, nullptr);
        return p;
    }
    // The promotion is visible in the type: for a char c, `sizeof +c` is 2, the size of an int.
    return cast(p, promote(p->type));
}

Tree* minus_expression() {
    Tree* p = decay(unary_expression());
    if (!is_arithmetic_operand(p->type)) {
        type_error(GEN_SUB, p, nullptr);
        return p;
    }
    p = cast(p, promote(p->type));
    if (unqualified(p->type)->op != TY_UNSIGNED)
        return simplify(static_cast<Op>(GEN_NEG + type_suffix(p->type)), p->type, p, nullptr);
    report_warning("unsigned operand of unary -\n");
    bool wide = is_long32(p->type);
    Type* signed_type = wide ? type_system.long_type : type_system.int_type;
    // Negates in the signed type of the same width and converts back, which gives the unsigned
    // result modulo the type's range: `-1u` becomes the int -1 and then 65535.
    return cast(simplify(wide ? NEG_L : NEG_I, signed_type, cast(p, signed_type), nullptr),
                wide ? type_system.unsigned_long_type : type_system.unsigned_type);
}

// Takes the type from the token without going through string_literal, so sizeof does not enter a
// string constant for its operand.
Type* string_type() { return lex.token_symbol->type; }

// The operand's tree serves for its type alone and is then dropped, so nothing in it is evaluated.
// It is not decayed either: for `int a[3]`, `sizeof a` is 6.
Tree* sizeof_expression() {
    Type* t = nullptr;
    Tree* p = nullptr;
    if (lex.current_token == '(') {
        advance();
        if (starts_type_name()) {
            t = parse_type_name();
            expect_token(')');
        } else if (lex.current_token == TK_STRING_CONST) {
            t = string_type();
            advance();
            expect_token(')');
        } else {
            // A parenthesis that holds no type name may be just the start of the operand, as in
            // `sizeof (p)->x`, so the postfix operators after it are read too.
            p = postfix_expression(expression(')'));
            t = p->type;
        }
    } else if (lex.current_token == TK_STRING_CONST) {
        t = string_type();
        advance();
    } else {
        p = unary_expression();
        t = p->type;
    }
    if (is_function(t) || t->size == 0)
        report_error("invalid type argument `%t' to `sizeof'\n", t);
    else if (p != nullptr && p->op == BITFIELD)
        report_error("`sizeof' applied to a bit field\n");
    // const_tree takes 16 signed bits; a size of 40000 is passed as -25536, and the unsigned type
    // gives it its meaning back.
    return const_tree(t->size, type_system.unsigned_type);
}

// (T){ initializer }: the assignments the initializer makes into a
// temporary, then the temporary's value.
Tree* constructor_expression(Type* t, Type* t0) {
    Symbol* v = temporary(KW_AUTO, t);
    if (options.ansi_level >= 2) report_warning("non-ANSI constructor for `%t'\n", t);
    return make_tree(SEQ, t0, construct_aggregate(t, v), identifier_tree(v));
}

Type* with_qualifiers_of(Type* qualified, Type* t) {
    if (is_const(qualified)) t = qualify(TY_CONST, t);
    if (is_volatile(qualified)) t = qualify(TY_VOLATILE, t);
    return t;
}

// t is the type to convert to and t0 the type as written, used in the message. An illegal cast
// sets t0 to int through the reference, which is how cast_expression learns of the failure.
Tree* converted(Tree* p, Type* t, Type*& t0) {
    if ((is_arithmetic_operand(p->type) || is_enum(p->type)) && is_arithmetic_operand(t)) return cast(p, t);
    if (is_pointer(t) && (is_pointer(p->type) || is_integral_operand(p->type) || is_enum(p->type))) return cast(p, t);
    if (is_integral_operand(t) && is_pointer(p->type)) {
        if (options.ansi_level >= 1 && t->size < p->type->size)
            report_warning("conversion from `%t' to `%t' is compiler-dependent\n", p->type, t);
        return cast(p, t);
    }
    // A cast to void accepts an operand of whatever type, structs included, and needs no
    // conversion.
    if (unqualified(t) == type_system.void_type) return p;
    report_error("cast from `%t' to `%t' is illegal\n", p->type, t0);
    t0 = type_system.int_type;
    return p;
}

Tree* cast_expression() {
    Type* t0 = parse_type_name();
    Type* t = t0;
    // An enum is replaced by its integer type, because the conversion rules in converted know
    // arithmetic targets but no enum targets. The qualifiers written with it are carried over to
    // t0.
    if (is_enum(t0)) {
        Type* integer = enum_integer_type(t0);
        t0 = with_qualifiers_of(t0, integer);
        t = integer;
    }
    expect_token(')');
    // The temporary gets the unqualified type, so it is not const while the initializer fills it;
    // t0 keeps the qualifiers for the result.
    if (is_struct_or_union(t) && lex.current_token == '{') return constructor_expression(unqualified(t), t0);
    Tree* p = decay(unary_expression());
    Type* named = t0;
    p = converted(p, t, t0);
    if (t0 != named) t = type_system.int_type;  // the cast was illegal
    p = retype(p, t0);
    if (generic(p->op) == GEN_FETCH) return make_tree(SEQ, t, nullptr, p);  // a cast is never an lvalue
    return p;
}

Tree* unary_body() {
    int token = lex.current_token;
    switch (token) {
    case '~': advance(); return complement_expression();
    case '!': advance(); return not_expression();
    case '&': advance(); return address_expression();
    case TK_INC:
    case TK_DEC:
        advance();
        // `++x` is built as `x += 1`, whose value is the new one; postfix_increment has to do more
        // to give the old one.
        return increment_tree(token, decay(unary_expression()), const_tree(1, type_system.int_type));
    case '*': advance(); return indirection_expression();
    case '+': advance(); return plus_expression();
    case '-': advance(); return minus_expression();
    case KW_SIZEOF: advance(); return sizeof_expression();
    case '(':
        advance();
        // What follows "(" decides between a cast and a parenthesised expression. The test
        // consumes nothing, so either parser starts on the same token.
        if (starts_type_name()) return cast_expression();
        {
            Tree* inner = expression(')');
            note_parenthesized(inner);
            return postfix_expression(inner);
        }
    default: return postfix_expression(primary_expression());
    }
}

Tree* unary_expression() {
    if (!enter_nesting()) return too_deeply_nested();
    Tree* p = unary_body();
    leave_nesting();
    return p;
}

// ---- postfix operators ----

Tree* subscript(Tree* p) {
    advance();
    Tree* q = expression(']');
    p = decay(p);
    q = decay(q);
    // The check goes on the pointer before the index is added, since a null pointer plus an index
    // is no longer null. Either operand may be the pointer, as in `2[a]`.
    if (is_pointer(p->type))
        p = pointer_checked(p);
    else if (is_pointer(q->type))
        q = pointer_checked(q);
    Tree* r = operator_builders['+'](GEN_ADD, p, q);
    // An element that is itself an array is not loaded: its address takes the array type. For `int
    // m[2][3]`, `m[1]` lies 6 bytes past m and has type int[3], ready for the next subscript.
    if (is_pointer(r->type) && is_array(unqualified(r->type)->operand)) return retype(r, unqualified(r->type)->operand);
    return rvalue(r);
}

Tree* postfix_increment(Tree* p, int token) {
    Tree* change = discard_value(increment_tree(token, p, const_tree(1, type_system.int_type)));
    advance();
    // Evaluates p, then the change, and yields the same node p again, so `x++` with x at 5 gives 5
    // and leaves 6. The node is shared on purpose: a second tree for p would be another load,
    // after the store.
    return make_tree(SEQ, p->type, make_tree(SEQ, p->type, p, change), p);
}

Tree* call(Tree* p) {
    p = decay(p);
    Type* ft = nullptr;
    if (is_pointer(p->type) && is_function(unqualified(p->type)->operand)) {
        ft = unqualified(unqualified(p->type)->operand);
    } else {
        report_error("found `%t' expected a function\n", p->type);
        // A function type without a prototype lets the arguments still be parsed and their tokens
        // consumed after the error.
        ft = function_returning(type_system.void_type, nullptr);
    }
    // A handler returns with rti, which would take a return address for
    // the registers an interrupt stacks.
    if (is_address_op(p->op) && p->u.sym != nullptr && (p->u.sym->flags & SYM_INTERRUPT))
        report_error("interrupt handler `%s' cannot be called\n", p->u.sym->name);
    // Taken at the "(", before the arguments move the position on; call_site_hook gets it when
    // calls are profiled.
    Coordinate where = lex.current_coordinate;
    advance();
    return call_arguments(p, ft, where);
}

bool addresses_temporary(Tree* q) {
    Tree* last = rightmost(q);
    return is_address_op(last->op) && last->u.sym != nullptr && (last->u.sym->flags & SYM_TEMPORARY);
}

Tree* member(Tree* p) {
    advance();
    if (lex.current_token != TK_IDENT) {
        report_error("field name expected\n");
        return p;
    }
    if (!is_struct_or_union(p->type)) {
        report_error("left operand of . has incompatible type `%t'\n", p->type);
    } else {
        Tree* q = address_of(p);
        p = field_tree(q, lex.token_text);
        // call_tree leaves a struct result in a temporary, so in `f().x` the address ends in that
        // temporary. The SEQ around the field records its symbol.
        if (addresses_temporary(q)) {
            Symbol* temp = rightmost(q)->u.sym;
            p = make_tree(SEQ, p->type, p, nullptr);
            p->u.sym = temp;
        }
    }
    // The name is consumed after a type error too, or it would be left behind as a stray token.
    // field_tree has read its text by then.
    advance();
    return p;
}

Tree* pointer_member(Tree* p) {
    advance();
    // Decay lets an array of structs stand on the left, so `a->x` means the member of its first
    // element.
    p = decay(p);
    if (lex.current_token != TK_IDENT) {
        report_error("field name expected\n");
        return p;
    }
    if (is_pointer(p->type) && is_struct_or_union(unqualified(p->type)->operand))
        p = field_tree(pointer_checked(p), lex.token_text);
    else
        report_error("left operand of -> has incompatible type `%t'\n", p->type);
    advance();
    return p;
}

Tree* postfix_operator(Tree* p) {
    switch (lex.current_token) {
    case '[': return subscript(p);
    case TK_INC:
    case TK_DEC: return postfix_increment(p, lex.current_token);
    case '(': return call(p);
    case '.': return member(p);
    default: return pointer_member(p);
    }
}

Tree* postfix_expression(Tree* p) {
    int links = 0;
    for (; starts_postfix_operator(lex.current_token); ++links) {
        if (!enter_nesting()) {  // the operand is replaced, as one nested too deeply is
            skip_postfix_operators();
            p = const_tree(0, type_system.int_type);
            // Leaves before ++links, so the count covers just the levels that were entered.
            break;
        }
        p = postfix_operator(p);
    }
    leave_levels(links);
    return p;
}

// ---- primary expressions ----

Tree* implicit_function(Symbol* p) {
    p->storage_class = KW_EXTERN;
    p->type = function_returning(type_system.int_type, nullptr);
    if (naming_warnings())
        report_warning("implicit declaration of function `%s'\n", p->name);
    else if (options.ansi_level >= 1)
        report_warning("missing prototype\n");
    define_symbol(p);
    // The name also goes into the externals, where a later implicit declaration of it finds the
    // entry and takes over its flags instead of making a second one.
    if (Symbol* e = lookup(p->name, symbols.externals)) {
        p->flags |= static_cast<std::uint8_t>(e->flags & 0x3F);
    } else {
        e = install(p->name, &symbols.externals, true);
        e->source = p->source;
        e->type = p->type;
        e->storage_class = KW_EXTERN;
    }
    return identifier_tree(p);
}

Tree* undeclared_identifier(Symbol* p) {
    report_error("undeclared identifier `%s'\n", p->name);
    // Declaring the name as an int variable gives the tree a typed symbol, and later uses that
    // find this symbol are not reported again.
    p->storage_class = KW_AUTO;
    p->type = type_system.int_type;
    if (symbols.current_level < SCOPE_LOCAL)
        define_symbol(p);
    else
        add_local(p);
    return identifier_tree(p);
}

// The symbol is installed before advance, while the token's text and position are still current.
// The token after the name then decides: "(" makes it an implicit function, anything else an
// undeclared variable.
Tree* new_identifier() {
    Symbol* p = install(lex.token_text, &symbols.identifiers, symbols.current_level < SCOPE_LOCAL);
    p->source = lex.current_coordinate;
    advance();
    return lex.current_token == '(' ? implicit_function(p) : undeclared_identifier(p);
}

Tree* known_identifier(Symbol* s) {
    advance();
    note_format_identifier(s);
    // An enumeration constant turns into a plain int constant, so it folds and integer_value
    // accepts it.
    if (s->storage_class == KW_ENUM) return const_tree(s->enum_value, type_system.int_type);
    if (s->storage_class == KW_TYPEDEF) report_error("illegal use of type name `%s'\n", s->name);
    return identifier_tree(s);
}

Tree* number_constant() {
    Type* t = lex.constant_token.type;
    Tree* p = make_tree(static_cast<Op>(GEN_LIT + type_suffix(t)), t, nullptr, nullptr);
    // Copies the whole value, so 4-byte and floating constants keep their bits; const_tree sets 16
    // bits only.
    p->u.v = lex.constant_token.value;
    note_format_type(t);
    advance();
    return p;
}

Tree* string_literal() {
    Type* t = lex.constant_token.type;
    const char* text = intern(static_cast<const char*>(lex.constant_token.value.p), t->size);
    // The type's size counts the terminating zero: "ab" has size 3 and length 2.
    Symbol* s = string_constant(text, t->size - 1);
    advance();
    Tree* p = identifier_tree(s->location);
    // call_arguments compares an argument with this tree to see whether it is a bare literal.
    expression_parser.literal_tree = p;
    expression_parser.literal_text = text;
    expression_parser.literal_length = t->size - 1;
    return p;
}

Tree* primary_expression() {
    switch (lex.current_token) {
    case TK_IDENT: return lex.token_symbol != nullptr ? known_identifier(lex.token_symbol) : new_identifier();
    case TK_INT_CONST:
    case TK_FLOAT_CONST: return number_constant();
    case TK_STRING_CONST: return string_literal();
    case '(': advance(); return expression(')');
    default:
        report_error("illegal expression\n");
        // Consumes the offending token, so that a caller's loop makes progress; at the end of
        // input there is nothing to consume.
        if (lex.current_token != TK_END) advance();
        return const_tree(0, type_system.int_type);
    }
}

// ---- call arguments ----

// The first parameter that takes an argument: "(void)" declares none.
Symbol* first_parameter(Type* ft) {
    if (!has_prototype(ft)) return nullptr;
    Symbol* first = ft->symbol;
    return first->type == type_system.void_type ? nullptr : first;
}

// An argument refused for having no size (void, an incomplete struct)
// cannot be passed either: its effects and a 0 are.
Tree* passable(Tree* q) {
    if (q->type->size != 0 || is_function(q->type)) return q;
    return make_tree(SEQ, type_system.int_type, discard_value(q), const_tree(0, type_system.int_type));
}

// A parameter of type void stands for "...". The single void of `(void)` has the same form, but
// first_parameter has already turned it into null.
bool is_ellipsis(const Symbol* parameter) { return parameter != nullptr && parameter->type == type_system.void_type; }

Tree* prototyped_argument(Tree* q, Symbol* parameter, int n, Tree* f) {
    q = value_tree(q);
    Type* a = assign_type(parameter->type, q);
    if (a == nullptr) {
        report_error("type error in argument %d to %s; found `%t' expected `%t'\n", n + 1, function_name(f), q->type,
                     parameter->type);
        return q;
    }
    // Converts as an assignment to the parameter would, then widens: 300 passed to a char
    // parameter becomes 44 and travels as an int.
    q = cast(q, a);
    if ((is_integral_operand(q->type) || is_enum(q->type)) && q->type->size != type_system.int_type->size)
        q = cast(q, promote(q->type));
    return q;
}

Tree* promoted_argument(Tree* q, int n, Tree* f) {
    q = value_tree(q);
    if (unqualified(q->type) == type_system.float_type)
        q = cast(q, type_system.double_type);
    else if ((is_integral_operand(q->type) || is_enum(q->type)) && q->type->size != type_system.int_type->size)
        q = cast(q, promote(q->type));
    else if (is_array(q->type) || q->type->size == 0)
        report_error("type error in argument %d to %s; `%t' is illegal\n", n + 1, function_name(f), q->type);
    return q;
}

// What is kept of the terms of a comma expression before the next one:
// the first term's effects, or the first term itself when it is a
// constant.
Tree* first_term_effects(Tree* p) { return generic(p->op) == GEN_LIT ? p : discard_value(value_tree(p)); }

// The same for p = SEQ(effects of the earlier terms, last term). Only the
// last term is discarded: the earlier effects are already in the form a
// discard leaves, so discarding the whole sequence again at each comma
// would only rebuild them, in time quadratic in the number of terms.
Tree* earlier_terms_effects(Tree* p) {
    Tree* before = p->kids[0];
    if (before != nullptr && generic(before->op) == GEN_LIT) before = nullptr;  // a first constant term
    while (before != nullptr && before->op == SEQ && before->kids[1] == nullptr) before = before->kids[0];
    Tree* last = discard_value(value_tree(p->kids[1]));
    if (before == nullptr && last == nullptr) return nullptr;
    return make_tree(SEQ, p->type, before, last);
}

int argument_suffix(Type* t) {
    // Tested first, because a 4-byte long is integral too and would otherwise get the 16-bit
    // suffix.
    if (is_long32(t)) return SUFFIX_L;
    return is_integral_operand(t) || is_enum(t) ? SUFFIX_I : type_suffix(t);
}

}  // namespace

Tree* expression(int tok) {
    Tree* p = assignment_expression(0);
    int links = 0;
    while (lex.current_token == ',') {
        advance();
        if (!enter_nesting()) {
            skip_rest_of_list();
            break;
        }
        // links tells whether p is still the bare first term or a SEQ built by this loop. The
        // operator of p could not tell, as a first term such as `x++` is a SEQ as well.
        Tree* effects = links == 0 ? first_term_effects(p) : earlier_terms_effects(p);
        ++links;
        Tree* q = decay(assignment_expression(0));
        p = make_tree(SEQ, q->type, effects, q);
    }
    leave_levels(links);
    close_with(tok, STOP_AFTER_EXPRESSION);
    // A single term comes back without decay, so `sizeof (a)` and `&(a)` still see the array; the
    // terms after a comma are decayed.
    return p;
}

Tree* expression_statement_tree(int tok) { return discard_value(expression(tok)); }

Tree* assignment_expression(int tok) {
    Tree* p = nullptr;
    if (!enter_nesting()) {
        p = too_deeply_nested();
    } else {
        p = assignment_body();
        leave_nesting();
    }
    close_with(tok, STOP_AFTER_ASSIGNMENT);
    return p;
}

Tree* constant_expression(int tok) {
    // A counter and not a flag, so that the end of an inner constant expression does not switch
    // instrumentation back on inside the outer one.
    ++expression_parser.constant_required;
    Tree* p = assignment_expression(tok);
    --expression_parser.constant_required;
    return p;
}

bool integer_value(Tree* p, int& value) {
    if (generic(p->op) != GEN_LIT || !is_integral_operand(p->type)) return false;
    // A 4-byte constant gives its whole value (an unsigned one past INT_MAX
    // stops there), so that a size or value beyond 16 bits is seen as such.
    if (p->op == LIT_L) {
        value = p->u.v.l;
        return true;
    }
    // Must precede the TY_UNSIGNED test, which an unsigned long passes too and which reads 16 bits
    // only.
    if (p->op == LIT_UL) {
        value = p->u.v.ul > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(p->u.v.ul);
        return true;
    }
    // Read as unsigned, so 0xFFFF gives 65535; the conversion to int below would make it -1.
    if (unqualified(p->type)->op == TY_UNSIGNED) {
        value = p->u.v.u;
        return true;
    }
    Tree* n = cast(p, type_system.int_type);
    if (n->op != LIT_I) return false;
    value = n->u.v.i;
    return true;
}

int integer_constant(int tok, int fallback) {
    int value;
    if (integer_value(constant_expression(tok), value)) return value;
    report_error("integer expression must be constant\n");
    return fallback;
}

std::int16_t integer_expression(int tok, std::int16_t fallback) {
    // Keeps the low 16 bits, so 40000 comes back as -25536. Callers that must notice a value out
    // of range use integer_constant.
    return static_cast<std::int16_t>(integer_constant(tok, fallback));
}

Tree* test_expression(int tok) {
    // Brackets the parse: begin_condition runs before the first token of the condition is used,
    // and both checks see the tree as written, before test_tree turns it into a test.
    begin_condition();
    Tree* p = expression(tok);
    check_condition(p);
    warn_if_function_tested(p);
    return test_tree(p);
}

// The format argument of a call of the library's printf or sprintf, when
// it is a literal: what the literal needs (c/formats.h).
bool literal_format_argument(int position, int n, Tree* argument, int& format) {
    // The same tree, not merely the same text, must be the argument: `"%d" + 1` builds another
    // node and does not count as a literal.
    if (n != position || argument != expression_parser.literal_tree) return false;
    format = classify_format(expression_parser.literal_text, expression_parser.literal_length);
    return true;
}

Tree* call_arguments(Tree* f, Type* ft, const Coordinate& where) {
    Symbol* parameter = first_parameter(ft);
    int format_position = is_address_op(f->op) ? format_argument_position(f->u.sym) : -1;
    bool literal_format = false;
    int format = 0;
    bool wrapper = format_position < 0 && is_variadic(ft);  // maybe one of the program's that formats
    bool has_list = has_prototype(ft);
    // h gathers the arguments that contain calls, starting with the function expression itself if
    // it does, as in `(*get())(x)`. They are sequenced before the argument chain, so inner calls
    // are done before this call's arguments are passed.
    Tree* h = has_operator(f, GEN_CALL) ? f : nullptr;
    Tree* args = nullptr;
    int n = 0;
    if (lex.current_token != ')') {
        for (;;) {
            if (!enter_nesting()) {  // the arguments make a chain as deep as they are many
                skip_rest_of_list();
                break;
            }
            expression_parser.literal_tree = nullptr;  // a tree of an earlier statement's memory may recur
            Tree* q = assignment_expression(0);
            // Both literal tests come before decay, which may replace the node they compare.
            if (format_position >= 0 && literal_format_argument(format_position, n, q, format)) literal_format = true;
            if (wrapper && q == expression_parser.literal_tree)
                note_format_passed(expression_parser.literal_text, expression_parser.literal_length);
            q = decay(q);
            if (parameter != nullptr && !is_ellipsis(parameter)) {
                q = prototyped_argument(q, parameter, n, f);
                parameter = parameter->next_param;
            } else {
                // At "..." the parameter is not advanced, so the remaining arguments land here
                // without an error. A null parameter under a prototype means that the list is used
                // up.
                if (has_list && parameter == nullptr) report_error("too many arguments to %s\n", function_name(f));
                q = promoted_argument(q, n, f);
            }
            q = passable(q);
            note_format_type(q->type);
            if (has_operator(q, GEN_CALL)) h = make_tree(SEQ, type_system.void_type, h, q);
            // The new argument goes in front of the earlier ones: after `f(a, b)` the chain starts
            // with b and leads to a.
            args = make_tree(static_cast<Op>(GEN_ARG + argument_suffix(q->type)), q->type, q, args);
            ++n;
            if (options.ansi_level >= 2 && n == ARGUMENT_WARNING_COUNT)
                report_warning("more than 31 arguments in a call to %s\n", function_name(f));
            if (lex.current_token != ',') break;
            advance();
            if (lex.current_token == TK_END) break;
        }
    }
    // n equals the levels entered, since a refused argument leaves the loop before it is counted.
    leave_levels(n);
    expect_token(')');
    if (parameter != nullptr && !is_ellipsis(parameter))
        report_error("insufficient number of arguments to %s\n", function_name(f));
    if (h != nullptr) args = make_tree(SEQ, type_system.void_type, h, args);
    if (format_position >= 0) note_format_call(literal_format, format);
    if (call_profiling_on()) {
        // Done last, because the SEQ hides the function's symbol from the format test and the
        // messages above.
        if (Tree* hook = call_site_hook(where)) f = make_tree(SEQ, f->type, hook, f);
    }
    return call_tree(f, unqualified(ft)->operand, args);
}

bool starts_type_name() {
    if (token_kind[lex.current_token] == KW_CHAR) return true;
    return lex.current_token == TK_IDENT && lex.token_symbol != nullptr &&
           lex.token_symbol->storage_class == KW_TYPEDEF;
}

// Skips a brace-enclosed part (an initializer, a tag body), nested braces
// included.
void skip_braces() {
    // Expects "{" to be the current token. In `{1, {2}, 3}` the depth goes 1, 2, 1, 0, and the
    // skip ends just past the last brace.
    int depth = 0;
    while (lex.current_token != TK_END) {
        if (lex.current_token == '{') ++depth;
        if (lex.current_token == '}' && --depth == 0) {
            advance();
            return;
        }
        advance();
    }
}
