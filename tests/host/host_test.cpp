/*
 * Checks the host layer against a real system: text and binary reading, buffered writing, child
 * processes, signals, environment and file identity. File tests put exact bytes under the
 * temporary directory with temp_path and write_bytes, and then read or query them through the
 * layer. Process tests start sh and judge the status or output it leaves. Signal tests run their
 * statements in a forked child, whose exit code tells which path control took; interrupt_flag
 * changes in such a child alone, so the tests do not depend on their order.
 */
#include "host/host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The process id keeps two runs at the same time apart; within one run each use has to pick its
// own name.
std::string temp_path(const char* name) {
    return ::testing::TempDir() + "host_test_" + std::to_string(::getpid()) + "_" + name;
}

// Binary mode puts the bytes on disk as given, CR included. A failed ASSERT returns from this
// helper alone, and the calling test goes on.
void write_bytes(const std::string& path, const std::string& bytes) {
    host::File out;
    ASSERT_TRUE(host::create(out, path.c_str(), host::Mode::binary));
    ASSERT_TRUE(host::write(out, bytes));
    ASSERT_TRUE(host::close(out));
}

// Reads the whole file through reads of `chunk` bytes at a time.
std::string read_in_chunks(const std::string& path, host::Mode mode, std::size_t chunk) {
    host::File in;
    EXPECT_TRUE(host::open_read(in, path.c_str(), mode));
    std::string all;
    std::string buffer(chunk, '\0');
    long got;
    while ((got = host::read(in, buffer.data(), chunk)) > 0) all.append(buffer, 0, static_cast<std::size_t>(got));
    // The loop also ends on a negative count, so this tells a failed read from the end of the
    // file.
    EXPECT_EQ(got, 0);
    host::close(in);
    return all;
}

// CR LF and a CR alone are each one line end, also where a read ends
// between the CR and what follows it.
TEST(HostText, FoldsLineEndsWhateverTheReadSize) {
    // The 22 raw bytes hold four CR LF pairs, so 18 remain. CR CR LF after c makes two line ends,
    // as does LF CR after f, where the CR is the last byte and has nothing after it to look at.
    const std::string raw = "a\r\nbb\r\n\r\n\rc\r\r\nd\r\re\rf\n\r";
    const std::string folded = "a\nbb\n\n\nc\n\nd\n\ne\nf\n\n";
    std::string path = temp_path("crlf");
    write_bytes(path, raw);
    // With chunk 1 each CR ends a read, and the LF of a pair is then dropped; that read must go on
    // to the next byte rather than return 0, which read_in_chunks takes for the end. With 64 the
    // whole file fits one read.
    for (std::size_t chunk : {1u, 2u, 3u, 4u, 7u, 64u}) {
        EXPECT_EQ(read_in_chunks(path, host::Mode::text, chunk), folded) << "chunk " << chunk;
        EXPECT_EQ(read_in_chunks(path, host::Mode::binary, chunk), raw) << "chunk " << chunk;
    }
    host::remove_file(path.c_str());
}

TEST(HostText, ReaderSplitsLines) {
    std::string path = temp_path("lines");
    write_bytes(path, "one\r\ntwo\n\nlast");
    host::Reader reader;
    ASSERT_TRUE(host::open_read(reader.file, path.c_str(), host::Mode::text));
    std::string line;
    std::vector<std::string> lines;
    while (host::read_line(reader, line)) lines.push_back(line);
    // An empty line counts, and the last line is returned although no line end follows it.
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "last"}));
    host::close(reader.file);
    host::remove_file(path.c_str());
}

TEST(HostFiles, MissingAndUnreadable) {
    host::File file;
    EXPECT_FALSE(host::open_read(file, "/nonexistent/dir/file", host::Mode::text));
    EXPECT_FALSE(host::is_open(file));
    EXPECT_FALSE(host::readable("/nonexistent/dir/file"));
    EXPECT_FALSE(host::readable("/"));  // a directory is not a readable file
    EXPECT_FALSE(host::create(file, "/nonexistent/dir/file", host::Mode::text));
}

