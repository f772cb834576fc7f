// Declarations: the unit parser, specifiers, declarators, parameter lists,
// struct, union and enum definitions with their 68HC11 layout, and the
// three kinds of declared names (file scope, block scope, parameters).
//
// A declarator is read into a list of nodes whose head is applied to the
// base type first, so that *p[3] (head POINTER, then ARRAY) is an array of
// pointers and (*p)[3] (head ARRAY, then POINTER) a pointer to an array.
#include "c/decl.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "c/backend.h"
#include "c/dag.h"
#include "c/diagnostics.h"
#include "c/expr.h"
#include "c/initializers.h"
#include "c/main.h"
#include "c/profio.h"
#include "c/strings.h"
#include "c/stmt.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/types.h"
#include "c/warnings.h"

namespace {

// Recovery after a parameter list without its ")".
constexpr char STOP_AFTER_PARAMETERS[] = {KW_CHAR, KW_STATIC, KW_IF, ')', 0};

// A list of symbols that grows in an arena, made null-terminated when done.
struct SymbolList {
    // The first `count` slots are in use and `capacity` is the allocated size. An all-zero list is
    // a valid empty one: the first append finds count equal to capacity and allocates. The array
    // here has no null at its end; terminated() makes a copy that does.
    Symbol** items;
    int count;
    int capacity;
};

// Grows by doubling, from 8 slots to 16, 32 and so on, which keeps many appends cheap. The old
// array is left in the arena, so a pointer taken to `items` before an append may afterwards show
// an outdated array.
void append_symbol(SymbolList& list, Symbol* p, Arena& arena) {
    if (list.count == list.capacity) {
        int capacity = list.capacity == 0 ? 8 : 2 * list.capacity;
        auto** items = allocate_array<Symbol*>(static_cast<std::size_t>(capacity), arena);
        for (int i = 0; i < list.count; ++i) items[i] = list.items[i];
        list.items = items;
        list.capacity = capacity;
    }
    list.items[list.count++] = p;
}

// Copies the list into an array one slot longer. The last slot is not written here, so the
// terminating null depends on allocate_array returning cleared storage. Being a copy, the result
// is unaffected by later appends to the list or by its reset.
Symbol** terminated(const SymbolList& list, Arena& arena) {
    auto** items = allocate_array<Symbol*>(static_cast<std::size_t>(list.count) + 1, arena);
    for (int i = 0; i < list.count; ++i) items[i] = list.items[i];
    return items;
}

// The declaration parser's state, for one unit.
struct DeclarationState {
    // Parameter scopes a file-scope declarator left open for a definition.
    int open_param_scopes;
    int open_before_declarator;  // open_param_scopes when the declarator being read began
    int declarator_depth;
    bool declarator_nesting_reported;  // once per outermost declarator
    // Nodes made for the outermost declarator being read, its parameters'
    // declarators included: each is one more level of the type it makes.
    int derivations;
    int declarators_open;
    std::vector<Type*> tag_bodies_open;  // struct and union bodies being read
    int external_count;  // file-scope names with external linkage
    // The scope level of the block being read as C sees it: the scopes a
    // declaration after a statement opens lie above it and belong to it.
    int block_level;
    // The current block's locals, in declaration order.
    SymbolList block_registers;
    SymbolList block_autos;
    // __interrupt of the declarator being declared at file scope, taken by
    // declare_global.
    InterruptSpecifier interrupt;
    // The handler of this unit that each vector is bound to.
    std::unordered_map<const char*, Symbol*> vector_owners;
};
DeclarationState decl{};

// The report is cleared only where an outermost declarator begins
// (apply_declarator): a parameter list ends at depth 0 too.
void leave_declarator() { --decl.declarator_depth; }

// The parser keeps one token of lookahead: a routine looks at lex.current_token and calls this
// once it has used that token up.
void advance() { lex.current_token = read_token(); }

void report_declarator_nesting() {
    if (!decl.declarator_nesting_reported) report_error("declarator nested too deeply\n");
    decl.declarator_nesting_reported = true;
}

// Whether one more pointer, array, function or qualifier may be applied.
// Past the bound the declarator is still read, so that no token is left
// over, but makes no deeper type: types are printed and compared
// recursively.
bool may_derive() {
    // The counter goes up even when the answer is no, so with a limit of N the Nth derivation is
    // accepted and the next one and those after it are refused until an outermost declarator
    // resets the count.
    if (++decl.derivations <= DECLARATOR_DERIVATION_LIMIT) return true;
    report_declarator_nesting();
    return false;
}

// The symbol attached to an identifier may be null, so that is tested before its storage class.
bool is_typedef_name() {
    return lex.current_token == TK_IDENT && lex.token_symbol != nullptr && lex.token_symbol->storage_class == KW_TYPEDEF;
}
// token_kind maps a token to a representative of its group: KW_CHAR stands for the words that can
// begin a type, KW_STATIC for the storage classes. Typedef names are plain identifiers to this
// table, which is why callers test is_typedef_name() as well.
bool starts_type() { return token_kind[lex.current_token] == KW_CHAR; }
bool starts_storage_class() { return token_kind[lex.current_token] == KW_STATIC; }

// `inner` is the node applied after this one, so a new node placed in front of a list takes effect
// on the base type before the rest of that list.
DeclaratorNode* new_node(int op, DeclaratorNode* inner) {
    auto* n = allocate_record<DeclaratorNode>(memory.function_arena);
    n->op = static_cast<std::uint16_t>(op);
    n->inner = inner;
    return n;
}

// Appends `tail` after the last node of `list`.
DeclaratorNode* joined(DeclaratorNode* list, DeclaratorNode* tail) {
    // An empty list has no last node to link from, so the tail itself becomes the result. The tail
    // may be null, which leaves the list as it was.
    if (list == nullptr) return tail;
    DeclaratorNode* last = list;
    while (last->inner != nullptr) last = last->inner;
    last->inner = tail;
    return list;
}

// Reads a parameter list after its "(" and puts a function node in front of `inner`. The
// derivation is counted before the parameters, whose own declarators count too. When it is refused
// the list is still read and its scope still closed or counted as open, so tokens and scopes stay
// in step. A scope left open is later ended by the caller that sees the whole declaration.
DeclaratorNode* function_node(DeclaratorNode* inner, bool leave_open) {
    bool derived = may_derive();
    enter_scope();
    Symbol* params = parse_parameters();
    if (leave_open)
        ++decl.open_param_scopes;
    else
        exit_scope();
    if (!derived) return inner;
    DeclaratorNode* n = new_node(TY_FUNCTION, inner);
    n->params = params;
    return n;
}

// Skips a declarator nested too deeply, up to its closing parenthesis.
void skip_nested_declarator() {
    // Stops at the ")" that matches the "(" already consumed, without consuming it, so both
    // callers handle that token themselves. For the tokens `a(b))` the balance goes to 1, back to
    // 0, and the second ")" ends the skip. The end of input ends it too.
    report_declarator_nesting();
    int balance = 0;
    while (lex.current_token != TK_END) {
        if (lex.current_token == '(') ++balance;
        if (lex.current_token == ')') {
            if (balance == 0) return;
            --balance;
        }
        advance();
    }
}

// Called after a "(" where no name has been read yet, so the parenthesis may group or may hold
// parameters. A type word decides for parameters, as in the type name `int (int)`. Otherwise the
// inner declarator is read recursively; a null `name` means that the declarator must not contain
// an identifier.
DeclaratorNode* parenthesised(const char** name) {
    if (starts_type() || is_typedef_name()) return function_node(nullptr, false);
    if (decl.declarator_depth >= DECLARATOR_DEPTH_LIMIT) {
        skip_nested_declarator();
        expect_token(')');
        return nullptr;
    }
    if (lex.current_token == ')' && name == nullptr) {  // "()": a function without parameters
        advance();
        return may_derive() ? new_node(TY_FUNCTION, nullptr) : nullptr;
    }
    ++decl.declarator_depth;
    DeclaratorNode* inner = read_declarator(name);
    leave_declarator();
    expect_token(')');
    return inner;
}

DeclaratorNode* direct_declarator(const char** name) {
    DeclaratorNode* list = nullptr;
    if (lex.current_token == TK_IDENT) {
        if (name != nullptr)
            *name = lex.token_text;
        else
            report_error("extraneous identifier `%s'\n", lex.token_text);
        advance();
    } else if (lex.current_token == '(') {
        advance();
        list = parenthesised(name);
    }
    for (;;) {
        if (lex.current_token == '(') {
            advance();
            // Only the first parameter list read stays open: it belongs to
            // the function declarator nearest the name, the one a
            // definition's body sees, as in int (*f(int a))(int).
            list = function_node(list, decl.open_param_scopes == decl.open_before_declarator);
        } else if (lex.current_token == '[') {
            advance();
            int count = 0;
            if (token_kind[lex.current_token] == TK_IDENT) {
                count = integer_constant(']', 1);
                if (count <= 0 || count > 0xFFFF) {
                    report_error("`%s' is an illegal array size\n", intern_cstring(std::to_string(count).c_str()));
                    count = 1;
                }
            } else {
                expect_token(']');
            }
            if (may_derive()) {
                list = new_node(TY_ARRAY, list);
                list->count = static_cast<std::uint16_t>(count);
            }
        } else {
            return list;
        }
    }
}

// The base type with the storage class and qualifier slots applied.
struct Specifiers {
    InterruptSpecifier interrupt;
    // Each slot holds the token of the word read for it, or 0. `unsigned long` sets sign to
    // KW_UNSIGNED and size to KW_LONG and leaves type_word at 0 and type null, which
    // specified_type takes as int.
    int storage_class;
    int constant;
    int volatile_word;
    int sign;
    int size;
    int type_word;
    Type* type;
};

// The first word keeps the slot; a second one is reported and dropped. Callers that must also set
// `type` compare the slot with their token afterwards to see whether the word was taken.
void fill_slot(int& slot, int token) {
    if (slot != 0)
        report_error("invalid use of `%k'\n", token);
    else
        slot = token;
}

// Level 0 is passed for type names and members, which take no storage class. Parameters accept
// just register, file scope everything but register, and blocks accept them all.
bool storage_class_allowed(int level, int storage_class) {
    if (level == 0) return false;
    if (level == SCOPE_PARAM) return storage_class == KW_REGISTER;
    if (level == SCOPE_GLOBAL) return storage_class != KW_REGISTER;
    return true;
}

// After "invalid type specification" the size and sign words still decide:
// short float is short.
Type* specified_type(const Specifiers& s) {
    Type* type = s.type != nullptr ? s.type : type_system.int_type;
    int word = s.type_word;
    bool plain_int = word == 0 || word == KW_INT;
    // Long may join double, and a sign word may join char; other size or sign words need int,
    // written or implied. The checks below then go from special to general: long double has to be
    // tested before plain long, or `long double` would become long.
    if ((s.size == KW_SHORT && !plain_int) || (s.size == KW_LONG && !plain_int && word != KW_DOUBLE) ||
        (s.sign != 0 && !plain_int && word != KW_CHAR))
        report_error("invalid type specification\n");
    bool is_unsigned = s.sign == KW_UNSIGNED;
    if (word == KW_CHAR && s.sign != 0) return is_unsigned ? type_system.unsigned_char_type : type_system.signed_char_type;
    if (s.size == KW_SHORT) return is_unsigned ? type_system.unsigned_short_type : type_system.short_type;
    if (s.size == KW_LONG && word == KW_DOUBLE) return type_system.long_double_type;
    if (s.size == KW_LONG) return is_unsigned ? type_system.unsigned_long_type : type_system.long_type;
    if (is_unsigned && plain_int) return type_system.unsigned_type;
    return type;
}

// The names __interrupt(NAME) takes, one per vector of the chip from $FFD6
// up to the clock monitor's; reset belongs to the start-up code. `bound' is
// the vector the name sets: the timer's fourth input capture shares its
// vector with the fifth output compare. `default' sets the handler of every
// vector nobody sets.
struct VectorName {
    const char* name;
    const char* bound;
};
constexpr VectorName VECTOR_NAMES[] = {
    {"sci", "sci"},   {"spi", "spi"},   {"paie", "paie"}, {"paov", "paov"}, {"tof", "tof"},
    {"toc5", "toc5"}, {"toc4", "toc4"}, {"toc3", "toc3"}, {"toc2", "toc2"}, {"toc1", "toc1"},
    {"tic3", "tic3"}, {"tic2", "tic2"}, {"tic1", "tic1"}, {"rti", "rti"},   {"irq", "irq"},
    {"xirq", "xirq"}, {"swi", "swi"},   {"illop", "illop"}, {"cop", "cop"}, {"clm", "clm"},
    {"tic4", "toc5"}, {"default", "default"},
};

const char* bound_vector(const char* name) {
    for (const VectorName& v : VECTOR_NAMES)
        if (std::strcmp(v.name, name) == 0) return v.bound;
    return nullptr;
}

void report_unknown_vector(const char* name) {
    std::string names;
    for (const VectorName& v : VECTOR_NAMES) {
        if (!names.empty()) names += ' ';
        names += v.name;
    }
    report_error("unknown interrupt vector `%s'; the vectors are: %s\n", name, names.c_str());
}

// After `__interrupt': an optional (NAME). `default' is a keyword, the
// other names are identifiers.
void read_interrupt_specifier(Specifiers& s) {
    s.interrupt.marked = true;
    advance();
    if (lex.current_token != '(') return;
    advance();
    const char* name = lex.current_token == KW_DEFAULT  ? "default"
                       : lex.current_token == TK_IDENT ? lex.token_text
                                                       : nullptr;
    if (name == nullptr) {
        report_error("missing interrupt vector name after `__interrupt('\n");
    } else {
        if (const char* bound = bound_vector(name))
            s.interrupt.vector = bound;
        else
            report_unknown_vector(name);
        advance();
    }
    expect_token(')');
}

// Reads one specifier word into its slot; false at a token that is none.
bool read_specifier(Specifiers& s, bool class_expected) {
    int token = lex.current_token;
    switch (token) {
    case KW_INLINE:
        // The spelling C89 reserves for implementations stays allowed.
        if (lex.token_text != nullptr && lex.token_text[0] != '_') refuse_in_c89("`inline'");
        break;
    case KW_INTERRUPT:
        if (s.interrupt.marked) report_error("invalid use of `%k'\n", token);
        read_interrupt_specifier(s);
        return true;
    case KW_AUTO:
    case KW_EXTERN:
    case KW_REGISTER:
    case KW_STATIC:
    case KW_TYPEDEF:
        if (!class_expected)
            report_error("invalid use of `%k'\n", token);
        else
            fill_slot(s.storage_class, token);
        break;
    case KW_CONST: fill_slot(s.constant, token); break;
    case KW_VOLATILE: fill_slot(s.volatile_word, token); break;
    case KW_SHORT:
    case KW_LONG: fill_slot(s.size, token); break;
    case KW_SIGNED:
    case KW_UNSIGNED: fill_slot(s.sign, token); break;
    case KW_CHAR:
    case KW_INT:
    case KW_FLOAT:
    case KW_DOUBLE:
    case KW_VOID:
        fill_slot(s.type_word, token);
        if (s.type_word == token) s.type = lex.token_symbol->type;
        break;
    case KW_STRUCT:
    case KW_UNION:
    case KW_ENUM: {
        Type* t = token == KW_ENUM ? parse_enum() : parse_struct(token);
        fill_slot(s.type_word, token);
        if (s.type_word == token) s.type = t;
        return true;  // the tag reader consumed its tokens
    }
    case TK_IDENT:
        if (!is_typedef_name() || s.type_word != 0 || s.size != 0 || s.sign != 0) return false;
        s.type_word = TK_IDENT;
        s.type = lex.token_symbol->type;
        break;
    default: return false;
    }
    advance();
    return true;
}

// Resolves a tag without a body. A tag of the same kind from an outer scope is reused, except in
// the bare form `struct s;` inside an inner scope, which makes a new type there. That lets two
// local structs refer to each other although an outer `s` exists. A tag not found, or found as
// another kind, goes to new_struct.
Type* tag_reference(int op, const char* tag) {
    Symbol* p = lookup(tag, symbols.types);
    if (p != nullptr && p->type != nullptr && p->type->op == op) {
        if (lex.current_token == ';' && p->scope < symbols.current_level) return new_struct(op, tag);
        return p->type;
    }
    return new_struct(op, tag);
}

// Skips a tag's braced body, which the declaration parser reads.
}  // namespace

