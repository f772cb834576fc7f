// X code, its improvement and its 68HC11 text, for functions built by hand.
#include <string>

#include "c/backend.h"
#include "c/dag.h"
#include "c/sym.h"
#include "c/types.h"
#include "hc11/gen.h"
#include "hc11_support.h"

namespace {

using Hc11Code = Hc11Test;

TEST_F(Hc11Code, Scratch) {
    HandFunction f("f");
    Symbol* x = f.local("x", type_system.int_type);
    Symbol* g = f.function_symbol("g", type_system.int_type);
    Symbol* y = f.global("y", type_system.int_type);
    f.statement({asgn(ASGN_I, addr(x), lit(5))});
    Node* c = call(CALL_I, g);
    f.statement({c, asgn(ASGN_I, addr(y), c)});
    Node* c1 = call(CALL_I, g);
    Node* c2 = call(CALL_I, g);
    f.statement({c1, c2, asgn(ASGN_I, addr(y), node(ADD_I, c1, c2))});
    f.statement({node(RETURN_I, fetch(x))});
    std::printf("%s", f.emit().c_str());
}

}  // namespace
