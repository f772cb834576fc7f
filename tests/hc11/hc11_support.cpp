/*
 * Supplies the HC11 tests with two ways to get at generated code. In the first, the generator runs
 * inside the test process: hc11_reset puts the shared compiler state in order, the node helpers
 * and HandFunction build trees and a code list by hand, and assembly_of catches what is written.
 * In the second, C source goes into a scratch directory and the real tools are run on it through
 * the shell, their files being read back as strings. The in-process helpers share the global
 * generator, symbol tables and arenas, so hc11_reset has to come before them.
 */
#include "hc11_support.h"

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "c/backend.h"
#include "c/dag.h"
#include "c/main.h"
#include "c/output.h"
#include "c/strings.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/types.h"
#include "hc11/gen.h"

// Gives a test a fresh generator, as if the compiler had just been started with these arguments.
// The input name must be stored before begin_program runs, because the module name is taken from
// it when no usable -module option is given.
void hc11_reset(const char* input, std::initializer_list<const char*> arguments) {
    com_reset();
    generator = CodeGenerator{};
    options.input_name = input;
    options.debug_level = 0;
    // A new table makes find_label start without the labels of an earlier test.
    symbols.labels = make_table(nullptr, SCOPE_LABELS);
    reset_code_list();
    std::vector<const char*> args{"nobucom"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    // The list ends in a null that is not counted: with one option the vector holds three entries
    // and the count passed is 2.
    args.push_back(nullptr);
    begin_program(static_cast<int>(args.size()) - 1, args.data());
}

void Hc11Test::TearDown() {
    reset_code_list();
    symbols.labels = nullptr;
    end_of_declaration();
}

std::string assembly_of(void (*action)(void*), void* context) {
    // Text still buffered from before belongs to the old destination, so it is flushed before the
    // switch. The flush after the action is needed for the same reason, or the end of the captured
    // text would go to standard output.
    flush_output();
    host::File file;
    EXPECT_TRUE(host::create_temporary(file));
    set_output_fd(file);
    action(context);
    flush_output();
    set_output_fd(host::standard_output());
    std::string text;
    // Writing left the position at the end of the file, so reading has to start over from the
    // beginning.
    EXPECT_EQ(host::seek(file, 0, host::Whence::begin), 0);
    char buffer[4096];
    for (long n; (n = host::read(file, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    host::close(file);
    return text;
}

// ---- nodes ----

Node* node(Op op, Node* kid0, Node* kid1, Symbol* sym) {
    auto* n = allocate_record<Node>(memory.function_arena);
    n->op = op;
    n->kids[0] = kid0;
    n->kids[1] = kid1;
    n->syms[0] = sym;
    // The count is the number of parents a node has. A node passed as both kids, or used in two
    // trees, reaches 2, which is how a test builds a shared subexpression.
    for (Node* k : {kid0, kid1})
        if (k != nullptr) ++k->count;
    return n;
}

Node* lit(int n, Op op) {
    Value v{};
    // The value is narrowed to the target's sixteen bits: lit(65535, LIT_U) stores the bits of -1,
    // which read back as 65535 through the unsigned member. For LIT_B the bits are then masked, so
    // -1 becomes 255.
    v.i = static_cast<std::int16_t>(n);
    Type* type = op == LIT_U ? type_system.unsigned_type : op == LIT_P ? type_system.void_pointer_type : op == LIT_B ? type_system.char_type : type_system.int_type;
    if (op == LIT_B) v.u &= 0xFF;
    return node(op, nullptr, nullptr, constant(type, v));
}

// The scope alone picks the operator, and every scope from SCOPE_LOCAL upwards, nested blocks
// included, counts as local.
Node* addr(Symbol* p) {
    Op op = p->scope == SCOPE_PARAM ? PARAM_ADDR_P : p->scope >= SCOPE_LOCAL ? LOCAL_ADDR_P : ADDR_P;
    return node(op, nullptr, nullptr, p);
}

Node* fetch(Symbol* p) { return node(GEN_FETCH + type_suffix(p->type), addr(p)); }

// Size and alignment travel as integer constants in the two symbol slots, size first; the kids are
// the address and then the value.
Node* asgn(Op op, Node* address, Node* value, int size, int align) {
    Node* n = node(op, address, value, int_constant(static_cast<std::int16_t>(size)));
    n->syms[1] = int_constant(static_cast<std::int16_t>(align));
    return n;
}

Node* arg(Op op, Node* value, int size, int align) {
    Node* n = node(op, value, nullptr, int_constant(static_cast<std::int16_t>(size)));
    n->syms[1] = int_constant(static_cast<std::int16_t>(align));
    return n;
}

// The callee's address is the single kid. Arguments are not attached here; they are separate trees
// made with arg.
Node* call(Op op, Symbol* function) { return node(op, addr(function)); }

Node* compare(Op op, Node* a, Node* b, Symbol* label) {
    // A conditional branch is a use of its label, so the reference is counted here.
    ++label->ref_count;
    return node(op, a, b, label);
}

Node* label_node(Symbol* label) { return node(LABEL_V, nullptr, nullptr, label); }

Node* jump_to(Symbol* label) { return node(JUMP_V, addr(label)); }

// ---- a function built by hand ----

namespace {

Symbol* new_symbol(const char* name, int scope, int storage_class, Type* type) {
    auto* p = allocate_record<Symbol>(memory.function_arena);
    p->name = intern_cstring(name);
    p->scope = static_cast<std::uint16_t>(scope);
    p->storage_class = static_cast<std::uint8_t>(storage_class);
    p->type = type;
    return p;
}

}  // namespace

// Each parameter gets two symbols of the same name: the callee's has the declared type, the
// caller's the promoted one, so a char parameter is passed as an int. A null result type stands
// for int.
HandFunction::HandFunction(const char* name, Type* result, std::vector<Type*> parameter_types) {
    function_ = function_symbol(name, result != nullptr ? result : type_system.int_type);
    int i = 0;
    for (Type* t : parameter_types) {
        std::string pname = "p" + std::to_string(i++);
        Symbol* callee = new_symbol(pname.c_str(), SCOPE_PARAM, KW_AUTO, t);
        Symbol* caller = new_symbol(pname.c_str(), SCOPE_PARAM, KW_AUTO, promote(t));
        callee_.push_back(callee);
        caller_.push_back(caller);
    }
    // Both lists are handed to emit_function without a length, so each must end in a null.
    caller_.push_back(nullptr);
    callee_.push_back(nullptr);
}

Symbol* HandFunction::function_symbol(const char* name, Type* result) {
    Symbol* f = new_symbol(name, SCOPE_GLOBAL, 0, function_returning(result, nullptr));
    define_symbol(f);
    return f;
}

Symbol* HandFunction::global(const char* name, Type* type, int storage_class) {
    Symbol* p = new_symbol(name, SCOPE_GLOBAL, storage_class, type);
    define_symbol(p);
    return p;
}

// The symbol is only collected here and gets no slot or assembly name. Because emit stores the
// list in the block, a local may be added after statements have been appended.
Symbol* HandFunction::local(const char* name, Type* type) {
    Symbol* p = new_symbol(name, SCOPE_LOCAL, KW_AUTO, type);
    p->ref_count = 1;
    locals_.push_back(p);
    return p;
}

Symbol* HandFunction::label(int n) { return find_label(n); }

Code* HandFunction::append(int kind) {
    open();
    return new_code(static_cast<std::uint16_t>(kind));
}

// The block begin must come before all other code, so every append passes through here and only
// the first call adds it. The entry is kept in body_ because its locals are filled in later.
void HandFunction::open() {
    if (open_) return;
    open_ = true;
    body_ = new_code(CODE_BLOCK_BEGIN);
    body_->u.block.level = SCOPE_LOCAL;
}

// Chains the roots in the order given, so {a, b, c} links a to b and b to c and becomes one
// forest. An empty list gives a null forest.
void HandFunction::statement(std::initializer_list<Node*> roots) {
    Node* first = nullptr;
    Node* last = nullptr;
    for (Node* r : roots) {
        if (last != nullptr)
            last->link = r;
        else
            first = r;
        last = r;
    }
    append(CODE_GEN)->u.forest = first;
}

void HandFunction::label_here(Symbol* l) { append(CODE_LABEL)->u.forest = label_node(l); }

void HandFunction::asm_line(const std::string& text, std::initializer_list<Symbol*> operands) {
    Code* c = append(CODE_ASM);
    auto** list = allocate_array<Symbol*>(operands.size() + 1, memory.function_arena);
    std::size_t i = 0;
    for (Symbol* p : operands) list[i++] = p;
    // The interned length includes the terminating zero, so "nop" is stored as four bytes.
    c->u.assembly.text = intern(text.c_str(), static_cast<int>(text.size()) + 1);
    c->u.assembly.operands = list;
}

void HandFunction::line(int n) {
    Code* c = append(CODE_DEFPOINT);
    c->u.point.source = Coordinate{nullptr, 0, static_cast<std::uint16_t>(n)};
}

// Closes the function and generates it. This must be the last call on the object, and made once,
// since each call appends another block end to the code list. Calling open first lets a function
// without statements be emitted too.
std::string HandFunction::emit() {
    open();
    auto** list = allocate_array<Symbol*>(locals_.size() + 1, memory.function_arena);
    for (std::size_t i = 0; i < locals_.size(); ++i) list[i] = locals_[i];
    body_->u.block.locals = list;
    new_code(CODE_BLOCK_END);
    return assembly_of([&] { emit_function(function_, caller_.data(), callee_.data(), 0); });
}

// ---- the tools run on C source ----

namespace {

// mkdtemp replaces the six X characters in place, so the pattern itself is the new path. Each call
// gets its own directory, which lets every unit be called unit.c without meeting another; if none
// can be made, the common temporary directory is used.
std::string scratch_directory() {
    std::string pattern = ::testing::TempDir() + "hc11_XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return ::testing::TempDir();
    return pattern;
}

// A file that does not exist reads as an empty string, which is what a test sees for the output of
// a step that did not run.
std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns the exit status of the command, or -1 if the shell did not exit normally, for example
// because of a signal.
int run_shell(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each option brings its own leading space, so the result can follow the program name directly and
// an empty list adds nothing. The shell splits the text, so an option containing a space would
// become two.
std::string joined(std::initializer_list<const char*> options) {
    std::string text;
    for (const char* o : options) text += std::string(" ") + o;
    return text;
}

std::string write_unit(const std::string& source) {
    std::string dir = scratch_directory();
    // The temporary stream is closed at the end of this statement, so the source is complete on
    // disk before a tool opens it.
    std::ofstream(dir + "/unit.c", std::ios::binary) << source;
    return dir;
}

}  // namespace

// The final assembly as nobu makes it: crt.s, the unit, the library modules
// it needs, crtend.s.
#define ASSEMBLE "env -u NOBU_LIB " NOBU_PATH " -s"

Compiled compile_c(const std::string& source, std::initializer_list<const char*> options) {
    std::string dir = write_unit(source);
    int status = run_shell("cd " + dir + " && " NOBUCOM_PATH + joined(options) + " unit.c unit.s 2> unit.err");
    return {read_text(dir + "/unit.s"), read_text(dir + "/unit.err"), status};
}

Ran run_c(const std::string& source, std::initializer_list<const char*> options, const char* simulator) {
    std::string dir = write_unit(source);
    // The steps are joined by &&, so the first failure ends the run and its status is returned; a
    // nonzero status can therefore come from the compiler, the assembler or the simulator. The
    // braces send the output of all three to one file, which tells them apart. The cycle limit
    // ends a program that loops forever.
    std::string command = "cd " + dir + " && { " NOBUCOM_PATH + joined(options) +
                          " unit.c unit.s && " ASSEMBLE " -o unit.s19 unit.s && " NOBUSIM_PATH
                          " --max-cycles 10000000 " + simulator + " unit.s19; } > unit.out 2>&1";
    int status = run_shell(command);
    return {status, read_text(dir + "/unit.out")};
}

Traced trace_c(const std::string& source, std::initializer_list<const char*> options) {
    std::string dir = write_unit(source);
    // The symbol listing is the assembling step's standard output and the trace is the
    // simulator's, so each goes to a file of its own.
    std::string command = "cd " + dir + " && " NOBUCOM_PATH + joined(options) + " unit.c unit.s && " ASSEMBLE
                          " -Wl-s -o unit.s19 unit.s > unit.sym && " NOBUSIM_PATH
                          " --trace --max-cycles 10000000 unit.s19 > unit.trace 2>&1";
    int status = run_shell(command);
    return {status, read_text(dir + "/unit.s"), read_text(dir + "/unit.sym"), read_text(dir + "/unit.trace")};
}