Type* parse_specifiers(int level, int* storage_class, InterruptSpecifier* interrupt) {
    Specifiers s{};
    while (read_specifier(s, storage_class != nullptr)) {
    }
    if (s.interrupt.marked && (interrupt == nullptr || level != SCOPE_GLOBAL)) {
        report_error("`__interrupt' marks a function declared at file scope\n");
        s.interrupt = {};
    }
    if (interrupt != nullptr) *interrupt = s.interrupt;
    if (s.storage_class != 0 && !storage_class_allowed(level, s.storage_class)) {
        report_error("invalid use of `%k'\n", s.storage_class);
        s.storage_class = 0;
    }
    if (storage_class != nullptr) *storage_class = s.storage_class;
    Type* t = specified_type(s);
    if (s.constant != 0) t = qualify(TY_CONST, t);
    if (s.volatile_word != 0) t = qualify(TY_VOLATILE, t);
    return t;
}

// The stars and their qualifiers come first in the list, in source order, and the direct part is
// joined after them. `int *const *p` gives POINTER, CONST, POINTER, which reads as a pointer to a
// const pointer to int.
DeclaratorNode* read_declarator(const char** name) {
    DeclaratorNode* prefix = nullptr;
    DeclaratorNode* last = nullptr;  // appended at, so that many stars take linear time
    auto append = [&](int op) {
        if (!may_derive()) return;
        DeclaratorNode* n = new_node(op, nullptr);
        (last != nullptr ? last->inner : prefix) = n;
        last = n;
    };
    while (lex.current_token == '*') {
        advance();
        append(TY_POINTER);
        while (lex.current_token == KW_CONST || lex.current_token == KW_VOLATILE) {
            append(lex.current_token);
            advance();
        }
    }
    return joined(prefix, direct_declarator(name));
}