TEST(HostFiles, WriterAndTemporary) {
    host::Writer writer;
    ASSERT_TRUE(host::create_temporary(writer.file));
    std::string big(100000, 'x');
    host::put(writer, "head ");
    host::put(writer, big);
    host::put(writer, '!');
    // The reads below use writer.file directly, not the writer, so what was put must be flushed
    // first. They expect 5 + 100000 + 1 bytes, the size of back.
    ASSERT_TRUE(host::flush(writer));
    ASSERT_EQ(host::seek(writer.file, 0, host::Whence::begin), 0);
    std::string back(big.size() + 6, '\0');
    std::size_t total = 0;
    long got;
    while ((got = host::read(writer.file, back.data() + total, back.size() - total)) > 0) total += got;
    EXPECT_EQ(back, "head " + big + "!");
    host::close(writer.file);
}

TEST(HostProcess, RunsChildrenAndReportsStatus) {
    EXPECT_EQ(host::run_program("sh", {"sh", "-c", "exit 3"}), 3);
    EXPECT_EQ(host::run_program("true", {"true"}), 0);
    // -1 lies outside the exit statuses 0 to 255, so a program that could not be started is told
    // from one that failed.
    EXPECT_EQ(host::run_program("no-such-program-here", {"no-such-program-here"}), -1);
    EXPECT_FALSE(host::program_directory().empty());
}

// The driver reads what the assembler prints through a temporary file.
TEST(HostProcess, ChildOutputGoesToTheFileGiven) {
    host::File file;
    ASSERT_TRUE(host::create_temporary(file));
    EXPECT_EQ(host::run_program("sh", {"sh", "-c", "echo one; exit 2"}, nullptr, &file), 2);
    ASSERT_EQ(host::seek(file, 0, host::Whence::begin), 0);
    char text[16] = {};
    EXPECT_EQ(host::read(file, text, sizeof text - 1), 4);
    EXPECT_STREQ(text, "one\n");
    host::close(file);
}

// A status above 128 may be the child's own: only `killed_by` tells.
TEST(HostProcess, TellsASignalFromAnExitStatus) {
    // Starts at a value that neither run expects, so run_program must store it both times: the
    // signal first, then 0. SIGSEGV is 11 on Linux, which makes both statuses 139.
    int signal = -1;
    EXPECT_EQ(host::run_program("sh", {"sh", "-c", "kill -SEGV $$"}, &signal), 128 + SIGSEGV);
    EXPECT_EQ(signal, SIGSEGV);
    EXPECT_STREQ(host::signal_name(signal), "SIGSEGV");
    EXPECT_EQ(host::run_program("sh", {"sh", "-c", "exit 139"}, &signal), 139);
    EXPECT_EQ(signal, 0);
    EXPECT_EQ(host::signal_name(0), nullptr);
}

TEST(HostProcess, ExecutableMeansRegularAndRunnable) {
    std::string script = temp_path("script");
    write_bytes(script, "#!/bin/sh\n");
    EXPECT_FALSE(host::executable(script.c_str()));
    ::chmod(script.c_str(), 0755);
    EXPECT_TRUE(host::executable(script.c_str()));
    EXPECT_FALSE(host::executable(::testing::TempDir().c_str()));
    EXPECT_FALSE(host::executable((script + "-missing").c_str()));
    host::remove_file(script.c_str());
}

// The signal tests run in a child process of their own (a death test), so
// the handlers they install never reach the test runner.
volatile std::sig_atomic_t interrupt_flag = 0;

void exit_with_flag(int) { host::exit_now(interrupt_flag ? 7 : 8); }

void stop_child_and_exit(int signal) {
    host::stop_child(signal);
    host::exit_now(100);
}

// While held, SIGTERM waits until the flag is set, and the handler exits with 7 on release.
// Delivered at once it would give 8, and if lost, 9.
TEST(HostSignalsDeathTest, HeldInterruptArrivesOnRelease) {
    EXPECT_EXIT(
        {
            host::catch_interrupts(exit_with_flag);
            host::hold_interrupts();
            ::raise(SIGTERM);
            interrupt_flag = 1;
            host::release_interrupts();
            host::exit_now(9);
        },
        ::testing::ExitedWithCode(7), "");
}

// A shell may start a background job with SIGINT ignored, and catch_interrupts must keep that. Had
// it installed the handler, the exit code would be 8, the flag being 0.
TEST(HostSignalsDeathTest, IgnoredInterruptStaysIgnored) {
    EXPECT_EXIT(
        {
            ::signal(SIGINT, SIG_IGN);
            host::catch_interrupts(exit_with_flag);
            ::raise(SIGINT);
            host::exit_now(3);
        },
        ::testing::ExitedWithCode(3), "");
}

