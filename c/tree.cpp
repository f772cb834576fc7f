// Memory arenas, the tree pool and the tree utilities.
#include "c/tree.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unordered_set>
#include <vector>

#include "c/diagnostics.h"
#include "c/enode.h"
#include "c/expr.h"
#include "c/main.h"
#include "c/types.h"
#include "c/backend.h"

namespace {

constexpr std::size_t ARENA_ALIGN = 8;     // enough for every record, doubles included
constexpr std::size_t ARENA_SPARE = 2048;  // room a new block has beyond the request
constexpr std::size_t ARENA_MAX_REQUEST = std::size_t{1} << 30;

static_assert(alignof(Tree) <= ARENA_ALIGN && alignof(Symbol) <= ARENA_ALIGN);

// Not part of a run's state: a limit the caller sets for the process.
std::size_t memory_cap = 0;

constexpr std::size_t HEADER_SIZE = (sizeof(ArenaBlock) + ARENA_ALIGN - 1) & ~(ARENA_ALIGN - 1);

char* block_data(ArenaBlock* block) { return reinterpret_cast<char*>(block) + HEADER_SIZE; }

std::size_t room(const ArenaBlock* block) { return static_cast<std::size_t>(block->limit - block->avail); }

void append_block(Arena& arena, ArenaBlock* block) {
    block->first = arena->first;
    block->next = nullptr;
    block->avail = block_data(block);
    arena->next = block;
    arena = block;
}

// A released block with room for n bytes, taken off the free list. One too
// small stays there for the requests it can serve: taken into the arena,
// it would be passed over at once and lie unused until the arena is
// released (a large request, such as a table's grown buckets, would so
// swallow the whole list).
ArenaBlock* take_free_block(std::size_t n) {
    for (ArenaBlock** link = &memory.free_blocks; *link != nullptr; link = &(*link)->next) {
        ArenaBlock* block = *link;
        if (static_cast<std::size_t>(block->limit - block_data(block)) >= n) {
            *link = block->next;
            return block;
        }
    }
    return nullptr;
}

// A new block from the host, or an extension of the current one when the
// host's memory happens to follow it directly.
void grow_from_host(Arena& arena, std::size_t n) {
    std::size_t size = HEADER_SIZE + n + ARENA_SPARE;
    if (memory_cap != 0 && memory.memory_used + size > memory_cap) report_out_of_memory();
    // Room before the piece it is to hold, grown by doubling: a reserve of
    // one more each time would copy the whole list for every block.
    if (memory.host_memory.size() == memory.host_memory.capacity())
        memory.host_memory.reserve(std::max<std::size_t>(16, 2 * memory.host_memory.capacity()));
    char* piece = static_cast<char*>(std::malloc(size));
    if (piece == nullptr) report_out_of_memory();
    memory.host_memory.push_back(piece);
    memory.memory_used += size;
    if (piece == arena->limit) {
        arena->limit = piece + size;
        return;
    }
    auto* block = reinterpret_cast<ArenaBlock*>(piece);
    block->limit = piece + size;
    append_block(arena, block);
}

}  // namespace

Memory memory;

void reset_memory() {
    for (char* piece : memory.host_memory) std::free(piece);
    memory.host_memory.clear();
    memory.host_memory.shrink_to_fit();
    memory.permanent_header = ArenaBlock{nullptr, nullptr, &memory.permanent_header, nullptr};
    memory.function_header = ArenaBlock{nullptr, nullptr, &memory.function_header, nullptr};
    memory.permanent_arena = &memory.permanent_header;
    memory.function_arena = &memory.function_header;
    memory.free_blocks = nullptr;
    memory.memory_used = 0;
    memory.trees_in_pool = 0;
}

void* allocate(std::size_t n, Arena& arena) {
    if (n > ARENA_MAX_REQUEST) report_out_of_memory();
    n = (n + ARENA_ALIGN - 1) & ~(ARENA_ALIGN - 1);
    for (;;) {
        if (room(arena) >= n) {
            char* p = arena->avail;
            arena->avail += n;
            return p;
        }
        if (arena->next != nullptr) {
            arena = arena->next;
            arena->avail = block_data(arena);
        } else if (ArenaBlock* block = take_free_block(n)) {
            append_block(arena, block);
        } else {
            grow_from_host(arena, n);
        }
    }
}

void release_arena(Arena& arena) {
    ArenaBlock* first = arena->first;
    ArenaBlock* block = first->next;
    while (block != nullptr) {
        ArenaBlock* next = block->next;
        block->next = memory.free_blocks;
        memory.free_blocks = block;
        block = next;
    }
    first->next = nullptr;
    arena = first;
}

