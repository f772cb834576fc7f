// The symbol table and the forward-reference records.
//
// Symbols live in definition order; an open-addressing hash index finds the
// first symbol of each name with few cache misses, even with hundreds of
// thousands of labels. The printouts sort by name once, stably, which gives byte-wise
// name order with repeated names in definition order, without the quadratic
// cost a search tree would have on the sorted labels the compiler emits.
//
// A forward reference is recorded in pass 1 for every symbol term naming a
// symbol not yet defined, keyed by the line's position in the pass. Pass 2
// reads the same lines in the same order, so matching the keys gives the
// instruction the same (16-bit) form in both passes. The records stay in
// memory: nothing is left on disk and parallel runs cannot disturb each other.
#include <algorithm>
#include <deque>
#include <new>

#include "assembler/assembler.h"

namespace nobuas {

namespace {

struct IndexSlot {
    std::uint64_t hash = 0;
    AsmSymbol* symbol = nullptr;  // nullptr: free slot
};

struct SymbolTable {
    std::deque<AsmSymbol> symbols;
    std::vector<IndexSlot> index = std::vector<IndexSlot>(1024);  // a power of two
    std::size_t indexed = 0;
};
// Held for the whole process and never destroyed: freeing half a million
// nodes one by one at exit would only cost time.
SymbolTable& table = *new SymbolTable;

struct ForwardReferences {
    std::vector<std::uint32_t> lines;  // line_sequence of each reference
    std::size_t next = 0;              // pass 2: the held record
};
ForwardReferences forward;

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::uint64_t name_hash(std::string_view name) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

// The slot holding `name`, or the free slot where it belongs.
IndexSlot& index_slot(std::string_view name, std::uint64_t hash) {
    std::size_t mask = table.index.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        IndexSlot& slot = table.index[i];
        if (!slot.symbol || (slot.hash == hash && slot.symbol->name == name)) return slot;
    }
}

void grow_index() {
    std::vector<IndexSlot> old(table.index.size() * 2);
    old.swap(table.index);
    for (const IndexSlot& slot : old) {
        if (slot.symbol) index_slot(slot.symbol->name, slot.hash) = slot;
    }
}

void insert_symbol(std::string_view name, std::uint16_t value) {
    try {
        if (2 * (table.indexed + 1) > table.index.size()) grow_index();
        table.symbols.push_back(AsmSymbol{std::string(name), value, {assembly.line_number}});
        AsmSymbol& symbol = table.symbols.back();
        std::uint64_t hash = name_hash(name);
        IndexSlot& slot = index_slot(name, hash);
        if (slot.symbol) return;  // a repeated name: lookups keep finding the first
        slot = IndexSlot{hash, &symbol};
        ++table.indexed;
    } catch (const std::bad_alloc&) {
        report_error("Symbol table full");
    }
}

}  // namespace

void reset_symbols() {
    table = SymbolTable{};
    forward = ForwardReferences{};
}

bool is_symbol_start(char c) { return is_letter(c) || c == '_' || c == '.'; }

bool is_symbol_char(char c) { return is_symbol_start(c) || (c >= '0' && c <= '9') || c == '$'; }

void define_symbol(std::string_view name, std::uint16_t value) {
    if (name.empty() || !is_symbol_start(name[0])) {
        report_error("Illegal Symbol Name");
        return;
    }
    if (assembly.pass == 2) {
        if (AsmSymbol* symbol = find_symbol(name)) {
            if (symbol->value != value) report_error("Phasing Error");
            return;
        }
    }
    insert_symbol(name, value);
}

AsmSymbol* find_symbol(std::string_view name) { return index_slot(name, name_hash(name)).symbol; }

std::vector<const AsmSymbol*> sorted_symbols() {
    std::vector<const AsmSymbol*> order;
    order.reserve(table.symbols.size());
    for (const AsmSymbol& symbol : table.symbols) order.push_back(&symbol);
    std::stable_sort(order.begin(), order.end(),
                     [](const AsmSymbol* a, const AsmSymbol* b) { return a->name < b->name; });
    return order;
}

void record_forward_reference() { forward.lines.push_back(assembly.line_sequence); }

bool take_forward_reference() {
    if (forward.next >= forward.lines.size() || forward.lines[forward.next] != assembly.line_sequence) return false;
    ++forward.next;
    return true;
}

void rewind_forward_references() { forward.next = 0; }

}  // namespace nobuas
