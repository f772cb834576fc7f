// Types of the 68HC11 target.
#include "c/types.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "c/diagnostics.h"
#include "c/main.h"
#include "c/strings.h"
#include "c/sym.h"
#include "c/tree.h"

// Creates the compiler's type records, compares and merges them, and writes them as text. The
// builders end in make_type, which searches a hash table for a record with the same parts before
// making one, so equal types are often the same pointer; unsized arrays stay separate. type_init
// has to run first, since it clears type_system and makes the elementary types the other functions
// compare against. Records live in the permanent arena, so remove_scope_types takes a closing
// scope's types out of the table without freeing them. Members are looked up by struct tag and
// interned name, then through unnamed substructures.
TypeSystem type_system;

namespace {

constexpr int POINTER_SIZE = 2;
constexpr int POINTER_ALIGN = 2;

// One row of the table that type_init walks. The member pointer names the TypeSystem variable that
// receives the finished type, so a new elementary type needs a variable there and a row here.
struct Elementary {
    Type* TypeSystem::*variable;
    const char* name;
    int op;
    int size;
    int align;
    // Passed on by type_init as the SYM_ADDRESSED flag of the type name's symbol.
    bool constants_in_memory;
};

// Rows may agree in operator, size and alignment, as int and long int do, and still give distinct
// types, because make_type also compares the name's symbol. The alignment 0 of void makes
// check_sizes skip it instead of dividing by zero.
constexpr Elementary ELEMENTARY_TYPES[] = {
    {&TypeSystem::char_type, "char", TY_CHAR, 1, 1, false},
    {&TypeSystem::double_type, "double", TY_DOUBLE, 4, 2, true},
    {&TypeSystem::float_type, "float", TY_FLOAT, 4, 2, true},
    {&TypeSystem::int_type, "int", TY_INT, 2, 2, false},
    {&TypeSystem::long_double_type, "long double", TY_DOUBLE, 4, 2, true},
    {&TypeSystem::long_type, "long int", TY_INT, 2, 2, false},
    {&TypeSystem::short_type, "short", TY_SHORT, 2, 2, false},
    {&TypeSystem::signed_char_type, "signed char", TY_CHAR, 1, 1, false},
    {&TypeSystem::unsigned_char_type, "unsigned char", TY_CHAR, 1, 1, false},
    {&TypeSystem::unsigned_long_type, "unsigned long int", TY_UNSIGNED, 2, 2, false},
    {&TypeSystem::unsigned_short_type, "unsigned short int", TY_SHORT, 2, 2, false},
    {&TypeSystem::unsigned_type, "unsigned int", TY_UNSIGNED, 2, 2, false},
    {&TypeSystem::void_type, "void", TY_VOID, 0, 0, false},
};

// Relies on the codes from TY_FLOAT to TY_UNSIGNED being contiguous; void lies outside that range
// and is tested by itself.
bool is_elementary_op(int op) { return (op >= TY_FLOAT && op <= TY_UNSIGNED) || op == TY_VOID; }
bool is_tagged_op(int op) { return op == TY_STRUCT || op == TY_UNION || op == TY_ENUM; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The symbol takes part: the function types of one return type differ in
// their parameters, and must not all share a bucket.
std::uint32_t type_hash(int op, const Type* operand, const Symbol* symbol) {
    std::uint64_t bits = reinterpret_cast<std::uintptr_t>(operand) * 0x9E3779B97F4A7C15u;
    bits ^= reinterpret_cast<std::uintptr_t>(symbol) * 0xC2B2AE3D27D4EB4Fu;
    bits ^= static_cast<std::uint64_t>(op);
    // The upper half of the product is kept because its bits depend on more of the input than the
    // low ones do, and type_bucket then uses the low bits of this result. Pointers to aligned
    // records differ little in their own lowest bits.
    return static_cast<std::uint32_t>((bits * 0x9E3779B97F4A7C15u) >> 32);
}

// The mask works as a remainder only while bucket_count is a power of two, which doubling
// preserves. With 8 buckets, hash 13 goes to bucket 13 & 7 = 5.
Type** type_bucket(std::uint32_t hash) { return &type_system.type_buckets[hash & (type_system.bucket_count - 1)]; }

// The old bucket array stays behind in the permanent arena: the arrays
// double, so all of them together take twice the last one.
void grow_type_table() {
    Type** old = type_system.type_buckets;
    std::uint32_t old_count = type_system.bucket_count;
    std::uint32_t count = old == nullptr ? FIRST_TYPE_BUCKETS : 2 * old_count;
    type_system.type_buckets = allocate_array<Type*>(count, memory.permanent_arena);
    // Array and count must both be in place before the loop, since type_bucket reads them to find
    // each record's new home. The hash stored in the record saves computing it again.
    type_system.bucket_count = count;
    for (std::uint32_t i = 0; i < old_count; ++i) {
        for (Type* t = old[i]; t != nullptr;) {
            // Saved before the record is relinked, because the next assignment overwrites the link
            // that leads on through the old chain.
            Type* next = t->next_in_bucket;
            Type** head = type_bucket(t->hash);
            t->next_in_bucket = *head;
            *head = t;
            t = next;
        }
    }
}

// A new hashed type with a symbol counts at its symbol's level; one of
// file scope or deeper is also noted there, for remove_scope_types (those
// of lower levels, such as pointers, are never taken out).
void note_type_level(Type* t) {
    if (t->symbol == nullptr) return;
    std::size_t level = t->symbol->scope;
    // The two vectors are resized together, so the length of one stands for both.
    if (type_system.plain_types_at_level.size() <= level) {
        type_system.types_at_level.resize(level + 1);
        type_system.plain_types_at_level.resize(level + 1);
    }
    // The symbol of a function type is its first parameter, so its level is that parameter's. Such
    // a type is listed for removal but not counted, in step with make_type, which leaves function
    // types out of max_type_level too.
    if (t->op != TY_FUNCTION) ++type_system.plain_types_at_level[level];
    if (level >= SCOPE_GLOBAL) type_system.types_at_level[level].push_back(t);
}

// Finds the record through its stored hash, so the chain is right even if the table has grown
// since. A type that is not in the table is an internal error. The record itself stays valid for
// whoever still points to it.
void unlink_type(Type* t) {
    for (Type** link = type_bucket(t->hash); *link != nullptr; link = &(*link)->next_in_bucket)
        if (*link == t) {
            *link = t->next_in_bucket;
            --type_system.type_count;
            return;
        }
    assertion_failure("types");
}

// Sizes above 32767 come out negative: 40000 is stored as -25536, and size_of turns that back into
// 40000.
std::int16_t wrap16(int n) { return static_cast<std::int16_t>(n); }

// Sizes are 16 bits without sign (an object may fill the 64 KB address
// space); 0 stands for an unknown size.
unsigned size_of(const Type* t) { return static_cast<std::uint16_t>(t->size); }
// The element's size must be known as well, since the count is not stored but derived by division
// in element_count.
bool is_sized_array(const Type* t) { return t->size != 0 && t->operand->size != 0; }

// The count of an int array of 20 bytes is 20 / 2 = 10. An element of unknown size gives 0 instead
// of a division by zero.
unsigned element_count(const Type* array) {
    unsigned element = size_of(array->operand);
    return element != 0 ? size_of(array) / element : 0;
}

// The formatter's %d is 16-bit signed; counts go up to 65 535.
std::string decimal(unsigned n) { return std::to_string(n); }

// The cast only satisfies the parameter type of unqualified, which changes nothing. Qualifiers are
// stripped first because a qualified type is made with a null symbol of its own.
Symbol* tag_of(const Type* structure) {
    Symbol* tag = unqualified(const_cast<Type*>(structure))->symbol;
    if (tag == nullptr) assertion_failure("types");
    return tag;
}

Symbol* install_type_name(const char* name, bool addressed) {
    Symbol* p = install(intern_cstring(name), &symbols.types, true);
    if (addressed) p->flags |= SYM_ADDRESSED;
    return p;
}

void check_sizes() {
    // A size that is not a multiple of the alignment would misplace the second element of an
    // array, because array_of multiplies the plain size by the count.
    for (const Elementary& e : ELEMENTARY_TYPES)
        if (e.align != 0 && e.size % e.align != 0) assertion_failure("types");
    if (POINTER_ALIGN <= 0 || POINTER_SIZE % POINTER_ALIGN != 0) assertion_failure("types");
    if (type_system.unsigned_type->size < POINTER_SIZE) assertion_failure("types");
}

// Both lists must end together. A trailing void parameter stands for the ellipsis, so (int, ...)
// has one entry more than (int) and the two compare unequal.
bool prototype_params_equal(const Symbol* a, const Symbol* b) {
    for (; a != nullptr && b != nullptr; a = a->next_param, b = b->next_param)
        if (!types_equal(a->type, b->type)) return false;
    return a == nullptr && b == nullptr;
}

// A prototype is compatible with an old-style declaration when no
// parameter changes under the default argument promotions.
bool survives_promotion(const Symbol* params) {
    for (const Symbol* p = params; p != nullptr; p = p->next_param) {
        if (p->type == nullptr) continue;
        // A char parameter fails because promote turns it into int. float needs its own test:
        // promote leaves floating types alone, though an unprototyped call passes a float as
        // double.
        if (promote(p->type) != p->type || p->type == type_system.float_type) return false;
        // void as the first parameter means an empty list and is accepted; later in the list it
        // stands for the ellipsis, which an old-style declaration cannot match.
        if (p->type == type_system.void_type && p != params) return false;
    }
    return true;
}

bool functions_equal(Type* a, Type* b) {
    if (!types_equal(a->operand, b->operand)) return false;
    bool pa = has_prototype(a), pb = has_prototype(b);
    // The symbol is the head of the parameter list, so equal symbols mean the very same list and
    // spare the walk.
    if (pa && pb) return a->symbol == b->symbol || prototype_params_equal(a->symbol, b->symbol);
    if (pa) return survives_promotion(a->symbol);
    if (pb) return survives_promotion(b->symbol);
    return true;
}

Type* composite_function(Type* a, Type* b) {
    Type* result = composite_type(a->operand, b->operand);
    if (result == nullptr) return nullptr;
    bool pa = has_prototype(a), pb = has_prototype(b);
    // With one prototype its parameter list is taken over unchanged, so the composite knows the
    // parameters even if the other declaration did not give them.
    if (pa != pb) return function_returning(result, pa ? a->symbol : b->symbol);
    if (!pa) return function_returning(result, nullptr);
    Symbol* first = nullptr;
    Symbol** link = &first;
    const Symbol* p = a->symbol;
    const Symbol* q = b->symbol;
    for (; p != nullptr && q != nullptr; p = p->next_param, q = q->next_param) {
        Type* t = composite_type(p->type, q->type);
        if (t == nullptr) return nullptr;
        // Copied because the symbols of p still belong to the list of type a; changing their type
        // or link would alter that type. The permanent arena matches the lifetime of the type that
        // will hold the list.
        auto* copy = allocate_record<Symbol>(memory.permanent_arena);
        *copy = *p;
        copy->type = t;
        copy->next_param = nullptr;
        *link = copy;
        link = &copy->next_param;
    }
    // One list is longer than the other, so there is no composite type.
    if (p != nullptr || q != nullptr) return nullptr;
    return function_returning(result, first);
}

Type* composite_array(Type* a, Type* b) {
    Type* element = composite_type(a->operand, b->operand);
    if (element == nullptr) return nullptr;
    // Equal known sizes stay known: the elements may differ yet be compatible.
    if (is_sized_array(a) && (b->size == 0 || b->size == a->size))
        return array_of(element, static_cast<int>(element_count(a)), a->align);
    if (is_sized_array(b) && a->size == 0) return array_of(element, static_cast<int>(element_count(b)), b->align);
    // For two arrays of unknown size the count 0 keeps the result incomplete, and the alignment 0
    // tells array_of to take that of the element.
    return array_of(element, 0, 0);
}

// qualify accepts one qualifier at a time, so the combined operator is applied in two steps, which
// add up to TY_CONST_VOLATILE again.
Type* requalify(int op, Type* type) {
    if (op == TY_CONST_VOLATILE) return qualify(TY_CONST, qualify(TY_VOLATILE, type));
    return qualify(op, type);
}

void recompute_max_type_level() {
    // Trailing zero counts are skipped to find the deepest level still in use: counts of 5, 2, 0,
    // 1, 0 give level 3. With nothing counted the result is 0.
    const std::vector<std::uint32_t>& counts = type_system.plain_types_at_level;
    std::size_t level = counts.size();
    while (level > 0 && counts[level - 1] == 0) --level;
    type_system.max_type_level = level > 0 ? static_cast<int>(level - 1) : 0;
}

// The first member of the struct with the name as it is now, or null.
Field* member_named(const Symbol* tag, const char* name) {
    // Names are compared as pointers, so the caller must pass an interned string. The map holds
    // the first member under a key and can lag behind a renaming, hence the check of the name
    // below.
    auto found = type_system.members.find(MemberKey{tag, name});
    if (found == type_system.members.end()) return nullptr;
    if (found->second->name == name) return found->second;
    // Renamed since: a later member of the name, if any, is the first now.
    for (Field* f = tag->fields; f != nullptr; f = f->next)
        if (f->name == name) return found->second = f;
    // No member carries the name any more. Without the removal, try_emplace in new_field would
    // keep the stale entry when the name is used again.
    type_system.members.erase(found);
    return nullptr;
}

// Answers yes while check_unnamed_members has not yet run for the struct, so a search during its
// definition still looks at the list itself.
bool may_have_unnamed_members(const Symbol* tag) { return !tag->members_known || tag->has_unnamed_members; }

// Visits a struct and the substructures reached through its unnamed
// members, depth first in member order, each with the offset where it
// starts, until visit returns true. Chains of unnamed members can be as
// long as the unit (a typedef of each), so the walk keeps its own stack.
template <typename Visit>
void walk_unnamed(Type* structure, Visit visit) {
    struct Place {
        Type* type;
        std::uint16_t offset;
    };
    std::vector<Place> pending{{unqualified(structure), 0}};
    std::vector<Place> children;
    while (!pending.empty()) {
        Place p = pending.back();
        pending.pop_back();
        // The struct is visited before its substructures, so a direct member is found ahead of one
        // of the same name further inside.
        if (visit(p.type, p.offset)) return;
        if (!may_have_unnamed_members(tag_of(p.type))) continue;
        children.clear();
        for (Field* f = tag_of(p.type)->fields; f != nullptr; f = f->next)
            if (is_unnamed_field(f) && is_struct_or_union(f->type))
                children.push_back({unqualified(f->type), static_cast<std::uint16_t>(p.offset + f->offset)});
        // Pushed in reverse so that the first child is popped first. For unnamed members A and B
        // the stack gets B, then A, and whatever A contains lands above B and is visited before
        // it.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

// The members reachable through the unnamed substructures of a struct.
void gather_members(Type* outer) {
    std::unordered_set<const char*> seen;  // names are interned
    walk_unnamed(outer, [&](Type* inner, std::uint16_t) {
        // The outer struct's own members are skipped, since new_field has already checked those
        // for duplicates.
        if (inner == unqualified(outer)) return false;
        for (Field* f = tag_of(inner)->fields; f != nullptr; f = f->next) {
            if (is_unnamed_field(f)) continue;
            // A name counts as ambiguous when a second substructure has it. If the outer struct
            // itself has a member of that name, it hides the inner ones, so the name does not
            // enter the set and is not reported.
            if (seen.count(f->name) != 0)
                report_error("ambiguous field `%s' of `%t' from `%t'\n", f->name, outer, inner);
            else if (member_named(tag_of(outer), f->name) == nullptr)
                seen.insert(f->name);
        }
        return false;
    });
}

void print_tagged(const Type* t) {
    if (t->size == 0) format_to_output("incomplete ");
    Symbol* tag = t->symbol;
    if (tag == nullptr || tag->name == nullptr) assertion_failure("types");
    // A leading digit marks the number that new_struct gives a struct without a tag. It would mean
    // nothing to the user, so a typedef name is shown instead, or failing that the place of
    // definition.
    if (!is_digit(tag->name[0])) {
        format_to_output("%k %s", t->op, tag->name);
        if (t->size == 0) format_to_output(" defined at %w", &tag->source);
    } else if (Symbol* name = typedef_name_of(t)) {
        format_to_output("%s", name->name);
    } else {
        format_to_output("%k defined at %w", t->op, &tag->source);
    }
}

// A type's description is written without recursion, since a type can be
// as deep as a chain of typedefs is long: what is still to come waits on a
// stack, either a type to describe or a piece of text.
struct Description {
    const Type* type;  // null for text
    const char* text;
};
using DescriptionStack = std::vector<Description>;

void push_type(DescriptionStack& rest, const Type* t) { rest.push_back({t, nullptr}); }
void push_text(DescriptionStack& rest, const char* text) { rest.push_back({nullptr, text}); }

// "R function(P1,P2,...)": the return type first, then the parameters.
void describe_function(const Type* t, DescriptionStack& rest) {
    if (has_prototype(t)) {
        std::vector<const Type*> parameters;
        for (const Symbol* p = t->symbol; p != nullptr; p = p->next_param) parameters.push_back(p->type);
        // Pieces are pushed last to first, because the stack returns them in reverse. For a
        // function returning int with parameters (char, ...) the pushes are ), then ,... then
        // char, (, function and int, which prints as int function(char,...).
        push_text(rest, ")");
        // The index starts from a list with at least one entry, which has_prototype guarantees,
        // and stops before 0 because the first parameter takes no comma.
        for (std::size_t i = parameters.size() - 1; i > 0; --i) {
            if (parameters[i] == type_system.void_type) {
                push_text(rest, ",...");
            } else {
                push_type(rest, parameters[i]);
                push_text(rest, ",");
            }
        }
        push_type(rest, parameters[0]);
        push_text(rest, "(");
    }
    push_text(rest, " function");
    push_type(rest, t->operand);
}

void describe_array(const Type* t, DescriptionStack& rest) {
    if (is_sized_array(t)) {
        format_to_output("array %s", decimal(element_count(t)).c_str());
        const Type* e = t->operand;
        // Directly nested arrays share one phrase: int a[2][3] has 12 bytes with elements of 6,
        // giving 2, then 6 / 2 = 3, and prints as array 2,3 of int. An unsized inner array ends
        // the run and is described by itself.
        for (; e->op == TY_ARRAY && is_sized_array(e); e = e->operand)
            format_to_output(",%s", decimal(element_count(e)).c_str());
        format_to_output(" of ");
        push_type(rest, e);
    } else {
        format_to_output("incomplete array of ");
        push_type(rest, t->operand);
    }
}

// Writes what comes first in the description of t and leaves the rest.
void describe(const Type* t, DescriptionStack& rest) {
    switch (t->op) {
    case TY_POINTER:
        format_to_output("pointer to ");
        push_type(rest, t->operand);
        break;
    case TY_STRUCT:
    case TY_UNION:
    case TY_ENUM: print_tagged(t); break;
    case TY_FUNCTION: describe_function(t, rest); break;
    case TY_ARRAY: describe_array(t, rest); break;
    case TY_CONST:
    // Type operators share their codes with the keywords, which lets %k print them. The combined
    // qualifier has no keyword of its own and is written as two.
    case TY_VOLATILE:
        format_to_output("%k ", t->op);
        push_type(rest, t->operand);
        break;
    case TY_CONST_VOLATILE:
        format_to_output("%k %k ", TY_CONST, TY_VOLATILE);
        push_type(rest, t->operand);
        break;
    default:
        if (!is_elementary_op(t->op) || t->symbol == nullptr) assertion_failure("types");
        format_to_output("%s", t->symbol->name);
        break;
    }
}

const char* parameter_list_text(const char* text, const Symbol* first) {
    // text is the declarator built so far: f with the parameters int and a trailing void becomes
    // f(int, ...), while a lone void is printed by name as f(void).
    const char* s = format_string("%s(%s", text, declaration_text(first->type, ""));
    for (const Symbol* p = first->next_param; p != nullptr; p = p->next_param) {
        if (p->type == type_system.void_type)
            s = format_string("%s, ...", s);
        else
            s = format_string("%s, %s", s, declaration_text(p->type, ""));
    }
    return format_string("%s)", s);
}

const char* named(const char* name, const char* text) {
    // An empty declarator, as for an unnamed parameter, gives the bare type name without a
    // trailing space.
    return *text != 0 ? format_string("%s %s", name, text) : intern_cstring(name);
}

}  // namespace

void type_init() {
    type_system = TypeSystem{};
    // The type names belong to the outermost type table, whatever the level.
    int saved_level = symbols.current_level;
    symbols.current_level = 0;
    for (const Elementary& e : ELEMENTARY_TYPES) {
        Symbol* p = install_type_name(e.name, e.constants_in_memory);
        // The symbol has to exist first, since it is part of the type's identity; its own type is
        // filled in once the record is made.
        Type* t = make_type(e.op, nullptr, e.size, e.align, p);
        p->type = t;
        type_system.*e.variable = t;
    }
    type_system.char_array_symbol = install_type_name("char[]", true);
    type_system.pointer_symbol = install_type_name("T*", false);
    symbols.current_level = saved_level;
    // pointer_to puts pointer_symbol into the types it makes, so this must follow the installation
    // of that symbol.
    type_system.void_pointer_type = pointer_to(type_system.void_type);
    // The order is that of the suffix codes, with nothing for code 0, so a changed code needs a
    // changed place here. The two long types are entered separately below.
    Type* by_suffix[] = {nullptr,
                         type_system.float_type,
                         type_system.double_type,
                         type_system.char_type,
                         type_system.short_type,
                         type_system.int_type,
                         type_system.unsigned_type,
                         type_system.void_pointer_type};
    for (int i = 0; i < 8; ++i) symbols.type_by_suffix[i] = by_suffix[i];
    symbols.type_by_suffix[SUFFIX_L] = type_system.long_type;
    symbols.type_by_suffix[SUFFIX_UL] = type_system.unsigned_long_type;
    check_sizes();
}

// The types keep their records: only the size changes, which the type
// table does not hash.
void use_long32() {
    // An array takes its size from the element when it is made, so an array of long built before
    // this call keeps a size counted with the old elements. A qualified long is brought up to date
    // when qualify next finds it.
    type_system.long_type->size = 4;
    type_system.unsigned_long_type->size = 4;
}

bool is_long32(const Type* type) {
    // The size has to be tested too: int and long share an operator, and it is the 4 bytes that
    // tell a widened long from an int.
    const Type* t = unqualified(const_cast<Type*>(type));
    return (t->op == TY_INT || t->op == TY_UNSIGNED) && t->size == 4;
}

Type* make_type(int op, Type* operand, int size, int align, Symbol* symbol) {
    // Done before the bucket is looked up, because head points into the array that growing
    // replaces.
    if (type_system.type_count >= type_system.bucket_count) grow_type_table();
    std::uint32_t hash = type_hash(op, operand, symbol);
    Type** head = type_bucket(hash);
    // Arrays of undetermined size are never shared: each is completed alone.
    if (!(op == TY_ARRAY && wrap16(size) == 0)) {
        // The size is compared in its stored 16-bit form. A raw 40000 would not match the -25536
        // in the record, and the type would be made again at each request.
        for (Type* t = *head; t != nullptr; t = t->next_in_bucket)
            if (t->op == op && t->operand == operand && t->size == wrap16(size) && t->align == align &&
                t->symbol == symbol)
                return t;
    }
    auto* t = allocate_record<Type>(memory.permanent_arena);
    t->op = static_cast<std::uint16_t>(op);
    t->operand = operand;
    t->size = wrap16(size);
    t->align = static_cast<std::uint16_t>(align);
    t->symbol = symbol;
    t->hash = hash;
    t->next_in_bucket = *head;
    *head = t;
    ++type_system.type_count;
    note_type_level(t);
    if (symbol != nullptr && op != TY_FUNCTION && symbol->scope > type_system.max_type_level)
        type_system.max_type_level = symbol->scope;
    return t;
}

Type* pointer_to(Type* type) {
    // The shared symbol is installed at level 0, so even a pointer to a local struct counts as a
    // type of the outermost level and stays in the table.
    return make_type(TY_POINTER, type, POINTER_SIZE, POINTER_ALIGN, type_system.pointer_symbol);
}

Type* array_of(Type* element, int count, int align) {
    if (is_function(element)) {
        report_error("illegal type `array of %t'\n", element);
        // After the report an array of int stands in, so the caller still gets a usable array
        // type.
        return array_of(type_system.int_type, count, 0);
    }
    if (align == 0) align = element->align;
    // A character takes one byte, so the count serves directly as the size. These arrays carry the
    // char[] symbol instead of that of their element.
    if (is_character(element)) return make_type(TY_ARRAY, element, count, align, type_system.char_array_symbol);
    if (symbols.current_level > SCOPE_GLOBAL && is_array(element) && element->size == 0)
        report_error("missing array size\n");
    // The product is kept modulo 65536, so 20000 ints give 40000 bytes, stored as a negative
    // number. Taking the element's symbol gives an array of a local struct the struct's level, so
    // both leave the table together.
    return make_type(TY_ARRAY, element, wrap16(element->size * count), align, element->symbol);
}

Type* function_returning(Type* result, Symbol* parameters) {
    // The error does not stop the construction; the caller gets a function type either way. Null
    // parameters give a type without a prototype.
    if (is_array(result) || is_function(result)) report_error("illegal return type `%t'\n", result);
    return make_type(TY_FUNCTION, result, 0, 0, parameters);
}

Type* qualify(int qualifier, Type* type) {
    // The qualifier moves to the element, so a const array of int becomes an array of const int.
    // Other functions rely on this when they read the operand of an array type directly.
    if (type->op == TY_ARRAY)
        return make_type(TY_ARRAY, qualify(qualifier, type->operand), type->size, type->align, nullptr);
    if (is_function(type)) {
        report_warning("qualified function type ignored\n");
        return type;
    }
    if ((qualifier == TY_CONST && is_const(type)) || (qualifier == TY_VOLATILE && is_volatile(type))) {
        report_error("illegal type `%k %t'\n", qualifier, type);
        return type;
    }
    int op = qualifier;
    Type* operand = type;
    // The type has exactly one qualifier here, the other one, as a repeated one was turned away
    // above. The two codes add up to TY_CONST_VOLATILE on the bare type, so qualifiers do not nest
    // and unqualified can strip them in one step.
    if (is_qualified(type)) {
        op = type->op + qualifier;
        operand = type->operand;
    }
    // Found whatever its size: the operand's may have changed since (a
    // struct completed later), which the hash does not depend on.
    if (type_system.type_buckets != nullptr)
        for (Type* t = *type_bucket(type_hash(op, operand, nullptr)); t != nullptr; t = t->next_in_bucket)
            if (t->op == op && t->operand == operand && t->symbol == nullptr) {
                // Takes over the operand's present size, so a const struct named before its
                // members were known becomes complete when it is next asked for.
                t->size = operand->size;
                t->align = operand->align;
                return t;
            }
    return make_type(op, operand, operand->size, operand->align, nullptr);
}

Type* array_to_pointer(Type* type) {
    if (is_array(type)) return pointer_to(type->operand);
    report_error("type error: %s\n", "array expected");
    return pointer_to(type);
}

Type* pointed_type(Type* type) {
    Type* t = unqualified(type);
    if (t->op != TY_POINTER) {
        report_error("type error: %s\n", "pointer expected");
        return type;
    }
    Type* result = t->operand;
    Type* u = unqualified(result);
    // An enum that records an underlying type is replaced by it, and a qualifier on the enum is
    // dropped along the way.
    if (u->op == TY_ENUM && u->operand != nullptr) return u->operand;
    return result;
}

Type* return_type(Type* type) {
    if (is_function(type)) return unqualified(type)->operand;
    report_error("type error: %s\n", "function expected");
    return type_system.int_type;
}

int type_suffix(const Type* type) {
    switch (type->op) {
    // These operators have the same code as their suffix. For int and unsigned the size decides as
    // well, since a 4-byte long shares their operators.
    case TY_FLOAT:
    case TY_DOUBLE:
    case TY_CHAR:
    case TY_SHORT:
    case TY_VOID: return type->op;
    case TY_INT: return type->size == 4 ? SUFFIX_L : SUFFIX_I;
    case TY_UNSIGNED: return type->size == 4 ? SUFFIX_UL : SUFFIX_U;
    case TY_POINTER:
    case TY_FUNCTION: return SUFFIX_P;
    case TY_STRUCT:
    case TY_UNION:
    case TY_ARRAY: return SUFFIX_BLK;
    case TY_ENUM: return SUFFIX_I;
    case TY_CONST:
    case TY_VOLATILE:
    case TY_CONST_VOLATILE: return type_suffix(type->operand);
    default: report_internal_error("types", "assertion failure at line %d\n", 637);
    }
}

bool types_equal(Type* a, Type* b) {
    if (a == b) return true;
    if (a == nullptr || b == nullptr || a->op != b->op) return false;
    switch (a->op) {
    case TY_POINTER:
    case TY_CONST:
    case TY_VOLATILE:
    case TY_CONST_VOLATILE: return types_equal(a->operand, b->operand);
    case TY_FUNCTION: return functions_equal(a, b);
    case TY_ARRAY:
        // An unknown size matches any other, so int[] equals both int[5] and int[6] although these
        // two differ. Equality is therefore not transitive and must not be used to group types.
        return types_equal(a->operand, b->operand) && (a->size == b->size || a->size == 0 || b->size == 0);
    default:
        // Distinct records of elementary and tagged types differ: long and
        // int share an operator (and, but under --long32, a size), yet are
        // different types.
        if (is_elementary_op(a->op) || is_tagged_op(a->op)) return false;
        assertion_failure("types");
    }
}

// Merges what two compatible declarations know, for example int[] and int[5] into int[5]. Null
// means that the types are incompatible, and it is passed up through the levels of the recursion.
Type* composite_type(Type* a, Type* b) {
    if (a == b) return a;
    if (a == nullptr || b == nullptr || a->op != b->op) return nullptr;
    switch (a->op) {
    case TY_POINTER: {
        Type* t = composite_type(a->operand, b->operand);
        return t != nullptr ? pointer_to(t) : nullptr;
    }
    case TY_FUNCTION: return composite_function(a, b);
    case TY_ARRAY: return composite_array(a, b);
    case TY_CONST:
    case TY_VOLATILE:
    case TY_CONST_VOLATILE: {
        Type* t = composite_type(a->operand, b->operand);
        return t != nullptr ? requalify(a->op, t) : nullptr;
    }
    default:
        if (is_elementary_op(a->op) || is_tagged_op(a->op)) return nullptr;
        assertion_failure("types");
    }
}

Symbol* define_typedef(const char* name, Type* type, const Coordinate& where) {
    Symbol* old = lookup(name, symbols.identifiers);
    // A clash needs the same level; a name from an outer scope may be defined anew. The new symbol
    // is installed even after the report.
    if (old != nullptr && old->scope == symbols.current_level) report_error("redeclaration of `%s'\n", name);
    Symbol* p = install(name, &symbols.identifiers, symbols.current_level < SCOPE_LOCAL);
    p->type = type;
    p->storage_class = KW_TYPEDEF;
    p->source = where;
    note_typedef(p);
    return p;
}

// The types of the scope's symbols leave the table with it. Kept as long
// as no other type than a function's is of the scope or deeper, they leave
// at a later exit from a scope of that level.
void remove_scope_types() {
    // current_level must still be that of the scope being left. With max_type_level 2, an exit
    // from level 4 returns at once and one from level 2 goes on to the lists.
    if (type_system.max_type_level < symbols.current_level) return;
    auto level = static_cast<std::size_t>(symbols.current_level);
    if (level < type_system.types_at_level.size()) {
        for (Type* t : type_system.types_at_level[level]) unlink_type(t);
        type_system.types_at_level[level].clear();
        type_system.plain_types_at_level[level] = 0;
    }
    recompute_max_type_level();
}

Type* new_struct(int op, const char* tag) {
    if (tag == nullptr || *tag == 0) {
        // A number cannot clash with a tag from the source, and its leading digit is how the rest
        // of the code recognizes a struct without a tag.
        tag = intern_count(generate_label(1));
    } else if (Symbol* old = lookup(tag, symbols.types); old != nullptr && old->scope == symbols.current_level) {
        // A tag of the same kind that is declared but not defined is handed back, so pointers made
        // to it earlier see the members once they are added.
        if (old->type->op == op && !(old->flags & SYM_DEFINED)) return old->type;
        report_error("redeclaration of `%s'\n", tag);
    }
    Symbol* p = install(tag, &symbols.types, true);
    // The new symbol makes this type unlike any other, so two structs with the same members stay
    // distinct. Size 0 marks it as incomplete.
    p->type = make_type(op, nullptr, 0, 0, p);
    p->source = lex.current_coordinate;
    return p->type;
}

std::size_t MemberKeyHash::operator()(const MemberKey& k) const {
    // Addresses are hashed and not characters, which works because member names are interned.
    return std::hash<const void*>{}(k.tag) * 31 ^ std::hash<const void*>{}(k.name);
}

Field* new_field(const char* name, Type* structure, Type* member) {
    // The generated number starts with a digit, which is what is_unnamed_field looks for.
    if (name == nullptr) name = intern_count(generate_label(1));
    Symbol* tag = tag_of(structure);
    if (member_named(tag, name) != nullptr) report_error("duplicate field name `%s' in `%t'\n", name, structure);
    auto* f = allocate_record<Field>(memory.permanent_arena);
    f->name = name;
    f->type = member;
    // A duplicate is reported but still joins the list; try_emplace leaves the entry of the first
    // one, so lookups go on finding that.
    type_system.members.try_emplace(MemberKey{tag, name}, f);
    // A defined struct may have dropped its last member from the list
    // (layout takes out the unnamed bit-fields): then the end is looked for.
    Field** link = tag->last_field != nullptr && !(tag->flags & SYM_DEFINED) ? &tag->last_field->next : &tag->fields;
    while (*link != nullptr) link = &(*link)->next;
    *link = f;
    tag->last_field = f;
    return f;
}

namespace {

// The first member that find_in finds in the struct, and then through its
// unnamed members; one found inside is copied to `copy` with its offset
// counted from the outer struct.
template <typename FindIn>
Field* find_member(Type* structure, FindIn find_in, Field& copy) {
    Field* found = nullptr;
    walk_unnamed(structure, [&](Type* t, std::uint16_t offset) {
        Field* f = find_in(tag_of(t));
        if (f == nullptr) return false;
        found = f;
        // A direct member is returned as the struct's own record. An inner one at offset 2 of a
        // substructure at offset 4 must read as offset 6, and changing it in place would corrupt
        // the inner struct.
        if (t != unqualified(structure)) {
            copy = *f;
            copy.offset = static_cast<std::uint16_t>(f->offset + offset);
            found = &copy;
        }
        return true;
    });
    return found;
}

}  // namespace

Field* find_field(const char* name, Type* structure) {
    // A member found inside a substructure is returned in found_field, which the next such search
    // overwrites, so a caller that needs it longer must copy it.
    return find_member(structure, [&](const Symbol* tag) { return member_named(tag, name); }, type_system.found_field);
}

Field* find_unnamed_member(Type* structure, Type* member) {
    if (!may_have_unnamed_members(tag_of(structure))) return nullptr;
    auto find_in = [&](const Symbol* tag) -> Field* {
        // Types are compared by address after qualifiers are removed from the field, so member has
        // to be an unqualified type itself.
        for (Field* f = tag->fields; f != nullptr; f = f->next)
            if (is_unnamed_field(f) && unqualified(f->type) == member) return f;
        return nullptr;
    };
    return find_member(structure, find_in, type_system.found_member);
}

void check_unnamed_members(Type* structure) {
    Symbol* tag = tag_of(structure);
    // To be called once the member list is complete: from here on may_have_unnamed_members trusts
    // the flag and no longer sends searches through the list.
    tag->members_known = true;
    tag->has_unnamed_members = false;
    for (Field* f = tag->fields; f != nullptr; f = f->next)
        if (is_unnamed_field(f) && is_struct_or_union(f->type)) tag->has_unnamed_members = true;
    if (tag->has_unnamed_members) gather_members(structure);
}

bool has_prototypes(Type* type) {
    // Without an ANSI level the question does not matter and the answer is yes. Otherwise the walk
    // follows the operands down to the base type and does not look into the parameters.
    if (options.ansi_level == 0 || type == nullptr) return true;
    switch (type->op) {
    case TY_POINTER:
    case TY_ARRAY:
    case TY_CONST:
    case TY_VOLATILE:
    case TY_CONST_VOLATILE: return has_prototypes(type->operand);
    case TY_FUNCTION: return has_prototype(type) && has_prototypes(type->operand);
    default: return true;
    }
}

void check_parameter_names(Type* type) {
    for (Type* t = type; t != nullptr; t = t->operand) {
        if (t->op != TY_FUNCTION || t->symbol == nullptr) continue;
        // A first symbol without a type means a list of bare names, as in f(a, b). Clearing it
        // turns the type into one without a prototype, while the stored hash still leads to the
        // bucket where the record sits.
        if (t->symbol->type == nullptr) {
            report_error("extraneous formal parameter specification\n");
            t->symbol = nullptr;
        } else {
            for (Symbol* p = t->symbol; p != nullptr; p = p->next_param) check_parameter_names(p->type);
        }
    }
}

bool is_variadic(Type* type) {
    Type* t = unqualified(type);
    // A single void parameter is the empty list (void), so an ellipsis needs at least a second
    // entry.
    if (t->op != TY_FUNCTION || t->symbol == nullptr || t->symbol->next_param == nullptr) return false;
    const Symbol* last = t->symbol;
    while (last->next_param != nullptr) last = last->next_param;
    return last->type == type_system.void_type;
}

void print_type(const Type* t) {
    DescriptionStack rest;
    // A null type prints as void. Each turn writes one piece and may push what follows it: a
    // pointer to int writes pointer to, pushes int and writes that next.
    push_type(rest, t != nullptr ? t : type_system.void_type);
    while (!rest.empty()) {
        Description next = rest.back();
        rest.pop_back();
        if (next.type != nullptr)
            describe(next.type, rest);
        else
            format_to_output("%s", next.text);
    }
}

const char* declaration_text(Type* type, const char* text) {
    // Works from the name outward, with text as the declarator so far and t as the type still to
    // be wrapped around it. A pointer p to an array of 10 ints goes from p to (*p), then (*p)[10],
    // and ends as int (*p)[10].
    for (Type* t = type;;) {
        if (t == nullptr) assertion_failure("types");
        Symbol* name = nullptr;
        // A typedef name ends the walk early and replaces the rest of the type. Elementary and
        // qualified types and pointers to characters are spelled out instead.
        if (t->op == TY_POINTER ? !is_character(t->operand) : !is_elementary_op(t->op) && !is_qualified(t))
            name = typedef_name_of(t);
        if (name != nullptr) return named(name->name, text);
        switch (t->op) {
        case TY_POINTER:
            // Brackets and parameter lists bind tighter than the star, so without the parentheses
            // *p[10] would declare an array of pointers.
            text = is_array(t->operand) || is_function(t->operand) ? format_string("(*%s)", text)
                                                                   : format_string("*%s", text);
            t = t->operand;
            break;
        case TY_STRUCT:
        case TY_UNION:
        case TY_ENUM: {
            const char* tag = tag_of(t)->name;
            if (is_digit(tag[0])) report_warning("unnamed %k in prototype\n", t->op);
            return *text != 0 ? format_string("%k %s %s", t->op, tag, text) : format_string("%k %s", t->op, tag);
        }
        case TY_FUNCTION:
            text = has_prototype(t) ? parameter_list_text(text, t->symbol) : format_string("%s()", text);
            t = t->operand;
            break;
        case TY_ARRAY:
            text = is_sized_array(t) ? format_string("%s[%s]", text, decimal(element_count(t)).c_str())
                                     : format_string("%s[]", text);
            t = t->operand;
            break;
        case TY_CONST:
        case TY_VOLATILE:
            // The qualifier of a pointer belongs after the star: a const pointer p to char becomes
            // const p, then *const p, then char *const p. On other types it goes in front, as in
            // const int x.
            if (is_pointer(t->operand)) {
                text = format_string("%k %s", t->op, text);
                t = t->operand;
                break;
            }
            return format_string("%k %s", t->op, declaration_text(t->operand, text));
        case TY_CONST_VOLATILE:
            if (is_pointer(t->operand)) {
                text = format_string("%k %k %s", TY_CONST, TY_VOLATILE, text);
                t = t->operand;
                break;
            }
            return format_string("%k %k %s", TY_CONST, TY_VOLATILE, declaration_text(t->operand, text));
        default:
            if (!is_elementary_op(t->op)) assertion_failure("types");
            return named(t->symbol->name, text);
        }
    }
}

void print_declaration(Symbol* p, Type* type) {
    // The type comes separately from the symbol so that print_prototype can pass one with a full
    // parameter list. Typedefs and enum constants print nothing.
    switch (p->storage_class) {
    case KW_AUTO: format_to_fd(2, "%s;\n", declaration_text(type, p->name)); break;
    case KW_EXTERN:
    case KW_STATIC: format_to_fd(2, "%k %s;\n", p->storage_class, declaration_text(type, p->name)); break;
    case KW_TYPEDEF:
    case KW_ENUM: break;
    default: assertion_failure("types");
    }
}

void print_prototype(Symbol* function, Symbol** parameters) {
    Symbol* first = nullptr;
    if (has_prototype(function->type)) {
        first = function->type->symbol;
    } else if (parameters != nullptr && parameters[0] != nullptr) {
        // Chain copies, so that the definition's own symbols stay as they are.
        Symbol** link = &first;
        for (Symbol** p = parameters; *p != nullptr; ++p) {
            auto* copy = allocate_record<Symbol>(memory.function_arena);
            *copy = **p;
            copy->next_param = nullptr;
            *link = copy;
            link = &copy->next_param;
        }
    } else {
        // A function without parameters gets a single void entry, so it prints as f(void) and not
        // as the old-style f().
        first = allocate_record<Symbol>(memory.function_arena);
        first->type = type_system.void_type;
    }
    print_declaration(function, function_returning(return_type(function->type), first));
}

Type* unqualified(Type* type) { return is_qualified(type) ? type->operand : type; }
bool is_const(const Type* t) { return t->op == TY_CONST || t->op == TY_CONST_VOLATILE; }
bool is_volatile(const Type* t) { return t->op == TY_VOLATILE || t->op == TY_CONST_VOLATILE; }
bool is_character(Type* t) { return unqualified(t)->op == TY_CHAR; }
bool is_integral(Type* t) {
    int op = unqualified(t)->op;
    return (op >= TY_CHAR && op <= TY_UNSIGNED) || op == TY_ENUM;
}
bool is_arithmetic(Type* t) {
    int op = unqualified(t)->op;
    // Takes in the floating types as well, as their codes lie below those of the integral ones;
    // void has a higher code and is excluded.
    return op <= TY_UNSIGNED || op == TY_ENUM;
}
bool is_pointer(Type* t) { return unqualified(t)->op == TY_POINTER; }
bool is_function(Type* t) { return unqualified(t)->op == TY_FUNCTION; }
bool is_array(Type* t) { return unqualified(t)->op == TY_ARRAY; }
bool is_struct_or_union(Type* t) {
    int op = unqualified(t)->op;
    return op == TY_STRUCT || op == TY_UNION;
}
bool is_unnamed_field(const Field* f) { return f->name == nullptr || is_digit(f->name[0]); }
// A first symbol without a type belongs to an old-style list of names, which does not count as a
// prototype. Qualifiers need no stripping, since qualify leaves function types as they are.
bool has_prototype(const Type* t) { return t->op == TY_FUNCTION && t->symbol != nullptr && t->symbol->type != nullptr; }

Type* promote(Type* type) {
    Type* t = unqualified(type);
    // long must leave here, because the last line would turn it into int. unsigned long has the
    // operator TY_UNSIGNED and keeps its type by the first test.
    if (t->op == TY_UNSIGNED || t == type_system.long_type) return t;
    if (!is_integral(t)) return t;
    // An unsigned type as wide as int has values that int cannot hold.
    bool unsigned_kind = t == type_system.unsigned_char_type || t == type_system.unsigned_short_type;
    // unsigned short has 2 bytes like int and becomes unsigned int, while unsigned char with 1
    // byte fits into int.
    if (unsigned_kind && t->size >= type_system.int_type->size) return type_system.unsigned_type;
    return type_system.int_type;
}
