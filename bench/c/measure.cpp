// com_bench_measure RUNS PROGRAM ARG...: runs the program RUNS times with
// its standard output and error thrown away and prints two numbers: the
// shortest wall time in seconds, and the largest peak resident memory of
// the runs in kilobytes (the child's own, from wait4). A run that fails
// ends the measurement with status 1.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

struct Run {
    double seconds = 0;
    long peak_kb = 0;
    bool ok = false;
};

Run run_once(char** argv) {
    Run r;
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execvp(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.peak_kb = usage.ru_maxrss;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc >= 3 ? std::atoi(argv[1]) : 0;
    if (runs <= 0) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM ARG...\n", argv[0]);
        return 2;
    }
    double best = 0;
    long peak = 0;
    for (int i = 0; i < runs; ++i) {
        Run r = run_once(argv + 2);
        if (!r.ok) {
            std::fprintf(stderr, "%s: %s failed\n", argv[0], argv[2]);
            return 1;
        }
        if (i == 0 || r.seconds < best) best = r.seconds;
        if (r.peak_kb > peak) peak = r.peak_kb;
    }
    std::printf("%.4f %ld\n", best, peak);
    return 0;
}
