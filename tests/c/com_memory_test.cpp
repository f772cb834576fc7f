// Interned strings, lists, arenas and the tree pool and utilities.
#include <cstring>
#include <string>
#include <vector>

#include "c/diagnostics.h"
#include "c/main.h"
#include "c/strings.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/types.h"
#include "com_support.h"

namespace {

using ComStrings = ComTest;

// Interning goes by the given length and the bytes, not by address or terminator: the second text
// sits 3 characters into another string. Length 0 is the empty text whatever the pointer aims at,
// a null pointer gives null even with a length, and a zero byte inside counts as part of the text.
TEST_F(ComStrings, EqualTextsAreOnePointer) {
    char first[] = "identifier";
    std::string second = "an identifier";
    EXPECT_EQ(intern(first, 10), intern(second.c_str() + 3, 10));
    EXPECT_NE(intern(first, 10), intern(first, 9));
    EXPECT_EQ(intern("", 0), intern("x", 0));
    EXPECT_EQ(intern(nullptr, 3), nullptr);
    EXPECT_EQ(intern("a\0b", 3), intern("a\0b", 3));
    EXPECT_NE(intern("a\0b", 3), intern("a\0c", 3));
}

// Numbers and texts share their pointers, so intern_number(7) and the text 7 are the same string.
// The match is by spelling, not by value: 07 stays a text of its own.
TEST_F(ComStrings, SmallNumbersArePrebuilt) {
    EXPECT_EQ(intern("7", 1), intern_number(7));
    EXPECT_EQ(intern("42", 2), intern_number(42));
    EXPECT_EQ(intern("127", 3), intern_number(127));
    EXPECT_STREQ(intern("07", 2), "07");
    EXPECT_NE(intern("07", 2), intern_number(7));
    EXPECT_STREQ(intern_number(-5), "-5");
    EXPECT_STREQ(intern_number(128), "128");
    EXPECT_EQ(intern_number(128), intern_cstring("128"));
    EXPECT_STREQ(intern_number(-32768), "-32768");
    EXPECT_STREQ(intern_number(32767), "32767");
}

TEST_F(ComStrings, TextLongerThanAPoolBlock) {
    std::string big(10000, 'q');
    big[5000] = 'r';
    const char* p = intern(big.c_str(), static_cast<int>(big.size()));
    EXPECT_EQ(std::string(p), big);
    EXPECT_EQ(intern_cstring(big.c_str()), p);
}

// Names longer than 16 bits count and many names that share their ending
// (the table grows with them) keep one pointer per text.
TEST_F(ComStrings, ManyAndHugeTextsStayDistinct) {
    std::string huge(70000, 'h');
    const char* p = intern(huge.c_str(), static_cast<int>(huge.size()));
    EXPECT_EQ(intern(std::string(huge).c_str(), static_cast<int>(huge.size())), p);
    // 70000 - 65536 is 4464, what a 16-bit length would keep of 70000. The first 4464 letters must
    // still be a different text from the full one.
    EXPECT_NE(intern(huge.c_str(), 70000 - 65536), p);
    std::vector<const char*> names;
    for (int i = 0; i < 20000; ++i) names.push_back(intern_cstring((std::to_string(i) + "_shared_end").c_str()));
    for (int i = 0; i < 20000; ++i) {
        std::string text = std::to_string(i) + "_shared_end";
        ASSERT_EQ(intern_cstring(text.c_str()), names[static_cast<std::size_t>(i)]) << text;
        ASSERT_EQ(std::string(names[static_cast<std::size_t>(i)]), text);
    }
}

// The list is a ring held by its last node, so appending needs no walk and the first item is one
// link on. list_to_array gives the nodes back for reuse, so a list must not be used after it.
TEST_F(ComStrings, ListsKeepTheOrderOfAppending) {
    int items[4] = {1, 2, 3, 4};
    ListNode* list = nullptr;
    EXPECT_EQ(list_length(list), 0);
    for (int& item : items) list = list_append(&item, list);
    EXPECT_EQ(list_length(list), 4);
    EXPECT_EQ(list->item, &items[3]);        // addressed by its last node
    EXPECT_EQ(list->link->item, &items[0]);  // whose link is the first
    ListNode* last = list;
    void** array = list_to_array(list, nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(array[i], &items[i]);
    EXPECT_EQ(array[4], nullptr);
    // The nodes are reused by the next appends.
    ListNode* again = list_append(&items[0], nullptr);
    EXPECT_EQ(again, last);
    void* own[2];
    EXPECT_EQ(list_to_array(again, own), own);
    EXPECT_EQ(own[0], &items[0]);
    EXPECT_EQ(own[1], nullptr);
    void** empty = list_to_array(nullptr, nullptr);
    EXPECT_EQ(empty[0], nullptr);
}

using ComArena = ComTest;

TEST_F(ComArena, AllocationsAreFreshAlignedAndReused) {
    Arena arena = memory.function_arena;
    char* a = static_cast<char*>(allocate(3, memory.function_arena));
    char* b = static_cast<char*>(allocate(5, memory.function_arena));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % 8, 0u);
    EXPECT_NE(a, b);
    // A request beyond the spare room of a block gets a block of its own.
    char* big = static_cast<char*>(allocate(100000, memory.function_arena));
    std::memset(big, 1, 100000);
    release_arena(memory.function_arena);
    EXPECT_EQ(memory.function_arena, arena->first);
    std::size_t used = arena_memory_used();
    for (int i = 0; i < 40; ++i) allocate(2000, memory.function_arena);
    EXPECT_EQ(arena_memory_used(), used);  // released blocks, no new host memory
    release_arena(memory.function_arena);
}

// A request too large for every released block gets a block of its own
// and leaves the released ones to the requests they can hold.
TEST_F(ComArena, LargeRequestLeavesTheReleasedBlocks) {
    for (int i = 0; i < 20; ++i) allocate(2000, memory.function_arena);
    release_arena(memory.function_arena);
    allocate(100000, memory.permanent_arena);
    // Measured after the large request, whose own block is thereby counted. Had that request used
    // up the released blocks, the 40000 bytes asked for next would raise the figure.
    std::size_t used = arena_memory_used();
    for (int i = 0; i < 20; ++i) allocate(2000, memory.function_arena);
    EXPECT_EQ(arena_memory_used(), used);
    release_arena(memory.function_arena);
}

// The endless loop ends when the allocator stops the run; stop_of turns that end into a status and
// messages to compare. The cap lies 100000 bytes above present use, so about 20 requests of 5000
// reach it.
TEST_F(ComArena, RunningOutOfMemoryEndsTheRunWithStatusTwo) {
    auto exhaust = [] {
        set_arena_memory_cap(arena_memory_used() + 100000);
        for (;;) allocate(5000, memory.permanent_arena);
    };
    Stopped stopped = stop_of(exhaust);
    set_arena_memory_cap(0);
    EXPECT_EQ(stopped.status, 2);
    EXPECT_EQ(stopped.messages, "0: out of memory\n");
}

// The end of a declaration normally rewinds the function arena to its first block. Debug level 3
// skips this, so what was allocated there stays; the second call, at level 0, releases the same
// arena.
TEST_F(ComArena, DebugLevelThreeKeepsTheFunctionArena) {
    allocate(10, memory.function_arena);
    Arena current = memory.function_arena;
    options.debug_level = 3;
    end_of_declaration();
    EXPECT_EQ(memory.function_arena, current);
    options.debug_level = 0;
    end_of_declaration();
    EXPECT_EQ(memory.function_arena, current->first);
}

using ComTrees = ComTest;

TEST_F(ComTrees, PoolServesOneHundredTreesPerStatement) {
    // Emptying the pool makes the next tree its first slot, the base for the range tests below.
    end_of_declaration();
    Tree* first = make_tree(LIT_I, type_system.int_type, nullptr, nullptr);
    for (int i = 1; i < TREE_POOL_SIZE; ++i) make_tree(LIT_I, type_system.int_type, nullptr, nullptr);
    EXPECT_EQ(memory.trees_in_pool, TREE_POOL_SIZE);
    Tree* from_arena = make_tree(LIT_I, type_system.int_type, nullptr, nullptr);
    EXPECT_TRUE(from_arena < first || from_arena >= first + TREE_POOL_SIZE);
    end_of_declaration();
    // The pool starts over at its first slot, so a pointer kept from an earlier statement now
    // refers to a new tree.
    EXPECT_EQ(make_tree(LIT_I, type_system.int_type, nullptr, nullptr), first);
    Tree* persistent =
        with_persistent_trees([](void*) { return make_tree(LIT_I, type_system.int_type, nullptr, nullptr); }, nullptr);
    EXPECT_TRUE(persistent < first || persistent >= first + TREE_POOL_SIZE);
    EXPECT_EQ(memory.trees_in_pool, 1);
    end_of_declaration();
}

// retype returns the same tree if the type is already right and otherwise a copy, leaving the
// original as it was for other users. Operator and value are kept: the copy is LIT_I with an
// unsigned type. has_operator compares generic operators, so CALL_I answers to GEN_CALL.
TEST_F(ComTrees, RetypeAndHasOperator) {
    Tree* lit = make_tree(LIT_I, type_system.int_type, nullptr, nullptr);
    lit->u.v.i = 7;
    EXPECT_EQ(retype(lit, type_system.int_type), lit);
    Tree* copy = retype(lit, type_system.unsigned_type);
    EXPECT_NE(copy, lit);
    EXPECT_EQ(copy->op, LIT_I);
    EXPECT_EQ(copy->u.v.i, 7);
    Tree* sum = make_tree(ADD_I, type_system.int_type, lit, make_tree(CALL_I, type_system.int_type, nullptr, nullptr));
    EXPECT_TRUE(has_operator(sum, GEN_CALL));
    EXPECT_FALSE(has_operator(sum, GEN_SUB));
    EXPECT_FALSE(has_operator(nullptr, GEN_ADD));
    end_of_declaration();
}

// Trees share subtrees: a walk of every path of this one would take 2^64
// steps. Each tree is looked at once.
TEST_F(ComTrees, HasOperatorLooksAtSharedSubtreesOnce) {
    Tree* bottom = make_tree(CALL_I, type_system.int_type, nullptr, nullptr);
    Tree* t = make_tree(NEG_I, type_system.int_type, bottom, nullptr);
    for (int i = 0; i < 64; ++i) t = make_tree(ADD_I, type_system.int_type, t, t);
    // The absent operator comes first: that search cannot stop early and has to cover all 66
    // trees. The later searches must not be misled by marks an earlier one might leave.
    EXPECT_FALSE(has_operator(t, GEN_SUB));
    EXPECT_TRUE(has_operator(t, GEN_CALL));
    EXPECT_TRUE(has_operator(t, GEN_NEG));
}

// Builds small trees around one global variable for the tests of discard_value, which returns the
// part of a tree that has an effect, or null.
class ComDiscard : public ComTest {
protected:
    Symbol* variable = nullptr;
    void SetUp() override {
        ComTest::SetUp();
        variable = install(intern_cstring("discard_v"), &symbols.globals, true);
    }
    // Takes the type of the address, not of the value, so a test can read through a pointer to
    // volatile int; the fetch itself is typed int either way.
    Tree* read(Type* address_type) {
        Tree* address = make_tree(ADDR_P, address_type, nullptr, nullptr);
        address->u.sym = variable;
        return make_tree(FETCH_I, type_system.int_type, address, nullptr);
    }
    Tree* call() {
        return make_tree(CALL_I, type_system.int_type,
                         make_tree(ADDR_P, pointer_to(type_system.int_type), nullptr, nullptr), nullptr);
    }
};

TEST_F(ComDiscard, KeepsOnlyWhatHasAnEffect) {
    EXPECT_EQ(discard_value(read(pointer_to(type_system.int_type))), nullptr);
    Tree* f = call();
    EXPECT_EQ(discard_value(f), f);
    // The addition has no effect and is dropped; its operands remain as a SEQ, whose left side is
    // null because the read goes too.
    Tree* kept = discard_value(make_tree(ADD_I, type_system.int_type, read(pointer_to(type_system.int_type)), f));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->op, SEQ);
    EXPECT_EQ(kept->kids[0], nullptr);
    EXPECT_EQ(kept->kids[1], f);
    EXPECT_EQ(discard_value(make_tree(NEG_I, type_system.int_type,
                                      make_tree(LIT_I, type_system.int_type, nullptr, nullptr), nullptr)),
              nullptr);
}

