/*
 * Builds parameter lists, feeds source text to the input reader, runs whole compilations inside
 * the test process and runs an action on a thread with a chosen stack size. Source text reaches
 * the compiler through real files: com_load keeps a temporary file open after it returns, while
 * compile_unit writes a named file and removes it with the output once the run is over.
 * run_with_small_stack just picks a size and hands over to run_with_stack.
 */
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
// Outlives com_load, so the file is still open while a test reads tokens; the next com_load closes
// it.
host::File source_file;
}

Symbol* parameters(std::initializer_list<Type*> list) {
    Symbol* first = nullptr;
    // `link` points at the slot to fill next, at first `first` and then the newest symbol's
    // next_param, so the list keeps the argument order and an empty list gives null.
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

CompileOutcome compile_unit(const std::vector<std::string>& options, const std::string& source,
                            const std::string& stem) {
    std::string path = ::testing::TempDir() + stem;
    host::File file;
    EXPECT_TRUE(host::create(file, (path + ".i").c_str(), host::Mode::binary));
    EXPECT_TRUE(host::write(file, source));
    host::close(file);
    std::vector<std::string> words = {"nobucom"};
    words.insert(words.end(), options.begin(), options.end());
    words.push_back(path + ".i");
    words.push_back(path + ".s");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    // The closing null follows the convention of main's argv and is left out of the count passed
    // below.
    argv.push_back(nullptr);
    CompileOutcome outcome{"", "", -1};
    outcome.messages = stderr_of([&] { outcome.status = run_compiler(static_cast<int>(words.size()), argv.data()); });
    host::read_file((path + ".s").c_str(), host::Mode::text, outcome.assembly);
    host::remove_file((path + ".i").c_str());
    host::remove_file((path + ".s").c_str());
    return outcome;
}

void com_load(const std::string& source) {
    if (host::is_open(source_file)) host::close(source_file);
    ASSERT_TRUE(host::create_temporary(source_file));
    ASSERT_TRUE(host::write(source_file, source));
    // Writing left the position at the end of the text, so the reader would otherwise start there.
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
    // The job lives in this stack frame, and the join below keeps the frame alive until the thread
    // is done with it.
    SmallStackJob job{action, context};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, bytes);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, run_job, &job), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}
