// Writes a unit that fills one of nobucom's tables: com_bench_scale KIND N FILE
//
//   globals     N globals and N/4 typedefs at file scope
//   prototypes  N prototypes of one return type, each its own parameters
//   members     one struct of N members, and a function that reads every
//               tenth of them
//   labels      one function with N labels and a goto to every seventh
//   scopes      N/4 functions with a struct of their own, after N
//               prototypes (leaving each body takes its types out)
//   printed     N pointers and N/4 typedefs, for -P to print (each type
//               is shown by a typedef, if one names it)
//
// The benchmark compiles the unit for N and 4N: the time per item should
// not grow with N.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string n_of(long i) { return std::to_string(i); }

std::string globals(long n) {
    std::string s;
    for (long i = 0; i < n; ++i) s += "int global_" + n_of(i) + ";\n";
    for (long i = 0; i < n / 4; ++i) s += "typedef int type_" + n_of(i) + ";\n";
    return s;
}

std::string prototypes(long n) {
    std::string s;
    for (long i = 0; i < n; ++i) s += "int function_" + n_of(i) + "(int a, char *b);\n";
    return s;
}

std::string members(long n) {
    std::string s = "struct wide {\n";
    for (long i = 0; i < n; ++i) s += "    int member_" + n_of(i) + ";\n";
    s += "};\nstruct wide value;\nint sum(void) {\n    int t = 0;\n";
    for (long i = 0; i < n; i += 10) s += "    t += value.member_" + n_of(i) + ";\n";
    return s + "    return t;\n}\n";
}

std::string labels(long n) {
    std::string s = "int jumps(int x) {\n";
    for (long i = 0; i < n; ++i) s += "label_" + n_of(i) + ": x++;\n";
    for (long i = 0; i < n; i += 7) s += "    if (x == " + n_of(i % 30000) + ") goto label_" + n_of(i) + ";\n";
    return s + "    return x;\n}\n";
}

std::string scopes(long n) {
    std::string s = prototypes(n);
    for (long i = 0; i < n / 4; ++i)
        s += "int body_" + n_of(i) + "(void) { struct own { int a; } v; v.a = " + n_of(i % 1000) + "; return v.a; }\n";
    return s;
}

std::string printed(long n) {
    std::string s;
    for (long i = 0; i < n / 4; ++i) s += "typedef long name_" + n_of(i) + ";\n";
    for (long i = 0; i < n; ++i) s += "int *pointer_" + n_of(i) + ";\n";
    return s;
}

struct Kind {
    const char* name;
    std::string (*text)(long n);
};

constexpr Kind KINDS[] = {
    {"globals", globals}, {"prototypes", prototypes}, {"members", members},
    {"labels", labels},   {"scopes", scopes},         {"printed", printed},
};

}  // namespace

int main(int argc, char** argv) {
    const Kind* kind = nullptr;
    for (const Kind& k : KINDS)
        if (argc == 4 && std::strcmp(argv[1], k.name) == 0) kind = &k;
    long n = argc == 4 ? std::atol(argv[2]) : 0;
    std::FILE* out = kind != nullptr && n > 0 ? std::fopen(argv[3], "w") : nullptr;
    if (out == nullptr) {
        std::fprintf(stderr, "usage: %s globals|prototypes|members|labels|scopes|printed N FILE\n", argv[0]);
        return 1;
    }
    std::string text = kind->text(n);
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return std::fclose(out) == 0 && ok ? 0 : 1;
}
