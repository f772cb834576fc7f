// Assembler directives; the sections' state is in sections.cpp.
#include <array>

#include "assembler/assembler.h"

namespace nobuas {

namespace {

// Directive codes, as kept in the opcode field of the directive table.
enum DirectiveCode : std::uint8_t {
    DIRECTIVE_RMB = 0,
    DIRECTIVE_FCB = 1,
    DIRECTIVE_FDB = 2,
    DIRECTIVE_FCC = 3,
    DIRECTIVE_ORG = 4,
    DIRECTIVE_EQU = 5,
    DIRECTIVE_ZMB = 6,
    DIRECTIVE_FILL = 7,
    DIRECTIVE_OPT = 8,
    DIRECTIVE_NONE = 9,
    DIRECTIVE_PAGE = 10,
    DIRECTIVE_SECT = 11,
    DIRECTIVE_LOAD = 12,
    DIRECTIVE_LIMIT = 13,
};

// Synonyms share a code: bsz and zmb run the same case, while end, nam, name, spc and ttl are
// accepted with no action of their own.
constexpr std::array<OpcodeEntry, 20> DIRECTIVE_TABLE{{
    {"bsz", OpClass::directive, DIRECTIVE_ZMB, 0},
    {"end", OpClass::directive, DIRECTIVE_NONE, 0},
    {"equ", OpClass::directive, DIRECTIVE_EQU, 0},
    {"fcb", OpClass::directive, DIRECTIVE_FCB, 0},
    {"fcc", OpClass::directive, DIRECTIVE_FCC, 0},
    {"fdb", OpClass::directive, DIRECTIVE_FDB, 0},
    {"fill", OpClass::directive, DIRECTIVE_FILL, 0},
    {"limit", OpClass::directive, DIRECTIVE_LIMIT, 0},
    {"load", OpClass::directive, DIRECTIVE_LOAD, 0},
    {"nam", OpClass::directive, DIRECTIVE_NONE, 0},
    {"name", OpClass::directive, DIRECTIVE_NONE, 0},
    {"opt", OpClass::directive, DIRECTIVE_OPT, 0},
    {"org", OpClass::directive, DIRECTIVE_ORG, 0},
    {"pag", OpClass::directive, DIRECTIVE_PAGE, 0},
    {"page", OpClass::directive, DIRECTIVE_PAGE, 0},
    {"rmb", OpClass::directive, DIRECTIVE_RMB, 0},
    {"sect", OpClass::directive, DIRECTIVE_SECT, 0},
    {"spc", OpClass::directive, DIRECTIVE_NONE, 0},
    {"ttl", OpClass::directive, DIRECTIVE_NONE, 0},
    {"zmb", OpClass::directive, DIRECTIVE_ZMB, 0},
}};

static_assert(sorted_by_mnemonic(DIRECTIVE_TABLE), "binary search needs a sorted table");

// "opt" keywords, tried in this order; the first that matches acts.
struct OptKeyword {
    std::string_view keyword;
    bool Assembly::*flag;
    bool value;
};
// A keyword matches only when the operand ends after it or goes on with one of OPT_KEYWORD_ENDS.
// That keeps "c" from claiming "cre" or "contc": the 'r' or 'o' that follows is no end, and the
// search goes on to the longer row.
constexpr std::array<OptKeyword, 7> OPT_KEYWORDS{{
    {"l", &Assembly::listing, true},
    {"nol", &Assembly::listing, false},
    {"c", &Assembly::cycles, true},
    {"noc", &Assembly::cycles, false},
    {"contc", &Assembly::cycles, true},
    {"s", &Assembly::symbols, true},
    {"cre", &Assembly::cross_reference, true},
}};
constexpr std::string_view OPT_KEYWORD_ENDS = " \t\n,+-];*";

void skip_blanks() { skip_spaces(source_line.cursor); }

// fcb and fdb: expressions separated by "," with no blank before the comma.
void data_list(bool words) {
    for (;;) {
        skip_blanks();
        std::int16_t value = evaluate();
        if (words) {
            emit_word(static_cast<std::uint16_t>(value));
        } else {
            // The value is the signed 16-bit result: 300 warns and emits its low byte $2C, while
            // -1 emits $FF without a warning.
            if (value >= 256 && !expression.force_byte) report_warning("Value truncated");
            emit_byte(static_cast<std::uint8_t>(value));
        }
        if (*source_line.cursor != ',') return;
        ++source_line.cursor;
    }
}

// The first character of the operand, whatever it is, serves as the delimiter: /AB/ emits $41 and
// $42. If the closing one is missing, the bytes up to the end of the line have already been
// emitted when the error is reported.
void character_string() {
    const char*& p = source_line.cursor;
    char delimiter = *p;
    if (delimiter == '\0') return;
    for (++p; *p && *p != delimiter; ++p) emit_byte(static_cast<std::uint8_t>(*p));
    if (*p == '\0') report_error("Missing Delimiter");
}

void repeat_byte(std::uint8_t byte, std::uint16_t count) {
    for (std::uint32_t i = 0; i < count; ++i) emit_byte(byte);
}

// The operand is "byte,count": fill 255,4 emits four $FF bytes. The comma must directly follow the
// first expression; without it nothing is emitted.
void fill() {
    std::uint8_t byte = static_cast<std::uint8_t>(evaluate());
    if (*source_line.cursor != ',') {
        report_error("Bad fill");
        return;
    }
    ++source_line.cursor;
    skip_blanks();
    repeat_byte(byte, static_cast<std::uint16_t>(evaluate()));
}

// run_directive leaves the label to this function, since it must get the operand's value and not
// the location. The location itself stays put; only line_start takes the value.
void equ() {
    if (source_line.label[0] == '\0') {
        report_error("EQU requires label");
        return;
    }
    std::uint16_t value = static_cast<std::uint16_t>(evaluate());
    define_symbol(source_line.label, value);
    assembly.line_start = value;
}

// One keyword acts per line: in "nol,c" the comma ends nol, listing is cleared and c is not looked
// at. The operand is read directly, so the cursor does not move.
void options() {
    std::string_view operand = source_line.operand;
    for (const OptKeyword& option : OPT_KEYWORDS) {
        if (!operand.starts_with(option.keyword)) continue;
        std::string_view rest = operand.substr(option.keyword.size());
        if (!rest.empty() && OPT_KEYWORD_ENDS.find(rest[0]) == std::string_view::npos) continue;
        assembly.*option.flag = option.value;
        return;
    }
    report_error("Unrecognized OPT");
}

// A refused number leaves the current section as it was. After the switch line_start is taken
// again, because the statement now belongs to the selected section's location.
void section() {
    std::int16_t value = evaluate();
    if (value != 0 && value != 1) {
        report_error("bad value for section");
        return;
    }
    select_section(value);
    assembly.line_start = assembly.location;
}

// Takes the unbounded value because the 16-bit one has already wrapped: $12345 would arrive as
// $2345 and pass.
bool is_address(std::int64_t exact) { return exact >= 0 && exact <= 0xFFFF; }

// The load address is only needed for the S-records, so it may name a
// symbol defined further down.
void load() {
    std::uint16_t address = static_cast<std::uint16_t>(evaluate());
    // Pass 1 lets any value through, since a symbol defined further down has no value yet.
    if (assembly.pass == 2 && !is_address(expression.exact)) {
        report_error("bad value for load");
        return;
    }
    start_load(address, !expression.names_undefined);
}

void limit() {
    std::uint16_t last = static_cast<std::uint16_t>(evaluate());
    // evaluate() fills one shared expression record, so this must be read before another
    // expression is evaluated.
    bool known = !expression.names_undefined;
    if (known && !is_address(expression.exact)) {
        report_error("bad value for limit");
        return;
    }
    set_limit(last, known);
}

}  // namespace

const OpcodeEntry* find_directive(std::string_view mnemonic) { return find_mnemonic(DIRECTIVE_TABLE, mnemonic); }

void run_directive(const OpcodeEntry& entry) {
    std::uint8_t code = entry.opcode;
    // The label is bound before the directive acts, so on rmb it names the start of the reserved
    // space, and on org or sect the location before the move.
    if (code != DIRECTIVE_EQU && source_line.label[0] != '\0') define_symbol(source_line.label, assembly.location);
    line_output.address_mark = true;
    source_line.cursor = source_line.operand;
    switch (code) {
        case DIRECTIVE_RMB:
            reserve_bytes(evaluate());  // a signed 16-bit count: negative moves back
            break;
        case DIRECTIVE_FCB:
            data_list(false);
            break;
        case DIRECTIVE_FDB:
            data_list(true);
            break;
        case DIRECTIVE_FCC:
            character_string();
            break;
        case DIRECTIVE_ORG:
            set_origin(static_cast<std::uint16_t>(evaluate()));
            if (expression.exact < 0 || expression.exact > 0xFFFF) report_warning("Origin truncated");
            assembly.line_start = assembly.location;
            break;
        case DIRECTIVE_EQU:
            equ();
            break;
        case DIRECTIVE_ZMB:
            repeat_byte(0, static_cast<std::uint16_t>(evaluate()));
            break;
        case DIRECTIVE_FILL:
            fill();
            break;
        case DIRECTIVE_OPT:
            line_output.address_mark = false;
            options();
            break;
        case DIRECTIVE_NONE:
            line_output.address_mark = false;
            break;
        case DIRECTIVE_PAGE:
            line_output.address_mark = false;
            line_output.page = true;
            if (assembly.pass == 2 && assembly.listing) page_heading();
            break;
        case DIRECTIVE_SECT:
            section();
            break;
        case DIRECTIVE_LOAD:
            load();
            break;
        case DIRECTIVE_LIMIT:
            limit();
            break;
        default:
            // Reached only if a table row carries a code with no case above.
            fatal("Pseudo error");
    }
}

}  // namespace nobuas
