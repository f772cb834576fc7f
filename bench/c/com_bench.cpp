// The lexer and the string table over a large generated unit of C text.
//
// Peers in the same run: a bare scan that only splits the text into words
// at character classes (the least any lexer must do), and interning through
// a standard hash set of strings.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "c/diagnostics.h"
#include "c/input.h"
#include "c/lex.h"
#include "c/main.h"
#include "c/strings.h"
#include "c/sym.h"
#include "c/types.h"

namespace {

// About 4 MB of preprocessed-looking C: declarations, expressions, all
// kinds of constants, comments and line marks. The names repeat every 500
// functions, so the vocabulary is that of a large unit (some 1500 names).
const std::string& generated_unit() {
    static const std::string text = [] {
        std::string s;
        for (int i = 0; s.size() < (4u << 20); ++i) {
            std::string n = std::to_string(i % 500);
            if (i % 50 == 0) s += "# " + std::to_string(i + 1) + " \"module" + std::to_string(i % 7) + ".c\"\n";
            s += "static unsigned int counter_" + n + " = 0x" + std::to_string(i % 4096) + "u;\n";
            s += "int function_" + n + "(int argument, char *text) {\n";
            s += "    /* the body of function " + n + " */\n";
            s += "    register int index = argument * " + n + " + 'x' - '\\n';\n";
            s += "    while (index >= 0 && text[index] != 0) { index -= 2; counter_" + n + "++; }\n";
            s += "    return index << 2 | (int) 1.5e3 + sizeof(long) ? \"done\" \" here\" : text;\n";
            s += "}\n";
        }
        return s;
    }();
    return text;
}

host::File unit_file() {
    static host::File file = [] {
        host::File f;
        host::create_temporary(f);
        host::write(f, generated_unit());
        f.text = true;
        return f;
    }();
    return file;
}

void setup_compiler() { reset_compiler(); }

std::vector<std::string_view> words_of(const std::string& text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (char_class[static_cast<unsigned char>(text[i])] & CC_LETTER) {
            std::size_t start = i;
            while (i < text.size() && (char_class[static_cast<unsigned char>(text[i])] & (CC_LETTER | CC_DIGIT))) ++i;
            words.emplace_back(text.data() + start, i - start);
        } else {
            ++i;
        }
    }
    return words;
}

std::size_t bytes_of(const std::vector<std::string_view>& words) {
    std::size_t n = 0;
    for (std::string_view w : words) n += w.size();
    return n;
}

void BM_Lexer(benchmark::State& state) {
    setup_compiler();
    host::File file = unit_file();
    long tokens = 0;
    for (auto _ : state) {
        host::seek(file, 0, host::Whence::begin);
        input_init(file);
        while (read_token() != TK_END) ++tokens;
        if (diagnostics.error_count != 0) state.SkipWithError("the generated unit has lexical errors");
    }
    benchmark::DoNotOptimize(tokens);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(generated_unit().size()));
}
BENCHMARK(BM_Lexer)->Unit(benchmark::kMillisecond);

// Peer: reads the file in the same blocks and splits it into words.
void BM_LexerPeerWordScan(benchmark::State& state) {
    host::File file = unit_file();
    std::vector<char> block(INPUT_BLOCK);
    long words = 0;
    for (auto _ : state) {
        host::seek(file, 0, host::Whence::begin);
        bool in_word = false;
        for (long got; (got = host::read(file, block.data(), block.size())) > 0;) {
            for (long i = 0; i < got; ++i) {
                bool word_char = char_class[static_cast<unsigned char>(block[i])] & (CC_LETTER | CC_DIGIT);
                words += word_char && !in_word;
                in_word = word_char;
            }
        }
    }
    benchmark::DoNotOptimize(words);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(generated_unit().size()));
}
BENCHMARK(BM_LexerPeerWordScan)->Unit(benchmark::kMillisecond);

void BM_Intern(benchmark::State& state) {
    setup_compiler();
    static const std::vector<std::string_view> words = words_of(generated_unit());
    for (auto _ : state)
        for (std::string_view w : words) benchmark::DoNotOptimize(intern(w.data(), static_cast<int>(w.size())));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes_of(words)));
}
BENCHMARK(BM_Intern)->Unit(benchmark::kMillisecond);

// Peer: the same words into a standard hash set of owned strings.
void BM_InternPeerHashSet(benchmark::State& state) {
    static const std::vector<std::string_view> words = words_of(generated_unit());
    std::unordered_set<std::string> set;
    for (auto _ : state)
        for (std::string_view w : words) benchmark::DoNotOptimize(&*set.emplace(w).first);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes_of(words)));
}
BENCHMARK(BM_InternPeerHashSet)->Unit(benchmark::kMillisecond);

// Interning cost against the number of names: n distinct names that share
// a 10-character ending, each interned once into an empty table. The time
// per name should not grow with n.
std::vector<std::string> names_with_shared_ending(long n) {
    std::vector<std::string> names;
    for (long i = 0; i < n; ++i) {
        std::string name = std::to_string(i);
        name += "_same_tail";
        names.push_back(name);
    }
    return names;
}

void BM_InternSharedEnding(benchmark::State& state) {
    const std::vector<std::string> names = names_with_shared_ending(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        reset_compiler();
        state.ResumeTiming();
        for (const std::string& w : names) benchmark::DoNotOptimize(intern(w.data(), static_cast<int>(w.size())));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_InternSharedEnding)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

// Peer: the same names into a fresh standard hash set.
void BM_InternSharedEndingPeerHashSet(benchmark::State& state) {
    const std::vector<std::string> names = names_with_shared_ending(state.range(0));
    for (auto _ : state) {
        std::unordered_set<std::string> set;
        for (const std::string& w : names) benchmark::DoNotOptimize(&*set.insert(w).first);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_InternSharedEndingPeerHashSet)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
