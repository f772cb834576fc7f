// Symbol tables, scopes, constants, labels and temporaries.
#include "c/sym.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "c/diagnostics.h"
#include "c/main.h"
#include "c/strings.h"
#include "c/tree.h"
#include "c/types.h"
#include "c/backend.h"

// Keeps the unit's symbols in chained hash tables, one per scope and name space, and hands out
// constants, labels, generated names and reusable temporaries. A declaration goes through install,
// which makes the scope's table on first need, and lookup then walks from the innermost table
// outwards. Constants share one table that is searched by type and value instead of by name. All
// of it works on the one global symbols object, so reset_symbols must run before anything else
// here, and enter_scope and exit_scope must pair up. Each node of this type holds one released
// temporary, waiting in a list for temporary_at to hand it out again.
struct FreeTemporary {
    Symbol* symbol;
    FreeTemporary* next;
};

namespace {

constexpr int BLOCK_IDENTIFIER_LIMIT = 127;

Arena& arena_for(bool permanent) { return permanent ? memory.permanent_arena : memory.function_arena; }

// Tables of blocks and labels live as long as their function; the others
// as long as the unit.
bool is_permanent_level(int level) { return !(level > SCOPE_GLOBAL || level == SCOPE_LABELS); }

// Takes the upper half of the 64-bit product because buckets are picked by the low bits of the
// result. The low bits of an aligned address are all zero and would crowd a few buckets if used
// directly.
std::uint32_t mixed(std::uint64_t bits) {
    return static_cast<std::uint32_t>((bits * 0x9E3779B97F4A7C15u) >> 32);
}

// Names are interned: the address is the name.
std::uint32_t name_hash(const char* name) { return mixed(reinterpret_cast<std::uintptr_t>(name)); }

// Only the part of the value that values_equal compares, so that equal
// constants meet in one bucket. Floating constants compare by their bits:
// -0.0 is not 0.0 (its sign shows in 1/x and in the stored word).
std::uint32_t value_hash(const Type* type, const Value& v) {
    // Starts at zero because a float fills only part of it; the remaining bytes must be the same
    // for equal constants.
    std::uint64_t bits = 0;
    switch (type->op) {
    case TY_FLOAT: std::memcpy(&bits, &v.f, sizeof v.f); break;
    case TY_DOUBLE: std::memcpy(&bits, &v.d, sizeof v.d); break;
    case TY_CHAR: bits = v.u & 0xFF; break;
    case TY_SHORT: bits = v.u; break;
    case TY_INT:
    case TY_UNSIGNED: bits = type->size == 4 ? v.ul : v.u; break;
    default: bits = reinterpret_cast<std::uintptr_t>(v.p); break;
    }
    // The type's address joins the hash, so that 5 as an int and 5 as an unsigned usually land in
    // different buckets.
    return mixed(bits ^ reinterpret_cast<std::uintptr_t>(type));
}

// The constants table holds its symbols by value, every other by name.
std::uint32_t hash_in(const Table* table, const Symbol* p) {
    return table == &symbols.constants_table ? value_hash(p->type, p->value) : name_hash(p->name);
}

// The mask works only for a power of two, which 16 and its doublings are: with 16 buckets, hash
// 0x35 selects bucket 5. The table must already have buckets, so callers test for null or grow it
// first.
Symbol** bucket_for(const Table* table, std::uint32_t hash) { return &table->buckets[hash & (table->bucket_count - 1)]; }

// The old bucket array stays behind in its arena: the arrays double, so
// all of them together take twice the last one.
void grow_buckets(Table* table) {
    // Also makes the first array, for a table that has none yet; the loop below then has nothing
    // to move.
    std::uint32_t count = table->buckets == nullptr ? FIRST_TABLE_BUCKETS : 2 * table->bucket_count;
    Symbol** old = table->buckets;
    std::uint32_t old_count = table->bucket_count;
    table->buckets = allocate_array<Symbol*>(count, arena_for(is_permanent_level(table->level)));
    table->bucket_count = count;
    for (std::uint32_t i = 0; i < old_count; ++i) {
        for (Symbol* p = old[i]; p != nullptr;) {
            // Read before relinking, which overwrites next_in_bucket.
            Symbol* next = p->next_in_bucket;
            // The hash is worked out anew from the symbol, not stored. A symbol's name, or a
            // constant's type and value, must therefore stay unchanged once it is linked.
            Symbol** head = bucket_for(table, hash_in(table, p));
            p->next_in_bucket = *head;
            *head = p;
            p = next;
        }
    }
}

// The caller must have set whatever hash_in reads: the name, or for a constant its type and value.
void link_into(Table* table, Symbol* p) {
    p->previous = table->all;
    table->all = p;
    // Comes before p enters a bucket, so that the move in grow_buckets does not meet p. An empty
    // table passes the test as 0 >= 0 and gets its first 16 buckets; the 17th symbol makes them
    // 32.
    if (table->symbol_count >= table->bucket_count) grow_buckets(table);
    ++table->symbol_count;
    Symbol** head = bucket_for(table, hash_in(table, p));
    p->next_in_bucket = *head;
    *head = p;
}

// The scope's typedefs are the newest of their types: the inner scopes'
// have gone before them.
void forget_scope_typedefs() {
    auto level = static_cast<std::size_t>(symbols.current_level);
    if (level >= symbols.typedef_types_at_level.size()) return;
    for (const Type* type : symbols.typedef_types_at_level[level]) {
        // note_typedef fills both containers together, so the entry exists. A type with two
        // typedefs in this level is listed twice here and loses its last two symbols, one each
        // time round.
        auto found = symbols.typedefs_by_type.find(type);
        found->second.pop_back();
        if (found->second.empty()) symbols.typedefs_by_type.erase(found);
    }
    symbols.typedef_types_at_level[level].clear();
}

void warn_if_crowded() {
    int count = 0;
    // The chain runs on into the enclosing scopes, so the walk ends at the first symbol of another
    // scope.
    for (Symbol* p = symbols.identifiers->all; p != nullptr && p->scope == symbols.current_level; p = p->previous) {
        // True just once, at the 128th identifier.
        if (++count == BLOCK_IDENTIFIER_LIMIT + 1) {
            report_warning("more than 127 identifiers declared in a block\n");
            return;
        }
    }
}

// Must agree with value_hash: values equal here have to hash alike, or constant would miss the
// existing symbol. A char compares by its low byte, so 0xFFFF and 0x00FF are the same char
// constant.
bool values_equal(const Type* type, const Value& a, const Value& b) {
    switch (type->op) {
    case TY_FLOAT: return std::memcmp(&a.f, &b.f, sizeof a.f) == 0;
    case TY_DOUBLE: return std::memcmp(&a.d, &b.d, sizeof a.d) == 0;
    case TY_CHAR: return (a.u & 0xFF) == (b.u & 0xFF);
    case TY_SHORT: return a.u == b.u;
    case TY_INT:
    case TY_UNSIGNED: return type->size == 4 ? a.ul == b.ul : a.u == b.u;
    case TY_POINTER:
    case TY_FUNCTION:
    case TY_ARRAY: return a.p == b.p;
    default: assertion_failure("sym");
    }
}

// Values up to 32767 come out in decimal and larger ones in hexadecimal: 32768 gives 0x8000.
const char* unsigned_text(std::uint16_t n) {
    return (n & 0x8000) == 0 ? format_string("%d", n) : format_string("0x%x", n);
}

// The formatter has no floating conversion; %g of the host does the work.
const char* floating_text(double d, int digits) {
    // True for -0.0 as well. The two zeros remain separate constant symbols, since those are told
    // apart by their bits and not by this text.
    if (d == 0) return intern_cstring("0");
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", digits, d);
    return intern_cstring(text);
}

}  // namespace