// The child asks for its parent's termination and then would sleep for a
// minute: the handler must end it, or the run would take that long.
TEST(HostSignalsDeathTest, StopChildEndsTheRunningChild) {
    // With exec, sleep takes over the shell's process, so the child that stop_child ends is the
    // sleeper itself. Exit code 100 comes from the handler, 1 from run_program returning.
    auto start = std::chrono::steady_clock::now();
    EXPECT_EXIT(
        {
            host::catch_interrupts(stop_child_and_exit);
            host::run_program("sh", {"sh", "-c", "kill -TERM $PPID; exec sleep 60"});
            host::exit_now(1);
        },
        ::testing::ExitedWithCode(100), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(HostEnvironment, DateAndVariables) {
    ::setenv("NOBU_HOST_TEST", "value", 1);
    EXPECT_STREQ(host::environment("NOBU_HOST_TEST"), "value");
    EXPECT_EQ(host::environment("NOBU_HOST_TEST_UNSET"), nullptr);
    host::DateTime now = host::local_time();
    EXPECT_GE(now.year, 2000);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
}

}  // namespace

namespace {

TEST(HostErrors, TextOfFailedOpen) {
    host::File file;
    ASSERT_FALSE(host::open_read(file, "/nonexistent-dir/none", host::Mode::text));
    // The text belongs to the latest failure, so it is fetched before any other host call.
    EXPECT_EQ(host::error_text(), "No such file or directory");
}

}  // namespace

namespace {

TEST(HostInput, ReadyWithoutWaiting) {
    host::File file;
    ASSERT_TRUE(host::create_temporary(file));
    EXPECT_TRUE(host::input_ready(file));  // a regular file, even at its end
    host::close(file);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    host::File reader;
    // An empty pipe whose write end is open would make a read wait, so it is not ready. Once the
    // write end is closed a read returns 0 at once, and that counts as ready.
    reader.fd = fds[0];
    EXPECT_FALSE(host::input_ready(reader));
    ASSERT_EQ(::write(fds[1], "x", 1), 1);
    EXPECT_TRUE(host::input_ready(reader));
    char byte;
    ASSERT_EQ(host::read(reader, &byte, 1), 1);
    EXPECT_FALSE(host::input_ready(reader));
    ::close(fds[1]);
    EXPECT_TRUE(host::input_ready(reader));  // end of input
    ::close(fds[0]);
}

}  // namespace

namespace {

TEST(HostFiles, SameFileHoweverNamed) {
    std::string path = temp_path("same");
    write_bytes(path, "x");
    std::string dir = path.substr(0, path.rfind('/'));
    std::string other = dir + "/./" + path.substr(path.rfind('/') + 1);
    std::string link = temp_path("same_link");
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    EXPECT_TRUE(host::same_file(path.c_str(), other.c_str()));
    EXPECT_TRUE(host::same_file(path.c_str(), link.c_str()));
    std::string different = temp_path("different");
    // The content equals that of the first file, so comparing bytes would give the wrong answer.
    write_bytes(different, "x");
    EXPECT_FALSE(host::same_file(path.c_str(), different.c_str()));
    EXPECT_FALSE(host::same_file(path.c_str(), "/nonexistent-dir/none"));
    ::unlink(link.c_str());
    ::unlink(different.c_str());
    ::unlink(path.c_str());
}

}  // namespace

namespace {

// Only plain files are removed: a device, pipe or link named as an output
// must survive a tool that cleans up after a failure.
TEST(HostFiles, RemovesOnlyPlainFiles) {
    std::string plain = temp_path("plain");
    write_bytes(plain, "x");
    EXPECT_TRUE(host::remove_file(plain.c_str()));
    EXPECT_FALSE(host::readable(plain.c_str()));

    std::string pipe = temp_path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(host::remove_file(pipe.c_str()));
    struct stat info;
    EXPECT_EQ(::stat(pipe.c_str(), &info), 0);

    std::string link = temp_path("link");
    ASSERT_EQ(::symlink(pipe.c_str(), link.c_str()), 0);
    EXPECT_FALSE(host::remove_file(link.c_str()));
    EXPECT_EQ(::lstat(link.c_str(), &info), 0);
    ::unlink(link.c_str());
    ::unlink(pipe.c_str());

    EXPECT_FALSE(host::remove_file("/nonexistent/dir/file"));
}

}  // namespace
