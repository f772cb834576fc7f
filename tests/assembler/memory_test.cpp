// Running out of host memory. The test program replaces the global
// allocator with one that can be given a cap on the bytes alive, so that
// memory runs out at a chosen size instead of after minutes of swapping.
#include "tests/assembler/asm_support.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

#include "assembler/assembler.h"

namespace {

long live_bytes = 0;
long cap_bytes = 0;  // 0: no cap

}  // namespace

void* operator new(std::size_t size) {
    if (cap_bytes != 0 && live_bytes + static_cast<long>(size) > cap_bytes) throw std::bad_alloc();
    void* p = std::malloc(size != 0 ? size : 1);
    if (p == nullptr) throw std::bad_alloc();
    live_bytes += static_cast<long>(malloc_usable_size(p));
    return p;
}

// g++ takes free() inside a replaced operator delete for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    live_bytes -= static_cast<long>(malloc_usable_size(p));
    std::free(p);
}
#pragma GCC diagnostic pop

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

// The standard library's temporary buffers (stable_sort) come from the
// nothrow form and go back through the plain delete above: both must be
// ours, or a checked build sees memory from one allocator freed by another.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }

namespace {

// Runs the assembler with at most `cap` more bytes alive than now.
AsmRun run_capped(const std::vector<std::string>& args, long cap) {
    AsmRun run;
    cap_bytes = cap != 0 ? live_bytes + cap : 0;
    run.status = nobuas::run_assembler(args, &run.console);
    cap_bytes = 0;
    return run;
}

constexpr long MB = 1 << 20;

// Memory that runs out outside the symbol table ends the run with the
// message of a fatal stop, and leaves the outputs empty.
TEST_F(AsmTest, OutOfMemoryIsAFatalStop) {
    // Pass 1: the source text itself does not fit.
    std::string comments;
    while (comments.size() < 3 * MB) comments += "* a comment line of some length to fill the file quickly\n";
    write_file("big.s", comments);
    AsmRun run = run_capped({"nobuas", "-l", "big.s"}, 2 * MB);
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.console, "Out of memory\n");
    EXPECT_TRUE(read_file("big.s19").empty());
    EXPECT_TRUE(read_file("big.lst").empty());

    // Pass 2: the cross reference of a symbol used a million times does not
    // fit, after pass 2 has written most of the object file.
    std::string uses = "a equ 1\n";
    std::string line = " fcb a";
    for (int i = 0; i < 30; ++i) line += "-a+a";
    line += '\n';
    while (uses.size() < MB) uses += line;
    write_file("uses.s", uses);
    run = run_capped({"nobuas", "-l", "-cre", "uses.s"}, 6 * MB);
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.console, "\fOut of memory\n");
    EXPECT_TRUE(read_file("uses.s19").empty());
    EXPECT_TRUE(read_file("uses.lst").empty());

    // The same runs go through without the cap.
    run = run_capped({"nobuas", "-cre", "uses.s"}, 0);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(read_file("uses.s19").empty());
}

}  // namespace