TEST_F(ComDiscard, ConditionalKeepsAnArmWithAnEffect) {
    Symbol* result = temporary(KW_AUTO, type_system.int_type);
    result->ref_count = 1;
    auto assign = [&](Tree* value) {
        Tree* target = make_tree(LOCAL_ADDR_P, pointer_to(type_system.int_type), nullptr, nullptr);
        target->u.sym = result;
        return make_tree(ASGN_I, type_system.int_type, target, value);
    };
    Tree* f = call();
    Tree* arms = make_tree(SEQ, type_system.int_type, assign(f),
                           assign(make_tree(LIT_I, type_system.int_type, nullptr, nullptr)));
    Tree* cond = make_tree(COND, type_system.int_type, read(pointer_to(type_system.int_type)), arms);
    cond->u.sym = result;
    // With the value unused, the result needs no temporary: the first arm shrinks from an
    // assignment to the bare call, the second to null.
    Tree* kept = discard_value(cond);
    ASSERT_EQ(kept->op, COND);
    EXPECT_EQ(kept->kids[0], cond->kids[0]);
    EXPECT_EQ(kept->kids[1]->kids[0], f);
    EXPECT_EQ(kept->kids[1]->kids[1], nullptr);
    EXPECT_EQ(kept->u.sym, nullptr);
    // The conditional may be shared, as the address of a[k ? 1 : 2] &= 0
    // is read and written: it keeps its arms and its temporary.
    EXPECT_EQ(cond->kids[1], arms);
    EXPECT_EQ(generic(arms->kids[0]->op), GEN_ASGN);
    EXPECT_EQ(cond->u.sym, result);

    // With no effect in either arm the conditional goes, but its condition is a call and has to be
    // kept.
    Tree* pure = make_tree(
        COND, type_system.int_type, call(),
        make_tree(SEQ, type_system.int_type, make_tree(LIT_I, type_system.int_type, nullptr, nullptr), nullptr));
    Tree* left = discard_value(pure);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(generic(left->op), GEN_CALL);  // only the condition remains
}

// The volatile read is dropped like a plain one, but with a warning, as the program may count on
// the access.
TEST_F(ComDiscard, VolatileReadIsReported) {
    std::string out = stderr_of(
        [&] { EXPECT_EQ(discard_value(read(pointer_to(qualify(TY_VOLATILE, type_system.int_type)))), nullptr); });
    EXPECT_EQ(out, "0: warning: reference to `volatile int' elided\n");
}

// An operator that discard_value does not know stops the compiler; dropping it quietly could lose
// an effect.
TEST_F(ComDiscard, UnknownOperatorIsAnInternalError) {
    Tree* bad = make_tree(0x0E5, type_system.int_type, nullptr, nullptr);
    expect_internal_error([&] { discard_value(bad); }, "tree");
}

}  // namespace
