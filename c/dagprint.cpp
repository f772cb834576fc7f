// Code lists and DAG forests as text.
#include "c/dagprint.h"

#include <unordered_map>

#include "c/dag.h"
#include "c/output.h"
#include "c/sym.h"
#include "c/treeprint.h"

namespace {

// Counting must cover everything to be printed before the first node is appended: the text marks a
// node as shared at its first appearance, when later uses have not been seen yet. One Printer
// serves a whole text, so a tag number means the same node throughout it.
struct Printer {
    std::unordered_map<const Node*, int> reached;  // times each node is reached
    std::unordered_map<const Node*, int> tags;     // #n of the nodes shown so far
    int next_tag = 1;
    std::string out;
};

// The roots of a forest, null-terminated or in a circle.
template <typename F>
void for_each_root(const Node* first, F action) {
    // A null link ends a plain list. In a circle the walk stops at the root whose link leads back
    // to the first, so a lone root linked to itself is visited once.
    for (const Node* p = first; p != nullptr; p = p->link) {
        action(p);
        if (p->link == first) break;
    }
}

void count_reaches(Printer& printer, const Node* p) {
    // Only the first visit goes on to the kids, so a count is the number of distinct parents' kid
    // slots plus root positions that lead to the node. If x is both kids of a node, x counts 2 but
    // x's own kid counts 1. The null test comes first so that no map entry is made for a missing
    // kid.
    if (p == nullptr || ++printer.reached[p] > 1) return;
    count_reaches(printer, p->kids[0]);
    count_reaches(printer, p->kids[1]);
}

void count_forest(Printer& printer, const Node* first) {
    for_each_root(first, [&](const Node* p) { count_reaches(printer, p); });
}

bool is_label(const Symbol* s) { return s != nullptr && s->scope == SCOPE_LABELS; }

std::string label_text(const Symbol* label) {
    std::string text = "L";
    text += std::to_string(label->label_number);
    const Symbol* target = label;
    // Follows the chain of equated labels to its end: 3 equated to 7, itself equated to 9, gives
    // "L3=L9". A label equated to itself counts as the end, and the hop limit makes a longer loop
    // terminate.
    for (int hops = 0; target->equated_to != nullptr && target->equated_to != target && hops < 1 << 16; ++hops)
        target = target->equated_to;
    if (target != label) text.append("=L").append(std::to_string(target->label_number));
    return text;
}

std::string reference_text(const Symbol* s) { return is_label(s) ? label_text(s) : symbol_text(s); }

// What a node's symbol slots hold, or "".
std::string payload_text(const Node* p) {
    Op g = generic(p->op);
    // Labels are tested before the address operators, so the address of a label shows its number
    // and what it is equated to.
    if (is_label(p->syms[0])) return label_text(p->syms[0]);
    if (g == GEN_LIT || g == GEN_ADDR || g == GEN_PARAM_ADDR || g == GEN_LOCAL_ADDR) return symbol_text(p->syms[0]);
    // Block assignments and arguments show the integer values of both symbols, as in "6,2"; with
    // either slot null there is no payload.
    if ((g == GEN_ASGN || g == GEN_ARG) && suffix(p->op) == SUFFIX_BLK && p->syms[0] != nullptr &&
        p->syms[1] != nullptr)
        return std::to_string(p->syms[0]->value.i) + "," + std::to_string(p->syms[1]->value.i);
    return "";
}

void append_node(Printer& printer, const Node* p) {
    std::string& out = printer.out;
    if (p == nullptr) {
        out += "-";
        return;
    }
    // A node reached once prints in full without a tag. A shared one prints in full as "#1=..."
    // the first time and as "#1" afterwards, so a node with x as both kids ends in "(#1=x, #1)".
    if (printer.reached[p] > 1) {
        auto tag = printer.tags.find(p);
        if (tag != printer.tags.end()) {
            out.append("#").append(std::to_string(tag->second));
            return;
        }
        // The tag is taken before the kids are printed, so a shared node has a lower number than
        // shared nodes first shown inside it.
        printer.tags[p] = printer.next_tag;
        out.append("#").append(std::to_string(printer.next_tag++)).append("=");
    }
    out += operator_text(p->op);
    std::string payload = payload_text(p);
    if (!payload.empty()) out.append(" ").append(payload);
    if (p->kids[0] == nullptr && p->kids[1] == nullptr) return;
    out += "(";
    // A missing first kid beside a present second one prints as "-", which keeps the positions
    // readable: "(-, x)".
    append_node(printer, p->kids[0]);
    if (p->kids[1] != nullptr) {
        out += ", ";
        append_node(printer, p->kids[1]);
    }
    out += ")";
}

void append_roots(Printer& printer, const Node* first) {
    for_each_root(first, [&](const Node* p) {
        printer.out += "\n  ";
        append_node(printer, p);
    });
}

// Accepts both forms of a one-root forest: link null, or link back to itself.
bool is_single_root(const Node* forest) { return forest != nullptr && (forest->link == nullptr || forest->link == forest); }

// A LABEL entry and a JUMP entry to a label show on one line.
bool append_short_form(Printer& printer, const Code* entry) {
    // False means nothing was appended, and the caller then prints the roots in full. The short
    // form bypasses append_node, so it neither assigns nor uses a tag, even for a shared node.
    const Node* p = entry->u.forest;
    if (!is_single_root(p)) return false;
    if (entry->kind == CODE_LABEL && p->op == LABEL_V && is_label(p->syms[0])) {
        printer.out.append(" ").append(label_text(p->syms[0]));
        return true;
    }
    const Node* target = p->kids[0];
    if (entry->kind == CODE_JUMP && p->op == JUMP_V && target != nullptr && target->op == ADDR_P &&
        is_label(target->syms[0])) {
        printer.out.append(" ").append(label_text(target->syms[0]));
        return true;
    }
    return false;
}

void append_forest_entry(Printer& printer, const Code* entry) {
    // A null forest leaves just the entry's keyword; the test must precede the short form.
    if (entry->u.forest == nullptr || append_short_form(printer, entry)) return;
    append_roots(printer, entry->u.forest);
}

void append_symbols(std::string& out, Symbol* const* list) {
    for (Symbol* const* p = list; p != nullptr && *p != nullptr; ++p) out.append(" ").append(symbol_text(*p));
}

// Inline assembly marks its operands with "%" and a byte 0-9.
void append_asm_text(std::string& out, const char* text) {
    out += "\"";
    for (const char* s = text; s != nullptr && *s != 0; ++s) {
        out += *s;
        if (*s == '%' && static_cast<unsigned char>(s[1]) < 10) out += static_cast<char>('0' + *++s);
    }
    out += "\"";
}

void append_switch(std::string& out, const Code* entry) {
    const auto& table = entry->u.cases;
    // A table with values 1 and 2 reads "default L5: 1 L3, 2 L4" after its symbol.
    out.append(" ").append(symbol_text(table.table)).append(" default ").append(reference_text(table.default_label)).append(":");
    for (int i = 0; i < table.count; ++i)
        out.append(i == 0 ? " " : ", ").append(std::to_string(table.values[i])).append(" ").append(reference_text(table.labels[i]));
}

void append_block(std::string& out, const Code* entry) {
    const auto& block = entry->u.block;
    out += "block " + std::to_string(block.number) + " level " + std::to_string(block.level);
    if (block.locals != nullptr && block.locals[0] != nullptr) {
        out += " locals";
        append_symbols(out, block.locals);
    }
}

void append_entry(Printer& printer, const Code* entry) {
    std::string& out = printer.out;
    switch (entry->kind) {
    case CODE_BLOCK_BEGIN: append_block(out, entry); break;
    case CODE_BLOCK_END: out += "end block"; break;
    case CODE_LOCAL: out += "local " + symbol_text(entry->u.local); break;
    case CODE_ADDRESS: {
        const auto& a = entry->u.address;
        // A negative offset brings its own minus sign, so only zero and above need the "+".
        out += "address " + symbol_text(a.sym) + " = " + symbol_text(a.base) + (a.offset >= 0 ? "+" : "") +
               std::to_string(a.offset);
        break;
    }
    case CODE_DEFPOINT:
        out += "point " + std::to_string(entry->u.point.source.line) + ":" +
               std::to_string(entry->u.point.source.column);
        break;
    case CODE_LABEL: out += "label"; append_forest_entry(printer, entry); break;
    case CODE_BARRIER: out += "barrier"; break;
    case CODE_ASM:
        out += "asm ";
        append_asm_text(out, entry->u.assembly.text);
        append_symbols(out, entry->u.assembly.operands);
        break;
    case CODE_GEN: out += "gen"; append_forest_entry(printer, entry); break;
    case CODE_JUMP: out += "jump"; append_forest_entry(printer, entry); break;
    case CODE_SWITCH: out += "switch"; append_switch(out, entry); break;
    default: out += "kind " + std::to_string(entry->kind); break;
    }
    // Roots start with a line break rather than end with one, so this closes every kind of entry
    // alike.
    out += "\n";
}

bool has_forest(const Code* entry) {
    // Guards the union: in other kinds of entry u.forest would overlay unrelated data.
    return entry->kind == CODE_LABEL || entry->kind == CODE_GEN || entry->kind == CODE_JUMP;
}

}  // namespace

std::string forest_text(const Node* first) {
    Printer printer;
    count_forest(printer, first);
    for_each_root(first, [&](const Node* p) {
        append_node(printer, p);
        printer.out += "\n";
    });
    return printer.out;
}

std::string code_list_text(const Code* head) {
    Printer printer;
    // Every forest is counted before any entry is printed, so a node used by two entries is tagged
    // at its first use. The head entry itself is skipped.
    for (const Code* entry = head->next; entry != nullptr; entry = entry->next)
        if (has_forest(entry)) count_forest(printer, entry->u.forest);
    for (const Code* entry = head->next; entry != nullptr; entry = entry->next) append_entry(printer, entry);
    return printer.out;
}

// The text goes through "%s" because inline assembly in it may contain "%".
void print_code_list() { format_to_fd(2, "%s", code_list_text(&code_head).c_str()); }