SymbolTables symbols;

void reset_symbols() {
    // Clears everything first; the pointers set below lead into this same object. The level of
    // types_table stays 0, below file scope, so the first type name or tag installed at file scope
    // gets a new table of level 3 enclosed by it.
    symbols = SymbolTables{};
    symbols.constants_table.level = SCOPE_CONSTANTS;
    symbols.externals_table.level = SCOPE_GLOBAL;
    symbols.globals_table.level = SCOPE_GLOBAL;
    symbols.constants = &symbols.constants_table;
    symbols.externals = &symbols.externals_table;
    symbols.globals = symbols.identifiers = &symbols.globals_table;
    symbols.types = &symbols.types_table;
    symbols.current_level = SCOPE_GLOBAL;
    symbols.label_counter = 1;
    // Set by the function-definition parser for each body; 0 outside functions.
    symbols.reference_weight = 0;
}

Table* make_table(Table* enclosing, int level) {
    auto* t = allocate_record<Table>(arena_for(is_permanent_level(level)));
    t->level = static_cast<std::uint16_t>(level);
    t->enclosing = enclosing;
    // The chain starts at the enclosing scope's newest symbol, which is why walks along it compare
    // each symbol's scope to know where to stop.
    t->all = enclosing != nullptr ? enclosing->all : nullptr;
    return t;
}

