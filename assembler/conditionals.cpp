// Conditional assembly: ifdef, ifndef, else and endif.
//
// A name counts as defined when a label or equate of that name was defined
// on an earlier line of pass 1. Pass 2 cannot decide again, since by then
// every name of the program is defined; it takes pass 1's decisions in
// order instead, so both passes assemble exactly the same lines. A
// conditional inside a skipped branch decides nothing: it only keeps the
// nesting, in either pass alike.
//
// Each file closes what it opens, so that a forgotten endif cannot swallow
// the files after it.
#include <array>

#include "assembler/assembler.h"

namespace nobuas {

namespace {

enum class ConditionalKind : std::uint8_t { ifdef, ifndef, else_branch, endif };

struct ConditionalEntry {
    std::string_view mnemonic;
    ConditionalKind kind;
};

constexpr std::array<ConditionalEntry, 4> CONDITIONAL_TABLE{{
    {"else", ConditionalKind::else_branch},
    {"endif", ConditionalKind::endif},
    {"ifdef", ConditionalKind::ifdef},
    {"ifndef", ConditionalKind::ifndef},
}};

struct OpenConditional {
    bool taking = false;     // this branch's lines are assembled
    bool enclosing = false;  // the lines around the conditional are
    bool in_else = false;
    std::string opened_at;   // current_position(), for a missing endif
};

struct Conditionals {
    std::vector<OpenConditional> open;  // innermost last
    std::vector<bool> decisions;         // pass 1's, in the order met
    std::size_t next_decision = 0;       // pass 2: the next one to take
};
Conditionals conditionals;

const ConditionalEntry* find_conditional(std::string_view mnemonic) {
    for (const ConditionalEntry& entry : CONDITIONAL_TABLE) {
        if (entry.mnemonic == mnemonic) return &entry;
    }
    return nullptr;
}

// The name an ifdef or ifndef asks about, cut like a symbol in an
// expression; "" when the operand holds none.
std::string_view operand_name() {
    const char*& p = source_line.cursor;
    const char* start = p;
    if (!is_symbol_start(*p)) return {};
    while (is_symbol_char(*p)) ++p;
    std::string_view name(start, static_cast<std::size_t>(p - start));
    return name.substr(0, LIMIT_SYMBOL_NAME);
}

bool decide(std::string_view name, bool want_defined) {
    if (assembly.pass == 2 && conditionals.next_decision < conditionals.decisions.size()) {
        return conditionals.decisions[conditionals.next_decision++];
    }
    bool taking = (find_symbol(name) != nullptr) == want_defined;
    if (assembly.pass == 1) conditionals.decisions.push_back(taking);
    return taking;
}

void open_conditional(std::string_view mnemonic, bool want_defined) {
    bool enclosing = assembling();
    std::string_view name = operand_name();
    bool taking = false;
    if (enclosing) {
        if (name.empty()) report_error(std::string(mnemonic) + " requires a name");
        taking = decide(name, want_defined);
    }
    conditionals.open.push_back(OpenConditional{taking, enclosing, false, current_position()});
}

void else_branch() {
    if (conditionals.open.empty()) {
        report_error("else without ifdef or ifndef");
        return;
    }
    OpenConditional& innermost = conditionals.open.back();
    if (innermost.in_else) {
        report_error("second else for the ifdef or ifndef of " + innermost.opened_at);
        return;
    }
    innermost.in_else = true;
    innermost.taking = innermost.enclosing && !innermost.taking;
}

void end_conditional() {
    if (conditionals.open.empty()) {
        report_error("endif without ifdef or ifndef");
        return;
    }
    conditionals.open.pop_back();
}

}  // namespace

void reset_conditionals() { conditionals = Conditionals{}; }

void start_conditionals_pass() {
    conditionals.open.clear();
    conditionals.next_decision = 0;
}

bool assembling() { return conditionals.open.empty() || conditionals.open.back().taking; }

bool conditional_directive() {
    const ConditionalEntry* entry = find_conditional(source_line.mnemonic);
    if (!entry) return false;
    if (source_line.label[0] != '\0' && assembling()) {
        report_error(std::string(entry->mnemonic) + " takes no label");
    }
    source_line.cursor = source_line.operand;
    switch (entry->kind) {
        case ConditionalKind::ifdef: open_conditional(entry->mnemonic, true); break;
        case ConditionalKind::ifndef: open_conditional(entry->mnemonic, false); break;
        case ConditionalKind::else_branch: else_branch(); break;
        case ConditionalKind::endif: end_conditional(); break;
    }
    return true;
}

void end_conditionals_file() {
    for (const OpenConditional& open : conditionals.open) {
        report_error_at(open.opened_at, "ifdef or ifndef without endif");
    }
    conditionals.open.clear();
}

}  // namespace nobuas
