// The 68HC11 code generator's entry points: names in assembly form, global
// data written as assembler directives, the stack frame of each function,
// and the drive of a function through X code to 68HC11 text.
#include "hc11/gen.h"
#include "hc11/xcode.h"

#include <bit>
#include <cstring>
#include <string>

#include "c/backend.h"
#include "c/dag.h"
#include "c/diagnostics.h"
#include "c/main.h"
#include "c/output.h"
#include "c/strings.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/types.h"

CodeGenerator generator = {};

namespace {

// Assembler section of each front-end segment: code and constants share
// section 0, variables live in section 1.
constexpr const char* SECTION_LINES[] = {nullptr, "\tsect 0\n", "\tsect 1\n", "\tsect 1\n", "\tsect 0\n"};

constexpr int STRING_ITEMS_PER_LINE = 16;

bool is_ascii_letter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_ascii_alnum(unsigned char c) { return is_ascii_letter(c) || (c >= '0' && c <= '9'); }

bool is_global_base(const Symbol* p) {
    return p->scope == SCOPE_GLOBAL || p->storage_class == KW_STATIC || p->storage_class == KW_EXTERN;
}

const char* assembly_name(const Symbol* p) { return p->asm_name != nullptr ? p->asm_name : p->name; }

}  // namespace

const char* module_name_of(const char* name) {
    if (name == nullptr) return intern_cstring("noname");
    const char* base = std::strrchr(name, '/');
    if (base == nullptr) base = std::strrchr(name, '\\');
    base = base != nullptr ? base + 1 : name;
    int n = 0;
    while (n < MODULE_NAME_LIMIT && is_ascii_alnum(static_cast<unsigned char>(base[n]))) ++n;
    return intern(base, n);
}

bool valid_module_name(const char* name) {
    std::size_t length = std::strlen(name);
    if (length == 0 || length > static_cast<std::size_t>(GIVEN_MODULE_NAME_LIMIT)) return false;
    if (!is_ascii_letter(static_cast<unsigned char>(name[0])) && name[0] != '_') return false;
    for (std::size_t i = 1; i < length; ++i) {
        auto c = static_cast<unsigned char>(name[i]);
        if (!is_ascii_alnum(c) && c != '_') return false;
    }
    return true;
}