// Does not look for an earlier symbol of that name; a caller that must not have two calls lookup
// first. The new table replaces the caller's reference, so later lookups through it start in the
// new scope.
Symbol* install(const char* name, Table** table, bool permanent) {
    // Scopes get their tables lazily, when something is declared in them.
    if ((table == &symbols.identifiers || table == &symbols.types) && (*table)->level < symbols.current_level)
        *table = make_table(*table, symbols.current_level);
    auto* p = allocate_record<Symbol>(arena_for(permanent));
    p->name = name;
    p->scope = (*table)->level;
    link_into(*table, p);
    return p;
}

// Compares addresses, so the name must be interned. The innermost match wins, which is how an
// inner declaration hides an outer one.
Symbol* lookup(const char* name, Table* table) {
    if (table == nullptr) assertion_failure("sym");
    // One hash serves the whole chain, since it depends only on the name.
    std::uint32_t h = name_hash(name);
    for (; table != nullptr; table = table->enclosing) {
        // A table without symbols has no array to index.
        if (table->buckets == nullptr) continue;
        for (Symbol* p = *bucket_for(table, h); p != nullptr; p = p->next_in_bucket)
            if (p->name == name) return p;
    }
    return nullptr;
}

// Only counts; a scope that declares nothing never gets a table.
void enter_scope() { ++symbols.current_level; }

// The level is lowered last because the steps before it use it to find what belongs to the closing
// scope.
void exit_scope() {
    remove_scope_types();
    forget_scope_typedefs();
    drop_free_temporaries(0, symbols.current_level);
    // The levels differ when nothing was declared in this scope; the reference then already names
    // an outer table and must stay.
    if (symbols.identifiers->level == symbols.current_level) {
        if (options.ansi_level >= 2) warn_if_crowded();
        symbols.identifiers = symbols.identifiers->enclosing;
    }
    if (symbols.types->level == symbols.current_level) symbols.types = symbols.types->enclosing;
    if (symbols.current_level < SCOPE_GLOBAL) assertion_failure("sym");
    --symbols.current_level;
}

// Goes from the newest symbol to the oldest, and calls nothing when no table of exactly this level
// is on the chain.
void for_each_symbol(Table* table, int level, void (*apply)(Symbol*, void*), void* context) {
    while (table != nullptr && table->level > level) table = table->enclosing;
    if (table == nullptr || table->level != level) return;
    Coordinate saved = lex.current_coordinate;
    for (Symbol* p = table->all; p != nullptr && p->scope == level; p = p->previous) {
        lex.current_coordinate = p->source;
        apply(p, context);
    }
    lex.current_coordinate = saved;
}

Symbol* constant(Type* type, Value value) {
    // Qualifiers are dropped so that a const int 5 and an int 5 share one symbol.
    type = unqualified(type);
    Table* table = symbols.constants;
    if (table->buckets != nullptr)
        for (Symbol* p = *bucket_for(table, value_hash(type, value)); p != nullptr; p = p->next_in_bucket)
            if (p->type == type && values_equal(type, p->value, value)) return p;
    auto* p = allocate_record<Symbol>(memory.permanent_arena);
    p->name = value_text(type, value);
    p->scope = SCOPE_CONSTANTS;
    p->storage_class = KW_STATIC;
    p->type = type;
    p->value = value;
    p->flags = SYM_DEFINED;
    // Must follow the setting of type and value, from which the constants table takes its hash.
    link_into(table, p);
    define_symbol(p);
    return p;
}