// Reads a declarator and applies its nodes to `base`, head first. `name` may be null for an
// abstract one. Parameter scopes can still be open on return: the caller must close them, as
// apply_declarator_closed does, or hand them on to define_function.
Type* apply_declarator(Type* base, const char** name, bool abstract) {
    if (decl.declarators_open++ == 0) {
        decl.derivations = 0;
        decl.declarator_nesting_reported = false;
    }
    int open_before = decl.open_before_declarator;
    // From here on, an unchanged open_param_scopes tells direct_declarator that this declarator
    // has no open list yet. The old value is put back after reading, because the enclosing
    // declarator still compares against its own.
    decl.open_before_declarator = decl.open_param_scopes;
    DeclaratorNode* nodes = read_declarator(name);
    decl.open_before_declarator = open_before;
    --decl.declarators_open;
    Type* t = base;
    for (DeclaratorNode* n = nodes; n != nullptr; n = n->inner) {
        switch (n->op) {
        case TY_POINTER: t = pointer_to(t); break;
        case TY_ARRAY: t = array_of(t, n->count, 0); break;
        case TY_FUNCTION:
            // A parameter whose type is not set comes from a list of bare identifiers, as in `int
            // f(a, b)`. That form belongs to definitions, so elsewhere the list is dropped and the
            // function type is left without parameters.
            if (abstract && n->params != nullptr && n->params->type == nullptr) {
                report_error("extraneous formal parameter specification\n");
                n->params = nullptr;
            }
            t = function_returning(t, n->params);
            break;
        case TY_CONST:
        case TY_VOLATILE: t = qualify(n->op, t); break;
        default: assertion_failure("decl");
        }
    }
    return t;
}

namespace {

// A declarator that defines nothing (a type name, a parameter) leaves no
// parameter scope open.
Type* apply_declarator_closed(Type* base, const char** name) {
    // Closes just the scopes opened by this declarator. Scopes that were open before stay, such as
    // the one in which an old-style parameter declaration is being read.
    int open_before = decl.open_param_scopes;
    Type* t = apply_declarator(base, name, true);
    for (; decl.open_param_scopes > open_before; --decl.open_param_scopes) exit_scope();
    return t;
}

}  // namespace

Type* parse_type_name() {
    Type* t = parse_specifiers(0, nullptr);
    // These three tokens can begin an abstract declarator. Without one of them the specifiers
    // alone are the type, as in the cast `(int)`.
    if (lex.current_token == '*' || lex.current_token == '(' || lex.current_token == '[') {
        t = apply_declarator_closed(t, nullptr);
        if (options.ansi_level >= 1 && !has_prototypes(t)) report_warning("missing prototype\n");
    }
    return t;
}

namespace {

// Reads typed parameters into a list linked by next_param. `link` points at the place the next
// symbol goes, so order is kept and the first needs no special case. `(void)` yields one symbol of
// type void, and `...` yields a last symbol of type void named "...". Counting stops at void, so
// `(int, ...)` has one counted parameter and `(void)` none.
Symbol* prototype_parameters() {
    Symbol* first = nullptr;
    Symbol** link = &first;
    int count = 0;
    bool void_first = false;
    for (;;) {
        Coordinate where = lex.current_coordinate;
        // At least one parameter has to come before the ellipsis. A lone `(...)` fails this test
        // and is reported below as a missing type.
        if (lex.current_token == TK_ELLIPSIS && count > 0) {
            if (void_first) report_error("illegal formal parameter types\n");
            advance();
            Symbol* ellipsis = declare_param(0, intern_cstring("..."), type_system.void_type, where);
            *link = ellipsis;
            break;
        }
        // After the report the parameter is read all the same, with int as its type when no type
        // word follows, so the rest of the list can still be checked.
        if ((lex.current_token == TK_IDENT && !is_typedef_name()) ||
            (lex.current_token != TK_IDENT && lex.current_token != KW_REGISTER && !starts_type()))
            report_error("missing parameter type\n");
        int storage_class = 0;
        const char* name = nullptr;
        // Closed before the parameter is declared, in the list's own scope.
        Type* t = apply_declarator_closed(parse_specifiers(SCOPE_PARAM, &storage_class), &name);
        if (options.ansi_level >= 1 && !has_prototypes(t)) report_warning("missing prototype\n");
        // void may stand alone, first and without a name. The flag is set after this test: in
        // `(void, int)` the void passes, and the int is then reported because void_first is
        // already true.
        if ((t == type_system.void_type && (name != nullptr || count > 0)) || void_first)
            report_error("illegal formal parameter types\n");
        if (t == type_system.void_type && count == 0) void_first = true;
        Symbol* p = declare_param(storage_class, name, t, where);
        *link = p;
        link = &p->next_param;
        ++count;
        if (lex.current_token != ',') break;
        advance();
    }
    return first;
}

// Reads an old-style list of bare names. The symbols are neither typed nor entered in the scope's
// table; the unset type is the mark by which apply_declarator recognises such a list and
// old_style_parameters finds names that were left undeclared.
Symbol* identifier_parameters() {
    Symbol* first = nullptr;
    Symbol** link = &first;
    for (;;) {
        if (lex.current_token == TK_IDENT) {
            auto* p = allocate_record<Symbol>(memory.permanent_arena);
            p->name = lex.token_text;
            p->source = lex.current_coordinate;
            *link = p;
            link = &p->next_param;
            advance();
        } else {
            report_error("expecting an identifier\n");
        }
        if (lex.current_token != ',') break;
        advance();
    }
    return first;
}

}  // namespace

// Reads from just after the "(" and consumes the ")". A typed list, a list of names and an empty
// list are told apart by the first token; an empty list returns null. The caller must already have
// entered the scope, since typed parameters are declared in it.
Symbol* parse_parameters() {
    Symbol* first = nullptr;
    if (decl.declarator_depth >= DECLARATOR_DEPTH_LIMIT) {
        skip_nested_declarator();
    } else if (starts_type() || starts_storage_class() || is_typedef_name()) {
        ++decl.declarator_depth;  // a parameter's declarator may hold parameters again
        first = prototype_parameters();
        leave_declarator();
    } else if (lex.current_token == TK_IDENT) {
        first = identifier_parameters();
    }
    if (lex.current_token == ')') {
        advance();
    } else {
        // After the report, skipping stops at the "{" of a body or at a token of the recovery set.
        // If that token is the missing ")", it is consumed here, so callers continue behind the
        // list in either case.
        expect_token(')');
        skip_to('{', STOP_AFTER_PARAMETERS);
        if (lex.current_token == ')') advance();
    }
    return first;
}

// Declares one parameter in the current scope, both for prototypes and, through parse_declaration,
// for old-style declarations. A function type becomes a pointer to it, and an array a pointer to
// its element, so `int a[3]` is stored as a pointer to int. A duplicate name is reported but still
// declared.
Symbol* declare_param(int storage_class, const char* name, Type* type, const Coordinate& where) {
    if (name != nullptr) {
        Symbol* old = lookup(name, symbols.identifiers);
        if (old != nullptr && old->scope == symbols.current_level)
            report_error("duplicate definition for `%s' previously declared at %w\n", name, &old->source);
    }
    if (is_function(type))
        type = pointer_to(type);
    else if (is_array(type))
        type = pointer_to(unqualified(type)->operand);
    if (storage_class == 0) storage_class = KW_AUTO;
    if (storage_class == KW_REGISTER && (is_volatile(type) || is_struct_or_union(type))) {
        // The message opens a quote before the type. For an unnamed parameter this text closes it,
        // giving for instance `struct s' parameter.
        const char* named = name != nullptr ? format_string(" `%s'", name) : "' parameter";
        report_warning("register declaration ignored for `%t%s\n", type, named);
        storage_class = KW_AUTO;
    }
    // An unnamed parameter is not entered in the table, where nothing could look it up, but it
    // needs a symbol to take its place and type in the parameter list.
    Symbol* p = name != nullptr ? install(name, &symbols.identifiers, true) : allocate_record<Symbol>(memory.permanent_arena);
    p->type = type;
    p->storage_class = static_cast<std::uint8_t>(storage_class);
    p->source = where;
    p->flags |= SYM_DEFINED;
    if (lex.current_token == '=') {
        report_error("illegal initialization for parameter%s\n", name != nullptr ? format_string(" `%s'", name) : "");
        advance();
        assignment_expression(0);  // a "," goes on with the next parameter
    }
    return p;
}

// Reads the struct, union or enum keyword and the tag after it, if any.
const char* read_tag() {
    advance();
    if (lex.current_token != TK_IDENT) return nullptr;
    const char* tag = lex.token_text;
    advance();
    return tag;
}

