// Code lists and DAG forests as text: for tests and for debugging the
// code generator.
//
// A node shows its operator with its type suffix, what its symbol slot
// holds, and its kids in parentheses, as trees do without their types:
// ASGN_I(ADDR_P x, ADD_I(FETCH_I(ADDR_P y), LIT_I 1)). A node reached
// more than once (a shared node, or a root that another root uses) is
// shown in full the first time, tagged "#1=", and as "#1" afterwards.
// Labels show as L and their number; a label merged into another adds
// "=L" and the number it now stands for. Block moves and block arguments
// show their size and alignment: ASGN_BLK 10,2(...).
//
// A code list shows one entry a line; a forest's roots follow its entry,
// indented, one a line:
//   block 1 level 5 locals i j      end block      local 7
//   address 12 = s+2                point 3:0      label L4
//   gen                             jump L5        jump
//   switch 9 default L3: 1 L4, 2 L5, 5 L6          barrier
//   asm "ldaa %0" x
#pragma once

#include <string>

struct Code;
struct Node;

// The roots of a forest from `first` (null-terminated or a circle).
std::string forest_text(const Node* first);
// The entries after `head`, up to the end of the list.
std::string code_list_text(const Code* head);
// The current function's code list on the message stream.
void print_code_list();
