// The programs of the differential test: a small typed syntax tree of C
// that the generator builds, the reference interpreter runs (repairing any
// operation that would be undefined) and the printer writes as C text.
//
// The target's model: char is 8 bits and signed, int and unsigned are 16
// bits, pointers point to one of the scalar types, const, volatile or
// both; structs of those types are passed to variadic functions. In the
// 32-bit model (nobu --long32) long and unsigned long are 32 bits too;
// otherwise they are int's size and only the first four scalars occur.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace difftest {

enum class Scalar : std::uint8_t { SCHAR, UCHAR, INT, UINT, LONG, ULONG };

// Qualifiers of what a pointer points to.
constexpr std::uint8_t QUALIFIER_CONST = 1;
constexpr std::uint8_t QUALIFIER_VOLATILE = 2;

struct Type {
    Scalar scalar = Scalar::INT;
    bool pointer = false;         // a pointer to `scalar`
    std::uint8_t qualifiers = 0;  // of a pointer's target
    std::int8_t record = -1;      // a struct: its index among the program's records
};

inline bool operator==(Type a, Type b) {
    return a.scalar == b.scalar && a.pointer == b.pointer && a.qualifiers == b.qualifiers && a.record == b.record;
}

inline bool is_record(Type t) { return t.record >= 0; }

// A struct r<index> of scalar members m0, m1, ... A value of one travels
// whole only as an argument of a variadic function.
struct Record {
    std::vector<Scalar> members;
};

// A pointer of type `from` may be assigned to one of type `to` without a
// cast: the same target type with at least its qualifiers.
inline bool assignable(Type from, Type to) {
    return from.scalar == to.scalar && (from.qualifiers & ~to.qualifiers) == 0;
}

enum class Storage : std::uint8_t { GLOBAL, STATIC_GLOBAL, STATIC_LOCAL, LOCAL, PARAM };

// Operators of UNARY, BINARY, ASSIGN (NONE for plain "=") and INCDEC.
enum class Op : std::uint8_t {
    NONE, ADD, SUB, MUL, DIV, MOD, SHL, SHR, AND, OR, XOR,
    LT, LE, GT, GE, EQ, NE, LAND, LOR,
    NEG, COMPL, NOT, PLUS,
    PREINC, PREDEC, POSTINC, POSTDEC
};

enum class ExprKind : std::uint8_t {
    CONST,    // value
    VAR,      // var; an array's name stands for the pointer to its first element
    INDEX,    // kids[0][kids[1]]; kids[0] is a pointer (an array's name, usually)
    DEREF,    // *kids[0]
    ADDRESS,  // &kids[0], of a scalar variable or an INDEX
    UNARY,    // op kids[0]
    BINARY,   // kids[0] op kids[1], also pointer + int, pointer - pointer, pointer comparisons
    COND,     // kids[0] ? kids[1] : kids[2]
    CAST,     // (type) kids[0]
    ASSIGN,   // kids[0] = kids[1], or compound with op
    INCDEC,   // op is one of PREINC .. POSTDEC
    CALL,     // callee(kids...)
    COMMA,    // kids[0], kids[1]
    MEMBER    // var.m<value>, of a struct variable
};

struct Variable;
struct Function;
struct Expr;

// The expressions a record owns. A copy of the record leaves them out (the
// copy's list is empty), so the plain fields come along with one
// assignment and a tree is copied node by node (clone_program).
struct OwnedExprs : std::vector<std::unique_ptr<Expr>> {
    OwnedExprs() = default;
    OwnedExprs(const OwnedExprs&) : std::vector<std::unique_ptr<Expr>>() {}
    OwnedExprs& operator=(const OwnedExprs& other);
    OwnedExprs(OwnedExprs&&) = default;
    OwnedExprs& operator=(OwnedExprs&&) = default;
    ~OwnedExprs() = default;
};

struct Expr {
    ExprKind kind = ExprKind::CONST;
    Op op = Op::NONE;
    Type type;                  // the C type of the value
    std::int32_t value = 0;     // CONST; INDEX with index_masked: the mask; MEMBER: its index
    bool char_literal = false;  // CONST written as a character constant
    Variable* var = nullptr;
    Function* callee = nullptr;
    OwnedExprs kids;

    // Repairs the interpreter makes where an operation would be undefined.
    // Each keeps the node's type, so the rest of the tree stays as it is.
    bool wrap_unsigned = false;  // computed in unsigned and converted back
    bool divisor_odd = false;    // divisor written (d | 1), never zero
    bool count_masked = false;   // shift count written (n & 15)
    bool index_masked = false;   // index written (i & value)
    std::uint8_t spelling = 0;   // CAST: which name of the type; CONST: radix and suffix