namespace {

// Recovery sets of the declaration parser.
constexpr char STOP_AFTER_DECLARATION[] = {KW_CHAR, KW_STATIC, TK_IDENT, 0};
// Stopping at "}" matters here: it ends the enclosing body, and struct_definition has to find it
// when it checks for the closing brace.
constexpr char STOP_AFTER_MEMBER[] = {KW_IF, KW_CHAR, '}', 0};
constexpr char STOP_AFTER_ENUM[] = {KW_IF, 0};
constexpr char STOP_AFTER_TAG_BODY[] = {KW_IF, ',', 0};

constexpr int UNIT_BITS = 16;  // a bit-field unit is an unsigned
constexpr int MEMBER_WARNING_COUNT = 128;

const char* generated_name() { return intern_count(generate_label(1)); }

bool is_generated_name(const char* name) { return name != nullptr && name[0] >= '0' && name[0] <= '9'; }

// read_bit_field stores the width plus one, so a zero-width bit-field has 1 here and an ordinary
// member 0.
bool is_bit_field(const Field* f) { return f->bit_width != 0; }

// The bit-field part of a member declaration, after its ":".
void read_bit_field(Field* f) {
    // An enum is judged by the type that represents it, so the comparison below sees an arithmetic
    // type in both cases.
    Type* u = unqualified(f->type);
    if (u->op == TY_ENUM) u = u->operand;
    if (u != type_system.int_type && u != type_system.unsigned_type) {
        report_error("`%t' is an illegal bit field type\n", f->type);
        f->type = type_system.int_type;
    }
    int width = integer_expression(0, 1);
    if (width < 0 || width > UNIT_BITS) {
        report_error("`%d' is an illegal bit field size\n", width);
        width = UNIT_BITS;
    }
    // Giving a named zero-width field a generated name makes lay_out treat it as an unnamed one:
    // it still ends the current unit, but it cannot be looked up as a member.
    if (width == 0 && !is_generated_name(f->name)) {
        report_warning("extraneous 0-width bit field `%t %s' ignored\n", f->type, f->name);
        f->name = generated_name();
    }
    // One more than the width until place_member reads it back and replaces it: a field of width 3
    // is stored as 4 here.
    f->bit_width = static_cast<std::uint16_t>(width + 1);
}

// One member declaration with all its declarators; false when it was an
// unnamed substructure, which ends the declaration.
void read_member_declaration(Type* structure, int& count) {
    // No storage class is accepted, because of the null pointer. The base type is read once and
    // shared by all declarators of the declaration, while `count` runs on across the whole body.
    Type* base = parse_specifiers(0, nullptr);
    for (;;) {
        const char* name = nullptr;
        Type* t = apply_declarator_closed(base, &name);
        if (options.ansi_level >= 1 && !has_prototypes(t)) report_warning("missing prototype\n");
        Field* f = new_field(name, structure, t);
        if (options.ansi_level >= 2 && ++count == MEMBER_WARNING_COUNT) report_warning("more than 127 fields in `%t'\n", structure);
        if (lex.current_token == ':') {
            advance();
            read_bit_field(f);
        } else if (name == nullptr && is_struct_or_union(t)) {
            if (options.ansi_level >= 2) report_warning("non-ANSI unnamed substructure in `%t'\n", structure);
            if (t->size == 0) {
                // Not kept: an incomplete member can be the struct itself,
                // and members are looked up through unnamed ones.
                report_error("undefined size for field `%t'\n", t);
                break;
            }
            // A null name differs from a generated one: lay_out removes fields with generated
            // names but keeps this one, so the members of the unnamed struct can be reached
            // through it.
            f->name = nullptr;
            break;
        } else if (name == nullptr) {
            report_error("field name missing\n");
        } else if (t->size == 0) {
            report_error("undefined size for field `%t %s'\n", t, name);
        }
        if (lex.current_token != ',') break;
        advance();
    }
    check_token(';', STOP_AFTER_MEMBER);
}

// Byte offsets, bit positions, size and alignment of a struct or union
// whose members have been read. Bit-fields share 16-bit units, filled from
// the most significant bit; a unit that is closed takes only the bytes its
// bits need.
struct Layout {
    // While a unit is open, `offset` stays at the unit's first byte and `bits_used` counts within
    // it; the bytes are added when the unit is closed. For a union the offset stays 0, and `size`
    // collects the largest member instead.
    bool is_union;
    int offset = 0;
    int align = 1;
    int size = 0;
    bool unit_open = false;
    int bits_used = 0;
};

// Adds the bytes that the used bits need: 3 bits take 1 byte, 10 bits take 2. Calling it with no
// unit open changes no offset, so callers need not test first.
void close_unit(Layout& l) {
    if (l.unit_open && !l.is_union) l.offset += (l.bits_used + 7) / 8;
    l.unit_open = false;
    l.bits_used = 0;
}

// The next multiple of `a` at or above n: 5 with alignment 4 gives (5 + 3) / 4 * 4 = 8. An
// alignment of 0 or 1 leaves n as it is.
int round_up(int n, int a) { return a > 1 ? (n + a - 1) / a * a : n; }

// Gives one member its offset and moves the layout past it. In `unsigned a:5, b:3, c:9` the field
// a takes bits 0 to 4 and b bits 5 to 7 of one unit. For c, 8 + 9 exceeds 16, so that unit is
// closed at 1 byte and c starts a new one at bit 0.
void place_member(Layout& l, Field* f) {
    int a = f->type->align != 0 ? f->type->align : 1;
    if (is_bit_field(f)) a = type_system.unsigned_type->align;
    int width = is_bit_field(f) ? f->bit_width - 1 : 0;
    // Asking for a width of at least 1 makes a zero-width field fail to fit, which closes the open
    // unit. The following bit-field then starts at bit 0 of a new one.
    bool fits = !l.is_union && l.unit_open && is_bit_field(f) && width >= 1 && l.bits_used + width <= UNIT_BITS;
    if (l.is_union) {
        l.offset = 0;
        l.bits_used = 0;
    } else if (!fits) {
        // The unit has to be closed before rounding, since its bytes are not part of `offset`
        // until then. The other way round, the new member could lie unaligned behind the
        // bit-fields.
        close_unit(l);
        l.offset = round_up(l.offset, a);
    }
    if (a > l.align) l.align = a;
    f->offset = static_cast<std::uint16_t>(l.offset);
    if (is_bit_field(f)) {
        f->bit_position = static_cast<std::uint16_t>(l.bits_used);
        // From here bit_width is the bit after the field's last one, no longer the width plus one.
        // A field of width 3 at position 5 gets 8. The width was therefore taken out at the top,
        // before this assignment.
        f->bit_width = static_cast<std::uint16_t>(l.bits_used + width);
        l.bits_used += width;
        l.unit_open = true;
        if (l.is_union) l.size = std::max(l.size, (l.bits_used + 7) / 8);
    } else {
        l.unit_open = false;
        l.bits_used = 0;
        // Sizes of 32 KB and more are unsigned: offsets keep counting up
        // and are rounded as such.
        int size = static_cast<std::uint16_t>(f->type->size);
        if (l.is_union)
            l.size = std::max(l.size, size);
        else
            l.offset += size;
    }
}

// Places the members in order of declaration and then sets the size and alignment of the whole
// type. `link` points at the pointer leading to the current field, so a field can be unlinked
// without knowing its predecessor. A field is placed before it is unlinked, because it still moves
// the ones after it.
void lay_out(Type* structure) {
    Symbol* tag = structure->symbol;
    Layout l{structure->op == TY_UNION};
    for (Field** link = &tag->fields; *link != nullptr;) {
        Field* f = *link;
        place_member(l, f);
        if (is_const(f->type)) tag->qualified_members |= MEMBERS_CONST;
        if (is_volatile(f->type)) tag->qualified_members |= MEMBERS_VOLATILE;
        if (is_generated_name(f->name))
            *link = f->next;  // unnamed and 0-width bit-fields only shape the layout
        else
            link = &f->next;
    }
    // Bit-fields at the end have not been added to the offset yet; without this call their bytes
    // would be missing from the size. The total is then rounded to the largest alignment, so that
    // the elements of an array stay aligned: 5 bytes with alignment 2 become 6.
    close_unit(l);
    int size = l.is_union ? l.size : l.offset;
    structure->size = static_cast<std::int16_t>(round_up(size, l.align));
    structure->align = static_cast<std::uint16_t>(l.align);
    check_unnamed_members(structure);
}

bool body_is_open(const Type* t) {
    for (const Type* open : decl.tag_bodies_open)
        if (open == t) return true;
    return false;
}

// Creates the type before reading the body, so members can point to it, as in `struct s { struct s
// *next; }`. Its size is set by lay_out after the last member, which is why a member of the
// struct's own type is still seen as incomplete while the body is read.
Type* struct_definition(int op, const char* tag, const Coordinate& tag_where) {
    Type* t = new_struct(op, tag);
    if (body_is_open(t)) {
        // The tag of an enclosing body, still incomplete: defined here, the
        // struct would contain itself.
        report_error("redeclaration of `%s'\n", tag);
        t = new_struct(op, nullptr);
    }
    if (tag != nullptr) t->symbol->source = tag_where;
    if (decl.tag_bodies_open.size() >= TAG_DEPTH_LIMIT) {
        // Members are laid out recursively; a body this deep is skipped.
        report_error("%k definition nested too deeply\n", op);
        skip_braces();
        return t;
    }
    decl.tag_bodies_open.push_back(t);
    advance();
    if (starts_type() || is_typedef_name()) {
        int count = 0;
        while (starts_type() || is_typedef_name()) read_member_declaration(t, count);
        lay_out(t);
    } else {
        report_error("invalid %k field declarations\n", op);
    }
    check_token('}', STOP_AFTER_TAG_BODY);
    decl.tag_bodies_open.pop_back();
    t->symbol->flags |= SYM_DEFINED;
    return t;
}

// The representation of an enum whose constants lie in [low, high].
// The values are ints, and so are the values read from an enum object: a
// wide representation is short, never unsigned short, which would promote
// to unsigned int.
Type* enum_representation(int low, int high) {
    if (low >= 0 && high < 256) return type_system.unsigned_char_type;
    if (low >= -128 && high < 128) return type_system.signed_char_type;
    return type_system.short_type->size >= 2 ? type_system.short_type : type_system.int_type;
}

void give_representation(Type* t, Type* representation) {
    t->operand = representation;
    t->size = representation->size;
    t->align = representation->align;
}

Type* enum_definition(const char* tag) {
    Type* t = new_struct(TY_ENUM, tag);
    advance();
    if (lex.current_token != TK_IDENT) report_error("expecting an enumerator identifier\n");
    SymbolList constants_read{};
    std::int16_t value = -1;
    int low = 0, high = 0;
    while (lex.current_token == TK_IDENT) {
        const char* name = lex.token_text;
        Coordinate where = lex.current_coordinate;
        if (Symbol* old = lookup(name, symbols.identifiers); old != nullptr && old->scope == symbols.current_level)
            report_error("redeclaration of `%s' previously declared at %w\n", name, &old->source);
        advance();
        // An enumeration constant is an int: an unsigned value past
        // INT_MAX (0x8000) or a step past it would silently turn negative.
        if (lex.current_token == '=') {
            advance();
            int given = integer_constant(0, 0);
            if (given > INT16_MAX || given < INT16_MIN) report_warning("value of enumeration constant `%s' does not fit in an int\n", name);
            value = static_cast<std::int16_t>(given);
        } else {
            if (value == INT16_MAX) report_warning("overflow in enumeration constant `%s'\n", name);
            value = static_cast<std::int16_t>(value + 1);
        }
        Symbol* p = install(name, &symbols.identifiers, symbols.current_level < SCOPE_LOCAL);
        p->storage_class = KW_ENUM;
        p->type = t;
        p->source = where;
        p->enum_value = value;
        if (constants_read.count == 0 || value < low) low = value;
        if (constants_read.count == 0 || value > high) high = value;
        append_symbol(constants_read, p, memory.permanent_arena);
        if (options.ansi_level >= 2 && constants_read.count == MEMBER_WARNING_COUNT)
            report_warning("more than 127 enumeration constants in `%t'\n", t);
        if (lex.current_token != ',') break;
        advance();
        if (lex.current_token == '}' && options.ansi_level >= 2) report_warning("non-ANSI trailing comma in enumerator list\n");
    }
    check_token('}', STOP_AFTER_ENUM);
    give_representation(t, enum_representation(low, high));
    t->symbol->enumerators = terminated(constants_read, memory.permanent_arena);
    t->symbol->flags |= SYM_DEFINED;
    return t;
}

}  // namespace