namespace {

constexpr const char MODULE_OPTION[] = "-module=";

// The name of "-module=NAME"; a bad one is an error, and the unit keeps
// the name of its file.
void take_module_option(const char* name) {
    if (valid_module_name(name)) {
        generator.module_name = intern_cstring(name);
        return;
    }
    format_to_fd(2, "%s: bad module name `%s' (a letter or _, then letters, digits and _, at most %d)\n",
                 options.program_name, name, GIVEN_MODULE_NAME_LIMIT);
    ++diagnostics.error_count;
}

// "-O0" turns the improvements off, "-O2" and "-Os" choose a level above
// the default; the last one given counts.
bool take_level_option(const char* option) {
    if (std::strcmp(option, "-O0") == 0) {
        generator.no_flow_flag = 1;
        generator.improve = IMPROVE_NONE;
    } else if (std::strcmp(option, "-O2") == 0 || std::strcmp(option, "-Os") == 0) {
        generator.no_flow_flag = 0;
        generator.improve = option[2] == '2' ? IMPROVE_SPEED : IMPROVE_SIZE;
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Every run starts afresh, also when several run in one process.
void begin_program(int argc, const char* const* argv) {
    generator = CodeGenerator{};
    xfunction = XFunction{};
    reset_translation();
    generator.module_name = module_name_of(options.input_name);
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        if (std::strcmp(argv[i], "-dbg") == 0)
            ++generator.dbg_flag;
        else if (take_level_option(argv[i]))
            continue;
        else if (std::strncmp(argv[i], MODULE_OPTION, sizeof MODULE_OPTION - 1) == 0)
            take_module_option(argv[i] + sizeof MODULE_OPTION - 1);
    }
}

// The unit ends in the code section: the assembler goes on with the next
// file in whatever section this one left, and hand-written code after a
// unit that ended with its variables would land among them.
void end_program() {
    if (generator.in_data_section) select_segment(SEGMENT_CODE);
}

namespace {

// A label lives no longer than its function, nor does its name: interned,
// every label of the unit would stay in the permanent string table.
const char* label_name(const Symbol* p) {
    const char* module_text = generator.module_name != nullptr ? generator.module_name : "";
    std::size_t name = std::strlen(p->name);
    std::size_t module = std::strlen(module_text);
    auto* text = static_cast<char*>(allocate(name + module + 3, memory.function_arena));
    text[0] = 'L';
    std::memcpy(text + 1, p->name, name);
    text[1 + name] = '.';
    std::memcpy(text + 2 + name, module_text, module + 1);
    return text;
}

}  // namespace

void define_symbol(Symbol* p) {
    if (p->scope == SCOPE_CONSTANTS)
        p->asm_name = p->name;
    else if (p->scope == SCOPE_LABELS)
        p->asm_name = label_name(p);
    else if (p->flags & SYM_GENERATED)
        p->asm_name = format_string("L%s.%s", p->name, generator.module_name);
    else if (p->storage_class == KW_STATIC)
        p->asm_name = format_string("_%s.%s", p->name, generator.module_name);
    else
        p->asm_name = format_string("_%s", p->name);
}

void declare_export(Symbol*) {}

void declare_extern(Symbol*) {}

void select_segment(int segment) {
    if (segment < SEGMENT_CODE || segment > SEGMENT_CONSTANTS) assertion_failure("gen", 374);
    put_string(SECTION_LINES[segment]);
    generator.in_data_section = segment == SEGMENT_BSS || segment == SEGMENT_DATA;
}

std::string source_line_mark(const Coordinate& position) {
    if (!options.file_line_messages) return std::string();
    return std::string(SOURCE_LINE_MARK) + " " + std::to_string(position.line) + " " + message_file_name(position) +
           "\n";
}

void put_source_marked(const std::string& lines, const char* mark) {
    bool marked = mark != nullptr && *mark != 0;
    if (marked) put_string(mark);
    put_string(lines.c_str());
    if (marked) put_string((std::string(SOURCE_LINE_MARK) + "\n").c_str());
}

void define_global(Symbol* p) {
    put_source_marked(std::string(assembly_name(p)) + ":\n", source_line_mark(p->source).c_str());
}

namespace {

// 4-byte constants (a long's bits, a float's IEEE single bits): most
// significant word first, as the 68HC11 reads them.
void define_words(std::uint64_t bits, int words) {
    for (int i = words - 1; i >= 0; --i)
        format_to_output("\t%s 0x%x\n", "FDB", static_cast<std::uint16_t>(bits >> (16 * i)));
}

}  // namespace

void define_constant(int type_suffix, const Value& value) {
    switch (type_suffix) {
    case SUFFIX_B: format_to_output("\t%s %d\n", "FCB", value.u & 0xFF); break;
    case SUFFIX_W:
    case SUFFIX_I: format_to_output("\t%s %d\n", "FDB", value.i); break;
    case SUFFIX_U:
    case SUFFIX_P: format_to_output("\t%s 0x%x\n", "FDB", value.u); break;
    case SUFFIX_L:
    case SUFFIX_UL: define_words(value.ul, 2); break;
    case SUFFIX_F: define_words(std::bit_cast<std::uint32_t>(value.f), 2); break;
    // Double is IEEE single too: the front end keeps its values rounded.
    case SUFFIX_D: define_words(std::bit_cast<std::uint32_t>(static_cast<float>(value.d)), 2); break;
    default: assertion_failure("gen", 115);
    }
}

void define_string(int length, const char* characters) {
    for (int i = 0; i < length; ++i) {
        auto c = static_cast<unsigned char>(characters[i]);
        if (i % STRING_ITEMS_PER_LINE == 0) {
            if (i > 0) put_string("\n");
            if (is_ascii_letter(c))
                format_to_output("\t%s '%c", "FCB", c);
            else
                format_to_output("\t%s %d", "FCB", static_cast<signed char>(c));
        } else if (is_ascii_letter(c)) {
            format_to_output(",'%c", c);
        } else {
            format_to_output(",%d", static_cast<signed char>(c));
        }
    }
    put_string("\n");
}

void define_address(Symbol* p) { format_to_output("\t%s %s\n", "FDB", assembly_name(p)); }

// An object of 32 KB or more is reserved in parts: the count is printed as
// a signed 16-bit number.
void reserve_space(int bytes) {
    constexpr int LARGEST_COUNT = 32767;
    for (; bytes > LARGEST_COUNT; bytes -= LARGEST_COUNT) format_to_output("\t%s %d\n", "RMB", LARGEST_COUNT);
    format_to_output("\t%s %d\n", "RMB", bytes);
}

// A global base names base+offset in the assembly text; a frame base gives
// the new symbol its frame offset.
void offset_address(Symbol* q, Symbol* base, std::int16_t offset) {
    if (is_global_base(base))
        q->asm_name = format_string("%s%s%d", assembly_name(base), offset >= 0 ? "+" : "", offset);
    else
        q->frame_slot = static_cast<std::int16_t>(base->frame_slot + offset);
}

void begin_block(Code* block) { block->u.block.frame_offset = generator.frame_offset; }

void end_block(Code* block) {
    if (generator.frame_offset > generator.frame_max) generator.frame_max = generator.frame_offset;
    generator.frame_offset = block->u.block.frame_offset;
}

namespace {

// Whether an object of this type has a volatile part: itself, an element
// or a member.
bool has_volatile_part(Type* type) {
    while (type != nullptr && !is_volatile(type)) {
        Type* u = unqualified(type);
        if (!is_array(u))
            return is_struct_or_union(u) && u->symbol != nullptr && (u->symbol->qualified_members & MEMBERS_VOLATILE);
        type = u->operand;
    }
    return type != nullptr;
}

}  // namespace

void define_local(Symbol* p) {
    if (has_volatile_part(p->type)) generator.volatile_frame = true;
    int size = p->type != nullptr ? p->type->size : 0;
    int align = p->type != nullptr && p->type->align > 0 ? p->type->align : 1;
    int offset = (generator.frame_offset + size + align - 1) / align * align;
    offset += offset & 1;
    generator.frame_offset = static_cast<std::int16_t>(offset);
    p->frame_slot = static_cast<std::int16_t>(-offset);
    p->storage_class = KW_AUTO;
    p->asm_name = format_string("%%?%d,x", p->frame_slot);
    if (!(p->flags & (SYM_TEMPORARY | SYM_GENERATED))) {
        auto* v = allocate_record<FrameVariable>(memory.function_arena);
        v->name = p->name;
        v->offset = p->frame_slot;
        v->next = generator.frame_variables;
        generator.frame_variables = v;
    }
}

void mark_line(const Coordinate& position) {
    if (position.line >= LINES_TRACKED || generator.lines_seen.test(position.line)) return;
    generator.lines_seen.set(position.line);
    generator.pending_line = position.line;
}

// Inline assembly: "%" followed by a byte 0-9 stands for that operand's
// assembly name. Operand names can make the line longer than the raw text,
// so it is built in a string of its own size. Outside a function there is
// no X list to hold it: it goes to the output where it stands.
// A "%" before a byte below 10 that the source itself wrote names no
// operand and stays as it is.
void emit_asm(const char* text, Symbol** operands, const Coordinate& position) {
    int count = 0;
    while (operands != nullptr && operands[count] != nullptr) ++count;
    // The text goes out through print_inline_text, whose escapes would
    // take a "%" of the file name.
    std::string line;
    for (char c : source_line_mark(position)) line += c == '%' ? std::string("%%") : std::string(1, c);
    bool marked = !line.empty();
    for (const char* s = text; *s != 0; ++s) {
        auto index = static_cast<unsigned char>(s[1]);
        if (*s == '%' && index < count) {
            line += assembly_name(operands[index]);
            ++s;
        } else {
            line += *s;
        }
    }
    line += '\n';
    if (marked) line += std::string(SOURCE_LINE_MARK) + "\n";
    const char* interned = intern(line.data(), static_cast<int>(line.size()));
    if (generator.in_function)
        x_emit_text(OP_ASM, interned);
    else
        print_inline_text(interned, 0);
}

void emit_forest(Node*) {}

namespace {

bool returns_struct(const Symbol* f) {
    return f->type != nullptr && is_function(f->type) && is_struct_or_union(return_type(f->type));
}

// At the improving levels a char parameter that callers pass as an int is
// the low byte of the word they pass (the 68HC11 is big-endian): the
// narrowing copy at entry stores that byte where it already is, and the
// X code drops it (follow_frame_copies). Not in a variadic function:
// <stdarg.h> finds the first variable argument after the last parameter's
// slot from its address.
void place_narrowed_parameter(Symbol* caller, Symbol* callee, bool variadic) {
    if (generator.improve == IMPROVE_NONE || variadic || caller->type == nullptr || callee->type == nullptr) return;
    if (caller->type->size != 2 || callee->type->size != 1 || !is_integral(callee->type)) return;
    callee->frame_slot = static_cast<std::int16_t>(caller->frame_slot + 1);
    callee->asm_name = format_string("%%?+%d,x", callee->frame_slot);
}

// Parameters lie above the return address, each where callers pass it.
void place_parameters(Symbol** caller, Symbol** callee, bool variadic) {
    generator.frame_offset = 2;
    for (int i = 0; caller[i] != nullptr && callee[i] != nullptr; ++i) {
        Type* type = caller[i]->type;
        if (has_volatile_part(callee[i]->type)) generator.volatile_frame = true;
        int offset = argument_offset(generator.frame_offset);
        const char* name = format_string("%%?+%d,x", offset);
        for (Symbol* p : {caller[i], callee[i]}) {
            p->frame_slot = static_cast<std::int16_t>(offset);
            p->asm_name = name;
        }
        place_narrowed_parameter(caller[i], callee[i], variadic);
        if (!(callee[i]->flags & (SYM_TEMPORARY | SYM_GENERATED))) {
            auto* v = allocate_record<FrameVariable>(memory.function_arena);
            v->name = callee[i]->name;
            v->offset = callee[i]->frame_slot;
            v->next = generator.frame_variables;
            generator.frame_variables = v;
        }
        generator.frame_offset = static_cast<std::int16_t>(offset + (type != nullptr ? type->size : 0));
        callee[i]->storage_class = KW_AUTO;
    }
}

// The frame size is known only once every local and temporary is placed:
// the entry instruction gets it then, or becomes the frame pointer set-up
// alone, or goes.
void settle_frame_entry() {
    generator.frame_max = static_cast<std::int16_t>(generator.frame_max + generator.extra_frame);
    XInstruction* entry = *xfunction.setframe_link;
    if (generator.frame_max != 0)
        entry->number = generator.frame_max;
    else if (generator.param_bytes != 0)
        entry->op = OP_PUSHFP;
    else
        *xfunction.setframe_link = entry->next;
}

// A handler bound to a vector names itself to the vector table, which
// crt's last file writes: the equate is global, whatever the handler's
// linkage.
void bind_vector(const Symbol* f) {
    if (f->interrupt_vector == nullptr) return;
    put_source_marked(std::string("__vector_") + f->interrupt_vector + "\tequ\t" + f->asm_name + "\n",
                      generator.function_mark);
}

}  // namespace

void emit_function(Symbol* f, Symbol** caller, Symbol** callee, int) {
    generator.frame_variables = nullptr;
    std::string mark = source_line_mark(f->source);
    generator.function_mark = mark.empty() ? nullptr : intern(mark.data(), static_cast<int>(mark.size()));
    generator.interrupt_handler = (f->flags & SYM_INTERRUPT) != 0;
    generator.volatile_frame = false;
    place_parameters(caller, callee, f->type != nullptr && is_variadic(f->type));
    x_begin_function(f->asm_name, returns_struct(f));
    generator.param_bytes = static_cast<std::int16_t>(generator.frame_offset - 2);
    generator.frame_offset = generator.frame_max = generator.extra_frame = 0;
    generator.in_function = true;
    generation_walk(caller, callee);
    // Common subexpressions are resolved even without improvements: the
    // translation has no other place for their values. The temporaries go
    // beyond every block's extent.
    generator.frame_offset = generator.frame_max;
    resolve_common_subexpressions();
    follow_frame_copies();
    generator.frame_max = generator.frame_offset;
    settle_frame_entry();
    emission_walk();
    generator.in_function = false;
    translate_function();
    print_frame_line(f->asm_name);
    if (generator.interrupt_handler) bind_vector(f);
}