void set_arena_memory_cap(std::size_t bytes) { memory_cap = bytes; }

std::size_t arena_memory_used() { return memory.memory_used; }

void end_of_declaration() {
    // -g3 and -x keep every function's symbols and trees for the whole run.
    if (options.debug_level < 3 && options.xref_level == 0) {
        release_arena(memory.function_arena);
        forget_free_temporaries();  // their list lived in the function arena
    }
    memory.trees_in_pool = 0;
}

Tree* make_tree(Op op, Type* type, Tree* left, Tree* right) {
    Tree* t = memory.trees_in_pool < TREE_POOL_SIZE ? &memory.tree_pool[memory.trees_in_pool++]
                                                    : static_cast<Tree*>(allocate(sizeof(Tree), memory.function_arena));
    *t = Tree{};
    t->op = op;
    t->type = type;
    t->kids[0] = left;
    t->kids[1] = right;
    return t;
}

Tree* with_persistent_trees(Tree* (*routine)(void*), void* argument) {
    int saved = memory.trees_in_pool;
    memory.trees_in_pool = TREE_POOL_SIZE;
    Tree* result = routine(argument);
    memory.trees_in_pool = saved;
    return result;
}

Tree* retype(Tree* tree, Type* type) {
    if (tree->type == type) return tree;
    Tree* copy = make_tree(tree->op, type, tree->kids[0], tree->kids[1]);
    copy->u = tree->u;
    return copy;
}

// Subtrees are shared (an address both read and written by x += 1, the
// operand of x++), so a walk of every path could take exponential time:
// each tree is looked at once, and without recursion.
bool has_operator(const Tree* tree, Op generic_op) {
    std::vector<const Tree*> to_visit{tree};
    std::unordered_set<const Tree*> visited;
    while (!to_visit.empty()) {
        const Tree* t = to_visit.back();
        to_visit.pop_back();
        if (t == nullptr || !visited.insert(t).second) continue;
        if (generic(t->op) == generic_op) return true;
        to_visit.push_back(t->kids[1]);
        to_visit.push_back(t->kids[0]);
    }
    return false;
}

namespace {

bool fetches_volatile(const Tree* fetch) {
    const Tree* address = fetch->kids[0];
    if (address == nullptr || address->type == nullptr || !is_pointer(address->type)) return false;
    const Type* object = unqualified(address->type)->operand;
    return object != nullptr && is_volatile(object);
}

// An arm of a conditional that only stores into the conditional's result
// temporary stands for the stored value.
Tree* arm_value(Tree* arm, const Symbol* result) {
    if (arm != nullptr && result != nullptr && generic(arm->op) == GEN_ASGN && arm->kids[0] != nullptr &&
        arm->kids[0]->op == LOCAL_ADDR_P && arm->kids[0]->u.sym == result)
        return arm->kids[1];
    return arm;
}

// A new conditional without the result: the tree itself may be shared (the
// address of a[k ? 1 : 2] &= x is both read and written), so it is left as
// it is, with its temporary.
Tree* discard_conditional(Tree* tree) {
    Tree* arms = tree->kids[1];
    if (arms == nullptr || arms->op != SEQ) assertion_failure("tree");
    Symbol* result = tree->u.sym;
    Tree* left = discard_value(arm_value(arms->kids[0], result));
    Tree* right = discard_value(arm_value(arms->kids[1], result));
    if (left == nullptr && right == nullptr) return discard_value(tree->kids[0]);
    return make_tree(COND, tree->type, tree->kids[0], make_tree(SEQ, arms->type, left, right));
}

Tree* discard_both(Tree* tree) {
    Tree* left = discard_value(tree->kids[0]);
    Tree* right = discard_value(tree->kids[1]);
    if (left == nullptr && right == nullptr) return nullptr;
    return make_tree(SEQ, tree->type, left, right);
}

bool is_address(const Tree* t) {
    Op g = t != nullptr ? generic(t->op) : Op{0};
    return g == GEN_ADDR || g == GEN_LOCAL_ADDR || g == GEN_PARAM_ADDR;
}

// A struct call and then the fetch of the object the call wrote: its value
// in an expression, which has no effect of its own. A block fetch of
// anything else may have effects in its address (a comma list fs(), *g()).
bool fetches_call_result(const Tree* call, const Tree* fetch) {
    const Tree* target = call->kids[1];
    const Tree* address = fetch->kids[0];
    return is_address(target) && is_address(address) && target->op == address->op && target->u.sym == address->u.sym;
}

Tree* discard_sequence(Tree* tree) {
    Tree* first = tree->kids[0];
    Tree* second = tree->kids[1];
    if (second == nullptr) return discard_value(first);
    if (first != nullptr && first->op == CALL_BLK && second->op == FETCH_BLK && fetches_call_result(first, second))
        return first;
    if (first != nullptr && first->op == SEQ && first->kids[0] == second) return first->kids[1];
    return discard_both(tree);
}

}  // namespace