// Handles the three forms after the keyword: a body, with or without a tag, a tag alone, and
// neither. The last is an error but still returns a new type, so callers never get null from that
// path. The recorded place is the tag's, or the keyword's when there is no tag.
Type* parse_struct(int op) {
    Coordinate tag_where = lex.current_coordinate;
    advance();
    const char* tag = nullptr;
    if (lex.current_token == TK_IDENT) {
        tag = lex.token_text;
        tag_where = lex.current_coordinate;
        advance();
    }
    if (lex.current_token == '{') return struct_definition(op, tag, tag_where);
    if (tag != nullptr) return tag_reference(op, tag);
    report_error("missing %k tag\n", op);
    return new_struct(op, nullptr);
}

// Unlike a struct, an enum cannot be named before its definition: its size depends on its
// constants. An unknown tag is reported and represented as int, which gives the declaration a
// complete type to go on with.
Type* parse_enum() {
    const char* tag = read_tag();
    if (lex.current_token == '{') return enum_definition(tag);
    Symbol* p = tag != nullptr ? lookup(tag, symbols.types) : nullptr;
    if (p != nullptr && p->type != nullptr && p->type->op == TY_ENUM) return p->type;
    report_error("unknown enumeration `%s'\n", tag != nullptr ? tag : "");
    Type* t = new_struct(TY_ENUM, tag);
    give_representation(t, type_system.int_type);
    return t;
}

// ---- declared names ----

namespace {

constexpr int EXTERNAL_WARNING_COUNT = 512;

// Block-scope externs and file-scope names meet as extern and auto: auto is
// what a plain file-scope declaration with external linkage has.
int linkage_class(int storage_class) { return storage_class == KW_AUTO ? KW_EXTERN : storage_class; }

// Both the linkage and the type have to agree. `extern int x` in a block and a plain `int x` at
// file scope do, as linkage_class maps both to KW_EXTERN. A mismatch is a warning, and neither
// symbol is changed.
void check_extern_agrees(const char* name, Symbol* earlier, int storage_class, Type* type) {
    if (linkage_class(earlier->storage_class) != linkage_class(storage_class) || !types_equal(earlier->type, type))
        report_warning("declaration of `%s' does not match previous declaration at %w\n", name, &earlier->source);
}

// Used when a file-scope declarator turns out to declare and not define. The parameters' names
// then go out of scope before anything else is declared.
void close_parameter_scopes() {
    for (; decl.open_param_scopes > 0; --decl.open_param_scopes) exit_scope();
}

// Such a type can be declared without a declarator: `struct s { int a; };` is useful by itself,
// where `int;` is not.
bool is_tag_type(Type* t) {
    int op = unqualified(t)->op;
    return op == TY_STRUCT || op == TY_UNION || op == TY_ENUM;
}

// -Wall names the declaration; -A alone says it shorter.
void missing_prototype(const char* name) {
    if (naming_warnings() && name != nullptr)
        report_warning("missing prototype for `%s'\n", name);
    else
        report_warning("missing prototype\n");
}

// Whether the tokens after a file-scope function declarator begin its body
// or its old-style parameter declarations.
bool begins_function_body() {
    // After a mere declaration come ";", "," or "=". A type word or storage class here must begin
    // old-style parameter declarations, as in `int f(a) int a; {`. typedef is left out because no
    // parameter can be one.
    return lex.current_token == '{' || starts_type() || (starts_storage_class() && lex.current_token != KW_TYPEDEF) ||
           is_typedef_name();
}

void declare_one(DeclareRoutine declare, int storage_class, const char* name, Type* t, const Coordinate& where) {
    if (options.ansi_level >= 1 && !has_prototypes(t)) missing_prototype(name);
    if (name == nullptr)
        report_error("missing identifier\n");
    else if (storage_class == KW_TYPEDEF)
        define_typedef(name, t, where);
    else
        declare(storage_class, name, t, where);
}

}  // namespace

// Reads declarations until the end of input. A plain identifier may start one, as in `main() {}`,
// where the type defaults to int. A stray ";" is passed over silently; other unexpected tokens are
// reported and skipped one by one, so the loop moves forward.
void parse_program() {
    symbols.current_level = SCOPE_GLOBAL;
    if (lex.current_token == TK_END) report_warning("empty input file\n");
    while (lex.current_token != TK_END) {
        if (starts_type() || starts_storage_class() || lex.current_token == TK_IDENT) {
            parse_declaration(declare_global, false);
        } else {
            if (lex.current_token != ';') report_error("unrecognized declaration\n");
            advance();
        }
    }
}

void parse_declaration(DeclareRoutine declare, bool parameters) {
    int storage_class = 0;
    InterruptSpecifier interrupt{};
    Type* base = parse_specifiers(symbols.current_level, &storage_class, parameters ? nullptr : &interrupt);
    if (interrupt.marked && storage_class == KW_TYPEDEF) {
        report_error("`__interrupt' marks a function, not a type name\n");
        interrupt = {};
    }
    if (lex.current_token == TK_IDENT || lex.current_token == '*' || lex.current_token == '(') {
        bool file_scope = symbols.current_level == SCOPE_GLOBAL;
        Coordinate where = lex.current_coordinate;
        const char* name = nullptr;
        Type* t;
        if (file_scope) {
            t = apply_declarator(base, &name, false);
            if (name != nullptr && decl.open_param_scopes != 0 && is_function(t) && begins_function_body()) {
                if (storage_class == KW_TYPEDEF) {  // a body makes a function, not a type name
                    report_error("invalid use of `%k'\n", storage_class);
                    storage_class = 0;
                }
                decl.interrupt = interrupt;
                define_function(storage_class, name, t, where);
                return;
            }
            close_parameter_scopes();
            check_parameter_names(t);
        } else {
            t = apply_declarator_closed(base, &name);
        }
        for (;;) {
            // Old-style parameter declarations are read in the middle of a
            // definition, after its own __interrupt was handed over.
            if (file_scope) decl.interrupt = interrupt;
            declare_one(declare, storage_class, name, t, where);
            if (file_scope) decl.interrupt = {};
            if (file_scope) end_of_declaration();
            if (lex.current_token != ',') break;
            advance();
            where = lex.current_coordinate;
            name = nullptr;
            t = apply_declarator_closed(base, &name);
        }
    } else if (parameters) {
        report_error("empty declaration\n");
    } else if (storage_class != 0 || !is_tag_type(base)) {
        report_warning("empty declaration\n");
    }
    check_token(';', STOP_AFTER_DECLARATION);
}

namespace {

// A handler is entered by the hardware, which passes nothing and takes
// nothing back: no parameters (an old-style definition is checked for
// them where they are counted) and a void result.
bool fits_handler(Type* type) {
    Type* f = unqualified(type);
    if (unqualified(f->operand) != type_system.void_type) return false;
    const Symbol* first = f->symbol;
    return first == nullptr || (first->type == type_system.void_type && first->next_param == nullptr);
}

// A declaration marked __interrupt marks the function for good, as static
// does; its vector may be named once, on any of its declarations.
void mark_interrupt_handler(Symbol* p, const InterruptSpecifier& spec) {
    if (!spec.marked) return;
    if (!is_function(p->type)) {
        report_error("`__interrupt' marks a function; `%s' is none\n", p->name);
        return;
    }
    if (!fits_handler(p->type)) report_error("interrupt handler `%s' must take no parameters and return void\n", p->name);
    if (!(p->flags & SYM_INTERRUPT)) p->interrupt_vector = nullptr;
    p->flags |= SYM_INTERRUPT;
    if (spec.vector == nullptr || spec.vector == p->interrupt_vector) return;
    if (p->interrupt_vector != nullptr) {
        report_error("interrupt handler `%s' is bound to vector `%s' already\n", p->name, p->interrupt_vector);
        return;
    }
    Symbol*& owner = decl.vector_owners[spec.vector];
    if (owner != nullptr) {
        report_error("vector `%s' is bound to `%s' already\n", spec.vector, owner->name);
        return;
    }
    owner = p;
    p->interrupt_vector = spec.vector;
}

}  // namespace

