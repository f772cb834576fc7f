/*
 * Gives assembler tests a scratch directory and helpers that reduce the output to comparable
 * values. A test's source is written to a file, assembled in-process, and the object and listing
 * are read back as text. The parsers then pull the bytes out of either one. File names are
 * relative, so the helpers depend on the working directory that SetUp has changed.
 */
#include "tests/assembler/asm_support.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "assembler/assembler.h"

void AsmTest::SetUp() {
    old_dir_ = std::filesystem::current_path().string();
    std::string pattern = (std::filesystem::temp_directory_path() / "asmtestXXXXXX").string();
    // mkdtemp replaces the X's in the string's own buffer, so pattern holds the real directory
    // name afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
}

void AsmTest::TearDown() {
    // Step out of the scratch directory before deleting it.
    std::filesystem::current_path(old_dir_);
    std::filesystem::remove_all(dir_);
}

void AsmTest::write_file(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // assembler opens it. Binary mode keeps newlines as given.
    std::ofstream(name, std::ios::binary) << text;
}

std::string AsmTest::read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream text;
    // A file that cannot be opened gives an empty string, not a failure.
    text << in.rdbuf();
    return text.str();
}

bool AsmTest::exists(const std::string& name) { return std::filesystem::exists(name); }

AsmRun AsmTest::run(const std::vector<std::string>& args, const std::string& object_name,
                    const std::string& listing_name) {
    AsmRun result;
    result.status = nobuas::run_assembler(args, &result.console);
    result.object = read_file(object_name);
    result.listing = read_file(listing_name);
    return result;
}

AsmRun AsmTest::assemble(const std::string& source, std::vector<std::string> options) {
    write_file("t.s", source);
    std::vector<std::string> args{"nobuas", "-l"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back("t.s");
    return run(args, "t.s19", "t.lst");
}

std::vector<std::uint8_t> object_bytes(const std::string& object) {
    std::vector<std::uint8_t> bytes;
    std::istringstream lines(object);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("S1", 0) != 0) continue;
        // The count covers two address bytes, the data and a checksum, hence the 3 taken off. In
        // S104000009F2 the count is 4, leaving one data byte, 09, at character 8.
        int count = std::stoi(line.substr(2, 2), nullptr, 16);
        for (int i = 0; i < count - 3; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(std::stoi(line.substr(8 + 2 * i, 2), nullptr, 16)));
        }
    }
    return bytes;
}

namespace {

bool is_hex_digit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// " xx" groups from `pos` on, as many as there are.
void take_listed_bytes(const std::string& line, std::size_t pos, std::vector<std::uint8_t>& bytes) {
    // A second blank in a row ends the bytes, which keeps the source text further right from being
    // read as hex.
    while (pos + 3 <= line.size() && line[pos] == ' ' && is_hex_digit(line[pos + 1]) && is_hex_digit(line[pos + 2])) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(line.substr(pos + 1, 2), nullptr, 16)));
        pos += 3;
    }
}

}  // namespace

std::vector<std::uint8_t> listing_bytes(const std::string& listing) {
    std::vector<std::uint8_t> bytes;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("    ", 0) == 0) {  // a continuation row
            take_listed_bytes(line, 4, bytes);
            continue;
        }
        std::size_t number_end = line.find(' ');  // line number, blank, address column
        // Skips the blank and the four-character address: in "0001 0000 01" the blank is at 4 and
        // the bytes start at 9. Searching for the blank allows for longer line numbers.
        if (number_end != std::string::npos) take_listed_bytes(line, number_end + 5, bytes);
    }
    return bytes;
}

std::string hex_bytes(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (std::uint8_t byte : bytes) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X", byte);
        if (!text.empty()) text += ' ';
        text += digits;
    }
    return text;
}

std::string text_line(const std::string& text, int n) {
    std::istringstream lines(text);
    std::string line;
    for (int i = 0; i < n; ++i) {
        // A text with fewer than n lines gives an empty string.
        if (!std::getline(lines, line)) return "";
    }
    return line;
}
