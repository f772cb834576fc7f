// The *@frame lines against the stack the code really uses: a program of
// many frame shapes runs on nobusim with a trace, and for every function
// that ran (the unit's, crt.s's and the library's) the deepest its own instructions went
// below its return address must be the BYTES its line states.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "hc11_support.h"

namespace {

using Hc11Frames = Hc11Test;

struct FrameLine {
    int bytes;
    bool interrupt;
};

std::map<std::string, FrameLine> frame_lines(const std::string& assembly) {
    std::map<std::string, FrameLine> lines;
    std::istringstream in(assembly);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("*@frame ", 0) != 0) continue;
        std::istringstream words(line.substr(8));
        std::string name, flag;
        int bytes = -1;
        words >> name >> bytes >> flag;
        lines[name] = {bytes, flag == "interrupt"};
    }
    return lines;
}

std::map<int, std::string> addresses_of(const std::map<std::string, FrameLine>& functions,
                                        const std::string& symbols) {
    std::map<int, std::string> by_address;
    std::istringstream in(symbols);
    std::string name, address;
    while (in >> name >> address)
        if (functions.count(name) != 0) by_address.emplace(std::stoi(address, nullptr, 16), name);
    return by_address;
}

struct TraceStep {
    bool interrupt;      // an interrupt's entry line
    int pc;              // of the instruction, or the handler entered
    std::string mnemonic;
    int sp;              // after it
};

// The trace shows an instruction's bytes in upper-case hexadecimal and its
// mnemonic in lower case.
bool is_hex_byte(const std::string& word) {
    auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
    return word.size() == 2 && hex(word[0]) && hex(word[1]);
}

// "cycles PC bytes... mnemonic operand ... SP=XXXX CCR=XX", or for an
// interrupt "cycles ---- interrupt NAME via $V to $HANDLER SP=XXXX ...".
bool parse_step(const std::string& line, TraceStep& step) {
    std::size_t sp = line.find("SP=");
    if (sp == std::string::npos) return false;
    step.sp = std::stoi(line.substr(sp + 3, 4), nullptr, 16);
    std::istringstream words(line);
    std::string cycles, pc;
    words >> cycles >> pc;
    if (pc == "----") {
        std::size_t to = line.find(" to $");
        if (to == std::string::npos) return false;
        step.interrupt = true;
        step.pc = std::stoi(line.substr(to + 5, 4), nullptr, 16);
        return true;
    }
    step.interrupt = false;
    step.pc = std::stoi(pc, nullptr, 16);
    std::string word;
    while (words >> word && is_hex_byte(word)) {
    }
    step.mnemonic = word;
    return true;
}

// The deepest each function went below its return address (below the
// nine stacked bytes, for a handler). A call's return address belongs to
// neither side: the callee's depth starts after it.
std::map<std::string, int> measured_depths(const std::string& trace, const std::map<int, std::string>& functions) {
    struct Activation {
        std::string name;
        int base;
    };
    std::vector<Activation> active{{"(start-up)", 0}};
    std::map<std::string, int> deepest;
    bool calling = false;
    int call_sp = 0;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        TraceStep step{};
        if (!parse_step(line, step)) continue;
        auto entered = functions.find(step.pc);
        std::string name = entered != functions.end() ? entered->second : "(not a function)";
        if (step.interrupt) {
            active.push_back({name, step.sp});
            continue;
        }
        if (calling) active.push_back({name, call_sp});
        calling = step.mnemonic == "jsr" || step.mnemonic == "bsr" || step.mnemonic == "swi";
        if (calling) {
            call_sp = step.sp;
            continue;
        }
        if (active.back().base != 0) {
            int depth = active.back().base - step.sp;
            int& d = deepest[active.back().name];
            if (depth > d) d = depth;
        }
        if ((step.mnemonic == "rts" || step.mnemonic == "rti") && active.size() > 1) active.pop_back();
    }
    return deepest;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The frame lines of every library module.
std::string library_text() {
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator(LIBRARY_PATH))
        if (entry.path().extension() == ".s") text += read_file(entry.path().string());
    return text;
}

// Each function's deepest path runs: locals beyond the pushes of a short
// frame, values saved while an expression is computed, calls with
// computed arguments, struct copies and results, a call through a
// pointer, the deeper path after an early return, and the routines.
constexpr const char SHAPES[] = R"(
struct big { int v[6]; };
int sink;
int leaf(int x) { return x + 1; }
int expression(int a, int b) { return (a + 1) * (b + 2) + (a - b) / (b + 3) - leaf(a) * leaf(b) % 7; }
int big_frame(int n) { int v[9]; int i; for (i = 0; i < 9; ++i) v[i] = n * i; return v[8] - v[3]; }
struct big make_big(int s) { struct big r; int i; for (i = 0; i < 6; ++i) r.v[i] = s + i; return r; }
int copies(void) { struct big a, b; a = make_big(3); b = a; return b.v[5] + a.v[0]; }
int late(int x) { int t; if (x) return 1; t = (x + 1000) * (x + 2) + leaf(x + 3) * (x + 4); return t; }
int four(int a, int b, int c, int d) { return a - b + c - d; }
int arguments(void) { return four(leaf(1), leaf(2) * 3, 4, leaf(5) + leaf(6)); }
int (*through)(int) = leaf;
int pointer_calls(int x) { return through(x) * 2 + through(x + 1); }
int shifts(int a, int n) { return (a << n) + (a >> n) + ((unsigned)a >> n) + (unsigned)(a + 1) / (unsigned)(n + 1); }
int main(void) {
    sink = expression(5, 3) + big_frame(2) + copies() + late(0) + late(1);
    sink += arguments() + pointer_calls(4) + shifts(100, 3);
    return 0;
}
)";

TEST_F(Hc11Frames, MeasuredOnTheSimulator) {
    for (bool improved : {true, false}) {
        const char* level = improved ? "default" : "-XO0";
        Traced t = improved ? trace_c(SHAPES) : trace_c(SHAPES, {"-XO0"});
        ASSERT_EQ(t.status, 0) << t.trace.substr(0, 2000);
        std::map<std::string, FrameLine> lines = frame_lines(t.assembly + read_file(CRT_PATH) + library_text());
        std::map<std::string, int> measured = measured_depths(t.trace, addresses_of(lines, t.symbols));
        for (const char* f : {"_leaf", "_expression", "_big_frame", "_make_big", "_copies", "_late", "_four",
                              "_arguments", "_pointer_calls", "_shifts", "_main", "__muli", "__divi", "__modi",
                              "__asgnblk"})
            EXPECT_EQ(measured.count(f), 1u) << level << ": " << f << " never ran";
        for (const auto& [name, depth] : measured) {
            ASSERT_EQ(lines.count(name), 1u) << level << ": " << name;
            EXPECT_EQ(lines[name].bytes, depth) << level << ": " << name;
        }
    }
}

}  // namespace
