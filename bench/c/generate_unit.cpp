// Writes the compiler benchmark's unit: com_bench_unit FUNCTIONS FILE
//
// 31 lines for each function, with globals that have initializers
// (scalars, arrays, strings, addresses) and every kind of statement: if
// and else, for, while, do, switch with fall-through and default, break,
// continue, goto and its label, return, blocks with their own locals,
// expression statements and calls. The text is plain C that nobucom reads
// as a preprocessed unit and gcc compiles as it is.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string n_of(int i) { return std::to_string(i); }

void globals(std::string& s, int i) {
    std::string n = n_of(i);
    s += "int counter_" + n + " = " + n_of(i % 97) + ";\n";
    s += "static int table_" + n + "[8] = {" + n_of(i % 5) + ", 1, 2, 3, 5, 8, 13, " + n_of(i % 21) + "};\n";
    s += "char name_" + n + "[] = \"function " + n + "\";\n";
    s += "int *where_" + n + " = &table_" + n + "[" + n_of(i % 8) + "];\n";
}

void function(std::string& s, int i) {
    std::string n = n_of(i);
    s += "int function_" + n + "(int a, int b, char *text) {\n";
    s += "    int i, sum = a + counter_" + n + ";\n";
    s += "    unsigned u = " + n_of(i % 13 + 3) + "u;\n";
    s += "    static int calls;\n";
    s += "    ++calls;\n";
    s += "    if (a > b) sum += a - b;\n    else if (a == b) sum -= *where_" + n + ";\n    else sum ^= b << 2;\n";
    s += "    for (i = 0; i < 8; i++) {\n";
    s += "        if (table_" + n + "[i] == a) continue;\n";
    s += "        sum += table_" + n + "[i] * i;\n";
    s += "        if (sum > 1000) break;\n";
    s += "    }\n";
    s += "    while (b > 0) { b -= 3; u = (u << 1) | 1u; }\n";
    s += "    do { int half = sum / 2; u = u / 3u + (unsigned)half % 7u; } while (u > 10u);\n";
    s += "    switch (a & 7) {\n    case 0: sum += 1; break;\n    case 1:\n    case 2: sum += name_" + n +
         "[1];\n    case 3: sum -= 3; break;\n    default: sum = -sum;\n    }\n";
    s += "    if (text != 0 && *text == 'x') goto done;\n";
    if (i > 0) s += "    sum = function_" + n_of(i - 1) + "(sum & 15, a, text) + calls;\n";
    s += "done:\n";
    s += "    return sum + (int)u;\n";
    s += "}\n";
}

}  // namespace

int main(int argc, char** argv) {
    int functions = argc == 3 ? std::atoi(argv[1]) : 0;
    std::FILE* out = argc == 3 ? std::fopen(argv[2], "w") : nullptr;
    if (functions <= 0 || !out) {
        std::fprintf(stderr, "usage: %s FUNCTIONS FILE\n", argv[0]);
        return 1;
    }
    std::string text;
    for (int i = 0; i < functions; ++i) {
        globals(text, i);
        function(text, i);
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return std::fclose(out) == 0 && ok ? 0 : 1;
}
