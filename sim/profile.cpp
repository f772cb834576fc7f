#include "sim/profile.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "sim/opcodes.h"

namespace sim {

namespace {

// Deeper call chains are followed no further (the stack then holds more
// return addresses than 64 KB can).
constexpr std::size_t PROFILE_MAX_FRAMES = 1 << 15;

// Bytes an interrupt entry and a subroutine call put on the stack.
constexpr std::uint16_t INTERRUPT_FRAME_BYTES = 9;
constexpr std::uint16_t CALL_FRAME_BYTES = 2;

// ---- the symbol file ----------------------------------------------------

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_digit(char c) {
    if (is_digit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view skip_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    return text;
}

// The line numbers of a cross reference: digits and blanks.
bool only_line_numbers(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return is_digit(c) || is_blank(c); });
}

// "name value", optionally followed by " *" and line numbers.
bool parse_symbol_line(std::string_view line, Symbol& symbol) {
    std::size_t name_end = 0;
    while (name_end < line.size() && !is_blank(line[name_end])) ++name_end;
    std::string_view rest = skip_blanks(line.substr(name_end));
    if (name_end == 0 || name_end == line.size() || rest.size() < 4) return false;
    unsigned value = 0;
    for (char c : rest.substr(0, 4)) {
        int digit = hex_digit(c);
        if (digit < 0) return false;
        value = value << 4 | static_cast<unsigned>(digit);
    }
    rest = skip_blanks(rest.substr(4));
    if (!rest.empty() && (rest.front() != '*' || !only_line_numbers(rest.substr(1)))) return false;
    symbol.name = line.substr(0, name_end);
    symbol.value = static_cast<std::uint16_t>(value);
    return true;
}

// A source-line label is "module.N": its line number, or -1 for another name.
long line_number_of(std::string_view name) {
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size() || name.size() - dot > 10) return -1;
    long number = 0;
    for (char c : name.substr(dot + 1)) {
        if (!is_digit(c)) return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

// ---- the call stack -----------------------------------------------------

std::uint32_t function_index(Profile& profile, std::uint16_t address) {
    std::int32_t& index = profile.function_at[address];
    if (index < 0) {
        index = static_cast<std::int32_t>(profile.functions.size());
        profile.functions.push_back(ProfileFunction{address, 0, 0, 0, 0});
    }
    return static_cast<std::uint32_t>(index);
}

void close_frame(Profile& profile, std::uint64_t cycle) {
    const ProfileFrame& frame = profile.frames.back();
    ProfileFunction& function = profile.functions[frame.function];
    if (--function.active == 0) function.total += cycle - frame.entry_cycle;
    profile.frames.pop_back();
}

// Ends the frames whose return addresses lie at or below `sp`'s stack top:
// they have been returned from, or left.
void unwind_to(Profile& profile, std::uint16_t sp, std::uint64_t cycle) {
    while (profile.frames.size() > 1 && profile.frames.back().return_sp <= sp) close_frame(profile, cycle);
}

void enter(Profile& profile, std::uint16_t address, std::uint16_t return_sp, std::uint64_t cycle) {
    unwind_to(profile, return_sp, cycle);
    std::uint32_t index = function_index(profile, address);
    ProfileFunction& function = profile.functions[index];
    ++function.calls;
    if (profile.frames.size() >= PROFILE_MAX_FRAMES) return;
    ++function.active;
    profile.frames.push_back(ProfileFrame{index, return_sp, cycle});
}

void charge(Profile& profile, std::uint16_t pc, std::uint64_t cycles) {
    profile.address_cycles[pc] += cycles;
    profile.functions[profile.frames.back().function].self += cycles;
}

// ---- the report ---------------------------------------------------------

struct LineLabel {
    std::uint16_t address;
    long number;
    const std::string* name;
};

// Of the names at a function's address the first of the best kind: one
// without a dot and with a small letter (a code label, where an equ
// constant is usually in capitals), then one without a dot, then one local
// to a module (the compiler's have a dot), then a line label.
int name_rank(std::string_view name) {
    if (line_number_of(name) >= 0) return 3;
    if (name.find('.') != std::string_view::npos) return 2;
    return std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; }) ? 0 : 1;
}

std::string function_name(const SymbolTable& symbols, std::uint16_t address) {
    const Symbol* best = nullptr;
    for (const Symbol& symbol : symbols)
        if (symbol.value == address && (!best || name_rank(symbol.name) < name_rank(best->name))) best = &symbol;
    if (best) return best->name;
    char text[8];
    std::snprintf(text, sizeof text, "$%04X", address);
    return text;
}

void write_functions(const Profile& profile, const SymbolTable& symbols, host::Writer& out) {
    std::vector<const ProfileFunction*> rows;
    for (const ProfileFunction& function : profile.functions) rows.push_back(&function);
    std::sort(rows.begin(), rows.end(), [](const ProfileFunction* a, const ProfileFunction* b) {
        if (a->self != b->self) return a->self > b->self;
        if (a->total != b->total) return a->total > b->total;
        return a->address < b->address;
    });
    host::put(out, "# functions: self cycles, total cycles, calls, name\n");
    for (const ProfileFunction* function : rows) {
        char line[64];
        std::snprintf(line, sizeof line, "%12" PRIu64 " %12" PRIu64 " %10" PRIu64 "  ", function->self,
                      function->total, function->calls);
        host::put(out, line);
        host::put(out, function_name(symbols, function->address));
        host::put(out, "\n");
    }
}