    std::int32_t last = 0;  // the value at the latest evaluation
    long hits = 0;          // evaluations, over all runs
};

using ExprPtr = std::unique_ptr<Expr>;

inline OwnedExprs& OwnedExprs::operator=(const OwnedExprs& other) {
    if (this != &other) clear();
    return *this;
}

struct Variable {
    std::string name;
    Type type;       // of an element, for an array
    int length = 0;  // 0: a scalar
    Storage storage = Storage::LOCAL;
    bool counter = false;      // a loop counter, written only by its loops
    bool block_local = false;  // declared in an inner block: its address is never taken
    bool register_class = false;
    std::uint8_t spelling = 0;  // which name of the type (int, short, long ...)
    bool is_static() const {
        return storage == Storage::GLOBAL || storage == Storage::STATIC_GLOBAL || storage == Storage::STATIC_LOCAL;
    }
    OwnedExprs init;  // none, the value, or an array's leading elements
    int slot = 0;  // statics: among the program's statics; others: in the function's frame
};

enum class StmtKind : std::uint8_t {
    EXPR, IF, FOR, WHILE, DO, SWITCH, CASE, DEFAULT, BREAK, CONTINUE, RETURN, BLOCK,
    GOTO, LABEL,  // value: the label's number
    PRINT         // main's output of one value in hex
};

struct Stmt {
    StmtKind kind = StmtKind::EXPR;
    ExprPtr expr;   // EXPR, PRINT, RETURN (null: none); IF, WHILE, DO: condition; SWITCH: selector
    ExprPtr init;   // FOR: first clause; WHILE, DO: an expression statement written before the loop
    ExprPtr step;   // FOR: third clause
    ExprPtr cond;   // FOR: second clause
    std::vector<std::unique_ptr<Stmt>> body;  // BLOCK, SWITCH: its statements; IF: then [, else]; loops: [body]
    std::vector<Variable*> locals;            // BLOCK: declared at its start, in order
    std::int32_t value = 0;                   // CASE: the label; GOTO, LABEL: its number; PRINT: the value printed
    long hits = 0;                            // executions, over all runs
};

using StmtPtr = std::unique_ptr<Stmt>;

struct Function {
    std::string name;
    Type result;
    bool void_result = false;
    bool is_static = false;
    bool test = false;        // called by main only
    bool old_style = false;   // parameters declared between ) and {
    bool recursive = false;   // its first parameter counts the calls still allowed
    std::uint8_t spelling = 0;  // of the result type
    std::vector<Variable*> params;
    // A variadic function f(n, ...) has no statements of its own: it reads
    // the first n of the arguments after n, of these types, with va_arg,
    // and returns their hash, which starts from `variadic_start`.
    std::vector<Type> variadic;
    std::uint16_t variadic_start = 0;
    StmtPtr body;  // a BLOCK; its locals are the function's top-level locals
    std::vector<std::unique_ptr<Variable>> variables;  // owns params and locals
    int frame_size = 0;  // slots of non-static variables
    long cost = 0;       // estimated evaluation steps of one call
};

struct Program {
    std::uint64_t seed = 0;
    bool long32 = false;  // the 32-bit model: LONG and ULONG occur
    std::vector<Record> records;
    std::vector<std::unique_ptr<Variable>> globals;  // in definition order
    std::vector<Variable*> statics;                  // globals and static locals, by slot
    std::vector<std::unique_ptr<Function>> functions;  // in definition order; main is last
};

// Type rules of the target's C. A 32-bit long holds every unsigned int, so
// long meeting unsigned int is long.
inline bool is_long(Scalar s) { return s == Scalar::LONG || s == Scalar::ULONG; }
inline Scalar promoted(Scalar s) { return s == Scalar::UINT || is_long(s) ? s : Scalar::INT; }
inline Scalar arithmetic_type(Scalar a, Scalar b) {
    if (a == Scalar::ULONG || b == Scalar::ULONG) return Scalar::ULONG;
    if (a == Scalar::LONG || b == Scalar::LONG) return Scalar::LONG;
    return promoted(a) == Scalar::UINT || promoted(b) == Scalar::UINT ? Scalar::UINT : Scalar::INT;
}
// The unsigned type an operation of type `s` wraps through.
inline Scalar unsigned_of(Scalar s) { return is_long(s) ? Scalar::ULONG : Scalar::UINT; }

// The value `v` converted to `s`: the low 8, 16 or 32 bits, sign-extended
// for the signed types. An unsigned long is kept as its bits (an int32_t);
// `wide` gives its value.
std::int32_t convert(Scalar s, std::int64_t v);
std::int64_t wide(Scalar s, std::int64_t v);

bool is_comparison(Op op);
bool is_value_function(const Function& f);

}  // namespace difftest
