// 68HC11 instruction encoding: one sorted table of every mnemonic with its
// class, base opcode and base cycle count, and the encoders of the classes.
#include <algorithm>
#include <array>

#include "assembler/assembler.h"

namespace nobuas {

namespace {

// Sorted by mnemonic in byte order; the opcode is the form every other form
// is computed from (immediate for the general classes, indexed X for
// memory_only, indexed for the bit instructions).
constexpr std::array<OpcodeEntry, 155> OPCODE_TABLE{{
    {"aba", OpClass::inherent, 0x1B, 2},
    {"abx", OpClass::inherent, 0x3A, 3},
    {"aby", OpClass::page2_inherent, 0x3A, 4},
    {"adca", OpClass::general, 0x89, 2},
    {"adcb", OpClass::general, 0xC9, 2},
    {"adda", OpClass::general, 0x8B, 2},
    {"addb", OpClass::general, 0xCB, 2},
    {"addd", OpClass::general_word, 0xC3, 4},
    {"anda", OpClass::general, 0x84, 2},
    {"andb", OpClass::general, 0xC4, 2},
    {"asl", OpClass::memory_only, 0x68, 6},
    {"asla", OpClass::inherent, 0x48, 2},
    {"aslb", OpClass::inherent, 0x58, 2},
    {"asld", OpClass::inherent, 0x05, 3},
    {"asr", OpClass::memory_only, 0x67, 6},
    {"asra", OpClass::inherent, 0x47, 2},
    {"asrb", OpClass::inherent, 0x57, 2},
    {"bcc", OpClass::relative, 0x24, 3},
    {"bclr", OpClass::bit_set_clear, 0x1D, 6},
    {"bcs", OpClass::relative, 0x25, 3},
    {"beq", OpClass::relative, 0x27, 3},
    {"bge", OpClass::relative, 0x2C, 3},
    {"bgt", OpClass::relative, 0x2E, 3},
    {"bhi", OpClass::relative, 0x22, 3},
    {"bhs", OpClass::relative, 0x24, 3},
    {"bita", OpClass::general, 0x85, 2},
    {"bitb", OpClass::general, 0xC5, 2},
    {"ble", OpClass::relative, 0x2F, 3},
    {"blo", OpClass::relative, 0x25, 3},
    {"bls", OpClass::relative, 0x23, 3},
    {"blt", OpClass::relative, 0x2D, 3},
    {"bmi", OpClass::relative, 0x2B, 3},
    {"bne", OpClass::relative, 0x26, 3},
    {"bpl", OpClass::relative, 0x2A, 3},
    {"bra", OpClass::relative, 0x20, 3},
    {"brclr", OpClass::bit_branch, 0x1F, 6},
    {"brn", OpClass::relative, 0x21, 3},
    {"brset", OpClass::bit_branch, 0x1E, 6},
    {"bset", OpClass::bit_set_clear, 0x1C, 6},
    {"bsr", OpClass::relative, 0x8D, 6},
    {"bvc", OpClass::relative, 0x28, 3},
    {"bvs", OpClass::relative, 0x29, 3},
    {"cba", OpClass::inherent, 0x11, 2},
    {"clc", OpClass::inherent, 0x0C, 2},
    {"cli", OpClass::inherent, 0x0E, 2},
    {"clr", OpClass::memory_only, 0x6F, 6},
    {"clra", OpClass::inherent, 0x4F, 2},
    {"clrb", OpClass::inherent, 0x5F, 2},
    {"clv", OpClass::inherent, 0x0A, 2},
    {"cmpa", OpClass::general, 0x81, 2},
    {"cmpb", OpClass::general, 0xC1, 2},
    {"cmpd", OpClass::compare_d, 0x83, 5},
    {"cmpx", OpClass::x_word, 0x8C, 4},
    {"cmpy", OpClass::y_word, 0x8C, 5},
    {"com", OpClass::memory_only, 0x63, 6},
    {"coma", OpClass::inherent, 0x43, 2},
    {"comb", OpClass::inherent, 0x53, 2},
    {"cpd", OpClass::compare_d, 0x83, 5},
    {"cpx", OpClass::x_word, 0x8C, 4},
    {"cpy", OpClass::y_word, 0x8C, 5},
    {"daa", OpClass::inherent, 0x19, 2},
    {"dec", OpClass::memory_only, 0x6A, 6},
    {"deca", OpClass::inherent, 0x4A, 2},
    {"decb", OpClass::inherent, 0x5A, 2},
    {"des", OpClass::inherent, 0x34, 3},
    {"dex", OpClass::inherent, 0x09, 3},
    {"dey", OpClass::page2_inherent, 0x09, 4},
    {"eora", OpClass::general, 0x88, 2},
    {"eorb", OpClass::general, 0xC8, 2},
    {"fdiv", OpClass::inherent, 0x03, 41},
    {"idiv", OpClass::inherent, 0x02, 41},
    {"inc", OpClass::memory_only, 0x6C, 6},
    {"inca", OpClass::inherent, 0x4C, 2},
    {"incb", OpClass::inherent, 0x5C, 2},
    {"ins", OpClass::inherent, 0x31, 3},
    {"inx", OpClass::inherent, 0x08, 3},
    {"iny", OpClass::page2_inherent, 0x08, 4},
    {"jmp", OpClass::memory_only, 0x6E, 3},
    {"jsr", OpClass::general_no_immediate, 0x8D, 4},
    {"lda", OpClass::general, 0x86, 2},
    {"ldaa", OpClass::general, 0x86, 2},
    {"ldab", OpClass::general, 0xC6, 2},
    {"ldad", OpClass::general_word, 0xCC, 3},
    {"ldb", OpClass::general, 0xC6, 2},
    {"ldd", OpClass::general_word, 0xCC, 3},
    {"lds", OpClass::general_word, 0x8E, 3},
    {"ldx", OpClass::x_word, 0xCE, 3},
    {"ldy", OpClass::y_word, 0xCE, 4},
    {"lsl", OpClass::memory_only, 0x68, 6},
    {"lsla", OpClass::inherent, 0x48, 2},
    {"lslb", OpClass::inherent, 0x58, 2},
    {"lsld", OpClass::inherent, 0x05, 3},
    {"lsr", OpClass::memory_only, 0x64, 6},
    {"lsra", OpClass::inherent, 0x44, 2},
    {"lsrb", OpClass::inherent, 0x54, 2},
    {"lsrd", OpClass::inherent, 0x04, 3},
    {"mul", OpClass::inherent, 0x3D, 10},
    {"neg", OpClass::memory_only, 0x60, 6},
    {"nega", OpClass::inherent, 0x40, 2},
    {"negb", OpClass::inherent, 0x50, 2},
    {"nop", OpClass::inherent, 0x01, 2},
    {"ora", OpClass::general, 0x8A, 2},
    {"oraa", OpClass::general, 0x8A, 2},
    {"orab", OpClass::general, 0xCA, 2},
    {"orb", OpClass::general, 0xCA, 2},
    {"psha", OpClass::inherent, 0x36, 3},
    {"pshb", OpClass::inherent, 0x37, 3},
    {"pshx", OpClass::inherent, 0x3C, 4},
    {"pshy", OpClass::page2_inherent, 0x3C, 5},
    {"pula", OpClass::inherent, 0x32, 4},
    {"pulb", OpClass::inherent, 0x33, 4},
    {"pulx", OpClass::inherent, 0x38, 5},
    {"puly", OpClass::page2_inherent, 0x38, 6},
    {"rol", OpClass::memory_only, 0x69, 6},
    {"rola", OpClass::inherent, 0x49, 2},
    {"rolb", OpClass::inherent, 0x59, 2},
    {"ror", OpClass::memory_only, 0x66, 6},
    {"rora", OpClass::inherent, 0x46, 2},
    {"rorb", OpClass::inherent, 0x56, 2},
    {"rti", OpClass::inherent, 0x3B, 12},
    {"rts", OpClass::inherent, 0x39, 5},
    {"sba", OpClass::inherent, 0x10, 2},
    {"sbca", OpClass::general, 0x82, 2},
    {"sbcb", OpClass::general, 0xC2, 2},
    {"sec", OpClass::inherent, 0x0D, 2},
    {"sei", OpClass::inherent, 0x0F, 2},
    {"sev", OpClass::inherent, 0x0B, 2},
    {"sta", OpClass::general_no_immediate, 0x87, 2},
    {"staa", OpClass::general_no_immediate, 0x87, 2},
    {"stab", OpClass::general_no_immediate, 0xC7, 2},
    {"stad", OpClass::general_no_immediate, 0xCD, 3},
    {"stb", OpClass::general_no_immediate, 0xC7, 2},
    {"std", OpClass::general_no_immediate, 0xCD, 3},
    {"stop", OpClass::inherent, 0xCF, 2},
    {"sts", OpClass::general_no_immediate, 0x8F, 3},
    {"stx", OpClass::x_store, 0xCF, 3},
    {"sty", OpClass::y_store, 0xCF, 4},
    {"suba", OpClass::general, 0x80, 2},
    {"subb", OpClass::general, 0xC0, 2},
    {"subd", OpClass::general_word, 0x83, 4},
    {"swi", OpClass::inherent, 0x3F, 14},
    {"tab", OpClass::inherent, 0x16, 2},
    {"tap", OpClass::inherent, 0x06, 2},
    {"tba", OpClass::inherent, 0x17, 2},
    {"tpa", OpClass::inherent, 0x07, 2},
    {"tst", OpClass::memory_only, 0x6D, 6},
    {"tsta", OpClass::inherent, 0x4D, 2},
    {"tstb", OpClass::inherent, 0x5D, 2},
    {"tsx", OpClass::inherent, 0x30, 3},
    {"tsy", OpClass::page2_inherent, 0x30, 4},
    {"txs", OpClass::inherent, 0x35, 3},
    {"tys", OpClass::page2_inherent, 0x35, 4},
    {"wai", OpClass::inherent, 0x3E, 14},
    {"xgdx", OpClass::inherent, 0x8F, 3},
    {"xgdy", OpClass::page2_inherent, 0x8F, 4},
}};

// The check is strict, so a mnemonic entered twice stops the build just as a misplaced one does.
static_assert(sorted_by_mnemonic(OPCODE_TABLE), "binary search needs a sorted table");

// Direct and extended addressing are one mode here, because the operand's text does not tell them
// apart; encode_memory chooses once the value is known.
enum class AddressMode { immediate, memory, indexed_x, indexed_y };

// Prefix bytes and immediate handling of the general encoding (0: none).
struct GeneralForm {
    OpClass op_class;
    bool immediate_allowed;
    bool word_immediate;
    std::uint8_t prefix;          // immediate, direct and extended
    std::uint8_t prefix_x;        // indexed X
    std::uint8_t prefix_y;        // indexed Y
    // Y costs one cycle more than X where only the Y form has a prefix byte. For compare_d, y_word
    // and y_store every form is prefixed and the base count already includes that, so they add 2,
    // just as X does.
    std::uint8_t cycles_y;        // extra cycles of indexed Y
};

constexpr std::uint8_t PREFIX_PAGE2 = 0x18;
constexpr std::uint8_t PREFIX_PAGE3 = 0x1A;
constexpr std::uint8_t PREFIX_PAGE4 = 0xCD;
// Distances from the immediate opcode: ldaa is $86 immediate, $96 direct, $A6 indexed and $B6
// extended. Stores and jsr have no immediate form, yet their table opcode sits in that slot, so
// the same sums work: staa $87 gives $97 direct.
constexpr std::uint8_t OFFSET_INDEXED = 0x20;
constexpr std::uint8_t OFFSET_DIRECT = 0x10;
constexpr std::uint8_t OFFSET_EXTENDED = 0x30;
// As a signed byte this is -2, which takes a two-byte branch back to its own opcode.
constexpr std::uint8_t BRANCH_TO_SELF = 0xFE;

// The prefix can change with the index register: ldy 5,x is $1A $EE $05, while ldy 5,y is $18 $EE
// $05. An instruction class that encode() does not handle in a case of its own needs a row here.
constexpr std::array<GeneralForm, 8> GENERAL_FORMS{{
    {OpClass::general, true, false, 0, 0, PREFIX_PAGE2, 3},
    {OpClass::general_no_immediate, false, false, 0, 0, PREFIX_PAGE2, 3},
    {OpClass::general_word, true, true, 0, 0, PREFIX_PAGE2, 3},
    {OpClass::compare_d, true, true, PREFIX_PAGE3, PREFIX_PAGE3, PREFIX_PAGE4, 2},
    {OpClass::x_word, true, true, 0, 0, PREFIX_PAGE4, 3},
    {OpClass::x_store, false, true, 0, 0, PREFIX_PAGE4, 3},
    {OpClass::y_word, true, true, PREFIX_PAGE2, PREFIX_PAGE3, PREFIX_PAGE2, 2},
    {OpClass::y_store, false, true, PREFIX_PAGE2, PREFIX_PAGE3, PREFIX_PAGE2, 2},
}};

const GeneralForm* general_form(OpClass op_class) {
    for (const GeneralForm& form : GENERAL_FORMS) {
        if (form.op_class == op_class) return &form;
    }
    return nullptr;
}

// The mode follows from the operand's first blank-delimited word.
AddressMode operand_mode(const char* operand) {
    if (operand[0] == '#') return AddressMode::immediate;
    // The scan stops at a blank, so a comma in a trailing comment cannot make the operand indexed.
    // After the comma whatever is not y counts as X; encode_indexed warns if it is no register at
    // all.
    for (const char* p = operand; *p && !is_blank(*p); ++p) {
        if (*p == ',') return p[1] == 'y' || p[1] == 'Y' ? AddressMode::indexed_y : AddressMode::indexed_x;
    }
    return AddressMode::memory;
}

void emit_prefix(std::uint8_t prefix) {
    if (prefix != 0) emit_byte(prefix);
}

// Adds only what the addressing mode costs beyond the base count in the opcode table.
void add_cycles(int n) { line_output.cycles += n; }

// Steps over one character, but never over the end of the operand.
void skip_char(const char*& p) {
    if (*p) ++p;
}

bool is_index_register(char c) { return c == 'x' || c == 'X' || c == 'y' || c == 'Y'; }

// code byte, then the 8-bit offset of an "offset,register" operand
void encode_indexed(std::uint8_t code) {
    // The caller has emitted any prefix and chosen the code; this reads "5,x" piece by piece and
    // leaves the cursor after the register. Errors and warnings do not cut the instruction short:
    // both bytes go out in any case, so its length does not depend on them.
    emit_byte(code);
    const char*& p = source_line.cursor;
    std::int16_t offset = evaluate();
    if (*p != ',') report_error("Syntax");
    skip_char(p);
    if (!is_index_register(*p)) report_warning("Indexed Addressing Assumed");
    skip_char(p);
    // The offset byte is unsigned, 0 to 255: -1 warns and goes out as $FF.
    if (offset < 0 || offset > 255) report_warning("Value Truncated");
    emit_byte(static_cast<std::uint8_t>(offset));
}

void encode_memory(std::uint8_t opcode, std::uint8_t prefix) {
    std::int16_t value = evaluate();
    emit_prefix(prefix);
    // A forced word wins over a forced byte; without either, 0 to 255 takes the direct form. ldaa
    // $40 becomes $96 $40, and ldaa $1234 becomes $B6 with a word. Addresses from $8000 up are
    // negative as a signed 16-bit value and so fall to extended. The choice fixes the
    // instruction's length, so both passes must come to the same one, or the labels after it would
    // disagree.
    bool direct = !expression.force_word && (expression.force_byte || (value >= 0 && value <= 255));
    if (direct) {
        emit_byte(static_cast<std::uint8_t>(opcode + OFFSET_DIRECT));
        emit_byte(static_cast<std::uint8_t>(value));
        add_cycles(1);
    } else {
        emit_byte(static_cast<std::uint8_t>(opcode + OFFSET_EXTENDED));
        emit_word(static_cast<std::uint16_t>(value));
        add_cycles(2);
    }
}

void encode_immediate(const GeneralForm& form, std::uint8_t opcode) {
    if (!form.immediate_allowed) {
        report_error("Immediate Addressing Illegal");
        return;
    }
    ++source_line.cursor;  // the '#'
    std::int16_t value = evaluate();
    emit_prefix(form.prefix);
    emit_byte(opcode);
    if (form.word_immediate) {
        emit_word(static_cast<std::uint16_t>(value));
    } else {
        // Any 8-bit pattern, signed or not, fits; "<" asks for the low byte.
        if (!expression.force_byte && (expression.exact < -128 || expression.exact > 255)) {
            report_warning("Value truncated");
        }
        emit_byte(static_cast<std::uint8_t>(value));
    }
}

// The immediate and memory encoders emit the form's prefix themselves; for indexed operands it
// goes out here, ahead of the code byte. cpx 5,y gives $CD, then $8C + $20 = $AC, then $05, and
// takes 4 + 3 = 7 cycles.
void encode_general(const GeneralForm& form, std::uint8_t opcode) {
    switch (operand_mode(source_line.operand)) {
        case AddressMode::immediate:
            encode_immediate(form, opcode);
            break;
        case AddressMode::indexed_x:
            emit_prefix(form.prefix_x);
            encode_indexed(static_cast<std::uint8_t>(opcode + OFFSET_INDEXED));
            add_cycles(2);
            break;
        case AddressMode::indexed_y:
            emit_prefix(form.prefix_y);
            encode_indexed(static_cast<std::uint8_t>(opcode + OFFSET_INDEXED));
            add_cycles(form.cycles_y);
            break;
        case AddressMode::memory:
            encode_memory(opcode, form.prefix);
            break;
    }
}

bool branch_in_range(int offset) { return offset >= -128 && offset <= 127; }

// The signed distance from `from` to `to` in the 16-bit address space.
int distance(std::uint16_t from, std::uint16_t to) { return static_cast<std::int16_t>(to - from); }

// The offset counts from the next instruction, two bytes after the start of this one: from $1000
// to $1010 it is $10 - 2 = $0E.
void encode_relative(std::uint8_t opcode) {
    std::uint16_t target = static_cast<std::uint16_t>(evaluate());
    int offset = distance(static_cast<std::uint16_t>(assembly.line_start + 2), target);
    emit_byte(opcode);
    // Pass 1 does not check, since a target further down has no address yet. When pass 2 refuses a
    // branch, it still emits two bytes, so everything after it keeps its place.
    if (assembly.pass == 2 && !branch_in_range(offset)) {
        report_error("Branch out of Range");
        offset = static_cast<std::int8_t>(BRANCH_TO_SELF);
    }
    emit_byte(static_cast<std::uint8_t>(offset));
}

// Memory instructions without a direct form.
void encode_memory_only(std::uint8_t opcode) {
    // The table holds the indexed opcode here, so the indexed cases use it unchanged and the
    // extended one adds $10: clr is $6F indexed and $7F extended. An address below 256 still takes
    // a full word, as there is no direct form to choose.
    switch (operand_mode(source_line.operand)) {
        case AddressMode::indexed_y:
            emit_byte(PREFIX_PAGE2);
            add_cycles(1);
            encode_indexed(opcode);
            break;
        case AddressMode::indexed_x:
            encode_indexed(opcode);
            break;
        default:
            evaluate();
            emit_byte(static_cast<std::uint8_t>(opcode + OFFSET_DIRECT));
            emit_word(static_cast<std::uint16_t>(expression.value));
            break;
    }
}

// bset/bclr "address mask", brset/brclr "address mask target"; the address
// is n (direct) or n,x / n,y.
void encode_bit_operation(const OpcodeEntry& entry) {
    bool branch = entry.op_class == OpClass::bit_branch;
    AddressMode mode = operand_mode(source_line.operand);
    bool indexed = mode == AddressMode::indexed_x || mode == AddressMode::indexed_y;
    std::uint8_t opcode = entry.opcode;
    // The table opcode is the indexed one. Direct forms lie 8 below it for bset and bclr ($1C to
    // $14, $1D to $15) and 12 below for brset and brclr ($1E to $12, $1F to $13).
    if (!indexed) opcode = static_cast<std::uint8_t>(opcode - (branch ? 12 : 8));
    // The base count is that of the direct form; X adds one cycle and Y two.
    if (mode == AddressMode::indexed_x) add_cycles(1);
    if (mode == AddressMode::indexed_y) {
        add_cycles(2);
        emit_byte(PREFIX_PAGE2);
    }
    emit_byte(opcode);
    const char*& p = source_line.cursor;
    emit_byte(static_cast<std::uint8_t>(evaluate()));
    if (indexed) {
        skip_char(p);
        skip_char(p);
    }
    skip_spaces(p);
    emit_byte(static_cast<std::uint8_t>(evaluate()));
    if (!branch) return;
    skip_spaces(p);
    std::uint16_t target = static_cast<std::uint16_t>(evaluate());
    // Everything but the offset byte has been emitted, so location stands at that byte and the
    // next instruction starts one further on. Taking it from location rather than line_start
    // covers both lengths: four bytes for direct and X, five for Y with its prefix. A direct brset
    // at $1000 has its offset at $1003, and next is $1004; a branch to itself is then -4, or $FC.
    std::uint16_t next = static_cast<std::uint16_t>(assembly.location + 1);
    int offset = distance(next, target);
    if (assembly.pass == 2 && !branch_in_range(offset)) {
        report_error("Branch out of Range");
        // Falls back to a branch to the instruction's own start. BRANCH_TO_SELF would not do, as
        // the distance is -4 or -5 depending on the prefix.
        offset = distance(next, assembly.line_start);
    }
    emit_byte(static_cast<std::uint8_t>(offset));
}

}  // namespace

// lower_bound finds the first entry not less than the mnemonic, which may be the end or a
// different entry, so both are checked before it is returned. In an unsorted table an existing
// mnemonic could be missed. Bytes are compared as they are, and the instruction and directive
// tables are in lower case. The pointer leads into the table itself.
const OpcodeEntry* find_mnemonic(std::span<const OpcodeEntry> entries, std::string_view mnemonic) {
    auto found = std::lower_bound(entries.begin(), entries.end(), mnemonic,
                                  [](const OpcodeEntry& entry, std::string_view m) { return entry.mnemonic < m; });
    return found != entries.end() && found->mnemonic == mnemonic ? &*found : nullptr;
}

const OpcodeEntry* find_instruction(std::string_view mnemonic) { return find_mnemonic(OPCODE_TABLE, mnemonic); }

void encode(const OpcodeEntry& entry) {
    // The cursor goes to the operand's start before any encoder runs: they read expressions
    // through it, while operand_mode scans the operand itself and leaves the cursor alone.
    source_line.cursor = source_line.operand;
    switch (entry.op_class) {
        case OpClass::inherent:
            emit_byte(entry.opcode);
            return;
        case OpClass::page2_inherent:
            emit_byte(PREFIX_PAGE2);
            emit_byte(entry.opcode);
            return;
        case OpClass::relative:
            encode_relative(entry.opcode);
            return;
        case OpClass::memory_only:
            encode_memory_only(entry.opcode);
            return;
        case OpClass::bit_set_clear:
        case OpClass::bit_branch:
            encode_bit_operation(entry);
            return;
        default:
            break;
    }
    const GeneralForm* form = general_form(entry.op_class);
    // Stops on a class with neither a case above nor a row in GENERAL_FORMS; fatal() does not
    // return, so the pointer is not null below.
    if (!form) fatal("Error in Mnemonic table");
    encode_general(*form, entry.opcode);
}

}  // namespace nobuas
