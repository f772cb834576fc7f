#include "sim/nobusim.h"

#include <cinttypes>
#include <cstdio>
#include <memory>

#include "host/host.h"
#include "sim/cpu.h"
#include "sim/loader.h"
#include "sim/trace.h"

namespace sim {

namespace {

constexpr const char* SIM_USAGE =
    "usage: nobusim [--regs] [--cycles] [--trace] [--dump FROM:TO] [--start ADDR]\n"
    "               [--max-cycles N] file.s19\n";

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A 16-bit address in hex, optionally written $FFFE or 0xFFFE.
bool parse_address(std::string_view text, std::uint16_t& value) {
    if (text.starts_with('$')) {
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
    }
    if (text.empty() || text.size() > 4) return false;
    unsigned result = 0;
    for (char c : text) {
        int digit = hex_value(c);
        if (digit < 0) return false;
        result = result << 4 | static_cast<unsigned>(digit);
    }
    value = static_cast<std::uint16_t>(result);
    return true;
}

bool parse_range(std::string_view text, DumpRange& range) {
    std::size_t colon = text.find(':');
    return colon != std::string_view::npos && parse_address(text.substr(0, colon), range.from) &&
           parse_address(text.substr(colon + 1), range.to) && range.from <= range.to;
}

// Appends the decimal digits of `text` to `value`; false on overflow or a
// character that is not a digit.
bool accumulate_decimal(std::string_view text, std::uint64_t& value) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        unsigned digit = static_cast<unsigned>(c - '0');
        if (value > (UINT64_MAX - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return true;
}

// A decimal count, also in the form 1e10.
bool parse_count(std::string_view text, std::uint64_t& value) {
    std::size_t e = text.find_first_of("eE");
    value = 0;
    if (!accumulate_decimal(text.substr(0, e), value)) return false;
    if (e == std::string_view::npos) return true;
    std::uint64_t exponent = 0;
    if (!accumulate_decimal(text.substr(e + 1), exponent)) return false;
    for (; exponent > 0 && value != 0; --exponent) {
        if (value > UINT64_MAX / 10) return false;
        value *= 10;
    }
    return true;
}

struct OptionValue {
    std::string_view name;
    std::string_view value;
};

// "--name value" or "--name=value"; advances `i` past a separate value.
bool option_value(const std::vector<std::string>& arguments, std::size_t& i, std::string_view name,
                  OptionValue& out, std::string& error) {
    std::string_view argument = arguments[i];
    out.name = name;
    if (argument.size() > name.size()) {
        out.value = argument.substr(name.size() + 1);
        return true;
    }
    if (i + 1 >= arguments.size()) {
        error = "option " + std::string(name) + " needs an argument";
        return false;
    }
    out.value = arguments[++i];
    return true;
}

bool is_option(std::string_view argument, std::string_view name) {
    return argument == name || (argument.starts_with(name) && argument.size() > name.size() &&
                                argument[name.size()] == '=');
}

bool bad_value(const OptionValue& option, std::string& error) {
    error = "bad value '" + std::string(option.value) + "' for " + std::string(option.name);
    return false;
}

void report(host::Writer& err, const std::string& message) {
    host::put(err, "nobusim: ");
    host::put(err, message);
    host::put(err, "\n");
}

std::string format_address_message(const char* text, std::uint16_t pc) {
    char line[80];
    std::snprintf(line, sizeof line, "%s at $%04X", text, pc);
    return line;
}

// The message and exit status for the way the run ended.
int finish_run(Outcome outcome, const Cpu& cpu, host::Writer& err) {
    switch (outcome) {
    case OUTCOME_STOPPED: return cpu.b;
    case OUTCOME_CYCLE_LIMIT:
        report(err, format_address_message("cycle limit reached", cpu.pc));
        return SIM_STATUS_CYCLE_LIMIT;
    case OUTCOME_ILLEGAL_OPCODE: {
        char text[40];
        std::snprintf(text, sizeof text, cpu.illegal_opcode > 0xFF ? "illegal opcode $%04X" : "illegal opcode $%02X",
                      cpu.illegal_opcode);
        report(err, format_address_message(text, cpu.pc));
        return SIM_STATUS_ILLEGAL_OPCODE;
    }
    default:
        report(err, format_address_message("WAI with interrupts masked", cpu.pc));
        return SIM_STATUS_WAI_MASKED;
    }
}

void write_registers(const Cpu& cpu, host::Writer& err) {
    char line[120];
    std::snprintf(line, sizeof line, "A=%02X B=%02X X=%04X Y=%04X SP=%04X PC=%04X CCR=%02X cycles=%" PRIu64 "\n",
                  cpu.a, cpu.b, cpu.x, cpu.y, cpu.sp, cpu.pc, cpu.ccr, cpu.cycles);
    host::put(err, line);
}

void write_dump(const Memory& memory, DumpRange range, host::Writer& err) {
    unsigned address = range.from;
    while (address <= range.to) {
        char text[8];
        std::snprintf(text, sizeof text, "%04X:", address);
        host::put(err, text);
        for (unsigned i = 0; i < 16 && address <= range.to; ++i, ++address) {
            std::snprintf(text, sizeof text, " %02X", memory[address]);
            host::put(err, text);
        }
        host::put(err, "\n");
    }
}

}  // namespace

bool parse_options(const std::vector<std::string>& arguments, Options& options, std::string& error) {
    bool only_files = false;
    bool has_file = false;  // an empty name is a name too
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        OptionValue value;
        if (only_files || argument == "-" || !argument.starts_with('-')) {
            if (has_file) {
                error = "more than one input file";
                return false;
            }
            options.file = argument;
            has_file = true;
        } else if (argument == "--") {
            only_files = true;
        } else if (argument == "--regs") {
            options.regs = true;
        } else if (argument == "--cycles") {
            options.cycles = true;
        } else if (argument == "--trace") {
            options.trace = true;
        } else if (argument == "--help") {
            options.help = true;
        } else if (is_option(argument, "--dump")) {
            DumpRange range{};
            if (!option_value(arguments, i, "--dump", value, error)) return false;
            if (!parse_range(value.value, range)) return bad_value(value, error);
            options.dumps.push_back(range);
        } else if (is_option(argument, "--start")) {
            if (!option_value(arguments, i, "--start", value, error)) return false;
            if (!parse_address(value.value, options.start)) return bad_value(value, error);
            options.has_start = true;
        } else if (is_option(argument, "--max-cycles")) {
            if (!option_value(arguments, i, "--max-cycles", value, error)) return false;
            if (!parse_count(value.value, options.max_cycles)) return bad_value(value, error);
        } else {
            error = "unknown option " + std::string(argument);
            return false;
        }
    }
    if (!has_file && !options.help) {
        error = "no input file";
        return false;
    }
    return true;
}

int nobusim_main(int argc, char** argv) {
    host::Writer err{host::standard_error()};
    host::Writer out{host::standard_output()};
    Options options;
    std::string error;
    if (!parse_options(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        report(err, error);
        host::flush(err);
        return SIM_STATUS_USAGE;
    }
    if (options.help) {
        host::put(out, SIM_USAGE);
        host::flush(out);
        return 0;
    }

    std::string text;
    if (!host::read_file(options.file.c_str(), host::Mode::text, text)) {
        report(err, "cannot open " + options.file);
        host::flush(err);
        return SIM_STATUS_USAGE;
    }
    auto cpu = std::make_unique<Cpu>();
    LoadResult loaded = load_srecords(text, cpu->memory);
    if (!loaded.ok) {
        report(err, options.file + ":" + std::to_string(loaded.bad_line) + ": bad S-record");
        host::flush(err);
        return SIM_STATUS_USAGE;
    }
    // An explicit --start wins over the file's reset vector.
    if (!options.has_start && !loaded.has_reset_vector) {
        report(err, "no reset vector; use --start");
        host::flush(err);
        return SIM_STATUS_USAGE;
    }
    std::uint16_t start = options.has_start
                              ? options.start
                              : static_cast<std::uint16_t>(cpu->memory[VECTOR_RESET] << 8 |
                                                           cpu->memory[VECTOR_RESET + 1]);
    reset(*cpu, start);
    cpu->cycle_limit = options.max_cycles;

    host::Reader in{host::standard_input(host::Mode::binary)};
    cpu->console.output = &out;
    cpu->console.flush_lines = host::is_terminal(out.file);
    cpu->console.input = &in;
    cpu->console.wait_for_input = !host::is_terminal(in.file);

    Outcome outcome = options.trace ? run_traced(*cpu, err) : run(*cpu);
    bool output_ok = host::flush(out);
    int status = finish_run(outcome, *cpu, err);
    if (options.regs) write_registers(*cpu, err);
    for (DumpRange range : options.dumps) write_dump(cpu->memory, range, err);
    if (options.cycles) {
        char line[40];
        std::snprintf(line, sizeof line, "cycles=%" PRIu64 "\n", cpu->cycles);
        host::put(err, line);
    }
    if (!output_ok) {
        report(err, "cannot write standard output");
        status = SIM_STATUS_USAGE;
    }
    host::flush(err);
    return status;
}

}  // namespace sim
