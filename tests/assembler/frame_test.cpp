// Command line, files, line splitting, line-number marks and diagnostics.
#include "tests/assembler/asm_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "assembler/assembler.h"

namespace {

// Runs the assembler as a user would: sources are written to the current directory, the argument
// list is passed in, and the console text, exit status and output files are compared.
// Single-source tests go through assemble, whose file is named t.s in messages; others write their
// own files and use run_files or run_assembler. A status up to 254 counts errors, though a
// rejected command line also gives 1, and 255 marks a fatal stop. Tests that reuse a console
// string clear it before the next run.
TEST_F(AsmTest, LabelsMnemonicsAndCase) {
    AsmRun run = assemble("one: nop\ntwo\n\tthree\nAbc equ 1\nabc EQU 2\n FCB Abc,abc,one,two\n Ldaa #1\n",
                          {"-s"});
    // "\tthree" has no label: its first word is a mnemonic.
    EXPECT_EQ(run.console, "t.s(3): Unrecognized Mnemonic\n");
    // The error came in pass 1, so the symbol table asked for with -s is not printed.
    EXPECT_EQ(run.status, 1);

    run = assemble("one: nop\ntwo\nAbc equ 1\nabc EQU 2\n FCB Abc,abc,one,two\n Ldaa #1\n   \n", {"-s"});
    EXPECT_EQ(run.status, 0) << run.console;
    // The label on the second line emits nothing, so two is address 1, right after the nop. Labels
    // keep their case, giving Abc and abc separate values, while EQU, FCB and Ldaa are recognized
    // in any case.
    EXPECT_EQ(hex_bytes(object_bytes(run.object)), "01 01 02 00 01 86 01");
    EXPECT_EQ(run.console, "\fAbc        0001\nabc        0002\none        0000\ntwo        0001\n");
}

TEST_F(AsmTest, CommentsAreNotStatements) {
    AsmRun run = assemble("* comment\n; comment\n\n nop ; trailing text is ignored\n");
    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_EQ(hex_bytes(object_bytes(run.object)), "01");
}

struct MarkCase {
    const char* source;
    const char* console;
};

// A mark gives the number and name of the line after it, and counting goes on from there, so the
// second bad line is 13. Quotes stay part of the name. The word "line" must follow the # directly,
// and both a number and a name are required.
const MarkCase MARK_CASES[] = {
    {"# 12 foo.c\n bad\n", "foo.c(12): Unrecognized Mnemonic\n"},
    {"#line 12 foo.c\n bad\n bad\n", "foo.c(12): Unrecognized Mnemonic\nfoo.c(13): Unrecognized Mnemonic\n"},
    {"#12 \"q.c\"\n bad\n", "\"q.c\"(12): Unrecognized Mnemonic\n"},
    {"# line 12 foo.c\n", "t.s(1): Illegal preprocessor line\n\n"},
    {"# 12\n", "t.s(1): Illegal preprocessor line\n\n"},
    {"#\n", "t.s(1): Illegal preprocessor line\n\n"},
};

class AsmMark : public AsmTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(AsmMark, Diagnostics) {
    AsmRun run = assemble(GetParam().source);
    EXPECT_EQ(run.console, GetParam().console);
}

INSTANTIATE_TEST_SUITE_P(Table, AsmMark, ::testing::ValuesIn(MARK_CASES));

TEST_F(AsmTest, SeveralFilesAreOneProgram) {
    write_file("a.s", "start nop\n");
    write_file("b.s", " jmp start\n bad\n# 5 foo.c\n bad\n");
    AsmRun run = run_files({"nobuas", "a.s", "b.s"}, "a.s19");
    // With several sources a message begins with the file from the command line, then the current
    // name after a comma. A mark changes only the second part.
    EXPECT_EQ(run.console, "b.s,b.s(2): Unrecognized Mnemonic\nb.s,foo.c(5): Unrecognized Mnemonic\n");
    EXPECT_EQ(run.status, 2);
    write_file("b.s", " jmp start\n");
    run = run_files({"nobuas", "a.s", "b.s"}, "a.s19");
    EXPECT_EQ(run.status, 0);
    // Symbols and the location counter carry over from one file to the next: the jmp sits at
    // address 1 and reaches start at 0 in the first file.
    EXPECT_EQ(hex_bytes(object_bytes(run.object)), "01 7E 00 00");
}

struct NameCase {
    std::vector<std::string> args;
    const char* object;
    const char* listing;
};

class AsmNames : public AsmTest, public ::testing::WithParamInterface<NameCase> {};

// The run leaves exactly the object file and the listing beside the
// sources: no file of another name, no temporary.
TEST_P(AsmNames, ObjectAndListingNames) {
    const std::vector<std::string> sources{"a.s", "b.s", "v.1.s"};
    for (const std::string& source : sources) write_file(source, " nop\n");
    std::filesystem::create_directory("sub.d");
    std::vector<std::string> args{"nobuas"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    std::string console;
    EXPECT_EQ(nobuas::run_assembler(args, &console), 0) << console;
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
        std::string name = entry.path().lexically_relative(".").string();
        if (entry.is_regular_file() && std::find(sources.begin(), sources.end(), name) == sources.end()) {
            written.push_back(name);
        }
    }
    std::vector<std::string> expected{GetParam().object};
    if (*GetParam().listing) expected.push_back(GetParam().listing);
    std::sort(written.begin(), written.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(written, expected);
}

const NameCase NAME_CASES[] = {
    {{"a.s", "b.s"}, "a.s19", ""},
    {{"-l", "a.s"}, "a.s19", "a.lst"},
    {{"-l", "v.1.s"}, "v.s19", "v.lst"},  // from a source: up to its first dot
    {{"-o", "nobuout.s19", "a.s"}, "nobuout.s19", ""},
    // -o names the file written; only a name without a suffix gets .s19
    {{"-l", "-o", "fw.v1.s19", "a.s"}, "fw.v1.s19", "fw.v1.lst"},
    {{"-l", "-o", "prog.asm", "a.s"}, "prog.asm", "prog.lst"},
    {{"-l", "-o", "fw", "a.s"}, "fw.s19", "fw.lst"},
    {{"-o", "first", "-o", "x.y.z", "a.s"}, "x.y.z", ""},
    {{"-o", "sub.d/x", "a.s"}, "sub.d/x.s19", ""},  // dots of directories stay
    {{"-l", "-o", "sub.d/x.y.s19", "a.s"}, "sub.d/x.y.s19", "sub.d/x.y.lst"},
};

INSTANTIATE_TEST_SUITE_P(Table, AsmNames, ::testing::ValuesIn(NAME_CASES));

TEST_F(AsmTest, CommandLineStops) {
    write_file("a.s", " nop\n");
    std::string console;
    // The bad option ends the run before any output file is created, though a readable source
    // follows it.
    EXPECT_EQ(nobuas::run_assembler({"nobuas", "-x", "a.s"}, &console), 1);
    EXPECT_EQ(console, "invalid option -x\n");
    EXPECT_FALSE(exists("a.s19"));

    console.clear();
    // Options alone are not enough; without a file the usage line is printed and the status is 1.
    EXPECT_EQ(nobuas::run_assembler({"nobuas", "-l", "-s"}, &console), 1);
    EXPECT_EQ(console, "Usage: nobuas [-l -s -c -cre -o ofile] files\n");

    console.clear();
    EXPECT_EQ(nobuas::run_assembler({"nobuas", "a.s", "-o"}, &console), 1);  // files from the first non-option on
    EXPECT_EQ(console, "as: can't open -o\n");

    console.clear();
    // A missing argument to -o is a fatal stop with 255, unlike the unknown option above, which
    // gives 1.
    EXPECT_EQ(nobuas::run_assembler({"nobuas", "-l", "-o"}, &console), 255);
    EXPECT_EQ(console, "-o requires file argument\n\n");
}

// --help and --version stop at once with status 0, wherever they stand among
// the options; after the first file they are file names like any other.
TEST_F(AsmTest, HelpAndVersionStopBeforeAnything) {
    write_file("a.s", " nop\n");
    std::string console;
    // Options are taken from left to right, so --help ends the run before -x is seen. With the
    // order reversed further down, -x is reported instead.
    EXPECT_EQ(nobuas::run_assembler({"nobuas", "-l", "--help", "-x", "a.s"}, &console), 0);
    // Only the first line and the mention of --version are checked, so the rest of the help text
    // can change freely.
    EXPECT_EQ(text_line(console, 1), "Usage: nobuas [-l -s -c -cre -o ofile] files");
    EXPECT_NE(console.find("  --version "), std::string::npos);
    EXPECT_FALSE(exists("a.s19"));
    EXPECT_FALSE(exists("a.lst"));

    console.clear();
    EXPECT_EQ(nobuas::run_assembler({"nobuas", "--version", "a.s"}, &console), 0);
    // The full text is compared, so this line has to change together with the program's version.
    EXPECT_EQ(console, "nobuas version 1.8\n");
    EXPECT_FALSE(exists("a.s19"));

    console.clear();
    EXPECT_EQ(nobuas::run_assembler({"nobuas", "-x", "--help"}, &console), 1);
    EXPECT_EQ(console, "invalid option -x\n");

    console.clear();
    EXPECT_EQ(nobuas::run_assembler({"nobuas", "a.s", "--help"}, &console), 1);
    // Here --help is an ordinary source that does not exist, so the 1 is an error count.
    EXPECT_EQ(console, "as: can't open --help\n");
}

TEST_F(AsmTest, OutputFilesThatCannotBeCreated) {
    write_file("a.s", " nop\n");
    std::string console;
    EXPECT_EQ(nobuas::run_assembler({"nobuas", "-o", "missing/dir/x.s19", "a.s"}, &console), 255);
    EXPECT_EQ(console, "Can't create object file\n");

    std::filesystem::create_directory("a.lst");
    console.clear();
    EXPECT_EQ(nobuas::run_assembler({"nobuas", "-l", "a.s"}, &console), 255);
    EXPECT_EQ(console, "Can't create listing file\n");
    EXPECT_FALSE(exists("a.s19"));
    EXPECT_FALSE(exists("a.s19.tmp"));

    // The listing would be the object file itself.
    console.clear();
    EXPECT_EQ(nobuas::run_assembler({"nobuas", "-l", "-o", "x.lst", "a.s"}, &console), 255);
    EXPECT_EQ(console, "Can't create listing file\n");
    EXPECT_FALSE(exists("x.lst"));

    // A source is never truncated by taking it for the object file.
    write_file("p.s19", " nop\n");
    console.clear();
    EXPECT_EQ(nobuas::run_assembler({"nobuas", "p.s19"}, &console), 255);
    EXPECT_EQ(console, "Can't create object file\n");
    EXPECT_EQ(read_file("p.s19"), " nop\n");

    // ... nor when the two names are spelled differently.
    std::filesystem::create_directory("sub");
    write_file("sub/q.s", " nop\n");
    write_file("sub/p.lst", " nop\n");
    for (const char* object : {"./p.s19", "sub/../p.s19"}) {
        console.clear();
        EXPECT_EQ(nobuas::run_assembler({"nobuas", "-o", object, "p.s19"}, &console), 255) << object;
        EXPECT_EQ(console, "Can't create object file\n");
    }
    console.clear();
    EXPECT_EQ(nobuas::run_assembler({"nobuas", "-l", "-o", "sub/./p", "sub/q.s", "sub/p.lst"}, &console), 255);
    EXPECT_EQ(console, "Can't create listing file\n");
    EXPECT_EQ(read_file("p.s19"), " nop\n");
    EXPECT_EQ(read_file("sub/p.lst"), " nop\n");
}

// A missing file is an error: the program would lack its code.
TEST_F(AsmTest, UnreadableSourceCountsAsAnError) {
    write_file("a.s", " nop\n");
    // The missing file is named twice and reported twice, so the status is 2. The sources that can
    // be read do not rescue the object, which stays empty.
    AsmRun run = run_files({"nobuas", "a.s", "gone.s", "a.s", "gone.s"}, "a.s19");
    EXPECT_EQ(run.console, "as: can't open gone.s\nas: can't open gone.s\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.object, "");
}

// A source that can be read in pass 1 but is gone in pass 2 leaves the
// program without its code: that is an error too, not a silent skip.
TEST_F(AsmTest, SourceGoneInPassTwoCountsAsAnError) {
    write_file("a.s", "start nop\n");
    // A fatal assertion, so the test leaves before the thread exists; returning later with an
    // unjoined thread would terminate the program.
    ASSERT_EQ(::mkfifo("gone.s", 0600), 0);
    // The writer removes the name before it closes, so the file is gone by
    // the time pass 1 has read it to the end.
    std::thread writer([] {
        // Opening a FIFO for writing blocks until a reader opens it, which ties the writer to pass
        // 1. If nothing ever read the file, this call and the join below would hang.
        int fd = ::open("gone.s", O_WRONLY);
        if (fd < 0) return;
        static constexpr char TEXT[] = " jmp start\n";
        // The size leaves out the terminating null. The result is kept in an unused variable
        // because some C libraries warn when write's result is dropped.
        [[maybe_unused]] ssize_t written = ::write(fd, TEXT, sizeof TEXT - 1);
        ::unlink("gone.s");
        ::close(fd);
    });
    AsmRun run = run_files({"nobuas", "a.s", "gone.s"}, "a.s19");
    // Joining is required before the thread object is destroyed, or the program terminates.
    writer.join();
    EXPECT_EQ(run.console, "as: can't open gone.s\n");
    // Only the second attempt to open the file fails, so there is one message and one error.
    EXPECT_EQ(run.status, 1);
}

TEST_F(AsmTest, PassOneErrorsLeaveNoObjectAndAnEmptyListing) {
    AsmRun run = assemble(" nop\n bad\n fcc /x\n", {"-s", "-cre"});
    EXPECT_EQ(run.console, "t.s(2): Unrecognized Mnemonic\nt.s(3): Missing Delimiter\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_FALSE(exists("t.s19"));
    EXPECT_EQ(run.listing, "");
}

// Errors in either pass leave no object file, and remove the one an
// earlier build left, so that make does not take it for up to date. The
// listing of pass 2 stays.
TEST_F(AsmTest, ErrorsLeaveNoObjectFile) {
    ASSERT_EQ(assemble(" nop\n").status, 0);
    for (const char* source : {" bad\n", " fdb 1/0\n nop\n"}) {
        ASSERT_TRUE(exists("t.s19"));
        AsmRun run = assemble(source);
        EXPECT_NE(run.status, 0);
        EXPECT_FALSE(exists("t.s19")) << source;
        EXPECT_FALSE(exists("t.s19.tmp")) << source;
        write_file("t.s19", "S9030000FC\n");
    }
    EXPECT_EQ(hex_bytes(listing_bytes(read_file("t.lst"))), "00 00 01");
}

// A name that is no plain file is written in place, never replaced or
// removed: a device, or a link with the file it points to.
TEST_F(AsmTest, ObjectThatIsNoPlainFileIsWrittenInPlace) {
    write_file("a.s", " nop\n");
    write_file("bad.s", " bad\n");
    std::filesystem::create_symlink("real.s19", "link.s19");
    std::string console;
    EXPECT_EQ(nobuas::run_assembler({"nobuas", "-o", "link.s19", "a.s"}, &console), 0) << console;
    EXPECT_TRUE(std::filesystem::is_symlink("link.s19"));
    EXPECT_EQ(read_file("real.s19"), "S104000001FA\nS9030000FC\n");
    for (const char* source : {"a.s", "bad.s"}) {
        EXPECT_EQ(nobuas::run_assembler({"nobuas", "-o", "/dev/null", source}, &console) == 0,
                  std::string(source) == "a.s");
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    }
    EXPECT_FALSE(exists("/dev/null.tmp"));
}

TEST_F(AsmTest, LabelsDefinedTwice) {
    // The same value again is accepted, and lookups find the first.
    AsmRun run = assemble("same equ 1\nsame equ 1\nhere\nhere\n fdb same\n", {"-s"});
    EXPECT_EQ(run.console, "\fhere       0000\nhere       0000\nsame       0001\nsame       0001\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(hex_bytes(object_bytes(run.object)), "00 01");

    // Another value is one error for the name, before any "Phasing Error"
    // in pass 2 could hide it.
    run = assemble("twice nop\n fdb twice\ntwice nop\n bra twice\n");
    EXPECT_EQ(run.console, "`twice` defined twice: t.s(1), t.s(3)\n");
    EXPECT_EQ(run.status, 1);
}

// Names defined in several files: each place in the name the messages use
// (a line-number mark's file name included), in the order of definition.
TEST_F(AsmTest, DefinitionsAcrossFiles) {
    write_file("a.s", "#line 12 a.c\n_helper nop\nport equ $1000\n");
    write_file("b.s", " jsr _h\n_helper nop\n jsr _h\nport equ $1000\n jsr _helper\n");
    write_file("c.s", "_helper rts\n jsr _gone\n");
    AsmRun run = run_files({"nobuas", "a.s", "b.s", "c.s"}, "a.s19");
    EXPECT_EQ(run.console,
              "`_helper` defined 3 times: a.c(12), b.s(2), c.s(1)\n"
              "undefined `_h`, used in b.s(1)\n"
              "undefined `_gone`, used in c.s(2)\n");
    EXPECT_EQ(run.status, 3);
}

// -u lists what the files leave undefined, once each in the order of
// first use, and nothing else: a name defined further down or in a later
// file is no gap, an ifdef asks without using, errors and unreadable files
// stay silent for the assembly proper, and no object file is written.
TEST_F(AsmTest, UndefinedNamesOnly) {
    write_file("a.s", " jsr _later\n jsr _memcpy\n ldd #_memcpy+2\n ifdef _asked\n jsr _asked\n endif\n"
                      " bogus\n jsr __muli\n");
    write_file("b.s", "_later rts\n jsr _strlen\n jsr _memcpy\n");
    AsmRun run = run_files({"nobuas", "-u", "a.s", "gone.s", "b.s"}, "a.s19");
    EXPECT_EQ(run.console, "_memcpy\n__muli\n_strlen\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(exists("a.s19"));
    EXPECT_FALSE(exists("a.s19.tmp"));

    run = run_files({"nobuas", "-u", "b.s", "a.s"}, "b.s19");
    EXPECT_EQ(run.console, "_strlen\n_memcpy\n__muli\n");
    write_file("c.s", "_main rts\n");
    EXPECT_EQ(run_files({"nobuas", "-u", "c.s"}, "c.s19").console, "");
}

TEST_F(AsmTest, IllegalSymbolName) {
    // A name may start with an underscore or a dot, but not with a digit or a dollar sign.
    AsmRun run = assemble("1abc nop\n$x equ 1\n_ok nop\n.ok nop\n");
    EXPECT_EQ(run.console, "t.s(1): Illegal Symbol Name\nt.s(2): Illegal Symbol Name\n");
    EXPECT_EQ(run.status, 2);
}

// A line is read whole: past 126 characters a comment stays a comment,
// whether the line is one or the text after a statement.
TEST_F(AsmTest, LongCommentsAreNeverCode) {
    std::string trailing = " fcb 1" + std::string(120, ' ') + "rest";  // 130 characters
    std::string comment = std::string(130, '*') + "nop";
    AsmRun run = assemble(trailing + "\n" + comment + "\n fdb rest\n");
    EXPECT_EQ(run.console, "undefined `rest`, used in t.s(3)\n");
    run = assemble(trailing + "\n" + comment + "\n");
    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_EQ(hex_bytes(object_bytes(run.object)), "01");
    EXPECT_EQ(text_line(run.listing, 1), "0001 0000 01                 " + trailing);
}

// What the statement itself reads is limited to 126 characters: a longer
// one is an error, not cut into another statement.
TEST_F(AsmTest, LongStatementIsAnError) {
    std::string list = " fcb 1";
    for (int i = 0; i < 60; ++i) list += ",1";  // 126 characters
    AsmRun run = assemble(list + " and a comment after it\n");
    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_EQ(object_bytes(run.object).size(), 61u);

    const std::string too_long[] = {
        list + ",2",
        " fcc /" + std::string(130, 'a') + "/",
        std::string(130, 'L') + " nop",
    };
    for (const std::string& line : too_long) {
        run = assemble(line + "\n bad\n");
        EXPECT_EQ(run.console, "t.s(1): Statement longer than 126 characters\nt.s(2): Unrecognized Mnemonic\n")
            << line;
    }
}

// A line of megabytes is one line, read in linear time.
TEST_F(AsmTest, HugeLineIsOneLine) {
    std::size_t length = 4 << 20;
    AsmRun run = assemble(std::string(length, '*') + "\n nop ;" + std::string(length, 'x') + "\n bad\n");
    EXPECT_EQ(run.console, "t.s(3): Unrecognized Mnemonic\n");
}

// Line numbers go past 65535 in messages, marks, the listing and the cross
// reference.
TEST_F(AsmTest, LineNumbersPastSixteenBits) {
    std::string comments;
    for (int i = 0; i < 70000; ++i) comments += "*\n";
    AsmRun run = assemble(comments + " bad\n");
    EXPECT_EQ(run.console, "t.s(70001): Unrecognized Mnemonic\n");

    run = assemble("#line 70000 m.c\nhere nop\n fcb 300\n jmp here\n", {"-cre"});
    EXPECT_EQ(run.console,
              "m.c(70001): Warning --- Value truncated\nm.c(70001): Warning --- Value truncated\n"
              "\fhere       0000 *70000 70002 \n");
    EXPECT_EQ(text_line(run.listing, 4).substr(0, 16), "70002 0002 7e 00");

    // A number that does not fit 32 bits would give another line.
    run = assemble("#line 4294967296 m.c\n bad\n");
    EXPECT_EQ(run.console, "t.s(1): Illegal preprocessor line\n\nt.s(2): Unrecognized Mnemonic\n");
}

TEST_F(AsmTest, OverlongFieldsAreCut) {
    std::string label(100, 'L');
    std::string mnemonic(100, 'm');
    AsmRun run = assemble(label + " nop\n " + mnemonic + "\n", {"-s"});
    EXPECT_EQ(run.console, "t.s(2): Unrecognized Mnemonic\n");
    run = assemble(label + " nop\n fdb " + label.substr(0, 39) + "\n", {"-s"});
    EXPECT_EQ(run.console, std::string("\f") + label.substr(0, 39) + " 0000\n");

    // A label is known by its first 39 characters, so the name written in
    // full finds it too; names alike in those characters are one symbol.
    run = assemble(label + " nop\n jmp " + label + "\n fdb " + label + "xyz\n");
    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_EQ(hex_bytes(object_bytes(run.object)), "01 7E 00 00 00 00");
    run = assemble(label + "1 nop\n" + label + "2 nop\n");
    EXPECT_EQ(run.console, "`" + label.substr(0, 39) + "` defined twice: t.s(1), t.s(2)\n");

    std::string name(200, 'f');
    write_file(name, " bad\n");
    write_file("a.s", "");
    run = run_files({"nobuas", "a.s", name}, "a.s19");
    EXPECT_EQ(run.console, name + "," + name.substr(0, 127) + "(1): Unrecognized Mnemonic\n");
}

TEST_F(AsmTest, ArbitraryBytesDoNotBreakIt) {
    std::string junk;
    unsigned state = 12345;
    for (int i = 0; i < 20000; ++i) {
        // A fixed seed gives the same bytes in every run, so a failure can be repeated. Unsigned
        // arithmetic wraps by definition.
        state = state * 1103515245 + 12345;
        // Bits 16 to 23 are used because the lowest bits of such a generator repeat after very few
        // steps.
        junk += static_cast<char>(state >> 16);
    }
    AsmRun run = assemble(junk, {"-c", "-s", "-cre"});
    EXPECT_GT(run.status, 0);
    // The upper bound rules out 255: junk must end in counted errors, not in a fatal stop.
    EXPECT_LE(run.status, 254);
    run = assemble(junk + "\n" + std::string(1, '\0') + " nop\n ldaa \0\n");
    EXPECT_GT(run.status, 0);
}

TEST_F(AsmTest, EmptySourceGivesTheTerminatorOnly) {
    AsmRun run = assemble("");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.object, "S9030000FC\n");
    EXPECT_EQ(run.listing, "");
}

TEST_F(AsmTest, NoTemporaryFileRemains) {
    assemble(" jmp later\nlater nop\n");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename());
    // The order of a directory iterator is unspecified, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    // Everything in the current directory is compared, so this holds only if the test starts in an
    // empty one.
    EXPECT_EQ(names, (std::vector<std::string>{"t.lst", "t.s", "t.s19"}));
}

TEST_F(AsmTest, ErrorCountIsCappedInTheExitStatus) {
    std::string source;
    for (int i = 0; i < 300; ++i) source += " bad\n";
    // A process exit status keeps eight bits, so 256 errors would read as success, and 255 is
    // taken by fatal stops.
    EXPECT_EQ(assemble(source).status, 254);
}

}  // namespace
