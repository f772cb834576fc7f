// Every operation of the back-end contract, each writing its call down.
#include "com_backend_recorder.h"

#include "c/backend.h"
#include "c/dag.h"
#include "c/dagprint.h"
#include "c/sym.h"
#include "c/treeprint.h"

namespace {

std::string calls;

void record(const std::string& line) { calls += line + "\n"; }

// The null test must come first, since the next line reads the scope. A label goes by its number,
// 4 giving L4, and a missing symbol shows as a dash.
std::string name_of(const Symbol* p) {
    if (p == nullptr) return "-";
    if (p->scope == SCOPE_LABELS) return "L" + std::to_string(p->label_number);
    return symbol_text(p);
}

// Reads u.block, so the caller must pass the code entry of a block.
std::string block_number(const Code* block) { return std::to_string(block->u.block.number); }

// The first root of a forest, as the printer shows it.
std::string first_root(const Node* forest) {
    std::string text = forest_text(forest);
    // Without a newline find gives npos, and substr then keeps the whole text.
    return text.substr(0, text.find('\n'));
}

}  // namespace

// The caller gets a reference to the live string, so a later operation or a clear changes what it
// sees; a test that compares two walks must copy it.
const std::string& backend_calls() { return calls; }
void clear_backend_calls() { calls.clear(); }

void begin_program(int, const char* const*) { record("begin_program"); }
void end_program() { record("end_program"); }
void define_symbol(Symbol* p) { p->asm_name = p->name; }
void declare_export(Symbol* p) { record("declare_export " + name_of(p)); }
void declare_extern(Symbol* p) { record("declare_extern " + name_of(p)); }
void select_segment(int segment) { record("select_segment " + std::to_string(segment)); }
void define_global(Symbol* p) { record("define_global " + name_of(p)); }
// The number written is the i member of the value, whatever the suffix says.
void define_constant(int type_suffix, const Value& value) {
    record("define_constant " + std::to_string(type_suffix) + " " + std::to_string(value.i));
}
void define_string(int length, const char*) { record("define_string " + std::to_string(length)); }
void define_address(Symbol* p) { record("define_address " + name_of(p)); }
void reserve_space(int bytes) { record("reserve_space " + std::to_string(bytes)); }
// Writes one line and returns without walking the function's code, so block and forest lines
// appear only when something else starts a walk.
void emit_function(Symbol* function, Symbol**, Symbol**, int calls_made) {
    record("emit_function " + name_of(function) + " " + std::to_string(calls_made));
}
void define_local(Symbol* p) { record("define_local " + name_of(p)); }
void offset_address(Symbol* q, Symbol* base, std::int16_t offset) {
    record("offset_address " + name_of(q) + " " + name_of(base) + " " + std::to_string(offset));
}
void begin_block(Code* block) { record("begin_block " + block_number(block)); }
void end_block(Code* block) { record("end_block " + block_number(block)); }
// Returning the same forest lets the caller go on with the nodes it passed in.
Node* generate_forest(Node* forest) {
    record("generate_forest " + first_root(forest));
    return forest;
}
void emit_forest(Node* forest) { record("emit_forest " + first_root(forest)); }
void emit_asm(const char* text, Symbol**, const Coordinate&) { record(std::string("emit_asm ") + text); }
void mark_line(const Coordinate& position) { record("mark_line " + std::to_string(position.line)); }