Symbol* declare_global(int storage_class, const char* name, Type* type, const Coordinate& where) {
    if (storage_class == 0 || storage_class == KW_REGISTER) storage_class = KW_AUTO;
    Symbol* p = lookup(name, symbols.identifiers);
    bool seen = p != nullptr && p->scope == SCOPE_GLOBAL;
    if (seen) {
        if (p->storage_class != KW_TYPEDEF && types_equal(p->type, type))
            type = composite_type(p->type, type);
        else
            report_error("redeclaration of `%s' previously declared at %w\n", name, &p->source);
        if (!is_function(type) && (p->flags & SYM_DEFINED) && lex.current_token == '=')
            report_error("redefinition of `%s' previously defined at %w\n", name, &p->source);
        if ((p->storage_class == KW_STATIC && storage_class == KW_AUTO) ||
            (p->storage_class != KW_STATIC && storage_class == KW_STATIC))
            report_warning("inconsistent linkage for `%s' previously declared at %w\n", name, &p->source);
    } else if (storage_class == KW_STATIC && !is_function(type) && type->size == 0 && lex.current_token != '=') {
        report_warning("undefined size for static `%t %s'\n", type, name);
    }
    if (!seen) p = install(name, &symbols.globals, true);
    p->type = type;
    if (p->storage_class == 0 || (storage_class != KW_EXTERN && p->storage_class != KW_STATIC))
        p->storage_class = static_cast<std::uint8_t>(storage_class);
    if (p->storage_class != KW_STATIC && ++decl.external_count == EXTERNAL_WARNING_COUNT && options.ansi_level >= 2)
        report_warning("more than 511 external identifiers\n");
    p->source = where;
    if (!(p->flags & SYM_DEFINED)) define_symbol(p);
    mark_interrupt_handler(p, std::exchange(decl.interrupt, InterruptSpecifier{}));
    if (Symbol* q = lookup(name, symbols.externals); q != nullptr) {
        // A block-scope or implicit declaration gave the name external
        // linkage; its uses refer to an external symbol that a static
        // definition never provides.
        if (p->storage_class == KW_STATIC && q->storage_class != KW_STATIC) {
            report_error("inconsistent linkage for `%s' previously declared at %w\n", name, &q->source);
            q->storage_class = KW_STATIC;  // reported once
        } else {
            check_extern_agrees(name, q, p->storage_class, p->type);
        }
        p->ref_count = static_cast<std::int16_t>(p->ref_count + q->ref_count);
    }
    if (!is_function(p->type)) {
        initialize_global(p, false);
    } else if (lex.current_token == '=') {
        report_error("illegal initialization for `%s'\n", name);
        advance();
        if (lex.current_token == '{')
            skip_braces();
        else
            assignment_expression(0);
    }
    return p;
}

namespace {


// Sizes are read as unsigned 16-bit values: an array of 40000 bytes with 2-byte elements has 20000
// elements, though a signed reading of its size would be negative. An element of size zero gives 0
// and avoids the division.
int element_count(Type* array) {
    Type* t = unqualified(array);
    int element = static_cast<std::uint16_t>(unqualified(t->operand)->size);
    return element > 0 ? static_cast<std::uint16_t>(t->size) / element : 0;
}

// The type with const on its elements, for the read-only copy that
// initializes an automatic aggregate.
Type* constant_version(Type* t) {
    // const belongs on the innermost elements, so arrays are rebuilt from the inside: `int
    // a[3][2]` becomes 3 arrays of 2 const ints. Qualifiers on the outer levels are dropped on the
    // way.
    t = unqualified(t);
    if (!is_array(t)) return qualify(TY_CONST, t);
    return array_of(constant_version(t->operand), element_count(t), 0);
}


bool never_in_register(Type* t) { return is_volatile(t) || is_struct_or_union(t) || is_array(t); }

// A block-scope extern takes over static linkage from a file-scope object of that name. The first
// one of each name is also entered in `externals`, which outlives the block, so later blocks and
// file-scope declarations can be compared with it. With no earlier extern, the comparison is made
// with the file-scope object, unless that name is a typedef or an enum constant.
void declare_local_extern(Symbol* p, const char* name, Type* type, const Coordinate& where) {
    Symbol* global = lookup(name, symbols.globals);
    if (global != nullptr && global->storage_class == KW_STATIC) p->storage_class = KW_STATIC;
    define_symbol(p);
    Symbol* earlier = lookup(name, symbols.externals);
    if (earlier == nullptr) {
        Symbol* q = install(name, &symbols.externals, true);
        q->type = type;
        q->storage_class = p->storage_class;
        q->source = where;
        if (global != nullptr && global->storage_class != KW_TYPEDEF && global->storage_class != KW_ENUM)
            earlier = global;
    }
    if (earlier != nullptr) check_extern_agrees(name, earlier, p->storage_class, type);
}

// The symbol carries a generated name while define_symbol runs, so two functions can each have a
// `static int n` without a clash. The source name is put back right after, for later messages. If
// initialize_global has not defined the object, it is filled with zeros here.
void declare_local_static(Symbol* p) {
    const char* name = p->name;
    p->name = generated_name();
    define_symbol(p);
    p->name = name;
    initialize_global(p, false);
    if (!(p->flags & SYM_DEFINED)) {
        if (p->type->size == 0) report_error("undefined size for `%t %s'\n", p->type, p->name);
        define_zeroed(p);
    }
}

// "= initializer" of an automatic variable: code that assigns the value.
void initialize_local(Symbol* p) {
    if (p->storage_class == KW_EXTERN) report_error("illegal initialization of `extern %s'\n", p->name);
    advance();
    define_point(nullptr);
    Tree* e;
    Type* t = unqualified(p->type);
    // Arrays and braced structs are built once as a constant static copy, and the code assigns
    // that copy to the variable each time the block is entered. A struct initialized by an
    // expression takes the scalar path below.
    if (is_array(t) || (is_struct_or_union(t) && lex.current_token == '{')) {
        Symbol* copy = generated_symbol(KW_STATIC, constant_version(t), SCOPE_GLOBAL);
        initialize_global(copy, true);
        // The copy's type has its size after initialization, so `int a[] = {1, 2, 3}` learns its
        // count of 3 from it. The variable gets a type of its own, without the copy's const.
        if (is_array(t) && t->size == 0) p->type = array_of(t->operand, element_count(copy->type), 0);
        e = identifier_tree(copy);
    } else if (lex.current_token == '{') {
        advance();
        e = assignment_expression(0);
        emit_constant_initializer(e, false);
        expect_token('}');
    } else {
        e = assignment_expression(0);
    }
    // The assignment is generated at this point, in order of declaration, so later initializers
    // can use the value.
    walk(discard_value(assign_to_symbol(p, e)), 0, 0);
    p->flags |= SYM_USED;
    // The initialization is not to count as a use: a variable that is set here and not read again
    // can still be reported as not referenced.
    p->ref_count = 0;
}

}  // namespace

Symbol* declare_local(int storage_class, const char* name, Type* type, const Coordinate& where) {
    if (is_function(type)) {
        if (storage_class != 0 && storage_class != KW_EXTERN)
            report_error("invalid storage class `%k' for `%t %s'\n", storage_class, type, name);
        storage_class = KW_EXTERN;
    } else if (storage_class == 0) {
        storage_class = KW_AUTO;
    }
    if (storage_class == KW_REGISTER && never_in_register(type)) {
        report_warning("register declaration ignored for `%t %s'\n", type, name);
        storage_class = KW_AUTO;
    }
    Symbol* old = lookup(name, symbols.identifiers);
    bool same_block = old != nullptr && ((old->scope >= decl.block_level && old->scope <= symbols.current_level) ||
                                         (old->scope == SCOPE_PARAM && decl.block_level == SCOPE_LOCAL));
    if (same_block) {
        if (old->storage_class == KW_EXTERN && storage_class == KW_EXTERN && types_equal(old->type, type))
            type = composite_type(old->type, type);
        else
            report_error("redeclaration of `%s' previously declared at %w\n", name, &old->source);
    }
    if (symbols.current_level < SCOPE_LOCAL) assertion_failure("decl");
    Symbol* p = install(name, &symbols.identifiers, false);
    p->type = type;
    p->storage_class = static_cast<std::uint8_t>(storage_class);
    p->source = where;
    switch (storage_class) {
    case KW_EXTERN: declare_local_extern(p, name, type, where); break;
    case KW_STATIC: declare_local_static(p); break;
    case KW_REGISTER:
        append_symbol(decl.block_registers, p, memory.function_arena);
        ++function_state.register_count;
        p->flags |= SYM_DEFINED;
        break;
    default:
        append_symbol(decl.block_autos, p, memory.function_arena);
        p->flags |= SYM_DEFINED;
        break;
    }
    if (lex.current_token == '=') initialize_local(p);
    if (storage_class == KW_AUTO && is_array(p->type) && p->type->align == 0) p->type->align = 1;
    // A static's size was checked where it was given its data.
    if ((p->flags & SYM_DEFINED) && !is_function(p->type) && p->type->size == 0 && storage_class != KW_STATIC)
        report_error("undefined size for `%t %s'\n", p->type, p->name);
    return p;
}