Tree* discard_value(Tree* tree) {
    if (tree == nullptr) return nullptr;
    switch (generic(tree->op)) {
    case GEN_ARG:
    case GEN_ASGN:
    case GEN_CALL:
    case GEN_JUMP:
    case GEN_LABEL: return tree;
    case GEN_LIT:
    case GEN_ADDR:
    case GEN_PARAM_ADDR: return nullptr;
    case GEN_LOCAL_ADDR:
        if (tree->u.sym != nullptr && (tree->u.sym->flags & SYM_TEMPORARY)) release_temporary(tree->u.sym);
        return nullptr;
    case GEN_FETCH:
        if (fetches_volatile(tree)) report_warning("reference to `volatile %t' elided\n", tree->type);
        return discard_value(tree->kids[0]);
    case GEN_CVB:
    case GEN_CVD:
    case GEN_CVF:
    case GEN_CVI:
    case GEN_CVP:
    case GEN_CVW:
    case GEN_CVU:
    case GEN_CVL:
    case GEN_CVUL:
    case GEN_NEG:
    case GEN_BCOM:
    case LNOT:
    case BITFIELD: return discard_value(tree->kids[0]);
    case LAND:
    case LOR: {
        // A new tree: this one may be shared, and its right side is still
        // needed as a value there.
        Tree* right = discard_value(tree->kids[1]);
        return right == nullptr ? discard_value(tree->kids[0]) : make_tree(tree->op, tree->type, tree->kids[0], right);
    }
    case COND: return discard_conditional(tree);
    case SEQ: return discard_sequence(tree);
    case GEN_ADD:
    case GEN_SUB:
    case GEN_LSH:
    case GEN_MOD:
    case GEN_RSH:
    case GEN_BAND:
    case GEN_BOR:
    case GEN_BXOR:
    case GEN_DIV:
    case GEN_MUL:
    case GEN_EQ:
    case GEN_GE:
    case GEN_GT:
    case GEN_LE:
    case GEN_LT:
    case GEN_NE: return discard_both(tree);
    default: assertion_failure("tree");
    }
}

Tree* constant_in_memory(Tree* tree) {
    Symbol* c = constant(tree->type, tree->u.v);
    if (c->location == nullptr) c->location = generated_symbol(KW_STATIC, tree->type, SCOPE_GLOBAL);
    if (is_array(tree->type)) {
        Tree* address = make_tree(ADDR_P, array_to_pointer(unqualified(tree->type)), nullptr, nullptr);
        address->u.sym = c->location;
        return address;
    }
    return identifier_tree(c->location);
}

int emit_constant_initializer(Tree* tree, bool define) {
    for (;;) {
        switch (generic(tree->op)) {
        case GEN_LIT:
            if (is_array(tree->type)) {
                tree = constant_in_memory(tree);
                continue;
            }
            if (define) define_constant(type_suffix(tree->type), tree->u.v);
            return tree->type->size;
        case GEN_ADDR:
            if (define) define_address(tree->u.sym);
            return tree->type->size;
        case GEN_CVB:
        case GEN_CVD:
        case GEN_CVF:
        case GEN_CVI:
        case GEN_CVP:
        case GEN_CVW:
        case GEN_CVU:
        case GEN_CVL:
        case GEN_CVUL: {
            if (generic(tree->op) == GEN_CVP && unqualified(tree->type)->op <= TY_UNSIGNED)
                report_error("cast from `%t' to `%t' is illegal in constant expressions\n", tree->kids[0]->type,
                             tree->type);
            // Only an address is left under a widening to a 4-byte long:
            // its high word is zero, and comes first.
            if (tree->type->size == 4 && tree->kids[0]->type->size == 2) {
                if (define) define_constant(SUFFIX_U, Value{});
                return 2 + emit_constant_initializer(tree->kids[0], define);
            }
            tree = tree->kids[0];
            continue;
        }
        case SEQ:
            if (tree->kids[0] == nullptr && tree->kids[1] == nullptr) assertion_failure("tree");
            if (tree->kids[0] != nullptr && tree->kids[1] != nullptr) report_error("initializer must be constant\n");
            tree = tree->kids[1] != nullptr ? tree->kids[1] : tree->kids[0];
            continue;
        default:
            report_error("initializer must be constant\n");
            if (define) emit_constant_initializer(const_tree(0, type_system.int_type), true);
            return type_system.int_type->size;
        }
    }
}
