// Trees as text.
#include "c/treeprint.h"

#include "c/ops.h"
#include "c/output.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/types.h"

namespace {

// Trees share subtrees (a call's arguments, the operand of x++), so a
// nested tree can print far longer than its source: the text stops here.
constexpr std::size_t TREE_TEXT_LIMIT = 1 << 16;

const char* tree_only_name(Op op) {
    switch (op) {
    case LAND: return "LAND";
    case LNOT: return "LNOT";
    case LOR: return "LOR";
    case COND: return "COND";
    case SEQ: return "SEQ";
    case BITFIELD: return "BITFIELD";
    default: return nullptr;
    }
}

// Selects the types whose constants value_text writes. For the rest, such as an array or an enum,
// constant_text falls back to the integer member of the value.
bool value_text_knows(const Type* t) {
    switch (t->op) {
    case TY_FLOAT:
    case TY_DOUBLE:
    case TY_CHAR:
    case TY_SHORT:
    case TY_INT:
    case TY_UNSIGNED:
    case TY_POINTER:
    case TY_FUNCTION: return true;
    default: return false;
    }
}

std::string constant_text(const Tree* t) {
    Type* type = t->type != nullptr ? unqualified(t->type) : nullptr;
    if (type != nullptr && value_text_knows(type)) return value_text(type, t->u.v);
    return std::to_string(t->u.v.i);
}

// What a tree carries in its u besides its kids, or "".
std::string payload_text(const Tree* t) {
    if (generic(t->op) == GEN_LIT) return constant_text(t);
    if (t->op == BITFIELD) return t->u.field != nullptr && t->u.field->name != nullptr ? t->u.field->name : "";
    // The union u does not record which member is in use, so the operator decides what may be read
    // from it. COND and SEQ are read as holding a symbol, and an operator outside this list yields
    // no payload rather than a misread pointer.
    bool symbolic = is_address_op(t->op) || t->op == COND || t->op == SEQ || generic(t->op) == GEN_ADDR ||
                    generic(t->op) == GEN_LOCAL_ADDR || generic(t->op) == GEN_PARAM_ADDR;
    if (symbolic && t->u.sym != nullptr) return symbol_text(t->u.sym);
    return "";
}

void append(std::string& out, const Tree* t, bool with_types) {
    if (out.size() >= TREE_TEXT_LIMIT) {
        // The text holds at least TREE_TEXT_LIMIT characters here, so size() - 3 cannot wrap below
        // zero.
        if (out.compare(out.size() - 3, 3, "...") != 0) out += "...";
        return;
    }
    if (t == nullptr) {
        out += "-";
        return;
    }
    out += operator_text(t->op);
    if (with_types) {
        out += "[";
        out += format_string("%t", t->type);
        out += "]";
    }
    std::string payload = payload_text(t);
    if (!payload.empty()) out += " " + payload;
    // SEQ, COND and ARG keep both places, so without types a SEQ with just a right kid prints as
    // SEQ(-, x) and cannot be taken for a unary operator. A tree of another kind with no kids ends
    // here without parentheses.
    bool both = t->op == SEQ || t->op == COND || generic(t->op) == GEN_ARG || t->kids[1] != nullptr;
    if (t->kids[0] == nullptr && !both) return;
    out += "(";
    append(out, t->kids[0], with_types);
    if (both) {
        out += ", ";
        append(out, t->kids[1], with_types);
    }
    out += ")";
}

}  // namespace

std::string operator_text(Op op) {
    if (const char* name = tree_only_name(op)) return name;
    // The bits above the low four select the generic name, so a code of 0x35 would use index 3.
    // The index is checked against the table before it is read, and a code without a name falls
    // through to OP and its number.
    unsigned g = op >> 4;
    const char* name = g < sizeof GENERIC_NAMES / sizeof GENERIC_NAMES[0] ? GENERIC_NAMES[g] : nullptr;
    if (name == nullptr || suffix(op) > SUFFIX_UL) return "OP" + std::to_string(op);
    std::string text = name;
    if (suffix(op) != SUFFIX_NONE) text = text + "_" + SUFFIX_NAMES[suffix(op)];
    return text;
}

std::string symbol_text(const Symbol* s) {
    if (s == nullptr) return "?";
    if ((s->flags & SYM_OFFSET) && s->asm_name != nullptr) return s->asm_name;
    return s->name != nullptr ? s->name : "?";
}

std::string tree_text(const Tree* tree, bool with_types) {
    std::string out;
    append(out, tree, with_types);
    return out;
}

void print_tree(const Tree* tree) { format_to_fd(2, "%s\n", tree_text(tree).c_str()); }