// Each address's cycles go to the nearest line label at or below it, unless
// a function begins in between (its entry code belongs to no line).
void write_lines(const Profile& profile, const SymbolTable& symbols, host::Writer& out) {
    std::vector<LineLabel> labels;
    for (const Symbol& symbol : symbols) {
        long number = line_number_of(symbol.name);
        if (number >= 0) labels.push_back(LineLabel{symbol.value, number, &symbol.name});
    }
    // Of labels at one address (lines without code) the last line has the code.
    std::sort(labels.begin(), labels.end(), [](const LineLabel& a, const LineLabel& b) {
        return a.address != b.address ? a.address < b.address : a.number < b.number;
    });
    std::vector<std::uint16_t> entries;
    for (const ProfileFunction& function : profile.functions) entries.push_back(function.address);
    std::sort(entries.begin(), entries.end());

    std::vector<std::uint64_t> cycles(labels.size());
    for (std::size_t address = 0; address < MEMORY_SIZE && !labels.empty(); ++address) {
        if (profile.address_cycles[address] == 0) continue;
        auto label = std::upper_bound(labels.begin(), labels.end(), address,
                                      [](std::size_t a, const LineLabel& l) { return a < l.address; });
        if (label == labels.begin()) continue;
        --label;
        auto entry = std::upper_bound(entries.begin(), entries.end(), address);
        if (entry != entries.begin() && *(entry - 1) > label->address) continue;
        cycles[static_cast<std::size_t>(label - labels.begin())] += profile.address_cycles[address];
    }
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (cycles[i] > 0) rows.push_back(i);
    std::sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) {
        return cycles[a] != cycles[b] ? cycles[a] > cycles[b] : *labels[a].name < *labels[b].name;
    });
    host::put(out, "# source lines: cycles, label\n");
    for (std::size_t i : rows) {
        char line[32];
        std::snprintf(line, sizeof line, "%12" PRIu64 "  ", cycles[i]);
        host::put(out, line);
        host::put(out, *labels[i].name);
        host::put(out, "\n");
    }
}

}  // namespace

bool parse_symbol_table(std::string_view text, SymbolTable& symbols, int& bad_line) {
    int number = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        while (!line.empty() && line.front() == '\f') line.remove_prefix(1);
        while (!line.empty() && is_blank(line.back())) line.remove_suffix(1);
        if (line.empty()) continue;
        // A cross reference's continuation rows hold line numbers only.
        if (is_blank(line.front()) && only_line_numbers(line)) continue;
        Symbol symbol;
        if (!parse_symbol_line(line, symbol)) {
            bad_line = number;
            return false;
        }
        symbols.push_back(std::move(symbol));
    }
    return true;
}

CallKind call_kind(const Memory& memory, std::uint16_t pc) {
    switch (memory[pc]) {
    case 0x8D: case 0x9D: case 0xAD: case 0xBD: return CALL_SUBROUTINE;  // bsr, jsr
    case PREFIX_PAGE_2: {
        std::uint8_t opcode = memory[static_cast<std::uint16_t>(pc + 1)];
        return opcode == 0xAD ? CALL_SUBROUTINE : opcode == 0x6E ? CALL_RETURN : CALL_NONE;
    }
    case 0x39: case 0x3B: return CALL_RETURN;  // rts, rti
    // jmp n,x: a return when the routine pulled its return address first
    // (the library's routines that drop their operands end with puly, ins
    // and jmp 0,y); elsewhere the stack still holds it and no frame ends.
    case 0x6E: return CALL_RETURN;
    default: return CALL_NONE;
    }
}

void profile_begin(Profile& profile, const Cpu& cpu) {
    profile.frames.clear();
    enter(profile, cpu.pc, 0xFFFF, cpu.cycles);
}

void profile_instruction(Profile& profile, const Cpu& cpu, std::uint16_t pc, CallKind kind, std::uint64_t cycles,
                         std::uint64_t entries) {
    charge(profile, pc, cpu.cycles - cycles);
    if (cpu.interrupts != entries) {  // SWI, or an illegal opcode's trap
        enter(profile, cpu.pc, static_cast<std::uint16_t>(cpu.sp + INTERRUPT_FRAME_BYTES), cpu.cycles);
    } else if (kind == CALL_SUBROUTINE) {
        enter(profile, cpu.pc, static_cast<std::uint16_t>(cpu.sp + CALL_FRAME_BYTES), cpu.cycles);
    } else if (kind == CALL_RETURN) {
        unwind_to(profile, cpu.sp, cpu.cycles);
    }
}

// Cycles before an interrupt's entry were spent waiting in WAI at `pc`.
void profile_service(Profile& profile, const Cpu& cpu, std::uint16_t pc, std::uint64_t cycles, std::uint64_t entries) {
    if (cpu.interrupts == entries) {
        charge(profile, pc, cpu.cycles - cycles);
        return;
    }
    charge(profile, pc, cpu.interrupt_cycle - cycles);
    enter(profile, cpu.pc, static_cast<std::uint16_t>(cpu.sp + INTERRUPT_FRAME_BYTES), cpu.interrupt_cycle);
    profile.functions[profile.frames.back().function].self += cpu.cycles - cpu.interrupt_cycle;
}

void profile_end(Profile& profile, const Cpu& cpu) {
    while (!profile.frames.empty()) close_frame(profile, cpu.cycles);
}

void write_profile(const Profile& profile, const SymbolTable& symbols, host::Writer& out) {
    write_functions(profile, symbols, out);
    write_lines(profile, symbols, out);
}

}  // namespace sim
