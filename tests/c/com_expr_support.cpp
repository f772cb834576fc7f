/*
 * Builds a small symbol table through the symbol API and runs expression text through the parser,
 * so that tests can compare the printed tree and the captured diagnostics. Declarations go through
 * one helper that installs a symbol at the current scope level, so a function scope must be opened
 * before parameters and locals. Parsing sets the input, reads one token ahead into the shared
 * lexer state and then calls the expression parser; the tree is printed while standard error is
 * still captured. Table checks reset the label counter, error count and language level before each
 * case, but names declared by one case stay for the next.
 */
#include "com_expr_support.h"

#include "c/dag.h"
#include "c/diagnostics.h"
#include "c/expr.h"
#include "c/input.h"
#include "c/lex.h"
#include "c/main.h"
#include "c/strings.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/treeprint.h"
#include "c/types.h"
#include "c/backend.h"

namespace {

Symbol* declare(const char* name, Type* type, int storage_class) {
    Symbol* p = install(intern_cstring(name), &symbols.identifiers, symbols.current_level < SCOPE_LOCAL);
    p->type = type;
    p->storage_class = static_cast<std::uint8_t>(storage_class);
    p->flags |= SYM_DEFINED;
    define_symbol(p);
    return p;
}

}  // namespace

Symbol* ComExprTest::global(const char* name, Type* type, int storage_class) {
    // Zero stands for "not given" here and in local(), so a caller cannot ask for storage class 0
    // itself.
    return declare(name, type, storage_class != 0 ? storage_class : KW_EXTERN);
}

void ComExprTest::enter_function() {
    enter_scope();  // parameters
}

Symbol* ComExprTest::param(const char* name, Type* type) {
    EXPECT_EQ(symbols.current_level, SCOPE_PARAM);
    return declare(name, type, KW_AUTO);
}

Symbol* ComExprTest::local(const char* name, Type* type, int storage_class) {
    // The first local opens the scope below the parameters and later ones stay in it. Declare the
    // parameters first: after this step param() fails its level check.
    if (symbols.current_level < SCOPE_LOCAL) enter_scope();
    return declare(name, type, storage_class != 0 ? storage_class : KW_AUTO);
}

void ComExprTest::type_name(const char* name, Type* type) {
    define_typedef(intern_cstring(name), type, lex.current_coordinate);
}

Tree* ComExprTest::parse_tree(const std::string& text) {
    input_from_string(text.c_str());
    // The parser works from a token already read, so this must come between setting the input and
    // calling expression(). The argument 0 names no closing token, which leaves it to the next
    // check to notice leftover text.
    lex.current_token = read_token();
    Tree* t = expression(0);
    EXPECT_EQ(lex.current_token, TK_END) << "not all of `" << text << "' was read";
    return t;
}

Parsed ComExprTest::parse(const std::string& text, bool with_types) {
    Parsed result;
    result.messages = stderr_of([&] { result.tree = tree_text(parse_tree(text), with_types); });
    return result;
}

Parsed ComExprTest::parse_constant(const std::string& text, bool with_types) {
    // A counter rather than a flag, so it is raised and lowered by one and an enclosing constant
    // context would survive.
    ++expression_parser.constant_required;
    Parsed result = parse(text, with_types);
    --expression_parser.constant_required;
    return result;
}

namespace {

// Places the field at the given byte offset without touching the struct's size or alignment; the
// caller sets those to match.
Field* member(Type* s, const char* name, Type* type, int offset) {
    Field* f = new_field(intern_cstring(name), s, type);
    f->offset = static_cast<std::uint16_t>(offset);
    return f;
}


Type* make_struct_s() {
    Type* s = new_struct(TY_STRUCT, intern_cstring("S"));
    member(s, "i", type_system.int_type, 0);
    member(s, "c", type_system.char_type, 2);
    // Ints take 2 bytes: i fills 0 and 1, c is byte 2, byte 3 is padding, and three ints from 4
    // end at 10, the size set below.
    member(s, "arr", array_of(type_system.int_type, 3, 0), 4);
    s->size = 10;
    s->align = 2;
    s->symbol->flags |= SYM_DEFINED;
    return s;
}

// top: 3 bits at the top of the unit; low: the 4 bits below them.
Type* make_struct_b() {
    Type* s = new_struct(TY_STRUCT, intern_cstring("B"));
    Field* top = member(s, "top", type_system.int_type, 0);
    top->bit_position = 0;
    top->bit_width = 3;
    // Has the same offset as top: both fields lie in one 2-byte unit and differ by bit position.
    Field* low = member(s, "low", type_system.unsigned_type, 0);
    low->bit_position = 3;
    low->bit_width = 7;
    s->size = 2;
    s->align = 2;
    s->symbol->flags |= SYM_DEFINED;
    return s;
}

// enum E { RED = 7 }, represented as unsigned char.
Type* make_enum_e() {
    Type* e = new_struct(TY_ENUM, intern_cstring("E"));
    e->operand = type_system.unsigned_char_type;
    e->size = 1;
    e->align = 1;
    Symbol* red = install(intern_cstring("RED"), &symbols.identifiers, true);
    red->storage_class = KW_ENUM;
    red->type = e;
    red->enum_value = 7;
    return e;
}

}  // namespace

