// Stand-ins for the statement parser until it lands:
// a statement is skipped to its ";" and no code is made.
#include "c/dag.h"
#include "c/decl.h"
#include "c/diagnostics.h"
#include "c/lex.h"
#include "c/stmt.h"
#include "c/tree.h"

void define_point(const Coordinate*) {}
void define_label(int) {}
void reset_statements() {}
void resolve_label_aliases() {}
void return_code(Tree*, int) {}
void statement(int loop, Switch* sw, int level) {
    if (current_token == '{') {
        parse_block(loop, sw, level + 1);
        return;
    }
    while (current_token != ';' && current_token != '}' && current_token != TK_END) current_token = read_token();
    if (current_token == ';') current_token = read_token();
}
