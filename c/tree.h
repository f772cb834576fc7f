// Memory arenas and expression trees.
//
// Nothing in the compiler is freed object by object. Objects are carved out
// of blocks that belong to one of two arenas: the permanent arena lives for
// the whole run, the function arena for one top-level declaration or
// function and is released as a whole afterwards. Trees come first from a
// fixed pool of 100 that is emptied after every statement.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

#include "c/ops.h"
#include "c/sym.h"

struct ArenaBlock {
    char* avail;        // next free byte
    char* limit;        // end of the block
    ArenaBlock* first;  // the arena's first block (its static header)
    ArenaBlock* next;
};

// An arena is a reference to its current block.
using Arena = ArenaBlock*;

// n fresh bytes, aligned for any record. Ends the run with "out of memory"
// and status 2 when the host has no memory left.
void* allocate(std::size_t n, Arena& arena);
void release_arena(Arena& arena);

// A zeroed record of type T from the arena.
template <typename T>
T* allocate_record(Arena& arena) {
    return new (allocate(sizeof(T), arena)) T{};
}
template <typename T>
T* allocate_array(std::size_t count, Arena& arena) {
    T* items = static_cast<T*>(allocate(count * sizeof(T), arena));
    for (std::size_t i = 0; i < count; ++i) new (items + i) T{};
    return items;
}

// Caps the bytes the arenas may take from the host (0: no cap), so that
// running out of memory can be tested.
void set_arena_memory_cap(std::size_t bytes);
// Bytes the arenas have taken from the host so far.
std::size_t arena_memory_used();

struct Tree {
    Op op;
    Type* type;
    Tree* kids[2];
    Node* node;  // the DAG node made from this tree, once made
    union {
        Symbol* sym;  // address operators, labels, a conditional's result
                      // temporary; for BITFIELD the member (a Field)
        Field* field;
        Value v;      // constants
    } u;
};

constexpr int TREE_POOL_SIZE = 100;

// The two arenas and the tree pool.
struct Memory {
    // Each arena starts at its static header, which has room for nothing
    // and is its own first block.
    Arena permanent_arena;
    Arena function_arena;
    ArenaBlock permanent_header;
    ArenaBlock function_header;
    // Released blocks of either arena, for reuse.
    ArenaBlock* free_blocks;
    // Every piece of memory taken from the host, given back between runs.
    std::vector<char*> host_memory;
    std::size_t memory_used;
    Tree tree_pool[TREE_POOL_SIZE];
    int trees_in_pool;
};
extern Memory memory;
// Gives all memory back to the host: both arenas are empty, the pool too.
// The cap of set_arena_memory_cap stays, as a setting of the process.
void reset_memory();

// Releases the function arena (unless -g3 or -x keeps it) and empties the
// tree pool.
void end_of_declaration();
Tree* make_tree(Op op, Type* type, Tree* left, Tree* right);
// Calls routine(argument) while every new tree comes from the function
// arena, for trees that must outlive their statement.
Tree* with_persistent_trees(Tree* (*routine)(void*), void* argument);
Tree* retype(Tree* tree, Type* type);
bool has_operator(const Tree* tree, Op generic_op);
// The part of a tree that must still be evaluated when its value is unused.
Tree* discard_value(Tree* tree);
// A tree that refers to a static copy of a constant that lives in memory.
Tree* constant_in_memory(Tree* constant_tree);
// Checks that a tree is a constant initializer, emits it when `define` is
// set, and returns its size in bytes.
int emit_constant_initializer(Tree* tree, bool define);
