// Declarations: specifiers, declarators, parameter lists and tags.
//
// So far this reads what type names need. A declarator is read into a
// list of nodes whose head is applied to the base type first, so that
// *p[3] (head POINTER, then ARRAY) is an array of pointers and (*p)[3]
// (head ARRAY, then POINTER) a pointer to an array.
#include "c/decl.h"

#include "c/diagnostics.h"
#include "c/expr.h"
#include "c/main.h"
#include "c/strings.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/types.h"

int open_param_scopes = 0;

namespace {

// Recovery after a parameter list without its ")".
constexpr char STOP_AFTER_PARAMETERS[] = {KW_CHAR, KW_STATIC, KW_IF, ')', 0};

int declarator_depth = 0;
bool declarator_nesting_reported = false;  // once per outermost declarator
// Nodes made for the outermost declarator being read, its parameters'
// declarators included: each is one more level of the type it makes.
int derivations = 0;
int declarators_open = 0;

void leave_declarator() {
    if (--declarator_depth == 0) declarator_nesting_reported = false;
}

void advance() { current_token = read_token(); }

void report_declarator_nesting() {
    if (!declarator_nesting_reported) report_error("declarator nested too deeply\n");
    declarator_nesting_reported = true;
}

// Whether one more pointer, array, function or qualifier may be applied.
// Past the bound the declarator is still read, so that no token is left
// over, but makes no deeper type: types are printed and compared
// recursively.
bool may_derive() {
    if (++derivations <= DECLARATOR_DERIVATION_LIMIT) return true;
    report_declarator_nesting();
    return false;
}

bool is_typedef_name() {
    return current_token == TK_IDENT && token_symbol != nullptr && token_symbol->storage_class == KW_TYPEDEF;
}
bool starts_type() { return token_kind[current_token] == KW_CHAR; }
bool starts_storage_class() { return token_kind[current_token] == KW_STATIC; }

DeclaratorNode* new_node(int op, DeclaratorNode* inner) {
    auto* n = allocate_record<DeclaratorNode>(function_arena);
    n->op = static_cast<std::uint16_t>(op);
    n->inner = inner;
    return n;
}

// Appends `tail` after the last node of `list`.
DeclaratorNode* joined(DeclaratorNode* list, DeclaratorNode* tail) {
    if (list == nullptr) return tail;
    DeclaratorNode* last = list;
    while (last->inner != nullptr) last = last->inner;
    last->inner = tail;
    return list;
}

DeclaratorNode* function_node(DeclaratorNode* inner, bool leave_open) {
    bool derived = may_derive();
    enter_scope();
    Symbol* params = parse_parameters();
    if (leave_open)
        ++open_param_scopes;
    else
        exit_scope();
    if (!derived) return inner;
    DeclaratorNode* n = new_node(TY_FUNCTION, inner);
    n->params = params;
    return n;
}

// Skips a declarator nested too deeply, up to its closing parenthesis.
void skip_nested_declarator() {
    report_declarator_nesting();
    int balance = 0;
    while (current_token != TK_END) {
        if (current_token == '(') ++balance;
        if (current_token == ')') {
            if (balance == 0) return;
            --balance;
        }
        advance();
    }
}

DeclaratorNode* parenthesised(const char** name, int depth) {
    if (starts_type() || is_typedef_name()) return function_node(nullptr, false);
    if (declarator_depth >= DECLARATOR_DEPTH_LIMIT) {
        skip_nested_declarator();
        expect_token(')');
        return nullptr;
    }
    if (current_token == ')' && name == nullptr) {  // "()": a function without parameters
        advance();
        return may_derive() ? new_node(TY_FUNCTION, nullptr) : nullptr;
    }
    ++declarator_depth;
    DeclaratorNode* inner = read_declarator(name, depth + 1);
    leave_declarator();
    expect_token(')');
    return inner;
}

DeclaratorNode* direct_declarator(const char** name, int depth) {
    DeclaratorNode* list = nullptr;
    if (current_token == TK_IDENT) {
        if (name != nullptr)
            *name = token_text;
        else
            report_error("extraneous identifier `%s'\n", token_text);
        advance();
    } else if (current_token == '(') {
        advance();
        list = parenthesised(name, depth);
    }
    for (;;) {
        if (current_token == '(') {
            advance();
            list = function_node(list, depth == 0);
        } else if (current_token == '[') {
            advance();
            int count = 0;
            if (token_kind[current_token] == TK_IDENT) {
                count = integer_expression(']', 1);
                if (count <= 0) {
                    report_error("`%d' is an illegal array size\n", count);
                    count = 1;
                }
            } else {
                expect_token(']');
            }
            if (may_derive()) {
                list = new_node(TY_ARRAY, list);
                list->count = static_cast<std::int16_t>(count);
            }
        } else {
            return list;
        }
    }
}

// The base type with the storage class and qualifier slots applied.
struct Specifiers {
    int storage_class;
    int constant;
    int volatile_word;
    int sign;
    int size;
    int type_word;
    Type* type;
};

void fill_slot(int& slot, int token) {
    if (slot != 0)
        report_error("invalid use of `%k'\n", token);
    else
        slot = token;
}

bool storage_class_allowed(int level, int storage_class) {
    if (level == 0) return false;
    if (level == SCOPE_PARAM) return storage_class == KW_REGISTER;
    if (level == SCOPE_GLOBAL) return storage_class != KW_REGISTER;
    return true;
}

// After "invalid type specification" the size and sign words still decide:
// short float is short.
Type* specified_type(const Specifiers& s) {
    Type* type = s.type != nullptr ? s.type : int_type;
    int word = s.type_word;
    bool plain_int = word == 0 || word == KW_INT;
    if ((s.size == KW_SHORT && !plain_int) || (s.size == KW_LONG && !plain_int && word != KW_DOUBLE) ||
        (s.sign != 0 && !plain_int && word != KW_CHAR))
        report_error("invalid type specification\n");
    bool is_unsigned = s.sign == KW_UNSIGNED;
    if (word == KW_CHAR && s.sign != 0) return is_unsigned ? unsigned_char_type : signed_char_type;
    if (s.size == KW_SHORT) return is_unsigned ? unsigned_short_type : short_type;
    if (s.size == KW_LONG && word == KW_DOUBLE) return long_double_type;
    if (s.size == KW_LONG) return is_unsigned ? unsigned_long_type : long_type;
    if (is_unsigned && plain_int) return unsigned_type;
    return type;
}

// Reads one specifier word into its slot; false at a token that is none.
bool read_specifier(Specifiers& s, bool class_expected) {
    int token = current_token;
    switch (token) {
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
        if (s.type_word == token) s.type = token_symbol->type;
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
        s.type = token_symbol->type;
        break;
    default: return false;
    }
    advance();
    return true;
}

Type* tag_reference(int op, const char* tag) {
    Symbol* p = lookup(tag, types);
    if (p != nullptr && p->type != nullptr && p->type->op == op) {
        if (current_token == ';' && p->scope < current_level) return new_struct(op, tag);
        return p->type;
    }
    return new_struct(op, tag);
}

// Skips a tag's braced body, which the declaration parser reads.
void skip_tag_body(int op) {
    report_error("%k definition not supported here\n", op);
    skip_braces();
}

}  // namespace

