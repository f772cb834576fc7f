// Parsing expressions from text in a scope set up through the symbol-table
// API, for the expression, folding and conversion tests.
#pragma once

#include <string>

#include "com_support.h"

struct Symbol;
struct Type;
struct Tree;

struct Parsed {
    std::string tree;      // tree_text of the result
    std::string messages;  // what was reported while parsing
};

// One case of a table: expression text, the expected tree_text and the
// expected diagnostics.
struct ExprCase {
    const char* text;
    const char* tree;
    const char* messages;
};

// How a table's cases are read.
enum class ExprMode {
    TYPED,     // tree with types
    SHAPE,     // tree without types
    CONSTANT,  // inside a constant expression, with types
    PARTIAL,   // may stop early: " @<token code>" follows the tree
};

class ComExprTest : public ComTest {
protected:
    // A file-scope name (storage class extern unless given).
    Symbol* global(const char* name, Type* type, int storage_class = 0);
    // Opens a function: parameters and then locals can be declared.
    void enter_function();
    Symbol* param(const char* name, Type* type);
    Symbol* local(const char* name, Type* type, int storage_class = 0);
    void type_name(const char* name, Type* type);
    // File-scope names most tests use:
    //   int x, y; unsigned u; char c; unsigned char uc; short sh; long l;
    //   float fl; double d; int *p, *q; char *cp; void *vp; const int *cip;
    //   char a[10]; int ia[4]; int m[2][3]; int f(); int fi(int);
    //   int fv(void); int fe(int, ...); char fc(void); int *fp(void);
    //   void fvoid(void); int (*pf)(int); typedef int T;
    //   struct S { int i; char c; int arr[3]; } st, *ps; const struct S cst;
    //   struct B { int top:3; unsigned low:4; } bits; enum E { ... } en;
    //   register-free, all extern.
    void declare_standard_names();
    Type* struct_s = nullptr;
    Type* struct_b = nullptr;
    Type* enum_e = nullptr;

    // Parses `text` as an expression; the whole text must be used up.
    Parsed parse(const std::string& text, bool with_types = true);
    // The same inside a constant expression.
    Parsed parse_constant(const std::string& text, bool with_types = true);
    // Parses text read from a file (any length).
    Parsed parse_file(const std::string& text, bool with_types = true);
    // Checks every case of a table, each from the same starting state.
    void check_cases(const ExprCase* cases, int count, ExprMode mode, int ansi = 0);
    template <int N>
    void check_cases(const ExprCase (&cases)[N], ExprMode mode, int ansi = 0) {
        check_cases(cases, N, mode, ansi);
    }
    // The raw tree, for tests that look into it.
    Tree* parse_tree(const std::string& text);
};
