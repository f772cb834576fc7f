/*
 * Runs a 68HC11 program from the command line and turns the way it ended into an exit status.
 * run_program leads: parse_options fills an Options, load_program prepares the Cpu from it, and
 * optional Profile and Watch objects are attached before run_with_options executes the program.
 * The Cpu is the state they all share, and the reports read it after the run. Preparation has a
 * fixed order: memory is filled, the S-records are loaded over it, the processor is reset, and
 * then the watch begins. The program's output goes to standard output, messages and reports to
 * standard error.
 */
#include "sim/nobusim.h"

#include <cinttypes>
#include <cstdio>
#include <memory>

#include <algorithm>

#include "host/host.h"
#include "sim/cpu.h"
#include "sim/loader.h"
#include "sim/peripherals.h"
#include "sim/profile.h"
#include "sim/trace.h"
#include "sim/watch.h"

namespace sim {

namespace {

// Some figures here repeat constants kept elsewhere, such as SIM_DEFAULT_MAX_CYCLES (1e10) and
// SIM_PROFILE_FILE (prof.out); a change to one of those needs a change here.
constexpr const char* SIM_USAGE =
    "usage: nobusim [--regs] [--cycles] [--trace] [--dump FROM:TO] [--start ADDR]\n"
    "               [--max-cycles N] [--irq CYCLE] [--xirq CYCLE]\n"
    "               [--symbols FILE] [--profile] [--fill-ram random|BYTE [--seed N]]\n"
    "               [--map MAP] [--stack-report] [--check-reads] [--baud N] file.s19\n"
    "       nobusim --help | --version\n"
    "Runs a 68HC11 program from S-records; STOP ends it with B as exit status.\n"
    "  --regs           registers at the end, on standard error\n"
    "  --cycles         the cycle count at the end\n"
    "  --trace          one line per instruction and interrupt\n"
    "  --dump FROM:TO   memory from FROM to TO (hex) at the end\n"
    "  --start ADDR     start at ADDR (hex) instead of the reset vector\n"
    "  --max-cycles N   stop with status 124 after N E cycles (default 1e10)\n"
    "  --irq CYCLE      assert IRQ at CYCLE until it is taken (repeatable)\n"
    "  --xirq CYCLE     the same for XIRQ\n"
    "  --symbols FILE   labels from the symbol table nobuas -s prints\n"
    "  --profile        cycles per function and per source line, at the end\n"
    "  --fill-ram random|BYTE  RAM starts as pseudo-random bytes or BYTE (hex),\n"
    "                   not zeros; the S-records are loaded over it\n"
    "  --seed N         another sequence for --fill-ram random (decimal)\n"
    "  --map MAP        the board's memory map: a preset (default, e9, a1) or\n"
    "                   ram=FIRST-LAST,rom=FIRST-LAST[,stack=BYTES]; accesses\n"
    "                   outside it and writes to ROM are reported; implies the\n"
    "                   two below\n"
    "  --stack-report   the stack's low-water mark at the end, and a warning when\n"
    "                   the stack runs into the variables (__data_end of --symbols)\n"
    "                   or past its room\n"
    "  --check-reads    warn of reads of RAM before anything was written there\n"
    "  --baud N         the console's input arrives at N baud (10 bits a byte at\n"
    "                   a 2 MHz E clock), with overruns, instead of at once\n"
    "Bytes the program writes to $1037 go to the file prof.out.\n";
constexpr const char* SIM_VERSION = "nobusim version 1.1\n";

// Returns -1 for a character that is not a hex digit, which parse_address takes as failure.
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
    // Counted after the prefix is gone: "$" alone is refused, and four digits at most keep the
    // result within 16 bits.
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

// Both ends belong to the range, so 0000:000F is 16 bytes and from may equal to.
bool parse_range(std::string_view text, DumpRange& range) {
    std::size_t colon = text.find(':');
    return colon != std::string_view::npos && parse_address(text.substr(0, colon), range.from) &&
           parse_address(text.substr(colon + 1), range.to) && range.from <= range.to;
}

// Appends the decimal digits of `text` to `value`; false on overflow or a
// character that is not a digit.
bool accumulate_decimal(std::string_view text, std::uint64_t& value) {
    // Refusing empty text here also makes parse_count refuse "e5" and "1e", where one side of the
    // exponent is missing.
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        unsigned digit = static_cast<unsigned>(c - '0');
        // Tests before multiplying, since unsigned overflow would wrap silently: value * 10 +
        // digit fits exactly when value is at most (UINT64_MAX - digit) / 10.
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
    // Stopping at zero keeps "0e99999999999" from counting down a huge exponent. Any other value
    // fails the overflow test after at most 19 multiplications: 1e19 still fits, 1e20 is refused.
    for (; exponent > 0 && value != 0; --exponent) {
        if (value > UINT64_MAX / 10) return false;
        value *= 10;
    }
    return true;
}

// Both members are views: the value points into the argument list, which must outlive it. Options
// that keep text copy it into a string.
struct OptionValue {
    std::string_view name;
    std::string_view value;
};

// "--name value" or "--name=value"; advances `i` past a separate value.
bool option_value(const std::vector<std::string>& arguments, std::size_t& i, std::string_view name,
                  OptionValue& out, std::string& error) {
    std::string_view argument = arguments[i];
    out.name = name;
    // A longer argument has passed is_option, so the character after the name is "=" and is
    // skipped. "--start=" therefore yields an empty value, left for the option's own parser to
    // judge.
    if (argument.size() > name.size()) {
        out.value = argument.substr(name.size() + 1);
        return true;
    }
    if (i + 1 >= arguments.size()) {
        error = "option " + std::string(name) + " needs an argument";
        return false;
    }
    // Moving the caller's index makes its loop skip the value. The next argument is taken whatever
    // it looks like, even if it starts with a dash.
    out.value = arguments[++i];
    return true;
}

// Asking for "=" right after the name keeps "--startle" from being taken as --start.
bool is_option(std::string_view argument, std::string_view name) {
    return argument == name || (argument.starts_with(name) && argument.size() > name.size() &&
                                argument[name.size()] == '=');
}

// Returns false so that a caller can set the message and fail in one statement.
bool bad_value(const OptionValue& option, std::string& error) {
    error = "bad value '" + std::string(option.value) + "' for " + std::string(option.name);
    return false;
}

// Keeps the cycles in the order given; load_program sorts them later.
bool parse_cycle(const OptionValue& option, std::vector<std::uint64_t>& cycles, std::string& error) {
    std::uint64_t cycle = 0;
    if (!parse_count(option.value, cycle)) return bad_value(option, error);
    cycles.push_back(cycle);
    return true;
}

// "random", or the pattern byte in hex ($A5, 0xA5 or A5).
bool parse_fill(std::string_view text, Fill& fill) {
    if (text == "random") {
        fill.kind = RamFill::random;
        return true;
    }
    std::uint16_t value = 0;
    // parse_address allows four digits, so the size is tested on the value: "00A5" is a byte,
    // "1A5" is not.
    if (!parse_address(text, value) || value > 0xFF) return false;
    fill.kind = RamFill::pattern;
    fill.pattern = static_cast<std::uint8_t>(value);
    return true;
}

// A map nobusim can run: its register block is where the simulator has it.
bool parse_simulated_map(std::string_view text, memory_map::Map& map, std::string& error) {
    if (!memory_map::parse_map(text, map, error)) {
        error = "--map: " + error;
        return false;
    }
    // parse_map accepts a register block anywhere it fits, but the simulator's register addresses
    // are fixed, so a map such as regs=2000 is valid there and still refused here.
    if (map.registers != REGISTER_BASE) {
        char message[64];
        std::snprintf(message, sizeof message, "--map: the register block is at $1000 in nobusim, not $%04X",
                      map.registers);
        error = message;
        return false;
    }
    return true;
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
    // The program's own status goes out without a message. B may well hold 124 or 2, so the status
    // alone does not tell a program's result from one of the simulator's; the message on standard
    // error does.
    case OUTCOME_STOPPED: return cpu.b;
    case OUTCOME_CYCLE_LIMIT:
        report(err, format_address_message("cycle limit reached", cpu.pc));
        return SIM_STATUS_CYCLE_LIMIT;
    case OUTCOME_ILLEGAL_OPCODE: {
        char text[40];
        // An opcode above $FF has two bytes and is shown with four digits, the others with two.
        std::snprintf(text, sizeof text, cpu.illegal_opcode > 0xFF ? "illegal opcode $%04X" : "illegal opcode $%02X",
                      cpu.illegal_opcode);
        report(err, format_address_message(text, cpu.pc));
        return SIM_STATUS_ILLEGAL_OPCODE;
    }
    // Takes each outcome not named above, so a new Outcome needs its own case or it will be
    // reported as a masked WAI.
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

// Rows start at range.from and are not aligned: 1004:1015 prints 16 bytes at 1004 and two at 1014.
// The bytes come straight from memory, not through read_register, so dumping the SCI registers
// does not consume input.
void write_dump(const Memory& memory, DumpRange range, host::Writer& err) {
    // Wider than the 16-bit ends on purpose: after $FFFF it reaches $10000 and the loop ends,
    // where a 16-bit address would wrap to 0 and go on forever.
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

// Goes through the arguments once, left to right. A repeated single-valued option replaces the
// earlier value, while --dump, --irq and --xirq add to their lists. On failure `options` keeps
// whatever was set before the bad argument.
bool parse_options(const std::vector<std::string>& arguments, Options& options, std::string& error) {
    bool only_files = false;
    bool has_file = false;  // an empty name is a name too
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        OptionValue value;
        // A lone "-" counts as a file name, and after "--" so does anything that starts with a
        // dash.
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
        } else if (argument == "--profile") {
            options.profile = true;
        } else if (argument == "--stack-report") {
            options.stack_report = true;
        } else if (argument == "--check-reads") {
            options.check_reads = true;
        } else if (argument == "--help") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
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
        } else if (is_option(argument, "--irq")) {
            if (!option_value(arguments, i, "--irq", value, error)) return false;
            if (!parse_cycle(value, options.irq_cycles, error)) return false;
        } else if (is_option(argument, "--xirq")) {
            if (!option_value(arguments, i, "--xirq", value, error)) return false;
            if (!parse_cycle(value, options.xirq_cycles, error)) return false;
        } else if (is_option(argument, "--symbols")) {
            if (!option_value(arguments, i, "--symbols", value, error)) return false;
            if (value.value.empty()) return bad_value(value, error);
            options.symbols = value.value;
        } else if (is_option(argument, "--fill-ram")) {
            if (!option_value(arguments, i, "--fill-ram", value, error)) return false;
            if (!parse_fill(value.value, options.ram_fill)) return bad_value(value, error);
        } else if (is_option(argument, "--map")) {
            if (!option_value(arguments, i, "--map", value, error)) return false;
            if (!parse_simulated_map(value.value, options.map, error)) return false;
            options.has_map = true;
        } else if (is_option(argument, "--baud")) {
            if (!option_value(arguments, i, "--baud", value, error)) return false;
            // Zero is refused because options.baud == 0 already means untimed input. The upper
            // limit keeps the cycles per character from rounding to nothing.
            if (!parse_count(value.value, options.baud) || options.baud == 0 || options.baud > SIM_MAX_BAUD)
                return bad_value(value, error);
        } else if (is_option(argument, "--seed")) {
            if (!option_value(arguments, i, "--seed", value, error)) return false;
            if (!parse_count(value.value, options.ram_fill.seed)) return bad_value(value, error);
            options.has_seed = true;
        } else {
            error = "unknown option " + std::string(argument);
            return false;
        }
    }
    // Tested after the loop so that --help and --version work without a file. They do not stop the
    // parsing, so a bad option beside them is still an error.
    if (!has_file && !options.help && !options.version) {
        error = "no input file";
        return false;
    }
    // Also left to the end, as --seed may come before the --fill-ram it belongs to.
    if (options.has_seed && options.ram_fill.kind != RamFill::random) {
        error = "--seed goes with --fill-ram random";
        return false;
    }
    return true;
}

namespace {

enum class ReadStatus { ok, cannot_open, cannot_read, too_long };

// Reads at most `limit` bytes of a file: a device or a runaway file is
// refused without reading the rest.
ReadStatus read_limited(const std::string& path, std::size_t limit, std::string& text) {
    host::File file;
    if (!host::open_read(file, path.c_str(), host::Mode::text)) return ReadStatus::cannot_open;
    std::vector<char> buffer(1 << 16);
    ReadStatus status = ReadStatus::ok;
    for (;;) {
        long count = host::read(file, buffer.data(), buffer.size());
        if (count <= 0) {
            if (count < 0) status = ReadStatus::cannot_read;
            break;
        }
        // Tested before appending, so `text` never grows past the limit. A file of exactly `limit`
        // bytes is accepted, and at most one buffer is read beyond it.
        if (text.size() + static_cast<std::size_t>(count) > limit) {
            status = ReadStatus::too_long;
            break;
        }
        text.append(buffer.data(), static_cast<std::size_t>(count));
    }
    // Both the end of the file and the failures inside the loop leave by break, so an opened file
    // is closed on each path.
    host::close(file);
    return status;
}

// The message for a file that could not be read whole, "" if it was.
std::string read_problem(ReadStatus status, const std::string& path, const char* what, std::size_t limit) {
    switch (status) {
    case ReadStatus::ok: return "";
    case ReadStatus::cannot_open: return "cannot open " + path;
    case ReadStatus::cannot_read: return "cannot read " + path;
    // The limits are whole megabytes, so the shift turns 4 << 20 back into 4.
    default: return path + ": too long for " + what + " (more than " + std::to_string(limit >> 20) + " MB)";
    }
}

// Loads the program into `cpu` and resets it; "" or the message. With a
// map only its RAM is filled: the rest of the address space holds nothing.
std::string load_program(const Options& options, Cpu& cpu, LoadResult& loaded) {
    std::string text;
    std::string problem = read_problem(read_limited(options.file, SIM_MAX_SRECORD_FILE, text), options.file,
                                       "an S-record file", SIM_MAX_SRECORD_FILE);
    if (!problem.empty()) return problem;
    if (options.has_map) {
        // Filling has to come before load_srecords, or it would wipe out the program just loaded.
        fill_memory(cpu.memory, options.map.ram.first, options.map.ram.last, options.ram_fill);
    } else {
        fill_memory(cpu.memory, 0x0000, 0xFFFF, options.ram_fill);
    }
    loaded = load_srecords(text, cpu.memory);
    if (!loaded.ok) return options.file + ":" + std::to_string(loaded.bad_line) + ": bad S-record";
    // An explicit --start wins over the file's reset vector.
    if (!options.has_start && !loaded.has_reset_vector) return "no reset vector; use --start";
    // The vector is stored high byte first: $40 followed by $00 starts the program at $4000.
    std::uint16_t start = options.has_start ? options.start
                                            : static_cast<std::uint16_t>(cpu.memory[VECTOR_RESET] << 8 |
                                                                         cpu.memory[VECTOR_RESET + 1]);
    // E cycles per character, rounded to nearest: at 9600 baud 20,000,000 / 9600 gives 2083, at
    // SIM_MAX_BAUD exactly 1. reset_peripherals schedules the first byte from this value, so it
    // must be set before the processor is reset.
    if (options.baud)
        cpu.console.character_cycles = (SCI_BITS_PER_CHARACTER * E_CLOCK_HZ + options.baud / 2) / options.baud;
    reset(cpu, start);
    cpu.cycle_limit = options.max_cycles;
    // Asks the load result, not memory, whether the vector is there: fill bytes at that address
    // would look like a vector too.
    cpu.trap_illegal_opcodes = vector_loaded(loaded, VECTOR_ILLEGAL);
    cpu.io.irq.requests = options.irq_cycles;
    cpu.io.xirq.requests = options.xirq_cycles;
    // advance_line and next_request walk the requests with a single index and need them ascending.
    // With 500 before 100, the request for cycle 100 would wait until 500 and merge with the
    // other.
    std::sort(cpu.io.irq.requests.begin(), cpu.io.irq.requests.end());
    std::sort(cpu.io.xirq.requests.begin(), cpu.io.xirq.requests.end());
    return "";
}

std::string load_symbols(const std::string& path, SymbolTable& symbols) {
    std::string text;
    std::string problem =
        read_problem(read_limited(path, SIM_MAX_SYMBOL_FILE, text), path, "a symbol table", SIM_MAX_SYMBOL_FILE);
    if (!problem.empty()) return problem;
    int bad_line = 0;
    if (!parse_symbol_table(text, symbols, bad_line))
        return path + ":" + std::to_string(bad_line) + ": not a line of a symbol table";
    return "";
}

// Must name each option that start_watch turns into a check; one left out here would have no
// effect on its own.
bool wants_watch(const Options& options) { return options.has_map || options.stack_report || options.check_reads; }

// The watch for the run: the map given, or the default one for its stack
// room; the end of the variables from the symbols.
std::unique_ptr<Watch> start_watch(const Options& options, const SymbolTable& symbols, const LoadResult& loaded,
                                   Cpu& cpu, host::Writer& err) {
    auto watch = std::make_unique<Watch>();
    watch->has_map = options.has_map;
    // The default preset is in the table, so the lookup cannot return null.
    watch->map = options.has_map ? options.map : *memory_map::find_preset("default");
    // With --map default this stays off, as that map is unchecked, but the read and stack checks
    // below are still on.
    watch->check_map = options.has_map && watch->map.checked;
    watch->check_reads = options.has_map || options.check_reads;
    watch->check_stack = options.has_map || options.stack_report;
    // The watch keeps pointers to the symbols and the writer, so both must live until watch_end.
    // run_program holds the table and its caller the writer.
    watch->symbols = &symbols;
    watch->err = &err;
    // Runs through the whole table, so the last symbol of that name counts. Without one,
    // has_variables_end is not set here.
    for (const Symbol& symbol : symbols) {
        if (symbol.name != WATCH_VARIABLES_END_SYMBOL) continue;
        watch->has_variables_end = true;
        watch->variables_end = symbol.value;
    }
    // Comes last, when the settings above are complete and the program is in memory.
    watch_begin(*watch, cpu, loaded.loaded);
    return watch;
}

Outcome run_with_options(const Options& options, Cpu& cpu, Profile* profile, host::Writer& err) {
    // With nothing to observe the plain run() is enough; trace, profile and watch all need
    // run_monitored.
    if (!options.trace && !profile && !cpu.watch) return run(cpu);
    if (profile) profile_begin(*profile, cpu);
    // A null writer or profile leaves that part of the monitoring out, so a watch can run without
    // either.
    Outcome outcome = run_monitored(cpu, options.trace ? &err : nullptr, profile);
    if (profile) profile_end(*profile, cpu);
    return outcome;
}

// The order is fixed: registers, dumps as given, then the cycle count, wherever the options stood
// on the command line.
void write_reports(const Options& options, const Cpu& cpu, host::Writer& err) {
    if (options.regs) write_registers(cpu, err);
    for (DumpRange range : options.dumps) write_dump(cpu.memory, range, err);
    if (options.cycles) {
        char line[40];
        std::snprintf(line, sizeof line, "cycles=%" PRIu64 "\n", cpu.cycles);
        host::put(err, line);
    }
}

int run_program(const std::vector<std::string>& arguments, host::Writer& out, host::Writer& err) {
    Options options;
    std::string error;
    if (!parse_options(arguments, options, error)) {
        report(err, error);
        return SIM_STATUS_USAGE;
    }
    // Ends before anything is loaded. If both are given, the usage text wins.
    if (options.help || options.version) {
        host::put(out, options.help ? SIM_USAGE : SIM_VERSION);
        return host::flush(out) ? 0 : SIM_STATUS_USAGE;
    }
    auto cpu = std::make_unique<Cpu>();
    SymbolTable symbols;
    auto loaded = std::make_unique<LoadResult>();
    std::string problem = load_program(options, *cpu, *loaded);
    // Symbols are read only once the program has loaded, so the first problem found is the one
    // reported.
    if (problem.empty() && !options.symbols.empty()) problem = load_symbols(options.symbols, symbols);
    if (!problem.empty()) {
        report(err, problem);
        return SIM_STATUS_USAGE;
    }
    std::unique_ptr<Profile> profile = options.profile ? std::make_unique<Profile>() : nullptr;
    // Needs the load result and the symbols, hence after both have been read.
    std::unique_ptr<Watch> watch = wants_watch(options) ? start_watch(options, symbols, *loaded, *cpu, err) : nullptr;

    host::Reader in{host::standard_input(host::Mode::binary)};
    // The console keeps addresses of `out` and of the local `in`, so both have to stay in scope
    // for the whole run.
    cpu->console.output = &out;
    cpu->console.flush_lines = host::is_terminal(out.file);
    cpu->console.input = &in;
    // Input from a file or pipe may be waited for. A terminal may stay silent for long, so it is
    // polled while the program runs on.
    cpu->console.wait_for_input = !host::is_terminal(in.file);
    cpu->profile_channel.path = SIM_PROFILE_FILE;

    Outcome outcome = run_with_options(options, *cpu, profile.get(), err);
    advance_peripherals(*cpu);  // for --dump of the register block
    // Flushed before the messages and reports, so that the program's output comes first when both
    // streams go to the same place. The result is kept and reported after them.
    bool output_ok = host::flush(out);
    int status = finish_run(outcome, *cpu, err);
    write_reports(options, *cpu, err);
    if (watch) watch_end(*watch, err);
    if (profile) write_profile(*profile, symbols, err);
    // Lost output replaces the program's own status, even a successful one, so that a caller does
    // not trust an incomplete result.
    if (!output_ok) {
        report(err, "cannot write standard output");
        status = SIM_STATUS_USAGE;
    }
    // Closing is what shows whether prof.out was written; it is done even if standard output has
    // failed, and each failure gets its own message.
    if (!profile_channel_close(cpu->profile_channel)) {
        report(err, std::string("cannot write ") + SIM_PROFILE_FILE + ": " + cpu->profile_channel.error);
        status = SIM_STATUS_USAGE;
    }
    return status;
}

}  // namespace

int nobusim_main(int argc, char** argv) {
    host::Writer err{host::standard_error()};
    host::Writer out{host::standard_output()};
    // The program name is left out of the list. `out` needs no flush here, as run_program flushes
    // it on each path that writes to it; the messages in `err` are flushed below.
    int status = run_program(std::vector<std::string>(argv + 1, argv + argc), out, err);
    host::flush(err);
    return status;
}

}  // namespace sim
