// Symbol tables, scopes, constants, labels and temporaries.
#include <cstdint>
#include <string>
#include <vector>

#include "c/diagnostics.h"
#include "c/main.h"
#include "c/strings.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/types.h"
#include "com_support.h"

namespace {

using ComScopes = ComTest;

// Two enter_scope calls take the level from SCOPE_GLOBAL to SCOPE_LOCAL, as the level of the table
// made by the inner install shows. The three calls made here are matched by three exits, so the
// test ends at the global level.
TEST_F(ComScopes, InnerNamesHideOuterOnesUntilTheScopeEnds) {
    const char* name = intern_cstring("scoped_n");
    Symbol* outer = install(name, &symbols.identifiers, true);
    enter_scope();
    enter_scope();
    EXPECT_EQ(lookup(name, symbols.identifiers), outer);
    Table* before = symbols.identifiers;
    Symbol* inner = install(name, &symbols.identifiers, false);
    EXPECT_NE(symbols.identifiers, before);  // the table was made when first needed
    EXPECT_EQ(symbols.identifiers->level, SCOPE_LOCAL);
    EXPECT_EQ(inner->scope, SCOPE_LOCAL);
    EXPECT_EQ(lookup(name, symbols.identifiers), inner);
    enter_scope();  // a block that declares nothing gets no table
    EXPECT_EQ(symbols.identifiers->level, SCOPE_LOCAL);
    EXPECT_EQ(lookup(name, symbols.identifiers), inner);
    exit_scope();
    // The first exit left a block without a table and changed no lookup. This one leaves the level
    // that owns the inner table, so the identifiers fall back to the global table while one scope
    // is still open.
    exit_scope();
    EXPECT_EQ(lookup(name, symbols.identifiers), outer);
    EXPECT_EQ(symbols.identifiers, symbols.globals);
    exit_scope();
    EXPECT_EQ(symbols.current_level, SCOPE_GLOBAL);
}

// The walk yields the newest symbol first and, before each callback, sets the current coordinate
// to that symbol's own source. A message issued from a callback therefore points at the
// declaration.
TEST_F(ComScopes, ForEachSymbolVisitsOneLevelAtTheDeclarations) {
    enter_scope();
    enter_scope();
    const char* names[] = {"each_a", "each_b", "each_c"};
    for (int i = 0; i < 3; ++i) {
        Symbol* p = install(intern_cstring(names[i]), &symbols.identifiers, false);
        // No input is read here, so the lines are set by hand: each_a gets 10, each_b 11 and
        // each_c 12, which the callback reads back through lex.
        p->source = Coordinate{nullptr, 0, static_cast<std::uint16_t>(10 + i)};
    }
    enter_scope();
    // This name lies one level deeper, in the table the walk starts from. It must be missing from
    // the result, since only SCOPE_LOCAL is asked for.
    install(intern_cstring("each_inner"), &symbols.identifiers, false);
    std::string seen;
    for_each_symbol(
        symbols.identifiers, SCOPE_LOCAL,
        [](Symbol* p, void* context) {
            *static_cast<std::string*>(context) +=
                std::string(p->name) + "@" + std::to_string(lex.current_coordinate.line) + " ";
        },
        &seen);
    EXPECT_EQ(seen, "each_c@12 each_b@11 each_a@10 ");
}

TEST_F(ComScopes, MoreThan127IdentifiersInABlockWarnAtLevelTwo) {
    options.ansi_level = 2;
    // Fills one local block with the given number of distinct names and returns what closing it
    // writes. The scopes are balanced, so the second call starts at the same level as the first.
    auto block_of = [](int count) {
        enter_scope();
        enter_scope();
        for (int i = 0; i < count; ++i)
            install(intern_number(static_cast<std::int16_t>(1000 + i)), &symbols.identifiers, false);
        // The count is judged when the block closes, so only this exit is captured; the next one
        // just returns to the global level.
        std::string out = stderr_of([] { exit_scope(); });
        exit_scope();
        return out;
    };
    // The limit is inclusive: 127 names pass silently and the 128th brings the warning.
    EXPECT_EQ(block_of(127), "");
    EXPECT_EQ(block_of(128), "0: warning: more than 127 identifiers declared in a block\n");
}

// As tables grow, every name stays found: an inner scope's names hide the
// outer ones until it ends, and only they are of the current level, which
// is what a redeclaration is told by.
TEST_F(ComScopes, GrownTablesKeepEveryNameInItsScope) {
    constexpr int COUNT = 2000;
    std::vector<const char*> names;
    std::vector<Symbol*> outer, inner(COUNT);
    for (int i = 0; i < COUNT; ++i) {
        names.push_back(format_string("grown_%d", i));
        outer.push_back(install(names[i], &symbols.identifiers, true));
    }
    enter_scope();
    enter_scope();
    // Redeclares the indexes 0, 3, 6 and so on up to 1998. The other entries of inner stay null
    // and are never compared, because the checks below pick outer for them.
    for (int i = 0; i < COUNT; i += 3) inner[i] = install(names[i], &symbols.identifiers, false);
    for (int i = 0; i < COUNT; ++i) {
        Symbol* p = lookup(names[i], symbols.identifiers);
        ASSERT_EQ(p, i % 3 == 0 ? inner[i] : outer[i]);
        ASSERT_EQ(p->scope == symbols.current_level, i % 3 == 0);
    }
    exit_scope();
    exit_scope();
    for (int i = 0; i < COUNT; ++i) ASSERT_EQ(lookup(names[i], symbols.identifiers), outer[i]);
}

TEST_F(ComScopes, LookupInNoTableIsAnInternalError) {
    // The lambda holds nothing but the failing call, as a fatal error abandons whatever would
    // follow it.
    expect_internal_error([] { lookup(intern_cstring("x"), nullptr); }, "sym");
}

using ComConstants = ComTest;

TEST_F(ComConstants, OneSymbolPerTypeAndValue) {
    Symbol* one = int_constant(1);
    EXPECT_EQ(int_constant(1), one);
    Value v{};
    v.u = 1;
    Symbol* unsigned_one = constant(type_system.unsigned_type, v);
    EXPECT_NE(unsigned_one, one);
    // Qualifiers play no part in the identity of a constant: const unsigned 1 is the same symbol
    // as unsigned 1.
    EXPECT_EQ(constant(qualify(TY_CONST, type_system.unsigned_type), v), unsigned_one);
    EXPECT_EQ(one->scope, SCOPE_CONSTANTS);
    EXPECT_EQ(one->storage_class, KW_STATIC);
    EXPECT_TRUE(one->flags & SYM_DEFINED);
    EXPECT_STREQ(one->name, "1");
}

// Thousands of constants stay one symbol per type and value; a char is
// its low byte, whatever the bytes above it hold; -0.0 is a constant of its
// own (its sign bit is stored), and a 4-byte long is all of its bits.
TEST_F(ComConstants, OneSymbolPerValueInAGrownTable) {
    std::vector<Symbol*> ints, doubles;
    for (int i = 0; i < 3000; ++i) {
        // The largest value is 2999 * 7 = 20993, which fits 16 bits, so no two indexes wrap to the
        // same constant.
        ints.push_back(int_constant(static_cast<std::int16_t>(i * 7)));
        Value v{};
        // Halves are exact in binary, so the second loop rebuilds the very same bits.
        v.d = i + 0.5;
        doubles.push_back(constant(type_system.double_type, v));
    }
    for (int i = 0; i < 3000; ++i) {
        ASSERT_EQ(int_constant(static_cast<std::int16_t>(i * 7)), ints[i]);
        Value v{};
        v.d = i + 0.5;
        ASSERT_EQ(constant(type_system.double_type, v), doubles[i]);
    }
    Value low{}, high{};
    low.u = 0x41;
    high.u = 0x7F41;
    EXPECT_EQ(constant(type_system.char_type, high), constant(type_system.char_type, low));
    Value zero{}, minus_zero{};
    minus_zero.d = -0.0;
    // The two zeros compare equal with ==, so a table that matched doubles by value would wrongly
    // merge them.
    EXPECT_NE(constant(type_system.double_type, minus_zero), constant(type_system.double_type, zero));
    EXPECT_EQ(constant(type_system.double_type, minus_zero), constant(type_system.double_type, minus_zero));
    use_long32();
    Value wide{}, wide_low{};
    // 0x10005 is 65536 + 5. Its low 16 bits equal those of wide_low, so comparing only these would
    // confuse the two.
    wide.ul = 0x10005;
    wide_low.ul = 5;
    EXPECT_NE(constant(type_system.long_type, wide), constant(type_system.long_type, wide_low));
    EXPECT_STREQ(constant(type_system.long_type, wide)->name, "65541");
}

TEST_F(ComConstants, ValueTexts) {
    Value v{};
    v.i = -5;
    EXPECT_STREQ(value_text(type_system.int_type, v), "-5");
    v.u = 40000;
    EXPECT_STREQ(value_text(type_system.unsigned_type, v), "0x9c40");
    v.u = 100;
    EXPECT_STREQ(value_text(type_system.unsigned_type, v), "100");
    // All bits are set, but a char shows only its low byte, 0xFF, hence 255.
    v.i = -1;
    EXPECT_STREQ(value_text(type_system.char_type, v), "255");
    EXPECT_STREQ(value_text(type_system.unsigned_short_type, v), "-1");
    Value f{};
    f.f = 0.1f;
    EXPECT_STREQ(value_text(type_system.float_type, f), "0.1");
    Value d{};
    d.d = 0.1;
    // 0.1 has no exact binary form; the text carries 18 significant digits, where the rounding
    // becomes visible.
    EXPECT_STREQ(value_text(type_system.double_type, d), "0.100000000000000006");
    d.d = -0.0;
    // The text drops the sign that keeps -0.0 a separate constant, so equal texts do not mean
    // equal symbols.
    EXPECT_STREQ(value_text(type_system.double_type, d), "0");
}

TEST_F(ComConstants, EqualStringLiteralsShareOneStaticCopy) {
    const char* text = intern_cstring("hello");
    Symbol* a = string_constant(text, 5);
    Symbol* b = string_constant(intern("hello", 5), 5);
    EXPECT_EQ(a, b);
    ASSERT_NE(a->location, nullptr);
    // Five characters and the terminating null.
    EXPECT_EQ(a->location->type->size, 6);
    EXPECT_TRUE(a->location->flags & SYM_GENERATED);
    EXPECT_NE(string_constant(intern_cstring("hellp"), 5), a);
}

using ComLabels = ComTest;

// Label numbers go past 16 bits, with names of their whole value that the
// assembler reads; only running out of int is reported, once.
TEST_F(ComLabels, NumbersBeyondSixteenBits) {
    for (int n : {40000, 65535, 65536, 1000000}) {
        // The counter holds the next number to hand out, so setting it makes generate_label(1)
        // return n.
        symbols.label_counter = n;
        Symbol* label = find_label(generate_label(1));
        EXPECT_STREQ(label->name, std::to_string(n).c_str());
        EXPECT_EQ(label->label_number, n);
        EXPECT_EQ(intern_count(n), intern_cstring(std::to_string(n).c_str()));
    }
    symbols.label_counter = INT32_MAX - 1;
    std::string messages = stderr_of([] {
        // This takes the last number that fits and leaves the counter at INT32_MAX. The next
        // request runs over and is reported; the third stays silent.
        EXPECT_EQ(generate_label(1), INT32_MAX - 1);
        generate_label(3);
        generate_label(1);
    });
    EXPECT_EQ(messages, "0: too many labels and generated names in one unit\n");
    symbols.labels = nullptr;
    end_of_declaration();
}

TEST_F(ComLabels, LabelsAndGeneratedNames) {
    int n = generate_label(2);
    // Asking for two labels reserves n and n + 1, so the next free number is n + 2.
    EXPECT_EQ(generate_label(1), n + 2);
    Symbol* label = find_label(n);
    EXPECT_EQ(find_label(n), label);
    EXPECT_EQ(label->label_number, n);
    EXPECT_EQ(label->equated_to, label);
    EXPECT_TRUE(label->flags & SYM_GENERATED);
    // Names are interned, so comparing pointers is enough.
    EXPECT_EQ(label->name, intern_number(static_cast<std::int16_t>(n)));
    symbols.labels = make_table(nullptr, SCOPE_LABELS);  // what a new function does
    EXPECT_NE(find_label(n), label);
    end_of_declaration();
    symbols.labels = nullptr;

    Symbol* g = generated_symbol(KW_STATIC, type_system.int_type, SCOPE_GLOBAL);
    EXPECT_EQ(g->scope, SCOPE_GLOBAL);
    EXPECT_TRUE(g->flags & SYM_GENERATED);
    EXPECT_NE(g->asm_name, nullptr);  // given its assembly name at once
    Symbol* e = make_symbol(KW_EXTERN, "_made", type_system.int_type);
    EXPECT_EQ(lookup(intern_cstring("_made"), symbols.globals), e);
    EXPECT_TRUE(e->flags & SYM_DEFINED);
    // Unlike the extern symbol above, a static one is not entered in the global table, though its
    // scope is still global.
    Symbol* s = make_symbol(KW_STATIC, "_hidden", type_system.int_type);
    EXPECT_EQ(lookup(intern_cstring("_hidden"), symbols.globals), nullptr);
    EXPECT_EQ(s->scope, SCOPE_GLOBAL);
}

using ComTemporaries = ComTest;

TEST_F(ComTemporaries, ReleasedTemporariesAreReused) {
    enter_scope();
    enter_scope();
    Symbol* t = temporary(KW_REGISTER, type_system.int_type);
    EXPECT_TRUE(t->flags & SYM_TEMPORARY);
    release_temporary(t);  // a zero count: already free, nothing happens
    EXPECT_NE(temporary(KW_REGISTER, type_system.int_type), t);
    // Releasing frees the temporary outright: a count of 2 drops straight to 0, not to 1.
    t->ref_count = 2;
    release_temporary(t);
    EXPECT_EQ(t->ref_count, 0);
    // The mismatched requests come first because the matching one takes t off the free
    // temporaries.
    EXPECT_NE(temporary(KW_AUTO, type_system.int_type), t);       // other storage class
    EXPECT_NE(temporary(KW_REGISTER, type_system.char_type), t);  // incompatible type
    EXPECT_EQ(temporary(KW_REGISTER, type_system.int_type), t);

    Symbol* u = new_temporary(KW_AUTO, SUFFIX_P);
    EXPECT_EQ(u->type, type_system.void_pointer_type);
    EXPECT_EQ(u->scope, SCOPE_LOCAL);
    EXPECT_TRUE(u->flags & SYM_DEFINED);
    u->ref_count = 1;
    release_temporary(u);
    // Without this, the freed u would be handed out again by the next request of the same class
    // and suffix.
    drop_free_temporaries(0, SCOPE_LOCAL);
    EXPECT_NE(new_temporary(KW_AUTO, SUFFIX_P), u);
    expect_internal_error([] { new_temporary(KW_AUTO, 8); }, "sym");
}

}  // namespace
