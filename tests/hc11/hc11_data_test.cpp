// Names in assembly form, global data, frame slots and line markers.
#include <string>

#include "c/backend.h"
#include "c/dag.h"
#include "c/diagnostics.h"
#include "c/main.h"
#include "c/strings.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/types.h"
#include "hc11/gen.h"
#include "hc11_support.h"

namespace {

using Hc11Data = Hc11Test;

// Builds a symbol record by hand and enters it in no table, so a lookup will not find it. asm_name
// is not filled in here; define_symbol or offset_address has to do that before a test reads it.
Symbol* symbol(const char* name, int scope, int storage_class, std::uint8_t flags = 0, Type* type = type_system.int_type) {
    auto* p = allocate_record<Symbol>(memory.permanent_arena);
    p->name = intern_cstring(name);
    p->scope = static_cast<std::uint16_t>(scope);
    p->storage_class = static_cast<std::uint8_t>(storage_class);
    p->flags = flags;
    p->type = type;
    return p;
}

const char* named(Symbol* p) {
    define_symbol(p);
    return p->asm_name;
}

// Everything up to the last slash or backslash is dropped, and the name then ends at the first
// character that is not an ASCII letter or digit, so "a_b.i" gives "a". At most eight characters
// are kept: "CONTROLLER2" becomes "CONTROLL". A null input gives "noname", but a name that starts
// with an unusable character gives an empty string.
TEST_F(Hc11Data, ModuleNameFromInputName) {
    struct Case {
        const char* input;
        const char* module;
    } cases[] = {
        {"dir\\unit.i", "unit"},   {"../src/motor.i", "motor"}, {"a_b.i", "a"},
        {"CONTROLLER2.I", "CONTROLL"}, {nullptr, "noname"},    {"x/y\\z.i", "y"},
        {"\xe9t\xe9.i", ""},        {"/", ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(module_name_of(c.input), c.module) << (c.input ? c.input : "null");
}

// The driver names a unit with -module=NAME when the names of the
// program's files would meet; a name the assembler could not take as part
// of a symbol is refused, and the unit keeps the name of its file.
TEST_F(Hc11Data, ModuleNameGiven) {
    // The option keeps the underscore, where the file name alone would give "uart". The module
    // name is the suffix of both statics and generated labels.
    hc11_reset("dir/uart_rx.i", {"-module=uart_rx"});
    EXPECT_STREQ(named(symbol("s", SCOPE_GLOBAL, KW_STATIC)), "_s.uart_rx");
    EXPECT_STREQ(named(symbol("3", SCOPE_LABELS, 0, SYM_GENERATED)), "L3.uart_rx");
    EXPECT_EQ(diagnostics.error_count, 0);
    // In turn: empty, a leading digit, two characters that are refused, and thirteen letters, one
    // more than the longest name accepted below.
    for (const char* bad : {"-module=", "-module=2nd", "-module=a-b", "-module=a.b", "-module=abcdefghijklm"}) {
        // Each name must account for exactly one error, so the count is cleared before hc11_reset,
        // which is where the option is read and the error reported.
        reset_diagnostics();
        hc11_reset("dir/uart_rx.i", {bad});
        EXPECT_STREQ(generator.module_name, "uart") << bad;
        EXPECT_EQ(diagnostics.error_count, 1) << bad;
    }
    reset_diagnostics();
    // A leading underscore is accepted, twelve letters still fit, and of two valid options the
    // later one wins.
    hc11_reset("x.i", {"-module=_2nd", "-module=abcdefghijkl"});
    EXPECT_STREQ(generator.module_name, "abcdefghijkl");
    EXPECT_EQ(diagnostics.error_count, 0);
}

// A static gets an underscore and the module suffix, while global and extern names get the
// underscore alone because other units must be able to refer to them. Generated names take an L
// and the suffix, whether they are labels or statics. A constant keeps its own text, since that
// text is used as the operand.
TEST_F(Hc11Data, AssemblyNames) {
    hc11_reset("dir\\unit.i");
    EXPECT_STREQ(named(symbol("s", SCOPE_GLOBAL, KW_STATIC)), "_s.unit");
    EXPECT_STREQ(named(symbol("g", SCOPE_GLOBAL, 0)), "_g");
    EXPECT_STREQ(named(symbol("e", SCOPE_GLOBAL, KW_EXTERN)), "_e");
    EXPECT_STREQ(named(symbol("12", SCOPE_LABELS, 0, SYM_GENERATED)), "L12.unit");
    EXPECT_STREQ(named(symbol("7", SCOPE_GLOBAL, KW_STATIC, SYM_GENERATED)), "L7.unit");
    EXPECT_STREQ(named(symbol("0x1f", SCOPE_CONSTANTS, KW_STATIC)), "0x1f");
    // Symbols made through the symbol table are named the same way.
    EXPECT_STREQ(int_constant(-5)->asm_name, "-5");
    EXPECT_STREQ(find_label(99)->asm_name, "L99.unit");
    hc11_reset(nullptr);
    EXPECT_STREQ(named(symbol("s", SCOPE_GLOBAL, KW_STATIC)), "_s.noname");
}

TEST_F(Hc11Data, SegmentsGlobalsAndConstants) {
    Symbol* g = symbol("g", SCOPE_GLOBAL, 0);
    define_symbol(g);
    std::string text = assembly_of([&] {
        // Segments 1 and 4 both select section 0, and 2 and 3 both select section 1; the directive
        // is written on each call, even when the section stays the same.
        for (int segment : {1, 2, 3, 4}) select_segment(segment);
        define_global(g);
        Value v{};
        v.u = 65535;
        define_constant(SUFFIX_U, v);
        define_constant(SUFFIX_P, v);
        define_constant(SUFFIX_I, v);
        define_constant(SUFFIX_W, v);
        v.u = 200;
        define_constant(SUFFIX_B, v);
        // A byte constant is cut to its low eight bits and printed unsigned, so -1 comes out as
        // 255.
        v.i = -1;
        define_constant(SUFFIX_B, v);
        define_address(g);
        reserve_space(6);
    });
    EXPECT_EQ(text,
              "\tsect 0\n\tsect 1\n\tsect 1\n\tsect 0\n_g:\n"
              "\tFDB 0xffff\n\tFDB 0xffff\n\tFDB -1\n\tFDB -1\n\tFCB 200\n\tFCB 255\n"
              "\tFDB _g\n\tRMB 6\n");
}

TEST_F(Hc11Data, StringsSixteenItemsPerLine) {
    // The literal is split after \xc8 because the letters c to f are hexadecimal digits and would
    // otherwise be read as part of the escape. In the output letters are written as quoted
    // characters, other bytes as signed decimals: the digit 1 is 49 and 0xc8 is -56.
    const char twenty[] = "Ab1\xc8" "cdefghijklmnopq";  // 20 bytes with the zero
    std::string text = assembly_of([&] { define_string(20, twenty); });
    EXPECT_EQ(text,
              "\tFCB 'A,'b,49,-56,'c,'d,'e,'f,'g,'h,'i,'j,'k,'l,'m,'n\n"
              "\tFCB 'o,'p,'q,0\n");
    EXPECT_EQ(assembly_of([&] { define_string(1, "\n"); }), "\tFCB 10\n");
    // Exactly sixteen items must not start a second, empty FCB line. The length passed decides
    // what is written, so the terminating zero is left out here.
    std::string sixteen(16, 'z');
    EXPECT_EQ(assembly_of([&] { define_string(16, sixteen.c_str()); }),
              "\tFCB 'z,'z,'z,'z,'z,'z,'z,'z,'z,'z,'z,'z,'z,'z,'z,'z\n");
}

TEST_F(Hc11Data, OffsetAddresses) {
    Symbol* tab = symbol("tab", SCOPE_GLOBAL, 0);
    Symbol* st = symbol("st", SCOPE_LOCAL, KW_STATIC);
    Symbol* local = symbol("l", SCOPE_LOCAL, KW_AUTO);
    define_symbol(tab);
    define_symbol(st);
    // The slot is set by hand because define_local does not run in this test.
    local->frame_slot = -6;
    Symbol* q = symbol("q", SCOPE_LOCAL, 0, SYM_OFFSET);
    // For a symbol with static storage the offset becomes part of the assembly name, always with a
    // sign, so even zero gives "+0". For an automatic one it is added to the frame slot instead:
    // -6 + 3 = -3.
    offset_address(q, tab, 4);
    EXPECT_STREQ(q->asm_name, "_tab+4");
    offset_address(q, tab, -2);
    EXPECT_STREQ(q->asm_name, "_tab-2");
    offset_address(q, st, 0);
    EXPECT_STREQ(q->asm_name, "_st.unit+0");
    offset_address(q, local, 3);
    EXPECT_EQ(q->frame_slot, -3);
}

// Locals go below those placed so far, aligned and each on an even offset;
// an ended block gives its space back and the largest extent is kept.
TEST_F(Hc11Data, LocalsAndBlocks) {
    Code outer{}, inner{};
    Symbol* c = symbol("c", SCOPE_LOCAL, KW_REGISTER, 0, type_system.char_type);
    Symbol* i = symbol("i", SCOPE_LOCAL, KW_AUTO);
    Symbol* d = symbol("d", SCOPE_LOCAL + 1, KW_AUTO, 0, type_system.double_type);
    Symbol* t = symbol("9", SCOPE_LOCAL + 1, KW_AUTO, SYM_TEMPORARY | SYM_GENERATED);
    Symbol* a = symbol("a", SCOPE_LOCAL, KW_AUTO, 0, array_of(type_system.char_type, 3, 0));
    // The offsets run as follows: c takes one byte but moves the extent to 2, i to 4, the
    // four-byte d to 8 and t to 10. Ending the inner block returns to 4, so the three-byte a,
    // rounded up to 4, lands on -8, the slot d had. The maximum stays at 10, and ending the outer
    // block brings the current offset back to 0.
    begin_block(&outer);
    define_local(c);
    define_local(i);
    begin_block(&inner);
    define_local(d);
    define_local(t);
    end_block(&inner);
    define_local(a);
    end_block(&outer);
    EXPECT_EQ(c->frame_slot, -2);
    // A register request is turned into an ordinary automatic, since the variable lives in the
    // frame.
    EXPECT_EQ(c->storage_class, KW_AUTO);
    EXPECT_STREQ(c->asm_name, "%?-2,x");
    EXPECT_EQ(i->frame_slot, -4);
    EXPECT_EQ(d->frame_slot, -8);
    EXPECT_EQ(t->frame_slot, -10);
    EXPECT_EQ(a->frame_slot, -8);
    EXPECT_EQ(generator.frame_max, 10);
    EXPECT_EQ(generator.frame_offset, 0);
    // Newest first; temporaries and generated names are left out.
    std::string listed;
    for (FrameVariable* v = generator.frame_variables; v != nullptr; v = v->next)
        listed += std::string(v->name) + "@" + std::to_string(v->offset) + " ";
    EXPECT_EQ(listed, "a@-8 d@-8 i@-4 c@-2 ");
}

TEST_F(Hc11Data, EachLineIsMarkedOncePerRun) {
    Coordinate at{nullptr, 0, 10};
    mark_line(at);
    EXPECT_EQ(generator.pending_line, 10);
    // Clearing the field by hand shows whether the next call sets it again; a second mark of the
    // same line must leave it at 0.
    generator.pending_line = 0;
    mark_line(at);
    EXPECT_EQ(generator.pending_line, 0);
    at.line = 4095;
    mark_line(at);
    EXPECT_EQ(generator.pending_line, 4095);
    generator.pending_line = 0;
    at.line = 4096;
    mark_line(at);
    EXPECT_EQ(generator.pending_line, 0);
}

TEST_F(Hc11Data, OptionsOfBeginProgram) {
    const char* args[] = {"nobucom", "-dbg", "-O0", "-dbg", "-p", "-O", nullptr};
    // The count leaves out the closing null. Two -dbg options add up to 2, and -O0 sets
    // no_flow_flag, which the later -O does not clear.
    begin_program(6, args);
    EXPECT_EQ(generator.dbg_flag, 2);
    EXPECT_EQ(generator.no_flow_flag, 1);
    // The invocation name itself is never an option.
    generator = CodeGenerator{};
    const char* named_dbg[] = {"-dbg", nullptr};
    begin_program(1, named_dbg);
    EXPECT_EQ(generator.dbg_flag, 0);
}

}  // namespace