Type* parse_specifiers(int level, int* storage_class) {
    Specifiers s{};
    while (read_specifier(s, storage_class != nullptr)) {
    }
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

DeclaratorNode* read_declarator(const char** name, int depth) {
    DeclaratorNode* prefix = nullptr;
    DeclaratorNode* last = nullptr;  // appended at, so that many stars take linear time
    auto append = [&](int op) {
        if (!may_derive()) return;
        DeclaratorNode* n = new_node(op, nullptr);
        (last != nullptr ? last->inner : prefix) = n;
        last = n;
    };
    while (current_token == '*') {
        advance();
        append(TY_POINTER);
        while (current_token == KW_CONST || current_token == KW_VOLATILE) {
            append(current_token);
            advance();
        }
    }
    return joined(prefix, direct_declarator(name, depth));
}

Type* apply_declarator(Type* base, const char** name, bool abstract) {
    if (declarators_open++ == 0) {
        derivations = 0;
        declarator_nesting_reported = false;
    }
    DeclaratorNode* nodes = read_declarator(name, 0);
    --declarators_open;
    Type* t = base;
    for (DeclaratorNode* n = nodes; n != nullptr; n = n->inner) {
        switch (n->op) {
        case TY_POINTER: t = pointer_to(t); break;
        case TY_ARRAY: t = array_of(t, n->count, 0); break;
        case TY_FUNCTION:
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
    int open_before = open_param_scopes;
    Type* t = apply_declarator(base, name, true);
    for (; open_param_scopes > open_before; --open_param_scopes) exit_scope();
    return t;
}

}  // namespace

Type* parse_type_name() {
    Type* t = parse_specifiers(0, nullptr);
    if (current_token == '*' || current_token == '(' || current_token == '[') {
        t = apply_declarator_closed(t, nullptr);
        if (ansi_level >= 1 && !has_prototypes(t)) report_warning("missing prototype\n");
    }
    return t;
}

namespace {

Symbol* prototype_parameters() {
    Symbol* first = nullptr;
    Symbol** link = &first;
    int count = 0;
    bool void_first = false;
    for (;;) {
        Coordinate where = current_coordinate;
        if (current_token == TK_ELLIPSIS && count > 0) {
            if (void_first) report_error("illegal formal parameter types\n");
            advance();
            Symbol* ellipsis = declare_param(0, intern_cstring("..."), void_type, where);
            *link = ellipsis;
            break;
        }
        if ((current_token == TK_IDENT && !is_typedef_name()) ||
            (current_token != TK_IDENT && current_token != KW_REGISTER && !starts_type()))
            report_error("missing parameter type\n");
        int storage_class = 0;
        const char* name = nullptr;
        // Closed before the parameter is declared, in the list's own scope.
        Type* t = apply_declarator_closed(parse_specifiers(SCOPE_PARAM, &storage_class), &name);
        if (ansi_level >= 1 && !has_prototypes(t)) report_warning("missing prototype\n");
        if ((t == void_type && (name != nullptr || count > 0)) || void_first)
            report_error("illegal formal parameter types\n");
        if (t == void_type && count == 0) void_first = true;
        Symbol* p = declare_param(storage_class, name, t, where);
        *link = p;
        link = &p->next_param;
        ++count;
        if (current_token != ',') break;
        advance();
    }
    return first;
}

Symbol* identifier_parameters() {
    Symbol* first = nullptr;
    Symbol** link = &first;
    for (;;) {
        if (current_token == TK_IDENT) {
            auto* p = allocate_record<Symbol>(permanent_arena);
            p->name = token_text;
            p->source = current_coordinate;
            *link = p;
            link = &p->next_param;
            advance();
        } else {
            report_error("expecting an identifier\n");
        }
        if (current_token != ',') break;
        advance();
    }
    return first;
}

}  // namespace

Symbol* parse_parameters() {
    Symbol* first = nullptr;
    if (declarator_depth >= DECLARATOR_DEPTH_LIMIT) {
        skip_nested_declarator();
    } else if (starts_type() || starts_storage_class() || is_typedef_name()) {
        ++declarator_depth;  // a parameter's declarator may hold parameters again
        first = prototype_parameters();
        leave_declarator();
    } else if (current_token == TK_IDENT) {
        first = identifier_parameters();
    }
    if (current_token == ')') {
        advance();
    } else {
        expect_token(')');
        skip_to('{', STOP_AFTER_PARAMETERS);
        if (current_token == ')') advance();
    }
    return first;
}

Symbol* declare_param(int storage_class, const char* name, Type* type, const Coordinate& where) {
    if (name != nullptr) {
        Symbol* old = lookup(name, identifiers);
        if (old != nullptr && old->scope == current_level)
            report_error("duplicate definition for `%s' previously declared at %w\n", name, &old->source);
    }
    if (is_function(type))
        type = pointer_to(type);
    else if (is_array(type))
        type = pointer_to(unqualified(type)->operand);
    if (storage_class == 0) storage_class = KW_AUTO;
    if (storage_class == KW_REGISTER && (is_volatile(type) || is_struct_or_union(type))) {
        const char* named = name != nullptr ? format_string(" `%s'", name) : "' parameter";
        report_warning("register declaration ignored for `%t%s\n", type, named);
        storage_class = KW_AUTO;
    }
    Symbol* p = name != nullptr ? install(name, &identifiers, true) : allocate_record<Symbol>(permanent_arena);
    p->type = type;
    p->storage_class = static_cast<std::uint8_t>(storage_class);
    p->source = where;
    p->flags |= SYM_DEFINED;
    if (current_token == '=') {
        report_error("illegal initialization for parameter%s\n", name != nullptr ? format_string(" `%s'", name) : "");
        advance();
        expression(0);
    }
    return p;
}

// Reads the struct, union or enum keyword and the tag after it, if any.
const char* read_tag() {
    advance();
    if (current_token != TK_IDENT) return nullptr;
    const char* tag = token_text;
    advance();
    return tag;
}

Type* parse_struct(int op) {
    const char* tag = read_tag();
    if (current_token == '{') {
        Type* t = new_struct(op, tag);
        skip_tag_body(op);
        return t;
    }
    if (tag != nullptr) return tag_reference(op, tag);
    report_error("missing %k tag\n", op);
    return new_struct(op, nullptr);
}

Type* parse_enum() {
    const char* tag = read_tag();
    if (current_token == '{') {
        Type* t = new_struct(TY_ENUM, tag);
        t->operand = int_type;
        t->size = int_type->size;
        t->align = int_type->align;
        skip_tag_body(KW_ENUM);
        return t;
    }
    Symbol* p = tag != nullptr ? lookup(tag, types) : nullptr;
    if (p != nullptr && p->type != nullptr && p->type->op == TY_ENUM) return p->type;
    report_error("unknown enumeration `%s'\n", tag != nullptr ? tag : "");
    Type* t = new_struct(TY_ENUM, tag);
    t->operand = int_type;
    t->size = int_type->size;
    t->align = int_type->align;
    return t;
}
