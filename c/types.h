// Types: the 68HC11 sizes of the elementary types, derived types, the
// table that makes structurally equal types one record, equality and
// composite types, struct and union members, and types as text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "c/lex.h"

struct Symbol;
struct Coordinate;

// Type operators; 1-16 equal the keyword token codes.
constexpr int TY_FLOAT = KW_FLOAT;
constexpr int TY_DOUBLE = KW_DOUBLE;
constexpr int TY_CHAR = KW_CHAR;
constexpr int TY_SHORT = KW_SHORT;
constexpr int TY_INT = KW_INT;
constexpr int TY_UNSIGNED = KW_UNSIGNED;
constexpr int TY_POINTER = 7;
constexpr int TY_VOID = KW_VOID;
constexpr int TY_STRUCT = KW_STRUCT;
constexpr int TY_UNION = KW_UNION;
constexpr int TY_FUNCTION = 11;
constexpr int TY_ARRAY = 12;
constexpr int TY_ENUM = KW_ENUM;
constexpr int TY_CONST = KW_CONST;
constexpr int TY_VOLATILE = KW_VOLATILE;
constexpr int TY_CONST_VOLATILE = TY_CONST + TY_VOLATILE;

struct Type {
    std::uint16_t op;
    std::uint16_t align;
    std::int16_t size;   // 0: incomplete, function or void
    Type* operand;       // pointed-to, element, return or qualified type;
                         // an enum's representation type
    Symbol* symbol;      // see type_init and make_type; functions: the
                         // first prototype parameter or null
    Type* next_in_bucket;
    // Of the operator, operand and symbol the type was made with: an enum
    // gets its operand later, and a function can lose its parameters.
    std::uint32_t hash;
};

struct Field {
    const char* name;    // null: an unnamed substructure
    Type* type;
    std::uint16_t offset;
    std::uint16_t bit_position;  // bit-field start, from the unit's top bit
    std::uint16_t bit_width;     // width + 1 while read; the end after layout
    Field* next;
};

// Buckets of the type table at first; it doubles them whenever it holds
// more types than buckets.
constexpr std::uint32_t FIRST_TYPE_BUCKETS = 64;

struct MemberKey {
    const Symbol* tag;
    const char* name;  // interned
    bool operator==(const MemberKey&) const = default;
};
struct MemberKeyHash {
    std::size_t operator()(const MemberKey& k) const;
};

// The elementary types and the table that makes structurally equal types
// one record.
struct TypeSystem {
    Type* char_type;
    Type* double_type;
    Type* float_type;
    Type* int_type;
    Type* long_double_type;
    Type* long_type;
    Type* short_type;
    Type* signed_char_type;
    Type* unsigned_char_type;
    Type* unsigned_long_type;
    Type* unsigned_short_type;
    Type* unsigned_type;
    Type* void_type;
    Type* void_pointer_type;
    // The highest scope level of the symbol of any hashed type other than
    // a function type.
    int max_type_level;
    // The table, hashed on operator, operand and symbol.
    Type** type_buckets;
    std::uint32_t bucket_count;
    std::uint32_t type_count;
    // The hashed types by the scope level of their symbol, from file scope
    // on: what leaving a scope takes out of the table, without a search.
    std::vector<std::vector<Type*>> types_at_level;
    // How many of those are not function types, by level: max_type_level
    // is the highest level with any.
    std::vector<std::uint32_t> plain_types_at_level;
    Symbol* char_array_symbol;  // "char[]": arrays of any character type
    Symbol* pointer_symbol;     // "T*"
    // The first member of each name of each struct, by tag and name: the
    // check for duplicate names and the member lookup take no search. The
    // member may have been renamed since (a 0-width bit-field), which its
    // own name tells.
    std::unordered_map<MemberKey, Field*, MemberKeyHash> members;
    // The records find_field and find_unnamed_member hand out copies in.
    Field found_field;
    Field found_member;
};
extern TypeSystem type_system;

// Starts the type system afresh: an empty type table and the elementary
// types, whose names it installs in the outermost type table.
void type_init();
// Under --long32: long and unsigned long become 4 bytes wide.
void use_long32();
// long or unsigned long of 4 bytes (qualified or not).
bool is_long32(const Type* type);
Type* make_type(int op, Type* operand, int size, int align, Symbol* symbol);
Type* pointer_to(Type* type);
Type* array_of(Type* element, int count, int align);
Type* function_returning(Type* result, Symbol* parameters);
Type* qualify(int qualifier, Type* type);
Type* array_to_pointer(Type* type);
Type* pointed_type(Type* type);
Type* return_type(Type* type);
int type_suffix(const Type* type);
bool types_equal(Type* a, Type* b);
Type* composite_type(Type* a, Type* b);
Symbol* define_typedef(const char* name, Type* type, const Coordinate& where);
void remove_scope_types();
Type* new_struct(int op, const char* tag);
Field* new_field(const char* name, Type* structure, Type* member);
Field* find_field(const char* name, Type* structure);
Field* find_unnamed_member(Type* structure, Type* member);
void check_unnamed_members(Type* structure);
bool has_prototypes(Type* type);
void check_parameter_names(Type* type);
bool is_variadic(Type* type);
void print_type(const Type* type);
const char* declaration_text(Type* type, const char* text);
void print_declaration(Symbol* p, Type* type);
void print_prototype(Symbol* function, Symbol** parameters);

// Small questions about types that every module asks.
Type* unqualified(Type* type);
inline bool is_qualified(const Type* t) { return t->op >= TY_CONST; }
bool is_const(const Type* type);
bool is_volatile(const Type* type);
bool is_character(Type* type);   // any of the three char types
bool is_integral(Type* type);    // char, short, int, unsigned, enum
bool is_arithmetic(Type* type);  // integral or floating
bool is_pointer(Type* type);
bool is_function(Type* type);
bool is_array(Type* type);
bool is_struct_or_union(Type* type);
// A member without a name of its own (an unnamed substructure): new_field
// names such members with a generated number.
bool is_unnamed_field(const Field* field);
// A function type with a prototype: its first parameter has a type.
bool has_prototype(const Type* type);
// Integral promotion: unsigned and long stay, unsigned short gives
// unsigned (an int cannot hold all its values), other integral and enum
// types give int, every other type stays. Shared with the conversions.
Type* promote(Type* type);
