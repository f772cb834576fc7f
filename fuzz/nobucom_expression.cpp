// nobucom's expression parser: the input read as expressions, one after
// another, in a scope where the unit tests' standard names are declared
// (int x, char *cp, struct S st, int f(), ...), with all extra warnings on.
// The token an expression stops at is skipped, so any text is a sequence
// of expressions.
#include <string>

#include "c/expr.h"
#include "c/input.h"
#include "c/lex.h"
#include "c/main.h"
#include "c/tree.h"
#include "fuzz/fuzz.h"
#include "fuzz/nobucom_support.h"
#include "tests/c/com_expr_support.h"

namespace {

// The expression tests' scope, set up as a test's would be: from a reset
// compiler.
class ExpressionScope : public ComExprTest {
public:
    void TestBody() override {}
    void open() {
        SetUp();
        declare_standard_names();
    }
};

void parse_expressions(host::File& file) {
    input_init(file);
    lex.current_token = read_token();
    while (lex.current_token != TK_END) {
        expression(0);
        end_of_declaration();  // trees live for one statement
        if (lex.current_token != TK_END) lex.current_token = read_token();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string path = fuzz::write_scratch_file("in.c", data, size);
    ExpressionScope scope;
    scope.open();
    options.ansi_level = 2;
    host::File file;
    if (!host::open_read(file, path.c_str(), host::Mode::text)) return 0;
    run_compiler_part([&] { parse_expressions(file); });
    host::close(file);
    return 0;
}
