// Every opcode the simulator decodes is assembled from its mnemonic and
// addressing mode, and the assembler must produce the same opcode bytes,
// the same length and the same cycle count as the simulator's map.
#include "assembler/assembler.h"
#include "host/host.h"
#include "sim/opcodes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The operand that selects `mode`; branches go to their own address.
std::string operand_for(sim::AddressMode mode) {
    // Operand size is all that tells some modes apart: $12 fits in one byte and stands for direct,
    // $1234 needs two and stands for extended. Without a default label a compiler can warn when a
    // mode is added but not handled here.
    switch (mode) {
    case sim::MODE_INHERENT: return "";
    case sim::MODE_IMMEDIATE8: return "#$12";
    case sim::MODE_IMMEDIATE16: return "#$1234";
    case sim::MODE_DIRECT: return "$12";
    case sim::MODE_EXTENDED: return "$1234";
    case sim::MODE_INDEXED_X: return "$12,x";
    case sim::MODE_INDEXED_Y: return "$12,y";
    case sim::MODE_RELATIVE: return "*";
    case sim::MODE_BIT_DIRECT: return "$12 $34";
    case sim::MODE_BIT_INDEXED_X: return "$12,x $34";
    case sim::MODE_BIT_INDEXED_Y: return "$12,y $34";
    case sim::MODE_BRANCH_DIRECT: return "$12 $34 *";
    case sim::MODE_BRANCH_INDEXED_X: return "$12,x $34 *";
    case sim::MODE_BRANCH_INDEXED_Y: return "$12,y $34 *";
    case sim::MODE_ILLEGAL:
    case sim::MODE_PREFIX: break;
    }
    return "";
}

// Prefix rows are left out because the prefix byte is tested as part of the instructions on its
// page; opcode_bytes puts it in front of them.
bool is_instruction(const sim::OpcodeRow& row) {
    return row.mode != sim::MODE_ILLEGAL && row.mode != sim::MODE_PREFIX;
}

std::vector<unsigned> opcode_bytes(const sim::OpcodeRow& row) {
    // Indexed by row.page, so the order must follow the page enumerators. The 0 only fills the
    // place of page 1, which has no prefix.
    constexpr unsigned PREFIX[] = {0, sim::PREFIX_PAGE_2, sim::PREFIX_PAGE_3, sim::PREFIX_PAGE_4};
    std::vector<unsigned> bytes;
    if (row.page != sim::PAGE_1) bytes.push_back(PREFIX[row.page]);
    bytes.push_back(row.opcode);
    return bytes;
}

struct ListedLine {
    std::vector<unsigned> bytes;
    int cycles = 0;
};

// A listing line under -c: "NNNN AAAA bb bb ... [ c ]  source".
ListedLine parse_listing_line(const std::string& line) {
    ListedLine listed;
    std::istringstream fields(line);
    std::string word;
    // The second read overwrites the first, which drops both columns. The loop after it stops at
    // the word that opens the bracket and leaves it in word for the cycle count.
    fields >> word >> word;  // line number, address
    while (fields >> word && word[0] != '[') listed.bytes.push_back(std::stoul(word, nullptr, 16));
    // Two-digit counts fill the bracket: "[41 ]".
    if (word == "[") fields >> word;
    else word.erase(0, 1);
    // By now "[ 3 ]" has left "3" in word, and "[41 ]" has left "41" once its bracket was erased.
    listed.cycles = std::stoi(word);
    return listed;
}

TEST(ToolchainOpcodes, AssemblerAgreesWithSimulatorMap) {
    // The process id keeps simultaneous runs of the test out of each other's directory.
    std::string dir = ::testing::TempDir() + "opcodes_" + std::to_string(::getpid());
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    std::string source = " org $100\n";
    // Holds the rows in the order their source lines are written, so that listing lines can be
    // paired with them later. The pointers stay valid because the loop takes each row by
    // reference, not as a copy.
    std::vector<const sim::OpcodeRow*> rows;
    for (const sim::OpcodeRow& row : sim::rows::OPCODE_ROWS) {
        if (!is_instruction(row)) continue;
        rows.push_back(&row);
        source += std::string(" ") + row.mnemonic + " " + operand_for(row.mode) + "\n";
    }
    std::string source_name = dir + "/all.s";
    host::File file;
    ASSERT_TRUE(host::create(file, source_name.c_str(), host::Mode::text));
    ASSERT_TRUE(host::write(file, source));
    // Closed before the assembler opens the file by name, so that it finds the whole source.
    host::close(file);

    std::string console;
    int status = nobuas::run_assembler({"nobuas", "-l", "-c", "-o", dir + "/all.s19", source_name}, &console);
    // EXPECT, not ASSERT: after a failed assembly the listing is still compared, which can show
    // the rows at fault.
    EXPECT_EQ(status, 0) << console;

    std::string listing;
    ASSERT_TRUE(host::read_file((dir + "/all.lst").c_str(), host::Mode::text, listing));
    std::istringstream lines(listing);
    std::string line;
    // Skipped so that the next line read belongs to rows[0]; from there the pairing is one line
    // per row.
    std::getline(lines, line);  // the org line
    for (const sim::OpcodeRow* row : rows) {
        ASSERT_TRUE(std::getline(lines, line)) << "listing ends before " << row->mnemonic;
        ListedLine listed = parse_listing_line(line);
        std::vector<unsigned> expected = opcode_bytes(*row);
        SCOPED_TRACE(line);
        // Must stop the test when it fails, since the next check takes that many bytes from the
        // start of the listed ones.
        ASSERT_GE(listed.bytes.size(), expected.size());
        // Only the leading bytes are compared, as operands follow them. For "ldaa $12,y" the
        // listing has 18 A6 12: the opcode bytes are 18 A6, while the length checked next is 3.
        EXPECT_EQ(std::vector<unsigned>(listed.bytes.begin(), listed.bytes.begin() + expected.size()), expected);
        EXPECT_EQ(listed.bytes.size(), row->length);
        EXPECT_EQ(listed.cycles, row->cycles);
    }
    // rmdir removes only an empty directory, so the source, the output and the listing go first. A
    // failed ASSERT returns before this and leaves them in place.
    for (const char* name : {"all.s", "all.s19", "all.lst"}) host::remove_file((dir + "/" + name).c_str());
    ::rmdir(dir.c_str());
}

}  // namespace
