// Helpers shared by the simulator's unit tests: a processor state written
// as text, e.g. "A=12 X=1100 S=01FF F=NC M0010=7F,80".
//   A= B= (hex byte)  D= X= Y= S= P= (hex word)
//   F= flag letters of SXHINZVC that are set, "-" for none; CC= hex byte
//   Mhhhh=bb,bb,...  memory from address hhhh on
#pragma once

#include <unistd.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "sim/cpu.h"

namespace simtest {

inline std::uint8_t flags_from_letters(const std::string& letters) {
    static const char ORDER[] = "SXHINZVC";
    std::uint8_t ccr = 0;
    for (char c : letters) {
        for (int bit = 0; bit < 8; ++bit)
            if (ORDER[bit] == c) ccr |= static_cast<std::uint8_t>(0x80 >> bit);
    }
    return ccr;
}

inline std::vector<std::uint8_t> parse_bytes(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    std::istringstream in(text);
    std::string item;
    while (in >> item) bytes.push_back(static_cast<std::uint8_t>(std::stoul(item, nullptr, 16)));
    return bytes;
}

// Applies every assignment of `text` to `cpu`; false on a malformed item.
inline bool apply_state(sim::Cpu& cpu, const std::string& text) {
    std::istringstream in(text);
    std::string item;
    while (in >> item) {
        std::size_t eq = item.find('=');
        if (eq == std::string::npos) return false;
        std::string name = item.substr(0, eq), value = item.substr(eq + 1);
        auto word = [&] { return static_cast<std::uint16_t>(std::stoul(value, nullptr, 16)); };
        if (name == "A") cpu.a = static_cast<std::uint8_t>(word());
        else if (name == "B") cpu.b = static_cast<std::uint8_t>(word());
        else if (name == "D") { cpu.a = static_cast<std::uint8_t>(word() >> 8); cpu.b = static_cast<std::uint8_t>(word()); }
        else if (name == "X") cpu.x = word();
        else if (name == "Y") cpu.y = word();
        else if (name == "S") cpu.sp = word();
        else if (name == "P") cpu.pc = word();
        else if (name == "CC") cpu.ccr = static_cast<std::uint8_t>(word());
        else if (name == "F") cpu.ccr = flags_from_letters(value);
        else if (name.size() == 5 && name[0] == 'M') {
            auto address = static_cast<std::uint16_t>(std::stoul(name.substr(1), nullptr, 16));
            std::istringstream bytes(value);
            std::string byte;
            while (std::getline(bytes, byte, ','))
                cpu.memory[address++] = static_cast<std::uint8_t>(std::stoul(byte, nullptr, 16));
        } else {
            return false;
        }
    }
    return true;
}

inline std::string describe_registers(const sim::Cpu& cpu) {
    char text[100];
    std::snprintf(text, sizeof text, "A=%02X B=%02X X=%04X Y=%04X S=%04X P=%04X CC=%02X", cpu.a, cpu.b,
                  cpu.x, cpu.y, cpu.sp, cpu.pc, cpu.ccr);
    return text;
}

// Where the test programs and the instruction cases run from.
inline constexpr std::uint16_t CODE_ORIGIN = 0xC000;

inline std::unique_ptr<sim::Cpu> make_cpu() {
    auto cpu = std::make_unique<sim::Cpu>();
    cpu->ccr = 0;
    cpu->pc = CODE_ORIGIN;
    return cpu;
}

inline void place(sim::Cpu& cpu, std::uint16_t address, const std::vector<std::uint8_t>& bytes) {
    for (std::uint8_t byte : bytes) cpu.memory[address++] = byte;
}

// A pipe standing in for a terminal: the console reads its far end only
// when a byte is there, as from a keyboard.
struct TerminalPipe {
    int fds[2] = {-1, -1};
    host::Reader reader;

    bool open() {
        if (::pipe(fds) != 0) return false;
        reader.file.fd = fds[0];
        reader.file.owned = false;
        return true;
    }
    void attach(sim::Console& console) {
        console.input = &reader;
        console.wait_for_input = false;
    }
    bool type(char c) { return ::write(fds[1], &c, 1) == 1; }
    ~TerminalPipe() {
        for (int fd : fds)
            if (fd >= 0) ::close(fd);
    }
};

}  // namespace simtest