void ComExprTest::declare_standard_names() {
    global("x", type_system.int_type);
    global("y", type_system.int_type);
    global("u", type_system.unsigned_type);
    global("c", type_system.char_type);
    global("uc", type_system.unsigned_char_type);
    global("sh", type_system.short_type);
    global("l", type_system.long_type);
    global("fl", type_system.float_type);
    global("d", type_system.double_type);
    global("p", pointer_to(type_system.int_type));
    global("q", pointer_to(type_system.int_type));
    global("cp", pointer_to(type_system.char_type));
    global("vp", type_system.void_pointer_type);
    global("cip", pointer_to(qualify(TY_CONST, type_system.int_type)));
    global("a", array_of(type_system.char_type, 10, 0));
    global("ia", array_of(type_system.int_type, 4, 0));
    global("m", array_of(array_of(type_system.int_type, 3, 0), 2, 0));
    global("f", function_returning(type_system.int_type, nullptr));
    global("fi", function_returning(type_system.int_type, parameters({type_system.int_type})));
    global("fv", function_returning(type_system.int_type, parameters({type_system.void_type})));
    // A trailing void after other parameters stands for "...", while void alone means no
    // parameters and a null list means no prototype.
    global("fe", function_returning(type_system.int_type, parameters({type_system.int_type, type_system.void_type})));
    global("fc", function_returning(type_system.char_type, parameters({type_system.void_type})));
    global("fp", function_returning(pointer_to(type_system.int_type), parameters({type_system.void_type})));
    global("fvoid", function_returning(type_system.void_type, parameters({type_system.void_type})));
    global("pf", pointer_to(function_returning(type_system.int_type, parameters({type_system.int_type}))));
    type_name("T", type_system.int_type);
    struct_s = make_struct_s();
    struct_b = make_struct_b();
    enum_e = make_enum_e();
    global("st", struct_s);
    global("ps", pointer_to(struct_s));
    global("cst", qualify(TY_CONST, struct_s));
    global("fs", function_returning(struct_s, parameters({type_system.void_type})));

    global("bits", struct_b);
    global("en", enum_e);
}

Parsed ComExprTest::parse_file(const std::string& text, bool with_types) {
    Parsed result;
    // Loading stays outside the capture, so messages hold what parsing reports. Unlike parse(),
    // the end of input is not checked here; callers look at the current token themselves.
    com_load(text);
    result.messages = stderr_of([&] {
        lex.current_token = read_token();
        result.tree = tree_text(expression(0), with_types);
    });
    return result;
}

void ComExprTest::check_cases(const ExprCase* cases, int count, ExprMode mode, int ansi) {
    for (int i = 0; i < count; ++i) {
        const ExprCase& c = cases[i];
        SCOPED_TRACE(c.text);
        // Temporaries are numbered from this counter, so expected trees can say COND 1 whatever
        // ran before.
        symbols.label_counter = 1;
        options.ansi_level = static_cast<std::uint16_t>(ansi);
        diagnostics.error_count = 0;  // a table may hold more errors than the limit
        bool with_types = mode != ExprMode::SHAPE;
        Parsed r;
        // Parsed here rather than through parse(), which would fail a case that stops before the
        // end of input.
        if (mode == ExprMode::PARTIAL) {
            input_from_string(c.text);
            r.messages = stderr_of([&] {
                lex.current_token = read_token();
                r.tree = tree_text(expression(0), with_types);
            });
            r.tree += " @" + std::to_string(lex.current_token);
        } else if (mode == ExprMode::CONSTANT) {
            r = parse_constant(c.text, with_types);
        } else {
            r = parse(c.text, with_types);
        }
        EXPECT_EQ(r.tree, c.tree);
        EXPECT_EQ(r.messages, c.messages);
    }
}
