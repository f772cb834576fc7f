// Runs nobuas in-process in a scratch directory and takes its results apart.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct AsmRun {
    int status = 0;
    std::string console;  // standard output
    std::string object;   // the .s19 file
    std::string listing;  // the .lst file ("" without -l)
};

// Each test runs in a fresh directory of its own.
class AsmTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void write_file(const std::string& name, const std::string& text);
    static std::string read_file(const std::string& name);
    static bool exists(const std::string& name);
    // Writes `source` to "t.s" and assembles it with `options` (plus -l).
    static AsmRun assemble(const std::string& source, std::vector<std::string> options = {});
    static AsmRun run(const std::vector<std::string>& args, const std::string& object_name,
                      const std::string& listing_name);
    static AsmRun run_files(const std::vector<std::string>& args, const std::string& object_name) {
        return run(args, object_name, "");
    }

private:
    std::string old_dir_;
    std::string dir_;
};

// The data bytes of every S1 record, in file order.
std::vector<std::uint8_t> object_bytes(const std::string& object);
// The bytes a listing shows, in line order (at most 64 of each line).
std::vector<std::uint8_t> listing_bytes(const std::string& listing);
// "86 05" for {0x86, 0x05}.
std::string hex_bytes(const std::vector<std::uint8_t>& bytes);
// Line `n` (1-based) of a text.
std::string text_line(const std::string& text, int n);