// ---- function definitions and blocks ----

FunctionState function_state{};

namespace {

constexpr int PARAMETER_WARNING_COUNT = 32;
constexpr std::int16_t REGISTER_PROMOTION_WEIGHT = 3000;
constexpr std::uint16_t FUNCTION_WEIGHT = 1000;

// Parameters of the function type's list, up to a void entry.
int count_parameters(Symbol* first) {
    // `(void)` gives 0, and `(int, char, ...)` gives 2, because the ellipsis is a symbol of type
    // void as well.
    int n = 0;
    for (Symbol* p = first; p != nullptr && p->type != type_system.void_type; p = p->next_param) ++n;
    return n;
}

// The caller's view of a parameter: the same symbol with the type in which the argument is passed.
// A register parameter counts towards register_count here and becomes auto in the copy; the
// callee's symbol keeps its class.
Symbol* caller_copy(Symbol* callee, Type* type) {
    auto* p = allocate_record<Symbol>(memory.function_arena);
    *p = *callee;
    p->type = type;
    if (p->storage_class == KW_REGISTER) {
        p->storage_class = KW_AUTO;
        ++function_state.register_count;
    }
    return p;
}

// The listed parameters in callee_params, named ones only; returns how many.
int list_parameters(Type* type, const char* name) {
    // Both arrays get one slot more than the counted parameters, for the null at the end. Unnamed
    // parameters are reported and leave no gap, so the result can be smaller than the number
    // counted, and callers have to loop up to the result.
    Symbol* first = unqualified(type)->symbol;
    int n = count_parameters(first);
    function_state.callee_params = allocate_array<Symbol*>(static_cast<std::size_t>(n) + 1, memory.function_arena);
    function_state.caller_params = allocate_array<Symbol*>(static_cast<std::size_t>(n) + 1, memory.function_arena);
    int i = 0, seen = 0;
    for (Symbol* p = first; p != nullptr && p->type != type_system.void_type; p = p->next_param) {
        if (++seen == PARAMETER_WARNING_COUNT && options.ansi_level >= 2)
            report_warning("more than 31 parameters in function `%s'\n", name);
        if (p->name == nullptr) {
            report_error("missing parameter name to function `%s'\n", name);
            continue;
        }
        function_state.callee_params[i++] = p;
    }
    return i;
}

// The listed names' places in callee_params, the first place of a name
// listed twice: the declarations are matched to them by name.
using ListedPlaces = std::unordered_map<const char*, int>;

// Puts a declared symbol in the place of the bare one from the identifier list. The map compares
// name pointers and not their characters, so it depends on equal names sharing one string.
void replace_listed(Symbol* declared, void* context) {
    if (declared->storage_class == KW_ENUM) return;  // a constant of an enum declared with a parameter
    const auto& places = *static_cast<ListedPlaces*>(context);
    if (auto place = places.find(declared->name); place != places.end())
        function_state.callee_params[place->second] = declared;
    else
        report_error("declared parameter `%s' is missing\n", declared->name);
}

// The old-style parameter declarations, then the caller's view of each
// parameter; returns the function's type as callers may see it.
Type* old_style_parameters(Type* type, const char* name, int n) {
    while (starts_type() || starts_storage_class() || is_typedef_name()) parse_declaration(declare_param, true);
    ListedPlaces places;
    for (int i = 0; i < n; ++i) places.emplace(function_state.callee_params[i]->name, i);
    for_each_symbol(symbols.identifiers, SCOPE_PARAM, replace_listed, &places);
    for (int i = 0; i < n; ++i) {
        Symbol*& p = function_state.callee_params[i];
        // A listed name that no declaration mentioned still has no type, and is an int. Declaring
        // it here also enters it in the parameter scope, where the body can find it.
        if (p->type == nullptr) p = declare_param(KW_AUTO, p->name, type_system.int_type, p->source);
        Type* declared = unqualified(p->type);
        // Without a prototype, arguments are passed in promoted form, and a float is passed as a
        // double. For `f(x, c) float x; char c;` the caller's types are double and int, while the
        // callee keeps float and char.
        function_state.caller_params[i] = caller_copy(p, declared == type_system.float_type ? type_system.double_type : promote(p->type));
    }
    Type* result = unqualified(type)->operand;
    Symbol* visible = lookup(name, symbols.identifiers);
    if (visible == nullptr || visible->scope != SCOPE_GLOBAL || !is_function(visible->type) ||
        !has_prototype(unqualified(visible->type)))
        return function_returning(result, nullptr);
    // An earlier prototype has to match the promoted types. The loop finds a differing type or a
    // prototype with too many parameters; comparing i with n afterwards finds one with too few.
    // The returned type keeps the prototype's parameters, so later calls are still checked against
    // them.
    Symbol* proto = unqualified(visible->type)->symbol;
    if (proto->type == type_system.void_type && proto->next_param == nullptr) proto = nullptr;  // (void)
    bool agree = true;
    int i = 0;
    for (Symbol* q = proto; q != nullptr; q = q->next_param, ++i)
        if (i >= n || unqualified(q->type) != unqualified(function_state.caller_params[i]->type)) agree = false;
    if (!agree || i != n) report_error("conflicting argument declarations for function `%s'\n", name);
    return function_returning(result, unqualified(visible->type)->symbol);
}

bool falls_off_end() {
    // Walks back over entries up to CODE_DEFPOINT, which relies on the order of the CODE_ values.
    // If the last entry that counts is a jump, such as the one of a return, control cannot run
    // past it. An empty list ends at the head, which is not a jump.
    Code* c = code_tail;
    while (c != &code_head && c->kind <= CODE_DEFPOINT) c = c->prev;
    return c->kind != CODE_JUMP;
}

void check_label(Symbol* p, void*) {
    if (!(p->flags & SYM_DEFINED)) {
        report_error("undefined label `%s'\n", p->name);
        p->flags |= SYM_DEFINED;
    }
}

void check_use(Symbol* p, void*) { check_symbol_use(p); }

}  // namespace

void define_function(int storage_class, const char* name, Type* type, const Coordinate& where) {
    FunctionState& f = function_state;
    f.call_count = 0;
    f.register_count = 0;
    Type* result = unqualified(type)->operand;
    if (is_struct_or_union(result) && result->size == 0) report_error("illegal use of incomplete type `%t'\n", result);
    check_parameter_names(result);
    for (Symbol* p = unqualified(type)->symbol; p != nullptr; p = p->next_param) check_parameter_names(p->type);
    int n = list_parameters(type, name);
    bool prototyped = has_prototype(unqualified(type));
    if (prototyped) {
        for (int i = 0; i < n; ++i) f.caller_params[i] = caller_copy(f.callee_params[i], promote(f.callee_params[i]->type));
    } else {
        type = old_style_parameters(type, name, n);
    }
    if (options.ansi_level >= 1 && !has_prototypes(type)) missing_prototype(name);
    for (int i = 0; i < n; ++i) {
        Symbol* p = f.callee_params[i];
        if (p->type->size == 0) {
            report_error("undefined size for parameter `%t %s'\n", p->type, p->name);
            p->type = type_system.int_type;
            f.caller_params[i]->type = type_system.int_type;
        }
    }
    if (Symbol* old = lookup(name, symbols.identifiers);
        old != nullptr && is_function(old->type) && (old->flags & SYM_DEFINED))
        report_error("redefinition of `%s' previously defined at %w\n", name, &old->definition_point);
    f.current_function = declare_global(storage_class, name, type, where);
    Symbol* function = f.current_function;
    if ((function->flags & SYM_INTERRUPT) && n != 0 && !prototyped)
        report_error("interrupt handler `%s' must take no parameters and return void\n", name);
    function->definition_point = where;
    function->return_label = generate_label(1);
    function->flags |= SYM_DEFINED;
    if (options.print_declarations) print_prototype(function, f.callee_params);
    f.statement_labels = make_table(nullptr, SCOPE_LABELS);
    symbols.labels = nullptr;
    symbols.reference_weight = FUNCTION_WEIGHT;
    if (instrumentation.profile_entry_count >= 0)
        instrumentation.profile_entry_count = static_cast<std::int16_t>(function_count(name, where.file));
    f.block_number = -1;
    reset_code_list();
    reset_statements();
    define_point(nullptr);
    parse_block(0, nullptr, 0);
    for_each_symbol(symbols.identifiers, symbols.current_level, check_use, nullptr);
    if (falls_off_end()) {
        Type* r = unqualified(unqualified(function->type)->operand);
        if (r != type_system.void_type && (r != type_system.int_type || options.ansi_level >= 1)) report_warning("missing return value\n");
        return_code(nullptr, function->return_label);
    }
    define_point(nullptr);
    define_label(function->return_label);
    walk(nullptr, 0, 0);
    resolve_label_aliases();
    select_data_segment(SEGMENT_CODE);
    if (function->storage_class != KW_STATIC) declare_export(function);
    if (options.debug_level != 0) select_data_segment(SEGMENT_CODE);
    if (options.debug_level >= 2)
        for (int i = 0; i < n; ++i) f.callee_params[i]->storage_class = KW_AUTO;
    emit_function(function, f.caller_params, f.callee_params, f.call_count);
    function->end_point = lex.current_coordinate;
    // The token after the body is read outside the function: inline
    // assembly there belongs to the file.
    f.current_function = nullptr;
    expect_token('}');
    for_each_symbol(f.statement_labels, SCOPE_LABELS, check_label, nullptr);
    if (call_profiling_on()) write_function_record(name, where);
    while (symbols.current_level > SCOPE_GLOBAL) exit_scope();
    decl.open_param_scopes = 0;
    f.struct_return_pointer = nullptr;
    end_of_declaration();
}

