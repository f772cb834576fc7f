// Shared set-up of the code generator's unit tests: a fresh generator
// state per test, the assembly text written while an action runs, and
// functions built by hand from DAG nodes.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "c/ops.h"
#include "com_support.h"

struct Code;
struct Symbol;
struct Type;

// Resets the front end's test state and the code generator's, and makes
// `input` the unit's input name (null: none) for the module name. The
// further arguments are the code generator's options.
void hc11_reset(const char* input = "unit.i", std::initializer_list<const char*> options = {});

// The assembly text written while `action` runs.
std::string assembly_of(void (*action)(void*), void* context);
template <typename F>
std::string assembly_of(F action) {
    return assembly_of([](void* c) { (*static_cast<F*>(c))(); }, &action);
}

// ---- nodes ----

// A node; each kid's count rises by one.
Node* node(Op op, Node* kid0 = nullptr, Node* kid1 = nullptr, Symbol* sym = nullptr);
Node* lit(int n, Op op = LIT_I);
Node* addr(Symbol* p);       // ADDR_P, PARAM_ADDR_P or LOCAL_ADDR_P by the symbol
Node* fetch(Symbol* p);      // FETCH of the symbol's value, by its type
// Stores and arguments carry their size and alignment.
Node* asgn(Op op, Node* address, Node* value, int size = 2, int align = 2);
Node* arg(Op op, Node* value, int size = 2, int align = 2);
Node* call(Op op, Symbol* function);
Node* compare(Op op, Node* a, Node* b, Symbol* label);
Node* label_node(Symbol* label);
Node* jump_to(Symbol* label);

// ---- a function built by hand ----

class HandFunction {
public:
    // The function and its (word) parameters are made at once.
    HandFunction(const char* name, Type* result = nullptr, std::vector<Type*> parameter_types = {});
    Symbol* param(int i) const { return callee_[static_cast<std::size_t>(i)]; }
    // A local of the outermost block; used so that it gets a frame slot.
    Symbol* local(const char* name, Type* type);
    Symbol* global(const char* name, Type* type, int storage_class = 0);
    Symbol* function_symbol(const char* name, Type* result);
    Symbol* label(int n);
    // One statement: its roots, in order.
    void statement(std::initializer_list<Node*> roots);
    void label_here(Symbol* label);
    // "%" followed by a byte 0-9 names that operand, as the lexer leaves it.
    void asm_line(const std::string& text, std::initializer_list<Symbol*> operands = {});
    void line(int n);
    Code* append(int kind);
    // Closes the body, runs emit_function and returns the text written.
    std::string emit();
    Symbol* symbol() const { return function_; }

private:
    Symbol* function_;
    std::vector<Symbol*> caller_, callee_, locals_;
    Code* body_ = nullptr;
    bool open_ = false;
    void open();
};

// ---- the tools run on C source ----

struct Compiled {
    std::string assembly;
    std::string messages;  // standard error
    int status;
};
// Runs nobucom with the options on `source` (a unit without # lines) named
// unit.c in a scratch directory.
Compiled compile_c(const std::string& source, std::initializer_list<const char*> options = {});

struct Ran {
    int status;           // nobusim's: main's result, or a failure of a tool
    std::string output;   // the program's console output and the tools' messages
};
// Compiles `source`, assembles it after the startup file and runs it,
// with nobusim's further options `simulator` (interrupts to raise).
Ran run_c(const std::string& source, std::initializer_list<const char*> options = {}, const char* simulator = "");

struct Traced {
    int status;
    std::string assembly;  // the unit's
    std::string symbols;   // nobuas's symbol table: "NAME ADDRESS" lines
    std::string trace;     // nobusim's --trace, one line per instruction
};
// As run_c, with the symbol table and the trace of the run.
Traced trace_c(const std::string& source, std::initializer_list<const char*> options = {});

class Hc11Test : public ::testing::Test {
protected:
    void SetUp() override { hc11_reset(); }
    void TearDown() override;
};
