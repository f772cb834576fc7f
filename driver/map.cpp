// The memory map of -map and the files around the startup file: the map
// becomes equates in a small generated file that the assembler reads before
// crt.s (which keeps today's map as the default for each name it does not
// find defined), and crtend.s, from beside the startup file, closes the
// sections and writes the vector table after every other file.
#include <cstdio>

#include "driver/driver.h"
#include "host/host.h"

namespace nobu {

namespace {

std::string hex(unsigned value, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "$%0*X", digits, value & 0xFFFFu);
    return text;
}

std::string hex_word(unsigned value) { return hex(value, 4); }

std::string equate(std::string_view name, const std::string& value, std::string_view comment) {
    std::string line(name);
    line.resize(16, ' ');
    line += "equ     " + value;
    line.resize(40, ' ');
    return line + std::string(comment) + "\n";
}

// INIT ($103D) holds the 4 KB pages of the internal RAM (high nibble) and
// of the register block (low nibble). The RAM's page counts only when the
// map's RAM begins on a page; RAM that does not is external and leaves the
// internal RAM where reset puts it, at $0000.
unsigned init_value(const memory_map::Map& map) {
    unsigned ram_page = map.ram.first % 0x1000 == 0 ? map.ram.first >> 12 : 0;
    return ram_page << 4 | map.registers >> 12;
}

constexpr unsigned INIT_AT_RESET = 0x01;

// The map file of the run: stem.map.s after the S-record file's stem, in
// the current directory like the other intermediate files.
std::string map_file_name(const std::string& s19) { return intermediate_name(source_stem(s19) + ".map", ".s"); }

bool write_map_file(const std::string& name, const std::string& text) {
    if (driver.verbosity >= 2) return true;  // a dry run writes nothing
    host::File file;
    bool written = host::create(file, name.c_str(), host::Mode::text) && host::write(file, text);
    if (host::is_open(file) && !host::close(file)) written = false;
    if (!written) report_error("can't write `" + name + "'");
    return written;
}

}  // namespace

void map_option(std::string_view option) {
    if (!option.starts_with("-map=")) {
        report_error("-map needs a memory map: -map=NAME (" + std::string(memory_map::preset_names()) +
                     ") or -map=ram=FIRST-LAST,rom=FIRST-LAST[,regs=ADDR][,stack=BYTES]");
        return;
    }
    std::string error;
    memory_map::Map map;
    if (!memory_map::parse_map(option.substr(5), map, error)) {
        report_error(error);
        return;
    }
    if (map.registers % 0x1000 != 0) {
        report_error("the register block can only be moved to a multiple of $1000, not " +
                     hex_word(map.registers));
        return;
    }
    if (driver.map_given) report_error("-map overwrites earlier option");
    driver.map = map;
    driver.map_given = true;
}

std::string map_equates(const memory_map::Map& map) {
    unsigned code_last = map.rom.last < memory_map::VECTORS_FIRST ? map.rom.last : memory_map::VECTORS_FIRST - 1u;
    std::string text = "* The memory map " + map.name + " for crt.s, written by nobu -map.\n";
    text += equate("CRT_RAM_FIRST", hex_word(map.ram.first), "first byte of RAM");
    text += equate("CRT_RAM_LAST", hex_word(map.ram.last), "last byte of RAM");
    text += equate("CRT_VARIABLES", hex_word(map.ram.first), "first byte of sect 1");
    text += equate("CRT_STACK_TOP", hex_word(map.ram.last), "first byte pushed");
    text += equate("CRT_STACK_ROOM", std::to_string(map.stack_room), "bytes kept for the stack");
    text += equate("CRT_CODE", hex_word(map.rom.first), "first byte of sect 0");
    text += equate("CRT_CODE_LAST", hex_word(code_last), "last byte of sect 0");
    text += equate("CRT_REGISTERS", hex_word(map.registers), "the register block");
    unsigned init = init_value(map);
    if (init != INIT_AT_RESET) text += equate("CRT_INIT", hex(init, 2), "written to INIT at reset");
    return text;
}

void add_map_file() {
    if (!driver.map_given) return;
    std::string name = map_file_name(driver.output_name.empty() ? std::string(DEFAULT_OUTPUT) : driver.output_name);
    for (const Unit& unit : driver.units) {
        if (intermediate_name(unit.stem, ".s") == name) {
            report_error("the map file `" + name + "' would overwrite the assembly of " + unit.source);
            return;
        }
    }
    if (names_an_input(name)) {
        report_error("the map file `" + name + "' would overwrite an input file");
        return;
    }
    add_temporary(name);
    if (write_map_file(name, map_equates(driver.map))) append(driver.assembler_leading, name);
}

std::string end_file_beside(const std::string& startup_path) {
    std::string directory = startup_path.substr(0, startup_path.size() - STARTUP_FILE.size());
    std::string path = directory + std::string(END_FILE);
    return host::readable(path.c_str()) ? path : std::string();
}

}  // namespace nobu
