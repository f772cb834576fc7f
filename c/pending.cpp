// Stand-ins for the DAG builder until it lands: no forest is built and no
// code is made.
#include "c/dag.h"
#include "c/tree.h"

void walk(Tree*, int, int) { trees_in_pool = 0; }
Node* node_for_tree(Tree*, int, int) { return nullptr; }
Node* new_node(Op op, Node* kid0, Node* kid1, Symbol* sym) {
    auto* node = allocate_record<Node>(function_arena);
    node->op = op;
    node->kids[0] = kid0;
    node->kids[1] = kid1;
    node->syms[0] = sym;
    return node;
}
Node* jump_node(int) { return nullptr; }
int shared_node_count() { return 0; }