Symbol* int_constant(std::int16_t n) {
    Value v{};
    v.i = n;
    return constant(type_system.int_type, v);
}

Symbol* string_constant(const char* text, int length) {
    // One element more than the text, for the closing zero: "ab" has length 2 and becomes an array
    // of 3.
    Type* type = array_of(type_system.char_type, length + 1, 0);
    Value v{};
    v.p = text;
    Symbol* p = constant(type, v);
    // The static copy is made on first use only; a later request that finds the same constant
    // shares it.
    if (p->location == nullptr) p->location = generated_symbol(KW_STATIC, type, SCOPE_GLOBAL);
    return p;
}

// Reserves n consecutive numbers and returns the first: with the counter at 1, a request for 2
// returns 1 and leaves 3.
int generate_label(int n) {
    std::int32_t first = symbols.label_counter;
    // Written as a subtraction because first + n could overflow.
    if (first > INT32_MAX - n) {
        // Numbers used again would name two labels or statics alike.
        if (!symbols.labels_exhausted) report_error("too many labels and generated names in one unit\n");
        symbols.labels_exhausted = true;
        symbols.label_counter = 1;
        return first;
    }
    symbols.label_counter = first + n;
    return first;
}

// Creates the label on first mention, so a jump may name it before it is placed. Equal numbers
// have the same interned text, which is what lets lookup find the label again.
Symbol* find_label(int n) {
    const char* name = intern_count(n);
    if (symbols.labels == nullptr) symbols.labels = make_table(nullptr, SCOPE_LABELS);
    if (Symbol* p = lookup(name, symbols.labels)) return p;
    Symbol* p = install(name, &symbols.labels, false);
    p->flags |= SYM_GENERATED;
    p->label_number = n;
    // A label stands for itself until it is equated to another.
    p->equated_to = p;
    define_symbol(p);
    return p;
}

// The symbol enters no table, so lookup cannot find it. Level 0 means the current one.
Symbol* generated_symbol(int storage_class, Type* type, int level) {
    if (level == 0) level = symbols.current_level;
    auto* p = allocate_record<Symbol>(arena_for(level <= SCOPE_PARAM));
    p->name = intern_count(generate_label(1));
    p->scope = static_cast<std::uint16_t>(level);
    p->storage_class = static_cast<std::uint8_t>(storage_class);
    p->type = type;
    p->flags = SYM_GENERATED;
    // Symbols of parameter level and deeper are left for the caller to define, as new_temporary
    // does with define_local.
    if (level < SCOPE_PARAM) define_symbol(p);
    return p;
}

Symbol* make_symbol(int storage_class, const char* name, Type* type) {
    Symbol* p;
    // Only an extern symbol is entered in the file-scope table; any other is reachable just
    // through the returned pointer.
    if (storage_class == KW_EXTERN) {
        p = install(intern_cstring(name), &symbols.globals, true);
    } else {
        p = allocate_record<Symbol>(memory.permanent_arena);
        p->name = intern_cstring(name);
        p->scope = SCOPE_GLOBAL;
    }
    p->storage_class = static_cast<std::uint8_t>(storage_class);
    p->type = type;
    define_symbol(p);
    p->flags |= SYM_DEFINED;
    return p;
}

namespace {

// level 0: the current one.
Symbol* temporary_at(int storage_class, Type* type, int level) {
    // Walks the links rather than the nodes, so that a match at the head or in the middle is
    // unlinked by the same assignment.
    for (FreeTemporary** link = &symbols.free_temporaries; *link != nullptr; link = &(*link)->next) {
        Symbol* p = (*link)->symbol;
        if (p->storage_class == storage_class && types_equal(p->type, type)) {
            *link = (*link)->next;
            // The types are equal but may be different objects, so the symbol takes the one asked
            // for.
            p->type = type;
            return p;
        }
    }
    Symbol* p = generated_symbol(storage_class, type, level);
    p->flags |= SYM_TEMPORARY;
    return p;
}

}  // namespace

