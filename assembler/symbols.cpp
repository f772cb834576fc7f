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
//
// A name defined twice, or used and never defined, would otherwise show
// only as "Phasing Error" at the second definition and an error at every
// use. Pass 1 therefore keeps the place of each definition and of each use
// of a name not yet defined, and its end reports each such name once, with
// its places, before pass 2 can run.
#include <algorithm>
#include <deque>
#include <new>
#include <unordered_map>
#include <unordered_set>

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

struct PendingUse {
    std::string name;
    SourcePlace place;
};

struct DefinitionChecks {
    std::vector<std::string> file_names;  // of the places; a name again after each change
    std::vector<AsmSymbol*> defined_again;  // first definitions, in the order found
    // Pass 1: every use of a name not defined at that point. Most are
    // labels defined further down, so they are only kept, and looked up
    // once at the end of the pass.
    std::vector<PendingUse> pending_uses;
    std::unordered_set<std::string> reported_undefined;
};
DefinitionChecks checks;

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

SourcePlace current_place() {
    if (checks.file_names.empty() || checks.file_names.back() != assembly.file_name) {
        checks.file_names.push_back(assembly.file_name);
    }
    return SourcePlace{static_cast<std::uint32_t>(checks.file_names.size() - 1), assembly.line_number};
}

std::string place_text(SourcePlace place) {
    return checks.file_names[place.file] + "(" + std::to_string(place.line) + ")";
}

std::string quoted(std::string_view name) { return "`" + std::string(name) + "`"; }

// A repeated name with the value of the first definition is accepted (an
// equate written in two files); with another value it is reported once,
// at the end of pass 1.
void note_repeated_definition(AsmSymbol& first, std::uint16_t value) {
    if (first.value == value || first.defined_again) return;
    first.defined_again = true;
    checks.defined_again.push_back(&first);
}

void insert_symbol(std::string_view name, std::uint16_t value) {
    try {
        if (2 * (table.indexed + 1) > table.index.size()) grow_index();
        SourcePlace place = current_place();
        table.symbols.push_back(AsmSymbol{std::string(name), value, {assembly.line_number}, place});
        AsmSymbol& symbol = table.symbols.back();
        std::uint64_t hash = name_hash(name);
        IndexSlot& slot = index_slot(name, hash);
        if (slot.symbol) {  // a repeated name: lookups keep finding the first
            note_repeated_definition(*slot.symbol, value);
            return;
        }
        slot = IndexSlot{hash, &symbol};
        ++table.indexed;
    } catch (const std::bad_alloc&) {
        report_error("Symbol table full");
    }
}

std::string times_text(std::size_t count) { return count == 2 ? "twice" : std::to_string(count) + " times"; }

void report_definitions_again() {
    if (checks.defined_again.empty()) return;
    std::unordered_map<const AsmSymbol*, std::vector<SourcePlace>> places;
    for (const AsmSymbol& symbol : table.symbols) {
        const AsmSymbol* first = find_symbol(symbol.name);
        if (first->defined_again) places[first].push_back(symbol.defined_at);
    }
    for (const AsmSymbol* first : checks.defined_again) {
        const std::vector<SourcePlace>& where = places[first];
        std::string message = quoted(first->name) + " defined " + times_text(where.size()) + ": ";
        for (std::size_t i = 0; i < where.size(); ++i) {
            if (i > 0) message += ", ";
            message += place_text(where[i]);
        }
        report_program_error(message);
    }
}

void report_undefined(std::string_view name, SourcePlace place) {
    if (!checks.reported_undefined.emplace(name).second) return;
    report_program_error("undefined " + quoted(name) + ", used in " + place_text(place));
}

void report_pending_uses() {
    for (const PendingUse& use : checks.pending_uses) {
        if (!find_symbol(use.name)) report_undefined(use.name, use.place);
    }
    std::vector<PendingUse>().swap(checks.pending_uses);
}

}  // namespace

void reset_symbols() {
    table = SymbolTable{};
    forward = ForwardReferences{};
    checks = DefinitionChecks{};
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

void note_undefined_use(std::string_view name) {
    if (assembly.pass == 2) {
        report_undefined(name, current_place());
        return;
    }
    checks.pending_uses.push_back(PendingUse{std::string(name), current_place()});
}

void check_definitions() {
    report_definitions_again();
    report_pending_uses();
}

std::vector<std::string> undefined_names() {
    std::vector<std::string> names;
    std::unordered_set<std::string> listed;
    for (const PendingUse& use : checks.pending_uses) {
        if (!find_symbol(use.name) && listed.insert(use.name).second) names.push_back(use.name);
    }
    return names;
}

void record_forward_reference() { forward.lines.push_back(assembly.line_sequence); }

bool take_forward_reference() {
    if (forward.next >= forward.lines.size() || forward.lines[forward.next] != assembly.line_sequence) return false;
    ++forward.next;
    return true;
}

void rewind_forward_references() { forward.next = 0; }

}  // namespace nobuas
