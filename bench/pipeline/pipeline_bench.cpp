// The whole pipeline on one large program: a generated C unit of 3 000
// lines and 100 functions from source to S-records through nobu, beside
// "gcc -c -O0" of the same file in the same run and, when it is installed,
// "sdcc -mhc08 -c". Each command runs several times; the fastest wall time
// counts. Then each of nobu's three commands (taken from a verbose run)
// runs on its own, for its time and peak memory; a run of nobu reports the
// peak of its largest child, as wait4 gives the largest of a process tree.
//
// The program is as large as the target's ROM holds: a program that does
// not fit is an error now, no longer a wrapped location counter. Larger
// units are measured by bench/c, which stops at the assembly.
//
// Usage: pipeline_bench BINDIR [RUNS]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int FUNCTIONS = 100;
constexpr int LINES_PER_FUNCTION = 30;

// A function of exactly LINES_PER_FUNCTION lines: locals, a loop with a
// condition, a switch, array and pointer work, and a call of the function
// before it, as ordinary firmware code has them.
std::string generated_function(int n) {
    std::string f = std::to_string(n);
    std::string previous = n == 0 ? "" : "    sum += function_" + std::to_string(n - 1) + "(sum, b & 7);\n";
    if (previous.empty()) previous = "    sum += b;\n";
    return "int function_" + f + "(int a, int b) {\n"
           "    int i;\n"
           "    int sum = " + f + ";\n"
           "    int table[4];\n"
           "    char *text = buffer;\n"
           "    table[0] = a;\n"
           "    table[1] = b;\n"
           "    table[2] = a ^ b;\n"
           "    table[3] = counter_" + std::to_string(n % 50) + ";\n"
           "    for (i = 0; i < b; ++i) {\n"
           "        if ((i & 1) != 0)\n"
           "            sum += table[i & 3] * 3;\n"
           "        else\n"
           "            sum -= a >> 1;\n"
           "        text[i & 15] = (char)(sum & 127);\n"
           "    }\n"
           "    switch (a & 3) {\n"
           "    case 0:\n"
           "        sum = sum + 1;\n"
           "        break;\n"
           "    case 1:\n"
           "        sum = sum - table[2];\n"
           "        break;\n"
           "    default:\n"
           "        sum = sum << 1;\n"
           "    }\n" +
           previous +
           "    counter_" + std::to_string(n % 50) + " += sum;\n"
           "    return sum + (int)text[0];\n"
           "}\n";
}

std::string generated_program() {
    std::string text = "char buffer[16];\n";
    for (int i = 0; i < 50; ++i) text += "int counter_" + std::to_string(i) + ";\n";
    for (int n = 0; n < FUNCTIONS; ++n) text += generated_function(n);
    return text + "int main(void) { return function_" + std::to_string(FUNCTIONS - 1) + "(1, 2); }\n";
}

struct Measure {
    bool ok = false;
    double seconds = 0;
    long peak_kb = 0;  // the largest resident size of the process and its children
};

// Runs the command in `dir` with standard output and error discarded.
Measure run_once(const std::vector<std::string>& command, const std::string& dir) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    Measure m;
    std::fflush(stdout);  // or the child would write what is buffered again
    auto start = std::chrono::steady_clock::now();
    pid_t child = ::fork();
    if (child < 0) return m;
    if (child == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(127);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (::wait4(child, &status, 0, &usage) != child) return m;
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.peak_kb = usage.ru_maxrss;
    m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return m;
}

Measure fastest(const std::vector<std::string>& command, const std::string& dir, int runs) {
    Measure best;
    for (int i = 0; i < runs; ++i) {
        Measure m = run_once(command, dir);
        if (!m.ok) return m;
        if (!best.ok || m.seconds < best.seconds) best.seconds = m.seconds;
        if (m.peak_kb > best.peak_kb) best.peak_kb = m.peak_kb;
        best.ok = true;
    }
    return best;
}

bool on_path(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// nobu's commands as a verbose run lists them (the words hold no blanks
// here); a dry run would not show the library modules, which only the
// search's questions to the assembler find. The questions themselves are
// left out.
std::vector<std::vector<std::string>> driver_commands(const std::string& nobu, const std::string& dir) {
    std::string listing = dir + "/commands.txt";
    std::string shell = "cd '" + dir + "' && '" + nobu + "' -s -v -o prog.s19 prog.c 2>'" + listing + "'";
    std::vector<std::vector<std::string>> commands;
    if (std::system(shell.c_str()) != 0) return commands;
    std::ifstream in(listing);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with("nobupp ") && !line.starts_with("nobucom ") && !line.starts_with("nobuas ")) continue;
        if (line.starts_with("nobuas -u ") || line.find(" version ") != std::string::npos) continue;
        std::istringstream words(line);
        std::vector<std::string> command;
        std::string word;
        while (words >> word) command.push_back(word);
        commands.push_back(command);
    }
    return commands;
}

void print(const char* name, const Measure& m, double peer_seconds) {
    if (!m.ok) {
        std::printf("%-28s failed\n", name);
        return;
    }
    std::printf("%-28s %8.3f s  %7ld KB peak", name, m.seconds, m.peak_kb);
    if (peer_seconds > 0) std::printf("  %6.3f x gcc -c -O0", m.seconds / peer_seconds);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: pipeline_bench BINDIR [RUNS]\n");
        return 2;
    }
    char* absolute = ::realpath(argv[1], nullptr);  // the commands run in another directory
    if (!absolute) {
        std::fprintf(stderr, "pipeline_bench: no directory %s\n", argv[1]);
        return 2;
    }
    std::string bin = absolute;
    std::free(absolute);
    int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    if (runs < 1) runs = 1;
    char pattern[] = "/tmp/nobu-pipelineXXXXXX";
    if (!::mkdtemp(pattern)) return 2;
    std::string dir = pattern;
    std::string program = generated_program();
    std::ofstream(dir + "/prog.c") << program;
    int lines = 0;
    for (char c : program) lines += c == '\n';
    std::printf("prog.c: %d lines, %d functions, %zu bytes; fastest of %d runs\n", lines, FUNCTIONS, program.size(),
                runs);

    std::string nobu = bin + "/nobu";
    Measure gcc = on_path("gcc") ? fastest({"gcc", "-c", "-O0", "-o", "prog.o", "prog.c"}, dir, runs) : Measure{};
    Measure whole = fastest({nobu, "-s", "-o", "prog.s19", "prog.c"}, dir, runs);
    double peer = gcc.ok ? gcc.seconds : 0;
    print("nobu prog.c -> prog.s19", whole, peer);
    print("gcc -c -O0 prog.c", gcc, 0);
    if (on_path("sdcc")) {
        print("sdcc -mhc08 -c prog.c", fastest({"sdcc", "-mhc08", "-c", "prog.c"}, dir, runs), peer);
    } else {
        std::printf("%-28s not installed\n", "sdcc -mhc08 -c prog.c");
    }

    // The children one by one, with the files the driver would give them.
    for (const std::vector<std::string>& command : driver_commands(nobu, dir)) {
        std::vector<std::string> run = command;
        run[0] = bin + "/" + command[0];
        std::string name = "  " + command[0];
        print(name.c_str(), fastest(run, dir, runs), peer);
    }
    std::ifstream s19(dir + "/prog.s19", std::ios::ate);
    std::printf("prog.s19: %lld bytes\n", static_cast<long long>(s19.tellg()));
    if (!std::getenv("PIPELINE_BENCH_KEEP")) std::system(("rm -rf '" + dir + "'").c_str());
    return whole.ok ? 0 : 1;
}
