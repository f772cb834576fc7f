// The symbol table and the forward-reference records.
//
// Symbols live in definition order; a hash index finds the first symbol of
// each name. The printouts sort by name once, stably, which gives byte-wise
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
#include <unordered_map>

#include "assembler/assembler.h"

namespace nobuas {

namespace {

struct SymbolTable {
    std::deque<AsmSymbol> symbols;
    std::unordered_map<std::string_view, AsmSymbol*> first_of_name;
};
SymbolTable table;

struct ForwardReferences {
    std::vector<std::uint32_t> lines;  // line_sequence of each reference
    std::size_t next = 0;              // pass 2: the held record
};
ForwardReferences forward;

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

void insert_symbol(std::string_view name, std::uint16_t value) {
    try {
        table.symbols.push_back(AsmSymbol{std::string(name), value, {assembly.line_number}});
        AsmSymbol& symbol = table.symbols.back();
        table.first_of_name.try_emplace(symbol.name, &symbol);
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

AsmSymbol* find_symbol(std::string_view name) {
    auto found = table.first_of_name.find(name);
    return found == table.first_of_name.end() ? nullptr : found->second;
}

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
