// Symbols, symbol tables and scopes.
//
// Every named thing is a Symbol: identifiers, type names and tags,
// constants, labels, generated statics and temporaries. Names are interned,
// so tables hash and compare them by address, never by characters.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "c/input.h"
#include "c/tokens.h"

struct Type;
struct Field;

// Scope levels; each block nested in a function body is one more.
constexpr int SCOPE_CONSTANTS = 1;
constexpr int SCOPE_LABELS = 2;
constexpr int SCOPE_GLOBAL = 3;
constexpr int SCOPE_PARAM = 4;
constexpr int SCOPE_LOCAL = 5;

// Symbol flags.
constexpr std::uint8_t SYM_DEFINED = 0x01;    // defined, not only declared
constexpr std::uint8_t SYM_TEMPORARY = 0x02;
constexpr std::uint8_t SYM_GENERATED = 0x04;  // name is a generated number
constexpr std::uint8_t SYM_OFFSET = 0x08;     // a base symbol plus an offset
constexpr std::uint8_t SYM_ADDRESSED = 0x10;  // address taken; for a type
                                              // name: constants live in memory
constexpr std::uint8_t SYM_USED = 0x20;       // named in an expression or asm
constexpr std::uint8_t SYM_INTERRUPT = 0x40;  // a function declared __interrupt

// Flags of qualified_members of a struct or union tag.
constexpr std::uint8_t MEMBERS_CONST = 0x01;
constexpr std::uint8_t MEMBERS_VOLATILE = 0x02;

// A constant value; a 16-bit integer lies in the first two bytes. A 4-byte
// long constant (LIT_L, LIT_UL) holds all its bits in ul.
union Value {
    std::int16_t i;
    std::uint16_t u;
    std::int32_t l;
    std::uint32_t ul;
    float f;
    double d;
    const void* p;
};

struct Symbol {
    const char* asm_name;        // set by the code generator's define_symbol
    std::int16_t frame_slot;     // frame offset of a local or parameter
    const char* name;            // interned; constants: the value's text
    std::uint16_t scope;
    std::uint8_t storage_class;  // keyword code (KW_AUTO ...), KW_ENUM for
                                 // enumeration constants, 0 for none
    std::uint8_t flags;          // SYM_...
    std::uint8_t segment;        // a global's data segment, 0 until placed
    std::int16_t ref_count;      // weighted references
    Type* type;
    Coordinate source;           // where declared or defined
    Symbol* previous;            // next older symbol of the table chain
    Symbol* next_in_bucket;
    union {
        struct {                 // constants
            Value value;
            Symbol* location;    // static copy in memory, when needed
        };
        struct {                 // labels
            std::int32_t label_number;
            Symbol* equated_to;  // the label this one stands for
        };
        Symbol* next_param;      // parameters
        std::int16_t enum_value; // enumeration constants
        Symbol** enumerators;    // enum tags: null-terminated
        struct {                 // struct and union tags
            std::uint8_t qualified_members;  // MEMBERS_...
            // Set once the members are complete: whether any is an unnamed
            // substructure, through which members are looked up.
            bool members_known;
            bool has_unnamed_members;
            Field* fields;
            Field* last_field;   // where new_field appends, until defined
        };
        struct {                 // functions
            Coordinate definition_point;
            Coordinate end_point;
            std::int32_t return_label;
            // __interrupt(NAME): the vector's name (tic4 given as toc5);
            // null for a handler bound to no vector.
            const char* interrupt_vector;
        };
    };
};

// Buckets of a table when its first symbol arrives; the table doubles
// them whenever it holds more symbols than buckets, so that chains stay
// short however large a scope grows (and a small block costs little).
constexpr std::uint32_t FIRST_TABLE_BUCKETS = 16;

// One scope of one name space.
struct Table {
    std::uint16_t level;
    Table* enclosing;
    Symbol* all;  // newest symbol; older ones through previous, on into
                  // the enclosing scopes
    Symbol** buckets;  // null until the first symbol
    std::uint32_t bucket_count;
    std::uint32_t symbol_count;
};

struct FreeTemporary;

// The symbol tables and scopes. The table references start at the fixed
// tables below; identifiers and types move in and out with the scopes.
struct SymbolTables {
    Table* constants;    // level 1: one symbol per (type, value)
    Table* externals;    // every extern declaration, at any level
    Table* globals;      // file scope
    Table* identifiers;  // innermost table of ordinary identifiers
    Table* types;        // innermost table of type names and tags
    Table* labels;       // statement labels of the current function
    int current_level;
    // Types of the operator suffixes 1-7: float, double, char, short, int,
    // unsigned, pointer to void; 10 and 11: long and unsigned long (4 bytes
    // only under --long32). Filled by type_init.
    Type* type_by_suffix[12];
    // Labels, generated names and anonymous tags draw on this one counter.
    // Their names are its numbers as text, of any length, so it counts as
    // far as an int reaches: no unit that fits in memory comes near.
    std::int32_t label_counter;
    bool labels_exhausted;  // the counter would pass INT32_MAX, reported once
    // Weight added to ref_count at each use; the statement parser scales it
    // for loops and conditionals.
    std::uint16_t reference_weight;
    // Temporaries released for reuse; the list lives in the function arena.
    FreeTemporary* free_temporaries;
    // The typedefs of the open scopes by their type, newest last, and the
    // types of each level's typedefs, by which leaving the level takes them
    // out again: a type's name is found without a search of the tables.
    std::unordered_map<const Type*, std::vector<Symbol*>> typedefs_by_type;
    std::vector<std::vector<const Type*>> typedef_types_at_level;
    Table constants_table;
    Table externals_table;
    Table globals_table;
    Table types_table;  // the outermost type names and tags, level 0
};
extern SymbolTables symbols;
// Empty tables at file scope, label numbering from 1.
void reset_symbols();

Table* make_table(Table* enclosing, int level);
Symbol* install(const char* name, Table** table, bool permanent);
Symbol* lookup(const char* name, Table* table);
void enter_scope();
void exit_scope();
// Calls apply(symbol, context) for every symbol of `level` reachable from
// `table`, with lex.current_coordinate set to the symbol's source.
void for_each_symbol(Table* table, int level, void (*apply)(Symbol*, void*), void* context);

Symbol* constant(Type* type, Value value);
Symbol* int_constant(std::int16_t n);
// text: interned, length characters (it may hold zero bytes).
Symbol* string_constant(const char* text, int length);
int generate_label(int n);
Symbol* find_label(int n);
Symbol* generated_symbol(int storage_class, Type* type, int level);
Symbol* make_symbol(int storage_class, const char* name, Type* type);
Symbol* temporary(int storage_class, Type* type);
Symbol* new_temporary(int storage_class, int type_suffix);
void release_temporary(Symbol* p);
void drop_free_temporaries(int storage_class, int level);
// A typedef for the type in the open scopes (the newest), or null.
Symbol* typedef_name_of(const Type* type);
// Makes p, a typedef of the current level, known to typedef_name_of.
void note_typedef(Symbol* p);

// The text of a constant value, used as the constant symbol's name and so
// as its operand text in the assembly output. Shared with the folder.
const char* value_text(Type* type, Value value);
// Forgets the free temporaries; their list lives in the function arena.
void forget_free_temporaries();