Symbol* temporary(int storage_class, Type* type) { return temporary_at(storage_class, type, 0); }

Symbol* new_temporary(int storage_class, int type_suffix) {
    // Checked before the suffix is used as an index; the type itself must also have been filled in
    // already.
    bool known = (type_suffix >= 1 && type_suffix <= 7) || type_suffix == SUFFIX_L || type_suffix == SUFFIX_UL;
    if (!known || symbols.type_by_suffix[type_suffix] == nullptr) assertion_failure("sym");
    // The code generator asks while the parameter scope is still open:
    // made at that level the temporary would outlive its function.
    Symbol* p = temporary_at(storage_class, symbols.type_by_suffix[type_suffix], SCOPE_LOCAL);
    // A reused temporary may already have its place in the frame, which must not be assigned
    // twice.
    if (!(p->flags & SYM_DEFINED)) {
        define_local(p);
        p->flags |= SYM_DEFINED;
    }
    return p;
}

void release_temporary(Symbol* p) {
    // A count of zero stands for free, so whoever takes a temporary has to raise its count, or
    // this release does nothing.
    if (p->ref_count == 0) return;  // already free
    // A conditional's result temporary is read again after its release;
    // freed twice, it would be handed to two conditionals of one statement.
    for (FreeTemporary* f = symbols.free_temporaries; f != nullptr; f = f->next)
        if (f->symbol == p) {
            p->ref_count = 0;
            return;
        }
    auto* entry = allocate_record<FreeTemporary>(memory.function_arena);
    entry->symbol = p;
    entry->next = symbols.free_temporaries;
    symbols.free_temporaries = entry;
    p->ref_count = 0;
}

// Drops a temporary when either test matches. The link stays put after a removal, since it then
// already holds the next node to examine.
void drop_free_temporaries(int storage_class, int level) {
    for (FreeTemporary** link = &symbols.free_temporaries; *link != nullptr;) {
        Symbol* p = (*link)->symbol;
        if (p->scope == level || p->storage_class == storage_class)
            *link = (*link)->next;
        else
            link = &(*link)->next;
    }
}

void forget_free_temporaries() { symbols.free_temporaries = nullptr; }

Symbol* typedef_name_of(const Type* type) {
    auto found = symbols.typedefs_by_type.find(type);
    if (found == symbols.typedefs_by_type.end()) return nullptr;
    // Searches backwards for the newest, and checks storage class and type again as they stand
    // now. Types match by address, so a merely equal type finds no name.
    for (auto p = found->second.rbegin(); p != found->second.rend(); ++p)
        if ((*p)->storage_class == KW_TYPEDEF && (*p)->type == type) return *p;
    return nullptr;
}

void note_typedef(Symbol* p) {
    auto level = static_cast<std::size_t>(p->scope);
    if (symbols.typedef_types_at_level.size() <= level) symbols.typedef_types_at_level.resize(level + 1);
    symbols.typedef_types_at_level[level].push_back(p->type);
    symbols.typedefs_by_type[p->type].push_back(p);
}

// Must read the same part of the value that values_equal compares.
const char* value_text(Type* type, Value value) {
    type = unqualified(type);
    switch (type->op) {
    // Few enough digits to hide the rounding of a float: 0.1f prints as 0.1.
    case TY_FLOAT: return floating_text(value.f, 8);
    case TY_DOUBLE: return floating_text(value.d, 18);
    case TY_CHAR: return format_string("%d", value.u & 0xFF);
    case TY_SHORT: return format_string("%d", value.i);
    case TY_INT:
        if (type->size == 4) return intern_cstring(std::to_string(value.l).c_str());
        return format_string("%d", value.i);
    case TY_UNSIGNED:
        if (type->size == 4) return intern_cstring(std::to_string(value.ul).c_str());
        [[fallthrough]];
    case TY_POINTER:
    case TY_FUNCTION: return unsigned_text(value.u);
    case TY_ARRAY:
        if (unqualified(type->operand)->op == TY_CHAR)
            return intern(static_cast<const char*>(value.p), type->size > 0 ? type->size - 1 : 0);
        return unsigned_text(value.u);
    default: assertion_failure("simp");
    }
}
