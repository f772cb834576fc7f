// nobucom's expression parser: the input read as expressions, one after
// another, in a scope where the unit tests' standard names are declared
// (int x, char *cp, struct S st, int f(), ...), with all extra warnings on.
// The token an expression stops at is skipped, so any text is a sequence
// of expressions.
#include <string>

#include "c/diagnostics.h"
#include "c/expr.h"
#include "c/input.h"
#include "c/lex.h"
#include "c/main.h"
#include "c/tree.h"
#include "fuzz/fuzz.h"
#include "fuzz/nobucom_support.h"
#include "tests/c/com_expr_support.h"

const fuzz::ReplayMode fuzz::REPLAY_MODE = fuzz::ReplayMode::fork_per_input;

namespace {

// The expression tests' scope, opened and closed as a test would.
class ExpressionScope : public ComExprTest {
public:
    void TestBody() override {}
    void open() {
        SetUp();
        declare_standard_names();
    }
    void close() { TearDown(); }
};

int parse_expressions(const std::string& path) {
    host::File file;
    if (!host::open_read(file, path.c_str(), host::Mode::text)) return 1;
    input_init(file);
    current_token = read_token();
    while (current_token != TK_END) {
        expression(0);
        end_of_declaration();  // trees live for one statement
        if (current_token != TK_END) current_token = read_token();
    }
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    reset_compiler();
    std::string path = fuzz::write_scratch_file("in.c", data, size);
    ExpressionScope scope;
    scope.open();
    ansi_level = 2;
    fuzz::run_guarded([&] { return parse_expressions(path); });
    scope.close();
    return 0;
}
