#include "com_support.h"

#include <pthread.h>

#include "c/diagnostics.h"
#include "c/input.h"
#include "c/lex.h"
#include "c/main.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/types.h"

namespace {
host::File source_file;
}

Symbol* parameters(std::initializer_list<Type*> list) {
    Symbol* first = nullptr;
    Symbol** link = &first;
    for (Type* t : list) {
        auto* p = allocate_record<Symbol>(memory.permanent_arena);
        p->type = t;
        *link = p;
        link = &p->next_param;
    }
    return first;
}

void com_reset() { reset_compiler(); }

void com_load(const std::string& source) {
    if (host::is_open(source_file)) host::close(source_file);
    ASSERT_TRUE(host::create_temporary(source_file));
    ASSERT_TRUE(host::write(source_file, source));
    ASSERT_EQ(host::seek(source_file, 0, host::Whence::begin), 0);
    source_file.text = true;
    input_init(source_file);
}

namespace {
struct SmallStackJob {
    void (*action)(void*);
    void* context;
};
void* run_job(void* job) {
    auto* j = static_cast<SmallStackJob*>(job);
    j->action(j->context);
    return nullptr;
}
}  // namespace

void run_with_small_stack(void (*action)(void*), void* context) {
    constexpr std::size_t SMALL_STACK = 256 * 1024;
    run_with_stack(SMALL_STACK, action, context);
}

void run_with_stack(std::size_t bytes, void (*action)(void*), void* context) {
    SmallStackJob job{action, context};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, bytes);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, run_job, &job), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}
