/*
 * Turns the syntax tree of a generated program into C source, with the interpreter's repairs
 * written out as casts, masks and "| 1". Control runs from print_program through functions and
 * statements down to expressions. Statements append whole indented lines to one Printer, while
 * nested expressions are mostly built as separate strings and joined. Operator expressions carry
 * their own parentheses, so no code here weighs precedence. Names and constants are varied by the
 * small `spelling` numbers kept in the tree, so the same tree gives the same text. The choice
 * between the two long models sits in a file-wide variable that print_program sets before it
 * prints anything.
 */
#include "tests/diff/print.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace difftest {

namespace {

// Indexed by the enumerator's number, so the order has to follow Scalar's declaration.
constexpr std::array<const char*, 6> SCALAR_NAMES{"char", "unsigned char", "int", "unsigned", "long", "unsigned long"};

// The model being printed: in the 32-bit one, long is no name of int, and
// an L suffix makes a long constant.
struct Model {
    bool long32 = false;
};
// Read by type_name and spelled_constant, which get no Printer. It keeps the last program's
// setting, so one print_program has to finish before another with a different model starts.
Model model;

// Every name of each type: short and long are int's size here, and char
// is signed. An unsigned short holds values an int cannot, so it promotes
// to unsigned int and stands with unsigned.
constexpr const char* SCHAR_SPELLINGS[] = {"char", "signed char"};
constexpr const char* UCHAR_SPELLINGS[] = {"unsigned char"};
constexpr const char* INT_SPELLINGS[] = {"int",       "short",    "long",      "signed",
                                         "short int", "long int", "signed int"};
constexpr const char* UINT_SPELLINGS[] = {"unsigned",       "unsigned int",       "unsigned long",
                                          "unsigned long int", "unsigned short", "unsigned short int"};
// The long names are left out because long is a separate type in this model; a variable declared
// with one would change size.
constexpr const char* INT_SPELLINGS_32[] = {"int", "short", "signed", "short int", "signed int", "signed short"};
constexpr const char* UINT_SPELLINGS_32[] = {"unsigned", "unsigned int", "unsigned short", "unsigned short int"};
constexpr const char* LONG_SPELLINGS[] = {"long", "long int", "signed long", "signed long int", "long signed"};
constexpr const char* ULONG_SPELLINGS[] = {"unsigned long", "unsigned long int", "long unsigned"};

struct OpSpelling {
    Op op;
    const char* text;
};

// Compound assignments have no entries: assignment() appends "=" to the plain operator. Prefix and
// postfix forms share a text, and expr() decides on which side it stands.
constexpr OpSpelling OP_SPELLINGS[] = {
    {Op::ADD, "+"},   {Op::SUB, "-"},   {Op::MUL, "*"},  {Op::DIV, "/"},  {Op::MOD, "%"},   {Op::SHL, "<<"},
    {Op::SHR, ">>"},  {Op::AND, "&"},   {Op::OR, "|"},   {Op::XOR, "^"},  {Op::LT, "<"},    {Op::LE, "<="},
    {Op::GT, ">"},    {Op::GE, ">="},   {Op::EQ, "=="},  {Op::NE, "!="},  {Op::LAND, "&&"}, {Op::LOR, "||"},
    {Op::NEG, "-"},   {Op::COMPL, "~"}, {Op::NOT, "!"},  {Op::PLUS, "+"}, {Op::PREINC, "++"},
    {Op::PREDEC, "--"}, {Op::POSTINC, "++"}, {Op::POSTDEC, "--"},
};

// Op::NONE has no entry and would come out as "?", so assignment() tests for it before asking.
const char* spelling(Op op) {
    for (const OpSpelling& s : OP_SPELLINGS)
        if (s.op == op) return s.text;
    return "?";
}

const char* scalar_name(Scalar s) { return SCALAR_NAMES[static_cast<std::size_t>(s)]; }

// The remainder keeps any spelling number inside the table: 9 with the seven names of
// INT_SPELLINGS gives 9 % 7 = 2, "long". Adding or removing a name therefore changes the text
// printed for existing numbers.
template <std::size_t N>
const char* spelled(const char* const (&names)[N], std::uint8_t spelling) {
    return names[spelling % N];
}

// A pointer's text ends in "*" without a space, and the callers add a space for the other types. A
// struct has one name, whatever the spelling.
std::string type_name(Type t, std::uint8_t spelling = 0) {
    if (is_record(t)) return "struct r" + std::to_string(t.record);
    const char* name = "";
    switch (t.scalar) {
    case Scalar::SCHAR: name = spelled(SCHAR_SPELLINGS, spelling); break;
    case Scalar::UCHAR: name = spelled(UCHAR_SPELLINGS, spelling); break;
    case Scalar::INT: name = model.long32 ? spelled(INT_SPELLINGS_32, spelling) : spelled(INT_SPELLINGS, spelling); break;
    case Scalar::UINT: name = model.long32 ? spelled(UINT_SPELLINGS_32, spelling) : spelled(UINT_SPELLINGS, spelling); break;
    case Scalar::LONG: name = spelled(LONG_SPELLINGS, spelling); break;
    case Scalar::ULONG: name = spelled(ULONG_SPELLINGS, spelling); break;
    }
    if (!t.pointer) return name;
    // Qualifiers stand before the type's name or, now and then, after it.
    std::string qualifiers;
    if (t.qualifiers & QUALIFIER_CONST) qualifiers += "const ";
    if (t.qualifiers & QUALIFIER_VOLATILE) qualifiers += "volatile ";
    // The same number picks the name and the qualifiers' place: 9 for a pointer to const int in
    // the 16-bit model gives "long" (9 % 7 = 2) and, as 9 % 5 = 4, "long const *".
    if (!qualifiers.empty() && spelling % 5 == 4) return std::string(name) + " " + qualifiers + "*";
    return qualifiers + name + " *";
}

// A non-negative number in one of C's three radixes.
std::string digits(std::uint32_t v, int radix) {
    // The longest text is a 32-bit value in octal: the leading 0, eleven digits and the
    // terminator, 13 bytes.
    char text[16];
    std::snprintf(text, sizeof text, radix == 16 ? "0x%x" : radix == 8 ? "0%o" : "%u", v);
    return text;
}

// The radix comes from spelling % 4 and the suffix from spelling / 4, so the two vary
// independently. In the 16-bit model, 14 gives hex (14 % 4 = 2) and INT_SUFFIXES[3], so an int 255
// is written 0xffL. An entry that appears twice is picked more often.
constexpr int RADIXES[] = {10, 10, 16, 8};
constexpr const char* INT_SUFFIXES[] = {"", "", "", "L", "l"};
// No entry is empty: without a u, a value up to 32767 would be a signed constant, and the
// arithmetic around it would change type.
constexpr const char* UINT_SUFFIXES[] = {"u", "U", "u", "uL", "UL", "lu"};
// A value past int's range fits neither int nor long here, so its constant
// is unsigned in any radix, with or without a suffix: 40000 is an unsigned
// long, 0x8000 an unsigned int.
constexpr const char* LARGE_SUFFIXES[] = {"", "", "", "L", "l", "u", "U", "uL", "UL", "lu"};

// The 32-bit model: an int constant has no suffix, an unsigned one past
// int's range a U (or, in hex and octal, none), and a long one an L; a
// decimal one past long's range, or a hex or octal one past int's or
// long's, is unsigned without a U.
constexpr const char* INT_SUFFIXES_32[] = {""};
// No L here, unlike UINT_SUFFIXES: it would make the constant a 32-bit unsigned long.
constexpr const char* UINT_SUFFIXES_32[] = {"u", "U"};
// Leaving the suffix out depends on the value and the radix, so spelled_wide does that itself and
// these tables hold no empty entry.
constexpr const char* LONG_SUFFIXES[] = {"L", "l", "L"};
constexpr const char* ULONG_SUFFIXES[] = {"UL", "ul", "lu", "LU", "Ul"};

// The constant has to have exactly type `t` when a compiler reads it back, so a suffix is dropped
// only where C's rules give the same type without it. For ULONG, `v` carries the bits: -1 is
// written as 4294967295 with a suffix.
std::string spelled_wide(Scalar t, std::int32_t v, std::uint8_t spelling) {
    int radix = RADIXES[spelling % std::size(RADIXES)];
    auto bits = static_cast<std::uint32_t>(v);
    if (t == Scalar::ULONG) {
        // 0x80000000 and above are unsigned long in hex and octal as they are.
        const char* suffix = spelled(ULONG_SUFFIXES, spelling / 4);
        if (radix != 10 && bits > 0x7fffffff && spelling % 3 == 0) suffix = "";
        return digits(bits, radix) + suffix;
    }
    if (t == Scalar::UINT) {
        const char* suffix = spelled(UINT_SUFFIXES_32, spelling / 4);
        // 0x8000 does not fit a 16-bit int and becomes unsigned int by itself. Decimal 40000 would
        // become long, and 0x7fff would stay int, so those keep the U.
        if (radix != 10 && v > 32767 && spelling % 3 == 0) suffix = "";
        return digits(bits, radix) + suffix;
    }
    // A decimal constant past int's range is a long as it is.
    const char* suffix = t == Scalar::LONG ? spelled(LONG_SUFFIXES, spelling / 4) : spelled(INT_SUFFIXES_32, 0);
    // With spelling 9 the radix is 10 and 9 % 3 = 0, so 100000 loses its suffix and is still a
    // long. Values from 32768 to 65535 keep theirs.
    if (t == Scalar::LONG && radix == 10 && (v > 65535 || v < -65535) && spelling % 3 == 0) suffix = "";
    // 2147483648 does not fit a long, so the smallest long cannot be written as a negated
    // constant. The radix is ignored here and the number stays decimal.
    if (t == Scalar::LONG && v == INT32_MIN) return std::string("(-2147483647") + suffix + " - 1)";
    if (t == Scalar::INT && v == -32768) return "(-32767 - 1)";
    // Negating in unsigned avoids overflow in the printer itself: for -5 the bits are 4294967291,
    // and 0 minus that is 5.
    std::uint32_t magnitude = v < 0 ? 0u - bits : bits;
    std::string text = digits(magnitude, radix) + suffix;
    // The parentheses keep the minus sign apart from an operator written directly before it; a
    // negation of -5 would otherwise read "--5".
    return v < 0 ? "(-" + text + ")" : text;
}

// A constant as written in the source: the spelling picks the radix and
// the suffix (L leaves an int an int here, as long has int's size).
std::string spelled_constant(Scalar t, std::int32_t v, std::uint8_t spelling) {
    if (model.long32) return spelled_wide(t, v, spelling);
    int radix = RADIXES[spelling % std::size(RADIXES)];
    if (t == Scalar::UINT) {
        // Past 32767 the constant is unsigned whatever its suffix, so the larger table, with empty
        // and L entries, may be used; below that the u is needed.
        const char* suffix =
            v > 32767 ? spelled(LARGE_SUFFIXES, spelling / 4) : spelled(UINT_SUFFIXES, spelling / 4);
        return digits(static_cast<std::uint32_t>(v), radix) + suffix;
    }
    std::string suffix = spelled(INT_SUFFIXES, spelling / 4);
    // 32768 would be an unsigned constant, and its negation an unsigned 32768 instead of a
    // negative int.
    if (v == -32768) return "(-32767" + suffix + " - 1)";
    std::string text = digits(static_cast<std::uint32_t>(v < 0 ? -v : v), radix) + suffix;
    return v < 0 ? "(-" + text + ")" : text;
}

// A character constant; one without a letter of its own is written as an
// escape sequence.
std::string character(std::int32_t v, std::uint8_t spelling) {
    switch (v) {
    case '\n': return "'\\n'";
    case '\t': return "'\\t'";
    case 0: return "'\\0'";
    case '\'': return "'\\''";
    case '\\': return "'\\\\'";
    default: break;
    }
    char text[16];
    if (v >= 32 && v < 127) {
        std::snprintf(text, sizeof text, "'%c'", static_cast<char>(v));
    } else {
        // 127 is written '\x7f' for an odd spelling and '\177' for an even one.
        std::snprintf(text, sizeof text, spelling % 2 ? "'\\x%x'" : "'\\%o'", static_cast<unsigned>(v));
    }
    return text;
}

// A constant of type `t`: int and unsigned constants as written, the
// smallest int as an expression (32768 is no int), chars through a cast.
std::string constant_text(Scalar t, std::int32_t v) {
    switch (t) {
    case Scalar::UINT: return std::to_string(v) + "u";
    case Scalar::INT:
        if (v == -32768) return "(-32767 - 1)";
        return v < 0 ? "(" + std::to_string(v) + ")" : std::to_string(v);
    case Scalar::SCHAR:
    // An unsigned char 200 becomes "((unsigned char)200)", and a char -5 "((char)(-5))": the inner
    // call adds the parentheses for the sign.
    case Scalar::UCHAR: return "((" + std::string(scalar_name(t)) + ")" + constant_text(Scalar::INT, v) + ")";
    case Scalar::LONG:
        if (v == INT32_MIN) return "(-2147483647L - 1)";
        return v < 0 ? "(" + std::to_string(v) + "L)" : std::to_string(v) + "L";
    case Scalar::ULONG: return std::to_string(static_cast<std::uint32_t>(v)) + "ul";
    }
    return "";
}

struct Printer {
    const Program* program = nullptr;  // for the records of a function's body
    std::string out;
    int indent = 0;
    bool self_check = false;
    // Comparisons written so far in the whole program; the current count is the value main returns
    // when that comparison fails.
    int checks = 0;
};

void expr(Printer& p, const Expr& e);

void line(Printer& p, const std::string& text) {
    p.out.append(static_cast<std::size_t>(p.indent) * 4, ' ');
    p.out += text;
    p.out += '\n';
}

// Uses a Printer of its own, whose `program` is null, so nothing reached from expr() may look at
// the records, the indent or the check count.
std::string text_of(const Expr& e) {
    Printer p;
    expr(p, e);
    return p.out;
}

// The right operand as the repairs write it (a long's count within 0..31).
std::string guarded_right(const Expr& e, const Expr& right) {
    // Shared by binary() and assignment(), so an operator and its compound form get the same
    // repair. A divisor 0 becomes 1, and 6 becomes 7. The mask follows the promoted left operand
    // alone, as a shift's type does in C: an int shifted by 17 is shifted by 17 & 15 = 1.
    std::string r = text_of(right);
    if (e.divisor_odd) r = "(" + r + " | 1)";
    if (e.count_masked) r = "(" + r + (is_long(promoted(e.kids[0]->type.scalar)) ? " & 31)" : " & 15)");
    return r;
}

// The casts of a repair through unsigned: int's, or long's.
const char* signed_cast(Scalar s) { return is_long(s) ? "(long)" : "(int)"; }
const char* unsigned_cast(Scalar s) { return is_long(s) ? "(unsigned long)" : "(unsigned)"; }

// A wrapped int sum becomes "((int)((unsigned)a + (unsigned)b))": 32767 + 1 is 32768 in unsigned
// and -32768 after the conversion back. For a shift only the left operand is cast, because the
// count has no influence on the result's type.
void binary(Printer& p, const Expr& e) {
    std::string l = text_of(*e.kids[0]);
    std::string r = guarded_right(e, *e.kids[1]);
    std::string op = spelling(e.op);
    Scalar t = e.type.scalar;
    if (!e.wrap_unsigned) {
        p.out += "(" + l + " " + op + " " + r + ")";
    } else if (e.op == Op::SHL) {
        p.out += std::string("(") + signed_cast(t) + "(" + unsigned_cast(t) + l + " << " + r + "))";
    } else {
        p.out += std::string("(") + signed_cast(t) + "(" + unsigned_cast(t) + l + " " + op + " " + unsigned_cast(t) + r + "))";
    }
}

void assignment(Printer& p, const Expr& e) {
    std::string r = guarded_right(e, *e.kids[1]);
    // The left side has to stay an lvalue, so the cast goes on the right operand: in "x +=
    // (unsigned)y" the addition is unsigned, and storing converts the sum back. The common type of
    // both sides picks the cast, so a long on the left gets (unsigned long) even with an int on
    // the right.
    if (e.wrap_unsigned) r = unsigned_cast(arithmetic_type(e.kids[0]->type.scalar, e.kids[1]->type.scalar)) + r;
    std::string op = e.op == Op::NONE ? "=" : std::string(spelling(e.op)) + "=";
    p.out += "(" + text_of(*e.kids[0]) + " " + op + " " + r + ")";
}

void call(Printer& p, const Expr& e) {
    p.out += e.callee->name + "(";
    // Arguments need no extra parentheses: a comma expression brings its own, so its comma cannot
    // be taken for a separator.
    for (std::size_t i = 0; i < e.kids.size(); ++i) {
        if (i > 0) p.out += ", ";
        expr(p, *e.kids[i]);
    }
    p.out += ")";
}

void constant(Printer& p, const Expr& e) {
    // Tested before the type, as a character constant is written without suffix or cast. The last
    // branch is for the char types, which have no constants of their own in C.
    if (e.char_literal) {
        p.out += character(e.value, e.spelling);
    } else if (e.type.scalar == Scalar::INT || e.type.scalar == Scalar::UINT || is_long(e.type.scalar)) {
        p.out += spelled_constant(e.type.scalar, e.value, e.spelling);
    } else {
        p.out += constant_text(e.type.scalar, e.value);
    }
}

// Operator forms put parentheses around themselves; names, calls, subscripts and members bind
// tightly enough without. A new kind has to follow this, since callers paste its text next to
// operators and casts as it is.
void expr(Printer& p, const Expr& e) {
    switch (e.kind) {
    case ExprKind::CONST: constant(p, e); break;
    case ExprKind::VAR: p.out += e.var->name; break;
    case ExprKind::INDEX: {
        const Expr& base = *e.kids[0];
        p.out += base.kind == ExprKind::VAR ? base.var->name : "(" + text_of(base) + ")";
        std::string index = text_of(*e.kids[1]);
        // The index text is a single operand by now, so the mask applies to the whole of it: "a[(i
        // + j) & 7]" for a mask of 7.
        if (e.index_masked) index = index + " & " + std::to_string(e.value);
        p.out += "[" + index + "]";
        break;
    }
    // The outer parentheses matter before a postfix operator: "*p++" would move the pointer,
    // "(*p)++" changes what it points to.
    case ExprKind::DEREF: p.out += "(*" + text_of(*e.kids[0]) + ")"; break;
    case ExprKind::ADDRESS: p.out += "(&" + text_of(*e.kids[0]) + ")"; break;
    case ExprKind::UNARY:
        // The one repaired unary operation is negation, so the minus is written directly. For x =
        // -32768, "((int)-(unsigned)x)" negates 32768 modulo 65536, which is 32768 again, and
        // converts it back to -32768.
        if (e.wrap_unsigned) {
            Scalar t = e.type.scalar;
            p.out += std::string("(") + signed_cast(t) + "-" + unsigned_cast(t) + text_of(*e.kids[0]) + ")";
        } else {
            p.out += "(" + std::string(spelling(e.op)) + text_of(*e.kids[0]) + ")";
        }
        break;
    case ExprKind::BINARY: binary(p, e); break;
    case ExprKind::COND:
        p.out += "(" + text_of(*e.kids[0]) + " ? " + text_of(*e.kids[1]) + " : " + text_of(*e.kids[2]) + ")";
        break;
    case ExprKind::CAST: p.out += "((" + type_name(e.type, e.spelling) + ")" + text_of(*e.kids[0]) + ")"; break;
    case ExprKind::ASSIGN: assignment(p, e); break;
    case ExprKind::INCDEC:
        if (e.op == Op::PREINC || e.op == Op::PREDEC) {
            p.out += "(" + std::string(spelling(e.op)) + text_of(*e.kids[0]) + ")";
        } else {
            p.out += "(" + text_of(*e.kids[0]) + spelling(e.op) + ")";
        }
        break;
    case ExprKind::CALL: call(p, e); break;
    case ExprKind::COMMA: p.out += "(" + text_of(*e.kids[0]) + ", " + text_of(*e.kids[1]) + ")"; break;
    case ExprKind::MEMBER: p.out += e.var->name + ".m" + std::to_string(e.value); break;
    }
}

// An expression standing as a statement or a for clause: without the
// outer parentheses of an assignment.
std::string statement_text(const Expr& e) {
    std::string text = text_of(e);
    // Limited to the two kinds whose first and last characters are known to be a matching pair:
    // "(x = 1)" becomes "x = 1".
    if ((e.kind == ExprKind::ASSIGN || e.kind == ExprKind::INCDEC) && text.size() > 2 && text.front() == '(')
        return text.substr(1, text.size() - 2);
    return text;
}

std::string declaration(const Variable& v) {
    std::string text;
    if (v.storage == Storage::STATIC_GLOBAL || v.storage == Storage::STATIC_LOCAL) text += "static ";
    if (v.register_class) text += "register ";
    text += type_name(v.type, v.spelling);
    // type_name has already ended a pointer's text with "*".
    if (!v.type.pointer) text += " ";
    text += v.name;
    if (v.length > 0) text += "[" + std::to_string(v.length) + "]";
    if (v.init.empty()) return text + ";";
    text += " = ";
    if (v.length > 0 || is_record(v.type)) {
        text += "{";
        // The list may be shorter than the array; C sets the remaining elements to zero.
        for (std::size_t i = 0; i < v.init.size(); ++i) text += (i > 0 ? ", " : "") + text_of(*v.init[i]);
        text += "}";
    } else {
        text += text_of(*v.init[0]);
    }
    return text + ";";
}

// `selector` is the promoted type of the enclosing switch and matters to CASE alone; statements
// printed elsewhere pass INT.
void statement(Printer& p, const Stmt& s, Scalar selector);

// The statements of a body inside braces that are already written.
void inner(Printer& p, const Stmt& body) {
    ++p.indent;
    // A block without locals shares the braces already open. One with locals goes through
    // statement() and gets a second pair, which keeps its declarations at the start of a block.
    if (body.kind == StmtKind::BLOCK && body.locals.empty()) {
        for (const auto& kid : body.body) statement(p, *kid, Scalar::INT);
    } else {
        statement(p, body, Scalar::INT);
    }
    --p.indent;
}

// Leaves the closing brace to the caller, because what follows it differs: "} else {", "} while
// (...);" or nothing.
void braced(Printer& p, const std::string& head, const Stmt& body) {
    line(p, head + " {");
    inner(p, body);
}

void block(Printer& p, const Stmt& s) {
    line(p, "{");
    ++p.indent;
    // Declarations come before the statements, as older C requires within a block.
    for (const Variable* v : s.locals) line(p, declaration(*v));
    for (const auto& kid : s.body) statement(p, *kid, Scalar::INT);
    --p.indent;
    line(p, "}");
}

void print_statement(Printer& p, const Stmt& s) {
    if (!p.self_check) {
        line(p, "put_hex(" + text_of(*s.expr) + ");");
        return;
    }
    // Counted up before use, so the first comparison returns 1 and 0 stays free for success.
    ++p.checks;
    // The stored value is signed, so an int result of -1 is masked to 65535u; the comparison
    // converts the expression to unsigned in the same way. An unsigned long is compared in all its
    // 32 bits.
    std::string value = s.expr->type.scalar == Scalar::ULONG ? constant_text(Scalar::ULONG, s.value)
                                                             : constant_text(Scalar::UINT, s.value & 0xffff);
    line(p, "if (" + text_of(*s.expr) + " != " + value + ") return " + std::to_string(p.checks) + ";");
}

void statement(Printer& p, const Stmt& s, Scalar selector) {
    switch (s.kind) {
    case StmtKind::EXPR: line(p, statement_text(*s.expr) + ";"); break;
    case StmtKind::PRINT: print_statement(p, s); break;
    case StmtKind::IF:
        // Bodies are braced even when they hold one statement, so an else cannot attach itself to
        // an inner if.
        braced(p, "if (" + text_of(*s.expr) + ")", *s.body[0]);
        if (s.body.size() > 1) {
            line(p, "} else {");
            inner(p, *s.body[1]);
        }
        line(p, "}");
        break;
    case StmtKind::FOR:
        // All three clauses must be present here, whereas the `init` of a while or do loop may be
        // null.
        braced(p, "for (" + statement_text(*s.init) + "; " + text_of(*s.cond) + "; " + statement_text(*s.step) + ")",
               *s.body[0]);
        line(p, "}");
        break;
    case StmtKind::WHILE:
        // This makes two statements out of one node, which works because statements are printed
        // inside braces and not directly after an if or a loop head.
        if (s.init) line(p, statement_text(*s.init) + ";");
        braced(p, "while (" + text_of(*s.expr) + ")", *s.body[0]);
        line(p, "}");
        break;
    case StmtKind::DO:
        if (s.init) line(p, statement_text(*s.init) + ";");
        braced(p, "do", *s.body[0]);
        line(p, "} while (" + text_of(*s.expr) + ");");
        break;
    case StmtKind::SWITCH: {
        // C converts the labels to the promoted type of the selector, so they are written in that
        // type: an unsigned char selector gives int labels, and for an unsigned selector a label
        // of -1 is written 65535u.
        Scalar t = promoted(s.expr->type.scalar);
        line(p, "switch (" + text_of(*s.expr) + ") {");
        for (const auto& kid : s.body) {
            // Labels stand at the level of the switch, the statements between them one level
            // deeper.
            bool label = kid->kind == StmtKind::CASE || kid->kind == StmtKind::DEFAULT;
            if (!label) ++p.indent;
            statement(p, *kid, t);
            if (!label) --p.indent;
        }
        // A label needs a statement after it.
        if (!s.body.empty() && (s.body.back()->kind == StmtKind::CASE || s.body.back()->kind == StmtKind::DEFAULT))
            line(p, "    ;");
        line(p, "}");
        break;
    }
    case StmtKind::CASE: line(p, "case " + constant_text(selector, convert(selector, s.value)) + ":"); break;
    case StmtKind::DEFAULT: line(p, "default:"); break;
    case StmtKind::BREAK: line(p, "break;"); break;
    case StmtKind::CONTINUE: line(p, "continue;"); break;
    case StmtKind::RETURN: line(p, s.expr ? "return " + statement_text(*s.expr) + ";" : "return;"); break;
    case StmtKind::BLOCK: block(p, s); break;
    case StmtKind::GOTO: line(p, "goto L" + std::to_string(s.value) + ";"); break;
    // The semicolon is an empty statement for the label to stand on, so it may come last in a
    // block.
    case StmtKind::LABEL: line(p, "L" + std::to_string(s.value) + ":;"); break;
    }
}

std::string parameter(const Variable& v) {
    return type_name(v.type, v.spelling) + (v.type.pointer ? "" : " ") + v.name;
}

// A prototype's list, or an old-style definition's names, whose
// declarations follow on lines of their own.
std::string signature(const Function& f) {
    std::string text = f.is_static ? "static " : "";
    text += f.void_result ? "void" : type_name(f.result, f.spelling);
    text += " " + f.name + "(";
    // "(void)" declares that there are no parameters; an old-style definition keeps the empty list
    // "()".
    if (f.params.empty() && !f.old_style) text += "void";
    for (std::size_t i = 0; i < f.params.size(); ++i)
        text += (i > 0 ? ", " : "") + (f.old_style ? f.params[i]->name : parameter(*f.params[i]));
    if (!f.variadic.empty()) text += ", ...";
    return text + ")";
}

// The body of a variadic function: one temporary for each type of struct
// it reads, and a step of the hash for each argument it reaches.
void variadic_body(Printer& p, const Function& f) {
    const std::string& n = f.params[0]->name;
    line(p, "va_list ap;");
    // Struct types already given a temporary, so that two arguments of one type share it and
    // t<index> is declared once.
    std::vector<int> records;
    for (Type t : f.variadic)
        if (is_record(t) && std::find(records.begin(), records.end(), t.record) == records.end()) records.push_back(t.record);
    for (int r : records) line(p, "struct r" + std::to_string(r) + " t" + std::to_string(r) + ";");
    line(p, "unsigned h = " + std::to_string(f.variadic_start) + "u;");
    line(p, "va_start(ap, " + n + ");");
    // Each va_arg moves on by one argument, so the steps must keep the order of the call's
    // arguments. The tests are n > 0, n > 1 and so on: once one fails the later ones fail too, and
    // no argument is skipped. A hash of 7 meeting an argument 2 becomes 7 * 31 + 2 = 219.
    for (std::size_t i = 0; i < f.variadic.size(); ++i) {
        Type t = f.variadic[i];
        std::string reached = "if (" + n + " > " + std::to_string(i) + ")";
        if (!is_record(t)) {
            // A char argument arrives as an int.
            line(p, reached + " h = h * 31u + (unsigned)va_arg(ap, " + scalar_name(promoted(t.scalar)) + ");");
            continue;
        }
        std::string temporary = "t" + std::to_string(t.record);
        line(p, reached + " {");
        ++p.indent;
        // The struct is read once into the temporary and its members hashed from there; a va_arg
        // for each member would consume further arguments.
        line(p, temporary + " = va_arg(ap, struct r" + std::to_string(t.record) + ");");
        for (std::size_t m = 0; m < p.program->records[static_cast<std::size_t>(t.record)].members.size(); ++m)
            line(p, "h = h * 31u + (unsigned)" + temporary + ".m" + std::to_string(m) + ";");
        --p.indent;
        line(p, "}");
    }
    line(p, "va_end(ap);");
    line(p, "return h;");
}

void function(Printer& p, const Function& f) {
    line(p, "");
    // An old-style function with parameters has their declarations between ")" and "{", so the
    // brace needs its own line. One without parameters takes the other branch.
    if (f.old_style && !f.params.empty()) {
        line(p, signature(f));
        for (const Variable* v : f.params) line(p, "    " + parameter(*v) + ";");
        line(p, "{");
    } else {
        line(p, signature(f) + " {");
    }
    ++p.indent;
    // This text ends with a return, so the body of a variadic function is expected to be empty. It
    // still has to exist, as the lines below read it.
    if (!f.variadic.empty()) variadic_body(p, f);
    for (const Variable* v : f.body->locals) line(p, declaration(*v));
    for (const auto& kid : f.body->body) statement(p, *kid, Scalar::INT);
    --p.indent;
    line(p, "}");
}

void record_definitions(Printer& p) {
    // The position in the list gives the name that type_name writes. Members INT and UCHAR at
    // index 0 become "struct r0 { int m0; unsigned char m1; };".
    for (std::size_t r = 0; r < p.program->records.size(); ++r) {
        std::string text = "struct r" + std::to_string(r) + " {";
        const std::vector<Scalar>& members = p.program->records[r].members;
        for (std::size_t m = 0; m < members.size(); ++m)
            text += " " + std::string(scalar_name(members[m])) + " m" + std::to_string(m) + ";";
        line(p, text + " };");
    }
}

// put_hex writes four digits, the highest first, with shifts of 12, 8, 4 and 0: 255 comes out as
// 00ff.
constexpr const char* PRELUDE =
    "int putchar(int c);\n"
    "\n"
    "static void put_hex(unsigned v) {\n"
    "    int shift;\n"
    "    for (shift = 12; shift >= 0; shift -= 4) putchar(\"0123456789abcdef\"[v >> shift & 15]);\n"
    "    putchar('\\n');\n"
    "}\n";

// The 32-bit model's checksums are unsigned longs: eight digits.
constexpr const char* PRELUDE_32 =
    "int putchar(int c);\n"
    "\n"
    "static void put_hex(unsigned long v) {\n"
    "    int shift;\n"
    "    for (shift = 28; shift >= 0; shift -= 4) putchar(\"0123456789abcdef\"[(int)(v >> shift) & 15]);\n"
    "    putchar('\\n');\n"
    "}\n";

}  // namespace

// The order of the text matters: the structs come before the globals and functions that may name
// them. No prototypes are written for the program's own functions, so each must stand in the list
// before those that call it.
std::string print_program(const Program& program, bool self_check) {
    model.long32 = program.long32;
    Printer p;
    p.self_check = self_check;
    p.program = &program;
    p.out = "/* Generated by diffgen from seed " + std::to_string(program.seed) + ". */\n";
    bool variadic = std::any_of(program.functions.begin(), program.functions.end(),
                                [](const auto& f) { return !f->variadic.empty(); });
    if (variadic) p.out += "#include <stdarg.h>\n";
    // A self-checking program prints nothing and so needs neither putchar nor put_hex.
    if (!self_check) p.out += program.long32 ? PRELUDE_32 : PRELUDE;
    p.out += "\n";
    record_definitions(p);
    for (const auto& v : program.globals) line(p, declaration(*v));
    for (const auto& f : program.functions) function(p, *f);
    return p.out;
}

}  // namespace difftest