bool starts_local_declaration() {
    if (starts_type() || starts_storage_class()) return true;
    // A typedef name may also be used as a label. `T: x = 1;` is a statement, so the next
    // character is looked at before the name is taken as the start of a declaration.
    return is_typedef_name() && skip_white() != ':';
}

namespace {

bool starts_statement() {
    int kind = token_kind[lex.current_token];
    return kind == KW_IF || kind == TK_IDENT;
}

// Registers first, then automatics; the automatics are sorted by use at
// the block's end.
Symbol** block_locals() {
    // Makes a new array, because the lists in `decl` are reused by nested blocks. Everything from
    // the register count on is the part that may be sorted later.
    SymbolList all{};
    for (int i = 0; i < decl.block_registers.count; ++i) append_symbol(all, decl.block_registers.items[i], memory.function_arena);
    for (int i = 0; i < decl.block_autos.count; ++i) append_symbol(all, decl.block_autos.items[i], memory.function_arena);
    return terminated(all, memory.function_arena);
}

// Stable: locals used equally often keep their order of declaration.
void sort_by_use(Symbol** first) {
    Symbol** end = first;
    while (*end != nullptr) ++end;
    std::stable_sort(first, end, [](const Symbol* a, const Symbol* b) { return a->ref_count > b->ref_count; });
}

bool is_promotable(Type* t) {
    Type* u = unqualified(t);
    return is_arithmetic(u) || is_pointer(u) || u->op == TY_ENUM;
}

}  // namespace

OpenBlock open_block(bool continues_block) {
    walk(nullptr, 0, 0);
    OpenBlock block{new_code(CODE_BLOCK_BEGIN), nullptr, 0, decl.block_level};
    enter_scope();
    if (!continues_block) decl.block_level = symbols.current_level;
    block.code->u.block.number = static_cast<std::uint16_t>(++function_state.block_number);
    block.code->u.block.level = static_cast<std::uint16_t>(symbols.current_level);
    decl.block_registers = SymbolList{};
    decl.block_autos = SymbolList{};
    return block;
}

void take_block_locals(OpenBlock& block) {
    block.locals = block_locals();
    block.registers = decl.block_registers.count;
    block.code->u.block.locals = block.locals;
}

void close_block(const OpenBlock& block) {
    flush_asm();
    walk(nullptr, 0, 0);
    for_each_symbol(symbols.identifiers, symbols.current_level, check_use, nullptr);
    sort_by_use(block.locals + block.registers);
    block.code->u.block.identifiers = symbols.identifiers;
    block.code->u.block.types = symbols.types;
    new_code(CODE_BLOCK_END);
    exit_scope();
    decl.block_level = block.enclosing_level;
}

namespace {

// The declarations at the head of a block, then its statements. A
// declaration after a statement opens a scope without braces that lasts
// to the block's end, as C99 has the name visible from there on.
void block_contents(OpenBlock& block, int loop, Switch* sw, int level) {
    while (starts_local_declaration()) {
        flush_asm();
        parse_declaration(declare_local, false);
    }
    take_block_locals(block);
    while (!starts_local_declaration() && starts_statement()) statement(loop, sw, level);
    if (starts_local_declaration()) {
        refuse_in_c89("a declaration after a statement");
        flush_asm();
        OpenBlock rest = open_block(true);
        block_contents(rest, loop, sw, level);
        close_block(rest);
    }
}

}  // namespace

void parse_block(int loop, Switch* sw, int level) {
    FunctionState& f = function_state;
    OpenBlock block = open_block();
    if (symbols.current_level == SCOPE_LOCAL) {
        Type* result = unqualified(f.current_function->type)->operand;
        if (is_struct_or_union(result)) {
            f.struct_return_pointer = generated_symbol(KW_AUTO, pointer_to(result), 0);
            f.struct_return_pointer->flags |= SYM_DEFINED | SYM_USED;
            append_symbol(decl.block_registers, f.struct_return_pointer, memory.function_arena);
        }
        if (call_profiling_on()) walk(entry_profile_call(), 0, 0);
        if (tracing_on()) trace_entry(f.current_function, f.callee_params);
    }
    expect_token('{');
    block_contents(block, loop, sw, level);
    close_block(block);
    if (symbols.current_level > SCOPE_PARAM) expect_token('}');
}

void check_symbol_use(Symbol* p) {
    if (p->scope > SCOPE_PARAM && is_volatile(p->type)) p->flags |= SYM_ADDRESSED;
    // The vector table refers to a bound handler.
    bool bound_handler = (p->flags & SYM_INTERRUPT) && p->interrupt_vector != nullptr;
    if (options.ansi_level >= 2 && (p->flags & SYM_DEFINED) && p->ref_count == 0 && !bound_handler) {
        if (p->storage_class == KW_STATIC)
            report_warning("static `%t %s' is not referenced\n", p->type, p->name);
        else if (p->scope == SCOPE_PARAM)
            report_warning("parameter `%t %s' is not referenced\n", p->type, p->name);
        else if (p->scope > SCOPE_PARAM && p->storage_class != KW_EXTERN)
            report_warning("local `%t %s' is not referenced\n", p->type, p->name);
    } else {
        int lowest = function_state.register_count > 0 ? SCOPE_LOCAL : SCOPE_PARAM;
        if (p->storage_class == KW_AUTO && !(p->flags & SYM_ADDRESSED) && p->scope >= lowest &&
            p->ref_count >= REGISTER_PROMOTION_WEIGHT && is_promotable(p->type))
            p->storage_class = KW_REGISTER;
    }
    // A block-scope extern names the file-scope object or function; it is
    // static when that is, and then never defined itself.
    bool block_extern = p->storage_class == KW_EXTERN || (p->storage_class == KW_STATIC && !(p->flags & SYM_DEFINED));
    if (p->scope > SCOPE_PARAM && block_extern) {
        if (Symbol* q = lookup(p->name, symbols.externals); q != nullptr) {
            q->ref_count = static_cast<std::int16_t>(q->ref_count + p->ref_count);
            return;
        }
    }
    if (p->storage_class == KW_STATIC && !(p->flags & SYM_DEFINED)) {
        if (p->ref_count > 0)
            report_error("undefined static `%t %s'\n", p->type, p->name);
        else if (is_function(p->type))
            report_warning("undefined static `%t %s'\n", p->type, p->name);
    }
}

// ---- the end of the file ----

namespace {

bool is_object(Symbol* p) { return !is_function(p->type); }

// Settles a file-scope name at the end of input. Defined names, typedefs and enum constants are at
// most printed. An object declared without extern and without an initializer, such as `int x;`,
// gets its zeroed storage now, since a later declaration could still have initialized it. What
// remains is declared as external.
void finish_global(Symbol* p, void*) {
    bool named = p->storage_class == KW_TYPEDEF || p->storage_class == KW_ENUM;
    if (named || (p->flags & SYM_DEFINED)) {
        if (options.print_declarations && is_object(p) && !(p->flags & SYM_GENERATED) && p->storage_class != KW_TYPEDEF &&
            p->storage_class != KW_ENUM)
            print_declaration(p, p->type);
    } else if (p->storage_class != KW_EXTERN && is_object(p)) {
        if (p->type->size == 0) {
            report_error("undefined size for `%t %s'\n", p->type, p->name);
            return;
        }
        define_zeroed(p);
        if (options.print_declarations && !(p->flags & SYM_GENERATED)) print_declaration(p, p->type);
    } else {
        declare_extern(p);
    }
}

// If the name was also declared at file scope, that symbol has already been dealt with and just
// receives the uses. Otherwise block-scope declarations were the only ones, and the name is
// declared external here.
void finish_external(Symbol* q, void*) {
    if (Symbol* p = lookup(q->name, symbols.globals); p != nullptr && p->scope == SCOPE_GLOBAL) {
        p->ref_count = static_cast<std::int16_t>(p->ref_count + q->ref_count);
        return;
    }
    define_symbol(q);
    declare_extern(q);
}

void finish_constant(Symbol* c, void*) { emit_constant_data(c); }

}  // namespace

// The order matters. Objects get their storage first, then the uses of block-scope externs are
// added to the globals, and after that the globals are checked, so a static used just through such
// an extern is not taken for unused. Constants are written last.
void finish_program() {
    for_each_symbol(symbols.globals, SCOPE_GLOBAL, finish_global, nullptr);
    for_each_symbol(symbols.externals, SCOPE_GLOBAL, finish_external, nullptr);
    for_each_symbol(symbols.globals, SCOPE_GLOBAL, check_use, nullptr);
    for_each_symbol(symbols.constants, SCOPE_CONSTANTS, finish_constant, nullptr);
}

// Returns the parser to its starting state, including the open scopes, the external count and the
// current function, so that nothing from one unit reaches the next.
void reset_declarations() {
    decl = DeclarationState{};
    function_state = FunctionState{};
}
